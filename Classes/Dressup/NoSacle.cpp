/*
 * Shows a picture and sorts touches by its rectangle: inside they are just swallowed, outside they
 * clear the shared popupLock and remove the layer. The delegate is told from onExit, so the
 * callback follows from leaving the scene, not from the touch itself.
 */
#include "Dressup/NoSacle.h"

#include "Data/DicManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Create.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const int kNoticePriority = -129;

}  // namespace

NoSacle* NoSacle::create()
{
    return createInitialized<NoSacle>();
}

bool NoSacle::init()
{
    if (!Layer::init()) return false;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();
    setTouchEnabled(true);
    picture_ = Sprite::create("feimaipin-hd.png");
    picture_->setAnchorPoint(Point(1, 1));
    picture_->setScaleX(sx_);
    picture_->setScaleY(sy_);
    picture_->setPosition(ScreenLayout::toScreen(532, 341));
    addChild(picture_, 0);
    return true;
}

Rect NoSacle::pictureRect() const
{
    Size size = picture_->getContentSize();
    float w = size.width * sx_;
    float h = size.height * sy_;
    Point topRight = picture_->getPosition();
    // Width and height are subtracted because the position is the top right corner: a picture 200
    // by 100 on screen with that corner at 500, 600 gives Rect(300, 500, 200, 100).
    return Rect(topRight.x - w, topRight.y - h, w, h);
}

void NoSacle::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kNoticePriority, true);
}

bool NoSacle::ccTouchBegan(Touch* touch, Event*)
{
    if (picture_ && touch && pictureRect().containsPoint(touch->getLocation())) return true;
    DicManager::shareDicManager()->popupLock = false;
    picture_ = nullptr;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    return true;
}

void NoSacle::onExit()
{
    Layer::onExit();
    if (delegate_) delegate_->nosaleBack();
}
