#include "Dressup/NeedCoins.h"

#include "Data/DicManager.h"
#include "Dressup/ClothespressLayer.h"
#include "engine/base/Create.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// Above the shop page's back-button menu (-228, registered earlier), so
// the board holds the whole screen; its own buttons answer first.
const int kTouchPriority = -228;
const int kMenuPriority = -229;

}  // namespace

NeedCoins* NeedCoins::create() { return createInitialized<NeedCoins>(); }

bool NeedCoins::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setContentSize(Director::getInstance()->getWinSize());
    WardrobeFrame::YesNo buttons = WardrobeFrame::current().addYesNoBoard(
        this, "W_goldbuzu-hd.png", this, menu_selector(NeedCoins::yes), menu_selector(NeedCoins::no), kMenuPriority);
    yesItem_ = buttons.yes;
    noItem_ = buttons.no;
    return true;
}

void NeedCoins::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool NeedCoins::ccTouchBegan(Touch*, Event*) { return true; }

void NeedCoins::yes(Ref* sender) { close(sender); }

void NeedCoins::no(Ref* sender) { close(sender); }

void NeedCoins::close(Ref* sender)
{
    if (auto* item = dynamic_cast<MenuItem*>(sender)) item->setEnabled(false);
    DicManager::shareDicManager()->popupLock = false;
    yesItem_ = nullptr;
    noItem_ = nullptr;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
