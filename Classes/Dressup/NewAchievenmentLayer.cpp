/*
 * Builds a one-picture notice in the design frame and registers it for swallowed single touches,
 * so the touch that dismisses it never reaches what lies beneath.
 */
#include "Dressup/NewAchievenmentLayer.h"

#include "Platform/ScreenLayout.h"
#include "engine/base/Create.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const int kNoticePriority = -129;

}  // namespace

NewAchievenmentLayer* NewAchievenmentLayer::create()
{
    return createInitialized<NewAchievenmentLayer>();
}

bool NewAchievenmentLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    Sprite* picture = Sprite::create("N_xinchengjiu-hd.png");
    picture->setAnchorPoint(Point(1, 1));
    picture->setScaleX(ScreenLayout::sx());
    picture->setScaleY(ScreenLayout::sy());
    // The anchor is the top right corner, so design point 518, 310 is where that corner lands and
    // the picture extends left and down from it.
    picture->setPosition(ScreenLayout::toScreen(518, 310));
    addChild(picture, 0);
    return true;
}

void NewAchievenmentLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kNoticePriority, true);
}

bool NewAchievenmentLayer::ccTouchBegan(Touch*, Event*)
{
    back(this);
    return true;
}

void NewAchievenmentLayer::back(Ref*)
{
    removeFromParentAndCleanup(true);
}
