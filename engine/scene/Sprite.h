// Sprite shows a rectangle of a texture: a whole picture file, a frame of a
// sprite sheet, or nothing (an empty sprite that a picture is set on later).
// Its content size is the picture's or the frame's untrimmed size; it is
// anchored at its centre. A missing picture gives a placeholder texture of
// a visible default size and one log line.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // A placeholder sprite, with a log line, when the frame is not loaded.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // The picture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // Shows a rectangle of the texture; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // The trim offset of the frame being shown.
    const Point& getOffsetPosition() const { return frameOffset_; }
    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // An autoreleased frame of what is shown.
    SpriteFrame* displayFrame() const;

    // Mirroring.
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    const char* typeName() const override { return "Sprite"; }

private:
    Texture2D* texture_ = nullptr;
    Rect textureRect_;
    bool rectRotated_ = false;
    Point frameOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
