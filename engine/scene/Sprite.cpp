/*
 * Keeps a sprite's texture, rectangle, rotation, trim offset and content size in step. The
 * factories create a sprite, run one init call on it and autorelease it. The init calls set the
 * centre anchor and the texture, then pass through the three-argument setTextureRect, which resets
 * the offset and sets the content size. Showing a frame adds the frame's own offset after that.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// A null texture gives an empty rectangle, which lets setTexture recognise the sprite as empty
// later.
Rect wholeTexture(Texture2D* texture)
{
    return texture ? Rect(Point(), texture->getContentSize()) : Rect();
}

// Makes an autoreleased sprite from an init call.
template <typename Init>
Sprite* make(Init init)
{
    // The result of the init call is not looked at, so the factories return a sprite in every
    // case.
    Sprite* sprite = new Sprite();
    init(sprite);
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create()
{
    return make([](Sprite* s) { s->init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    return make([&](Sprite* s) { s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return make([&](Sprite* s) {
        s->initWithTexture(TextureCache::getInstance()->addImage(file), rect);
    });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame '%s'; using a placeholder", name.c_str());
        return createWithTexture(Texture2D::createPlaceholder(name));
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return make([&](Sprite* s) { s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return make([&](Sprite* s) { s->initWithTexture(texture, wholeTexture(texture)); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return make([&](Sprite* s) { s->initWithTexture(texture, rect); });
}

Sprite::~Sprite()
{
    safeRelease(texture_);
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect());
}

// The cached texture is fetched once and its full size becomes both the texture rectangle and the
// content size.
bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    setAnchorPoint(Point(0.5f, 0.5f));
    safeAssign(texture_, texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Sprite: no sprite frame given");
        // A null frame leaves a usable empty sprite and still reports success.
        return init();
    }
    initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    // initWithTexture has used the trimmed size and a zero offset; this second step replaces them
    // with the frame's values. A 40 by 30 rectangle cut from a 64 by 64 picture ends with content
    // size 64 by 64.
    setDisplayFrame(frame);
    return true;
}

// A sprite that already has a rectangle keeps it, so the new texture is shown through the old
// rectangle. A null texture also leaves the rectangle unchanged.
void Sprite::setTexture(Texture2D* texture)
{
    safeAssign(texture_, texture);
    // An empty sprite takes the whole new picture.
    if (texture && textureRect_.size.width <= 0 && textureRect_.size.height <= 0) {
        setTextureRect(wholeTexture(texture));
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    textureRect_ = rect;
    rectRotated_ = rotated;
    // The offset belongs to the frame shown before, so a plain rectangle starts without one.
    frameOffset_ = Point();
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) return;
    safeAssign(texture_, frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // This must follow setTextureRect, which clears the offset.
    frameOffset_ = frame->getOffset();
}

// Compares contents, not frame identity: another SpriteFrame object with the same texture pointer,
// rectangle and offset also counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    return frame && frame->getTexture() == texture_ && frame->getRect() == textureRect_ &&
           frame->getOffset() == frameOffset_;
}

// The current content size serves as the untrimmed size, so passing the result to setDisplayFrame
// restores the same picture, offset and size.
SpriteFrame* Sprite::displayFrame() const
{
    return SpriteFrame::createWithTexture(texture_, textureRect_, rectRotated_, frameOffset_,
                                          getContentSize());
}

}  // namespace engine
