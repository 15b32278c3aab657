/*
 * Creates autoreleased frames that describe a rectangle of a texture. The shorter overloads fill
 * in defaults and end in the five-argument one, and the frame holds a reference to its texture for
 * its whole life.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/scene/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture)
{
    // A null texture is accepted and gives a frame of zero size.
    Size size = texture ? texture->getContentSize() : Size();
    return createWithTexture(texture, Rect(Point(), size));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // Without trim data the rectangle's own size is the original size.
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize)
{
    SpriteFrame* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize)
{
    // Matched by the release in the destructor, so the texture outlives each frame that points to
    // it.
    if (texture_) texture_->retain();
}

SpriteFrame::~SpriteFrame()
{
    safeRelease(texture_);
}

}  // namespace engine
