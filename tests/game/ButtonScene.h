// A scene of plain test buttons, for tests of what stands over the screens
// (dialogs, notices, gestures): a button of the pack under each point, in a
// menu at the screens' default priority, each calling `selector` on
// `target` when tapped.
#pragma once

#include <initializer_list>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Scene.h"

namespace test {

inline engine::Scene* sceneWithButtonsAt(std::initializer_list<engine::Point> points, engine::Ref* target,
                                         engine::SEL_MenuHandler selector)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const engine::Point& at : points) {
        engine::MenuItemImage* button =
            engine::MenuItemImage::create("System_Dialog_OK.png", "System_Dialog_OK_Effect.png", target, selector);
        button->setPosition(at);
        menu->addChild(button);
    }
    scene->addChild(menu);
    return scene;
}

}  // namespace test
