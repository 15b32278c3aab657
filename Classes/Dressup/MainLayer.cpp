#include "Dressup/MainLayer.h"

#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

Scene* MainLayer::scene()
{
    Scene* scene = Scene::create();
    if (MainLayer* layer = MainLayer::create()) scene->addChild(layer, 1);
    return scene;
}

MainLayer* MainLayer::create()
{
    auto* layer = new MainLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MainLayer::init()
{
    if (!initWithColor(Color4B(255, 255, 255, 255))) return false;
    Size window = Director::getInstance()->getWinSize();
    float sx = window.width / 640;
    float sy = window.height / 960 * AdManager::getInstance()->getScaleYForBanner();
    // The background's bottom edge sits on the banner band.
    Sprite* background = Sprite::create(DicManager::shareDicManager()->CurrBgName());
    background->setAnchorPoint(Point(0.5f, 0));
    background->setPosition(320 * sx, window.height - 960 * sy);
    background->setScaleX(sx);
    background->setScaleY(sy);
    addChild(background, 0, kBackgroundTag);
    return true;
}
