// Director: what a frame does, pausing, the frame time it accepts, the
// sizes it reports and its conversion between view and GL coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class Ticker : public Ref {
public:
    void tick(float dt) { seconds += dt; }
    float seconds = 0;
};

class DirectorTest : public test::GameTest {
protected:
    Director* director = Director::getInstance();
};

// A frame counts itself and hands its time to the schedules; paused, frames
// go on but no schedule or action moves.
TEST_F(DirectorTest, PausingStopsSchedulesAndActionsButNotFrames)
{
    Scene* scene = Scene::create();
    runScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Point(100, 0)));
    auto* ticker = new Ticker();
    director->getScheduler()->scheduleSelector(schedule_selector(Ticker::tick), ticker, 0, false);
    const unsigned int before = director->getTotalFrames();

    director->stepFrame(0.25f);
    EXPECT_EQ(director->getTotalFrames(), before + 1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(ticker->seconds, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);

    director->pause();
    EXPECT_TRUE(director->isPaused());
    director->stepFrame(0.25f);
    EXPECT_EQ(director->getTotalFrames(), before + 2);
    EXPECT_FLOAT_EQ(ticker->seconds, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);

    director->resume();
    EXPECT_FALSE(director->isPaused());
    director->stepFrame(0.25f);
    EXPECT_FLOAT_EQ(ticker->seconds, 0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    director->getScheduler()->unscheduleAllForTarget(ticker);
    ticker->release();
}

TEST_F(DirectorTest, AFrameTimeMustBeAPositiveTimeOfAtMostASecond)
{
    struct Case {
        const char* name;
        double seconds;
        bool taken;
    };
    const Case cases[] = {
        {"a 60th", 1.0 / 60, true},
        {"a 30th", 1.0 / 30, true},
        {"a second", 1.0, true},
        {"past a second", 1.0001, false},
        {"zero", 0, false},
        {"negative", -0.01, false},
        {"not a number", std::nan(""), false},
        {"infinite", std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->setAnimationInterval(0.02);
        director->setAnimationInterval(c.seconds);
        EXPECT_EQ(director->getAnimationInterval(), c.taken ? c.seconds : 0.02);
        EXPECT_EQ(logs().contains("is not a frame time"), !c.taken);
        logs().clear();
    }
}

// The design size comes from the view; view points (y down) and GL points
// (y up) convert both ways over the design height.
TEST_F(DirectorTest, SizesAndCoordinatesFollowTheDesign)
{
    EXPECT_EQ(director->getWinSize(), Size(1280, 1920));
    EXPECT_EQ(director->getVisibleSize(), Size(1280, 1920));
    EXPECT_EQ(director->getVisibleOrigin(), Point(0, 0));
    EXPECT_EQ(director->getWinSizeInPixels(), Size(640, 960));
    EXPECT_EQ(director->convertToGL(Point(100, 20)), Point(100, 1900));
    EXPECT_EQ(director->convertToUI(Point(100, 1900)), Point(100, 20));
    EXPECT_EQ(director->convertToUI(director->convertToGL(Point(7, 1919))), Point(7, 1919));

    director->setOpenGLView(nullptr);
    EXPECT_EQ(director->getWinSize(), Size(1280, 1920));
    EXPECT_EQ(director->getVisibleSize(), Size(1280, 1920));
    EXPECT_EQ(director->getWinSizeInPixels(), Size(1280, 1920));
    director->setOpenGLView(view());
}

// An ended director stops running scenes at its next frame and stays ended.
TEST_F(DirectorTest, AnEndedDirectorDropsItsScenesAtTheNextFrame)
{
    Scene* scene = Scene::create();
    runScene(scene);
    scene->retain();
    director->end();
    EXPECT_TRUE(director->isEnded());
    EXPECT_TRUE(scene->isRunning());
    frames(1);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->sceneCount(), 0u);
    EXPECT_TRUE(director->isEnded());
    scene->release();
}

}  // namespace
