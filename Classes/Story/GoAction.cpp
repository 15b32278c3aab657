/*
 * Shows a yes/no panel and reports the answer to a delegate. An owner hands in a delegate and a
 * task and adds the layer; init builds the picture and a menu whose two items call yes and no, and
 * both go through answer, which closes the panel before replying. The touch filter reads the menu
 * and items made by init, so it needs a successful init.
 */
#include "Story/GoAction.h"

#include "Data/NTask.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Create.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const int kGoActionPriority = -129;

// Anchored top right and scaled by the layout scales, at a design point.
void placeTopRight(Node* node, float x, float y)
{
    node->setAnchorPoint(Point(1, 1));
    node->setPosition(ScreenLayout::toScreen(x, y));
    node->setScaleX(ScreenLayout::sx());
    node->setScaleY(ScreenLayout::sy());
}

}  // namespace

GoAction* GoAction::create()
{
    return createInitialized<GoAction>();
}

GoAction::~GoAction()
{
    safeRelease(task_);
}

bool GoAction::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    Sprite* panel = Sprite::create("S_querencomplete-hd.png");
    placeTopRight(panel, 532, 341);
    addChild(panel);

    noItem_ = MenuItemImage::create("no-hd.png", "no_effect-hd.png", this, menu_selector(GoAction::no));
    placeTopRight(noItem_, 481, 508);
    yesItem_ = MenuItemImage::create("yes-hd.png", "yes_effect-hd.png", this, menu_selector(GoAction::yes));
    placeTopRight(yesItem_, 300, 508);
    menu_ = Menu::create(noItem_, yesItem_, nullptr);
    // With the menu at the origin, item positions from toScreen are also positions in the layer.
    menu_->setPosition(Point(0, 0));
    addChild(menu_);
    return true;
}

void GoAction::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kGoActionPriority, true);
}

// Touches on the two answers go on to the menu; every other one is claimed
// and ignored, so nothing under the panel reacts.
bool GoAction::ccTouchBegan(Touch* touch, Event*)
{
    Point at = menu_->convertToNodeSpace(touch->getLocation());
    bool onAnswer = yesItem_->boundingBox().containsPoint(at) || noItem_->boundingBox().containsPoint(at);
    return !onAnswer;
}

void GoAction::showActionWithTask(NTask* task)
{
    // The panel keeps its own reference to the task until the destructor releases it.
    safeAssign(task_, task);
}

void GoAction::yes(Ref*)
{
    answer(&GoActionDelegate::goActionYES);
}

void GoAction::no(Ref*)
{
    answer(&GoActionDelegate::goActionNO);
}

void GoAction::answer(void (GoActionDelegate::*reply)())
{
    // Removal from the parent may drop the last reference; this extra one keeps delegate_ and
    // task_ readable until the reply returns. Without a delegate the panel just closes.
    retain();
    removeFromParentAndCleanup(true);
    GoActionDelegate* delegate = delegate_;
    if (delegate) (delegate->*reply)();
    release();
}
