/*
 * Shows a yes/no board over the shop page and reports the choice once. The layer swallows touches
 * while its menu, one priority step ahead, still receives taps. Both answers disable the tapped
 * button, call the delegate and then close the board, which also frees the popup lock.
 */
#include "Dressup/ClothesAction.h"

#include "Data/DicManager.h"
#include "Dressup/ClothespressLayer.h"
#include "engine/base/Create.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const Point kTopRight(1, 1);

}  // namespace

ClothesAction* ClothesAction::create() { return createInitialized<ClothesAction>(); }

bool ClothesAction::init()
{
    if (!Layer::init()) return false;
    // Clears the delegate, so setDelegate has to come after create.
    delegate_ = nullptr;
    setTouchEnabled(true);
    setContentSize(Director::getInstance()->getWinSize());

    WardrobeFrame frame = WardrobeFrame::current();
    frame.place("W_querengoumai-hd.png", 532, 341, kTopRight, this, 0);
    noItem_ = frame.button("no-hd.png", "no_effect-hd.png", 481, 508, this, menu_selector(ClothesAction::no));
    yesItem_ = frame.button("yes-hd.png", "yes_effect-hd.png", 300, 508, this, menu_selector(ClothesAction::yes));
    noItem_->setAnchorPoint(kTopRight);
    yesItem_->setAnchorPoint(kTopRight);
    menu_ = Menu::create(noItem_, yesItem_, nullptr);
    menu_->setPosition(Point(0, 0));
    // Lower numbers are served first: at -178 the menu sees a tap before the layer swallows it at
    // -177.
    menu_->setHandlerPriority(kMenuPriority);
    addChild(menu_);
    return true;
}

void ClothesAction::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ClothesAction::ccTouchBegan(Touch*, Event*) { return true; }

void ClothesAction::yes(Ref* sender)
{
    // Disabled before anything else, so a second tap cannot confirm the purchase twice.
    if (auto* item = dynamic_cast<MenuItem*>(sender)) item->setEnabled(false);
    DicManager::shareDicManager()->playEffect("jinbi.wav");
    if (delegate_) delegate_->clothesActionYES();
    close();
}

void ClothesAction::no(Ref* sender)
{
    if (auto* item = dynamic_cast<MenuItem*>(sender)) item->setEnabled(false);
    if (delegate_) delegate_->clothesActionNO();
    close();
}

void ClothesAction::close()
{
    DicManager::shareDicManager()->popupLock = false;
    removeAllChildrenWithCleanup(true);
    yesItem_ = nullptr;
    noItem_ = nullptr;
    menu_ = nullptr;
    // Comes last because leaving the parent may destroy this object; no member may be touched
    // afterwards.
    removeFromParentAndCleanup(true);
}
