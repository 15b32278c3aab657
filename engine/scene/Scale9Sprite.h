// Scale9Sprite stretches a picture to any content size in nine patches: the
// corners keep their size, the edges stretch along one axis and the centre
// along both. The cap insets mark the unstretched border (zero insets mean
// a third of the picture on each side; insets with one side set are taken
// as they are). The render backend draws it.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    // The part `rect` of the picture; a rect with a side of zero or less
    // stands for the whole picture.
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Scale9Sprite() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // The picture (never null after a create) and its insets.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The insets in effect: the set ones, or a third of the picture.
    Rect effectiveCapInsets() const;
    // The picture's own size.
    Size getOriginalSize() const;

    // The size it is stretched to (the content size).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    const char* typeName() const override { return "Scale9Sprite"; }

private:
    SpriteFrame* frame_ = nullptr;
    Rect capInsets_;
};

}  // namespace engine
