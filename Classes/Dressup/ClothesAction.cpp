/*
 * Lays out the yes/no board through WardrobeFrame and answers a tap by disabling the tapped item,
 * telling the delegate and closing. setDelegate has to follow create, because init clears the
 * delegate.
 */
#include "Dressup/ClothesAction.h"

#include "Data/DicManager.h"
#include "Dressup/ClothespressLayer.h"
#include "engine/base/Create.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

using namespace engine;

ClothesAction* ClothesAction::create() { return createInitialized<ClothesAction>(); }

bool ClothesAction::init()
{
    if (!Layer::init()) return false;
    delegate_ = nullptr;
    setTouchEnabled(true);
    setContentSize(Director::getInstance()->getWinSize());

    WardrobeFrame::YesNo buttons = WardrobeFrame::current().addYesNoBoard(
        this, "W_querengoumai-hd.png", this, menu_selector(ClothesAction::yes), menu_selector(ClothesAction::no),
        kMenuPriority);
    yesItem_ = buttons.yes;
    noItem_ = buttons.no;
    menu_ = buttons.menu;
    return true;
}

void ClothesAction::registerWithTouchDispatcher()
{
    // The menu's -178 is served before this -177, so the buttons get their touches before the
    // layer swallows them.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ClothesAction::ccTouchBegan(Touch*, Event*) { return true; }

void ClothesAction::yes(Ref* sender)
{
    // A disabled item cannot be tapped again, so one board confirms one purchase.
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
    // These items went with the children, so the pointers must not outlive them. Leaving the
    // parent comes last because it may destroy this object.
    yesItem_ = nullptr;
    noItem_ = nullptr;
    menu_ = nullptr;
    removeFromParentAndCleanup(true);
}
