/*
 * Covers a screen with one help picture until it is touched. Turning touch on in init makes the
 * layer register through its own override as a swallowing delegate, and setType, called after
 * create, supplies the picture.
 */
#include "Widgets/HelperLayer.h"

#include "Common/Config/GameConfigs.h"
#include "Platform/ScreenLayout.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Create.h"

using namespace engine;

namespace {

// Lower values are asked first, so this comes just ahead of handlers at -130.
const int kHelperPriority = -131;

}  // namespace

HelperLayer* HelperLayer::create()
{
    return engine::createInitialized<HelperLayer>();
}

bool HelperLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

const char* HelperLayer::pictureFor(HelpType type)
{
    switch (type) {
    case HelpMain:
        return GameConfigs::getInstance()->isMoregamesOn() ? "zhujiemianshuoming_02.png"
                                                           : "zhujiemianshuoming_01.png";
    case HelpTaskDialog: return "renwuduihuajiemianshuoming-hd.png";
    case HelpTaskList: return "renwujiemianxuanxiangshuoming-hd.png";
    case HelpClothes: return "yifushuomingtishi-hd.png";
    }
    // Reached by a value outside the enum; setType then adds no picture, but the layer still takes
    // the first touch.
    return nullptr;
}

void HelperLayer::setType(HelpType type)
{
    const char* picture = pictureFor(type);
    if (!picture) return;
    Size window = Director::getInstance()->getWinSize();
    float sx = ScreenLayout::sx();
    float sy = ScreenLayout::sy();
    Sprite* help = Sprite::create(picture);
    help->setAnchorPoint(Point(0, 0));
    // Lines the picture's top up with the window's: with height 1920 and sy 1.8, y is 192.
    help->setPosition(0, window.height - 960 * sy);
    help->setScaleX(sx);
    help->setScaleY(sy);
    addChild(help);
}

void HelperLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kHelperPriority, true);
}

bool HelperLayer::ccTouchBegan(Touch*, Event*)
{
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    return true;
}
