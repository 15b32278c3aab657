/*
 * Builds a layer whose white fill has zero opacity and stands one unscaled picture on the middle
 * of the window's bottom edge.
 */
#include "Widgets/HuabianLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Create.h"

using namespace engine;

HuabianLayer* HuabianLayer::create()
{
    return engine::createInitialized<HuabianLayer>();
}

bool HuabianLayer::init()
{
    if (!initWithColor(Color4B(255, 255, 255, 0))) return false;
    Size window = Director::getInstance()->getWinSize();
    Sprite* border = Sprite::create("yidaidi.png");
    border->setAnchorPoint(Point(0.5f, 0));
    border->setPosition(window.width * 0.5f, 0);
    addChild(border);
    return true;
}
