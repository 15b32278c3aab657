#include "Dressup/DescriptionLayer.h"

#include "Data/DicManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

const int kCardPriority = -160;

}  // namespace

DescriptionLayer* DescriptionLayer::create()
{
    auto* layer = new DescriptionLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DescriptionLayer::init()
{
    delegate_ = nullptr;
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void DescriptionLayer::onExit()
{
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Layer::onExit();
    if (delegate_) delegate_->descriptionBack();
}

void DescriptionLayer::displayFileName(String* garmentId)
{
    garmentId_ = garmentId ? garmentId->getString() : std::string();
    std::string icon = format("icon%s.png", garmentId_.c_str());
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(icon);
    Sprite* picture = frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create(icon);
    picture->setScaleX(ScreenLayout::sx() * 2);
    picture->setScaleY(ScreenLayout::sy() * 2);
    picture->setPosition(ScreenLayout::toScreen(320, 400));
    addChild(picture, 1);
    Dictionary* record = DicManager::shareDicManager()->getFileDicByFileName(garmentId_.c_str());
    const char* text = record ? record->valueForKey("description")->getCString() : "";
    Label* description = Label::create(text, DicManager::getFontName(), 24 * ScreenLayout::sx());
    description->setColor(Color3B(0, 0, 0));
    description->setPosition(ScreenLayout::toScreen(320, 700));
    addChild(description, 1);
}

void DescriptionLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kCardPriority, true);
}

bool DescriptionLayer::ccTouchBegan(Touch*, Event*)
{
    if (!isVisible()) return false;
    DicManager::shareDicManager()->popupLock = false;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    return true;
}
