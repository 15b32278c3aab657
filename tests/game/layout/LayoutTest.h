// The fixture of the screens' layout tests: the game state loaded from the
// sample pack and a running scene to put boards on, with the layout terms
// each screen is laid out with.
#pragma once

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/ElementTable.h"
#include "tests/support/NodeQuery.h"

// The row vocabulary every layout table is written in.
using test::byFrame;
using test::byPicture;
using test::byTags;
using test::byText;
using test::byType;
using test::Element;
using test::ElementTable;
using test::inside;
using test::ofType;
using test::parentOf;

class LayoutTest : public test::GameStateTest {
protected:
    // Screens that leave the banner band free (sy = 1.84).
    const test::LayoutTerms screen = test::LayoutTerms::banner();
    // The interface kit's boards, laid out on the whole height (sy = 2).
    const test::LayoutTerms board = test::LayoutTerms::plain();

    // An empty running scene, for boards added on top of whatever runs.
    engine::Scene* runEmptyScene()
    {
        engine::Scene* scene = engine::Scene::create();
        runScene(scene);
        return scene;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // Lets a hub scene open bare: its first-visit help shown, the sign-in
    // board and the first new-goal notice already dealt with.
    static void quietHubEntry();
    // Pushes a screen's scene over the running one, lets it settle, and
    // answers the screen's layer.
    template <class Screen>
    Screen* push(engine::Scene* scene)
    {
        engine::Director::getInstance()->pushScene(scene);
        frames(2);
        return test::find<Screen>(running());
    }
    // A row at design point (x, y) of the screen terms, scaled (sx, sy).
    test::Element onScreen(const std::string& name, test::Locate locate, float x, float y) const
    {
        return test::Element(name, std::move(locate)).at(screen.at(x, y)).scale(screen.scale());
    }
    // The size of a picture of the sample pack.
    static engine::Size pictureSize(const char* file);
};
