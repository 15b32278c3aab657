/*
 * Shows one picture over the current screen and takes itself down at the first touch, which it
 * claims.
 */
#include "Story/StatementLayer.h"

#include "Platform/ScreenLayout.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

// Lower numbers are asked first, so this layer gets a touch before one registered at -129, such as
// the task list.
const int kStatementPriority = -131;

}  // namespace

StatementLayer* StatementLayer::create()
{
    return engine::createInitialized<StatementLayer>();
}

bool StatementLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void StatementLayer::setType()
{
    const char* picture = FileUtils::getInstance()->isFileExist("tongyongkuang.png") ? "tongyongkuang.png"
                                                                                     : "statement.png";
    Size window = Director::getInstance()->getWinSize();
    Sprite* statement = Sprite::create(picture);
    statement->setScaleX(ScreenLayout::sx());
    statement->setScaleY(ScreenLayout::sy());
    statement->setPosition(window.width / 2, window.height / 2 + ScreenLayout::bannerBandHeight());
    addChild(statement, 2);
}

void StatementLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kStatementPriority, true);
}

bool StatementLayer::ccTouchBegan(Touch*, Event*)
{
    removeAllChildrenWithCleanup(true);
    // Dropping out of the parent may release this layer, so only the constant return value follows
    // it. That true claims the touch, which the swallowing registration then keeps from handlers
    // asked later.
    removeFromParentAndCleanup(true);
    return true;
}
