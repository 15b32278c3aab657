#include "Widgets/HuabianLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

HuabianLayer* HuabianLayer::create()
{
    auto* layer = new HuabianLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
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
