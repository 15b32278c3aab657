/*
 * Collects nodes between begin and end and draws them in one backend call at end. A shared stack
 * tracks the open render textures, and current() gives the innermost, so begin and end must nest:
 * the last one begun ends first.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderBackend.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {

// The render textures begun and not yet ended, innermost last.
std::vector<RenderTexture*>& begun()
{
    static std::vector<RenderTexture*> stack;
    return stack;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height)
{
    RenderTexture* texture = new RenderTexture();
    texture->initWithWidthAndHeight(width, height);
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture()
{
    // Nodes still listed here were never handed over by end, so their references are dropped now.
    for (Node* n : visited_) n->release();
    auto& stack = begun();
    // Destruction between begin and end would otherwise leave current() returning a dangling
    // pointer.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    safeRelease(sprite_);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height)
{
    Texture2D* texture = Texture2D::createBlank(width, height);
    sprite_ = Sprite::createWithTexture(texture);
    // This reference is separate from the one addChild takes, and the destructor releases it;
    // getTexture keeps working even if the sprite is removed as a child.
    sprite_->retain();
    sprite_->setAnchorPoint(Point());
    // A drawn texture's rows run bottom-up, so its own sprite shows it
    // flipped back upright.
    sprite_->setFlipY(true);
    addChild(sprite_);
    setContentSize(texture->getContentSize());
    return true;
}

Texture2D* RenderTexture::getTexture() const
{
    return sprite_->getTexture();
}

RenderTexture* RenderTexture::current()
{
    return begun().empty() ? nullptr : begun().back();
}

void RenderTexture::begin()
{
    clear_ = false;
    begun().push_back(this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    // Must come first, because begin resets clear_ to false.
    begin();
    clear_ = true;
    // Clamps, then rounds to nearest: 0.5 becomes 128, and 1 gives 255.5, cut to 255.
    auto channel = [](float v) { return uint8_t(std::max(0.0f, std::min(1.0f, v)) * 255 + 0.5f); };
    clearColor_ = Color4B(channel(r), channel(g), channel(b), channel(a));
}

void RenderTexture::addVisitedNode(Node* node)
{
    node->retain();
    visited_.push_back(node);
}

void RenderTexture::end()
{
    auto& stack = begun();
    // Only the innermost texture may end; otherwise the stack and the collected nodes stay as they
    // were.
    if (stack.empty() || stack.back() != this) {
        log("RenderTexture::end without begin");
        return;
    }
    stack.pop_back();
    // Taking the list out first leaves visited_ empty should this texture begin again during the
    // draw.
    std::vector<Node*> nodes = std::move(visited_);
    visited_.clear();
    RenderBackend* backend = Director::getInstance()->getRenderBackend();
    if (backend) backend->renderIntoTexture(getTexture(), nodes, clear_, clearColor_);
    // Released only after drawing, so a node dropped by its parent since its visit still exists
    // for the backend. Without a backend nothing is drawn, but the references are still returned.
    for (Node* n : nodes) n->release();
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format)
{
    RenderBackend* backend = Director::getInstance()->getRenderBackend();
    if (!backend) {
        log("RenderTexture: no renderer to save '%s'", fileName.c_str());
        return false;
    }
    return backend->saveTexture(getTexture(), FileUtils::getInstance()->getWritablePath() + fileName,
                                format);
}

}  // namespace engine
