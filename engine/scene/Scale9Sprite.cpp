/*
 * Builds nodes that hold one SpriteFrame and a cap inset rectangle for nine-patch drawing. The
 * factories differ in how they obtain the frame; each then goes through make to
 * initWithSpriteFrame, where setSpriteFrame stores the frame and sizes the node from it.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

Scale9Sprite* make(SpriteFrame* frame, const Rect& capInsets)
{
    Scale9Sprite* sprite = new Scale9Sprite();
    sprite->initWithSpriteFrame(frame, capInsets);
    sprite->autorelease();
    return sprite;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create()
{
    return make(nullptr, Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return make(SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(file)), Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // One dimension that is zero or negative is enough to select the whole texture instead of the
    // rectangle.
    bool whole = rect.size.width <= 0 || rect.size.height <= 0;
    SpriteFrame* frame = whole ? SpriteFrame::createWithTexture(texture)
                               : SpriteFrame::createWithTexture(texture, rect);
    return make(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("Scale9Sprite: no sprite frame '%s'; using a placeholder", name.c_str());
        frame = SpriteFrame::createWithTexture(Texture2D::createPlaceholder(name));
    }
    return make(frame, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return make(frame, Rect());
}

Scale9Sprite::~Scale9Sprite()
{
    safeRelease(frame_);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    setAnchorPoint(Point(0.5f, 0.5f));
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

// The content size is also the preferred size, so a new frame overwrites a size set earlier. Set
// the preferred size after the frame, not before. The cap insets are kept.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    safeAssign(frame_, frame);
    setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const
{
    // Without a frame the size is zero, and so are the default insets.
    return frame_ ? frame_->getOriginalSize() : Size();
}

// One positive dimension makes the set insets count. Otherwise the middle third is returned: a 90
// by 60 picture gives x 30, y 20, width 30, height 20.
Rect Scale9Sprite::effectiveCapInsets() const
{
    if (capInsets_.size.width > 0 || capInsets_.size.height > 0) return capInsets_;
    Size size = getOriginalSize();
    return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
}

}  // namespace engine
