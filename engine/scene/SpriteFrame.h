// SpriteFrame is a rectangle of a texture (a picture within a sprite
// sheet), with its trim offset and the untrimmed size. A sprite showing the
// frame takes the untrimmed size as its content size.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Point& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    // The rectangle within the texture (unrotated size).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                const Size& originalSize);

    Texture2D* texture_;
    Rect rect_;
    bool rotated_;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
