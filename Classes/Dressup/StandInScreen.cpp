/*
 * Assembles a simple screen from a banner backdrop, a scaled background picture and a back button,
 * and wraps such a layer in a scene. The back button pops the running scene, so the screen has to
 * be pushed over another one for it to return there.
 */
#include "Dressup/StandInScreen.h"

#include "Platform/ScreenLayout.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

Scene* StandInScreen::sceneWith(StandInScreen* layer)
{
    Scene* scene = Scene::create();
    // A null layer still yields a scene, only an empty one.
    if (layer) scene->addChild(layer, 1);
    return scene;
}

bool StandInScreen::initWithBackground(const char* picture)
{
    if (!Layer::init()) return false;
    float sx = ScreenLayout::sx();
    float sy = ScreenLayout::sy();
    ScreenLayout::addBannerBackdrop(this, 0);
    Sprite* background = Sprite::create(picture);
    background->setAnchorPoint(Point(0, 1));
    background->setPosition(ScreenLayout::toScreen(0, 0));
    background->setScaleX(sx);
    background->setScaleY(sy);
    addChild(background, 0);
    MenuItemImage* backButton = MenuItemImage::create("fanhui-hd.png", "fanhui_effect-hd.png", this,
                                                      menu_selector(StandInScreen::back));
    backButton->setAnchorPoint(Point(0, 1));
    backButton->setPosition(ScreenLayout::toScreen(10, 10));
    backButton->setScaleX(sx);
    backButton->setScaleY(sy);
    Menu* menu = Menu::create(backButton, nullptr);
    // With the menu at the origin, the button's screen position holds unchanged.
    menu->setPosition(Point(0, 0));
    addChild(menu, 10, kBackMenuTag);
    return true;
}

void StandInScreen::back(Ref*) { Director::getInstance()->popScene(); }
