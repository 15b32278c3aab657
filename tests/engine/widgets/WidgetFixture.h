// A running scene and a finger for the widget tests: widgets are added to
// the scene, frames are stepped by hand and touches go through the
// director's touch dispatcher in design GL coordinates.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace widgets_test {

// Gives each test a director that has been reset and an empty scene that has already run one
// frame, so a widget added in the test body joins a live scene. touch() only dispatches; time
// passes only through step(), which a test calls itself. tap() and drag() are sequences of touch()
// calls that share the one finger, so a gesture has to open with Began and close with Ended or
// Cancelled.
class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        step();
    }

    void TearDown() override
    {
        // A test that stops in mid-gesture leaves the finger set, and its reference is given up
        // here.
        if (finger) finger->release();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::instance().drain();
        // The dispatcher is shared between tests, so a delegate still attached at this point is
        // forgotten before the next one starts.
        if (auto* attached = engine::IMEDispatcher::instance().attachedDelegate()) {
            engine::IMEDispatcher::instance().forgetDelegate(attached);
        }
    }

    void step(float seconds = 1.0f / 60, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(seconds);
    }

    void touch(engine::TouchPhase phase, engine::Point at)
    {
        if (!finger) finger = new engine::Touch();
        // The last argument is the same point with y counted from the top of the 1920-high design:
        // GL y 1900 becomes 20.
        finger->setTouchInfo(1, at, engine::Point(at.x, 1920 - at.y));
        engine::Director::getInstance()->getTouchDispatcher()->touches({finger}, phase);
        // The gesture is over, so the next Began makes a new Touch.
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
            finger->release();
            finger = nullptr;
        }
    }

    void tap(engine::Point at)
    {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }

    void drag(engine::Point from, engine::Point to)
    {
        touch(engine::TouchPhase::Began, from);
        // Going by the midpoint gives two moves: from (100, 100) to (300, 100) the finger passes
        // (200, 100).
        touch(engine::TouchPhase::Moved, (from + to) / 2);
        touch(engine::TouchPhase::Moved, to);
        touch(engine::TouchPhase::Ended, to);
    }

    engine::Scene* scene = nullptr;
    engine::Touch* finger = nullptr;
};

}  // namespace widgets_test
