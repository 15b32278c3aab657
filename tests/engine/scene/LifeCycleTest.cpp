/*
 * Checks when scenes and nodes enter, exit, get cleaned up and have their schedules run. Recording
 * scenes append to one shared event list, and a test asks the director for a scene change, steps
 * frames and compares the whole list, so a missing, extra or misplaced call fails it. Scene
 * changes are queued and take effect at the next frame, which is why the number of frames between
 * two requests matters. Other tests use small nodes that note whether a child was running, or
 * count how often their schedules fired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// One list for all scenes, so the order between scenes shows as well as the order within one. It
// outlives a single test, so the fixture empties it before each; tests also clear it after their
// setup to compare only what follows.
std::vector<std::string> events;

// A scene that records its life-cycle calls as "name:call".
class RecordingScene : public Scene {
public:
    static RecordingScene* create(const std::string& name)
    {
        auto* scene = new RecordingScene();
        scene->name_ = name;
        scene->init();
        // Gives up the creating reference: the scene lives on only while something else retains
        // it.
        scene->autorelease();
        return scene;
    }
    void onEnter() override
    {
        // The base call goes first, so an entry is written once the base work is done. The other
        // three overrides keep the same order.
        Scene::onEnter();
        events.push_back(name_ + ":onEnter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        events.push_back(name_ + ":didFinish");
    }
    void onExit() override
    {
        Scene::onExit();
        events.push_back(name_ + ":onExit");
    }
    void cleanup() override
    {
        Scene::cleanup();
        events.push_back(name_ + ":cleanup");
    }

private:
    std::string name_;
};

// A node that checks, after its base onEnter, that its child is running.
class Parent : public Node {
public:
    static Parent* create()
    {
        auto* node = new Parent();
        node->init();
        node->autorelease();
        return node;
    }
    void onEnter() override
    {
        Node::onEnter();
        // The child is used without a null check, so a Parent needs a child with tag 1 before it
        // enters, and still has to have it when it exits.
        childRunningAtEnter = getChildByTag(1)->isRunning();
    }
    void onExit() override
    {
        Node::onExit();
        childRunningAtExit = getChildByTag(1)->isRunning();
    }
    // Both flags start at the opposite of what the test expects, so a hook that is never called
    // fails the test too.
    bool childRunningAtEnter = false;
    bool childRunningAtExit = true;
};

// Counts its update calls and schedule firings.
class Ticker : public Node {
public:
    static Ticker* create()
    {
        auto* node = new Ticker();
        node->init();
        node->autorelease();
        return node;
    }
    bool init() override
    {
        // Both schedules are made while the node has no parent and isn't running, which is the
        // situation the waiting test needs.
        schedule(schedule_selector(Ticker::tick), 0.1f);
        scheduleUpdate();
        return true;
    }
    void tick(float) { ++ticks; }
    void update(float) override { ++updates; }
    int ticks = 0;
    int updates = 0;
};

class LifeCycleTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        events.clear();
    }

    // Runs scene A, pushes B and then C over it, each in a frame of its
    // own, and forgets what that recorded; answers A.
    RecordingScene* stackOfThree()
    {
        auto* a = RecordingScene::create("A");
        Director* director = Director::getInstance();
        runScene(a);
        director->pushScene(RecordingScene::create("B"));
        // The frame makes B the running scene before C is pushed. Without it both pushes would
        // fall into one frame, and B would not have entered and exited as the pop tests assume.
        frames(1);
        director->pushScene(RecordingScene::create("C"));
        frames(1);
        events.clear();
        return a;
    }
};

TEST_F(LifeCycleTest, BaseCallsEnterAndExitTheChildren)
{
    Scene* scene = Scene::create();
    Parent* parent = Parent::create();
    // The last argument is the tag that Parent looks up.
    parent->addChild(Node::create(), 0, 1);
    scene->addChild(parent);
    runScene(scene);
    EXPECT_TRUE(parent->childRunningAtEnter);
    // Keeps the parent alive past its removal, so that its exit flag can still be read.
    parent->retain();
    scene->removeChild(parent);
    EXPECT_FALSE(parent->childRunningAtExit);
    parent->release();
}

TEST_F(LifeCycleTest, SchedulesMadeInInitWaitForTheRunningScene)
{
    Ticker* ticker = Ticker::create();
    // No scene holds the ticker during the first advance, so the test keeps its own reference.
    ticker->retain();
    advance(0.5);
    EXPECT_EQ(0, ticker->ticks);
    EXPECT_EQ(0, ticker->updates);

    Scene* scene = Scene::create();
    scene->addChild(ticker);
    runScene(scene);
    advance(1.0);
    // The half second before the scene ran is not made up: at 0.1 s a tick, one second gives 10
    // ticks, where counting the wait would give 15.
    EXPECT_EQ(10, ticker->ticks);
    EXPECT_EQ(61, ticker->updates);
    ticker->release();
}

TEST_F(LifeCycleTest, OffTheSceneNodesPauseAndCleanupEndsThemForGood)
{
    Scene* scene = Scene::create();
    Ticker* ticker = Ticker::create();
    ticker->runAction(MoveBy::create(1.0f, Point(60, 0)));
    scene->addChild(ticker);
    runScene(scene);
    advance(0.5);
    int ticks = ticker->ticks;
    float x = ticker->getPositionX();

    // Removed without cleanup: everything holds where it is.
    ticker->retain();
    // The second argument declines cleanup, so the schedules and the action are held rather than
    // ended. The reference taken just before keeps the ticker alive without a parent.
    scene->removeChild(ticker, false);
    advance(0.5);
    EXPECT_EQ(ticks, ticker->ticks);
    EXPECT_EQ(x, ticker->getPositionX());
    EXPECT_EQ(1u, ticker->numberOfRunningActions());

    // Back on the scene: it goes on.
    scene->addChild(ticker);
    // The move resumes where it stopped: half of its second was spent before the removal, so this
    // half brings it to 60. Starting afresh would leave it about 30 short in this time.
    advance(0.5);
    EXPECT_GT(ticker->ticks, ticks);
    EXPECT_NEAR(60, ticker->getPositionX(), 1e-3);

    // Removed with cleanup: gone, even after a return.
    scene->removeChild(ticker, true);
    EXPECT_EQ(0u, ticker->numberOfRunningActions());
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isScheduled(
        schedule_selector(Ticker::tick), ticker));
    // Read again because the count grew while the ticker was back on the scene.
    ticks = ticker->ticks;
    scene->addChild(ticker);
    advance(0.5);
    EXPECT_EQ(ticks, ticker->ticks);
    ticker->release();
}

TEST_F(LifeCycleTest, PushAndPopWithoutTransitions)
{
    auto* a = RecordingScene::create("A");
    Director* director = Director::getInstance();
    director->runWithScene(a);
    EXPECT_EQ(nullptr, director->getRunningScene());  // at the next frame
    frames(1);
    director->pushScene(RecordingScene::create("B"));
    frames(1);
    director->popScene();
    frames(1);
    // A is covered by the push, so it exits without cleanup and can enter again later. B is popped
    // for good, so its cleanup follows its exit, before A returns.
    EXPECT_EQ((std::vector<std::string>{"A:onEnter", "A:didFinish", "A:onExit", "B:onEnter",
                                        "B:didFinish", "B:onExit", "B:cleanup", "A:onEnter",
                                        "A:didFinish"}),
              events);
    EXPECT_EQ(a, director->getRunningScene());
}

// A replace with nothing running yet starts the scene, as runWithScene would.
TEST_F(LifeCycleTest, ReplaceBeforeAnySceneRunsStartsTheScene)
{
    auto* a = RecordingScene::create("A");
    Director* director = Director::getInstance();
    director->replaceScene(a);
    frames(1);
    EXPECT_EQ(a, director->getRunningScene());
    EXPECT_EQ((std::vector<std::string>{"A:onEnter", "A:didFinish"}), events);
}

TEST_F(LifeCycleTest, CrossFadePushThenPop)
{
    auto* a = RecordingScene::create("A");
    Director* director = Director::getInstance();
    runScene(a);
    events.clear();

    auto* b = RecordingScene::create("B");
    director->pushScene(TransitionCrossFade::create(0.3f, b));
    frames(1);
    // During the fade both scenes run: B has entered, but A has not exited and B has not finished
    // entering. The running scene is the transition, and touches are off until it ends.
    EXPECT_EQ((std::vector<std::string>{"B:onEnter"}), events);
    EXPECT_NE(nullptr, dynamic_cast<TransitionScene*>(director->getRunningScene()));
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());
    EXPECT_TRUE(a->isRunning());

    advance(0.3);
    frames(2);
    EXPECT_EQ((std::vector<std::string>{"B:onEnter", "A:onExit", "B:didFinish"}), events);
    EXPECT_EQ(b, director->getRunningScene());
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    // The stack holds A and B; the finished transition keeps no place of its own.
    EXPECT_EQ(2u, director->sceneCount());

    events.clear();
    director->popScene();
    frames(1);
    EXPECT_EQ((std::vector<std::string>{"B:onExit", "B:cleanup", "A:onEnter", "A:didFinish"}),
              events);
}

TEST_F(LifeCycleTest, ReplaceWithFadeCleansUpTheOldScene)
{
    runScene(RecordingScene::create("A"));
    events.clear();
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, RecordingScene::create("B")));
    advance(0.5);
    frames(2);
    // With a transition the old scene is cleaned up last, after the new one has finished entering.
    // A plain replace cleans it up before the new scene enters.
    EXPECT_EQ((std::vector<std::string>{"B:onEnter", "A:onExit", "B:didFinish", "A:cleanup"}),
              events);
    EXPECT_EQ(1u, Director::getInstance()->sceneCount());
}

TEST_F(LifeCycleTest, TwoPopsInOneFrameLandTwoScenesDown)
{
    RecordingScene* a = stackOfThree();
    Director* director = Director::getInstance();

    director->popScene();
    director->popScene();
    frames(1);
    // B exited when C was pushed over it, so it gets only its cleanup here. It never enters again
    // on the way down to A.
    EXPECT_EQ((std::vector<std::string>{"C:onExit", "C:cleanup", "B:cleanup", "A:onEnter",
                                        "A:didFinish"}),
              events);
    EXPECT_EQ(a, director->getRunningScene());
    EXPECT_EQ(1u, director->sceneCount());
}

TEST_F(LifeCycleTest, PushThenPopInOneFrameLeavesTheRunningSceneAlone)
{
    auto* a = RecordingScene::create("A");
    Director* director = Director::getInstance();
    runScene(a);
    events.clear();
    director->pushScene(RecordingScene::create("B"));
    director->popScene();
    frames(1);
    // B never became the running scene, so it has no enter or exit, yet it is still cleaned up. A
    // notices nothing.
    EXPECT_EQ((std::vector<std::string>{"B:cleanup"}), events);
    EXPECT_EQ(a, director->getRunningScene());
    EXPECT_TRUE(a->isRunning());
}

TEST_F(LifeCycleTest, PoppingTheLastSceneEndsTheDirector)
{
    runScene(RecordingScene::create("A"));
    events.clear();
    Director::getInstance()->popScene();
    // The director counts as ended at once, while A's exit and cleanup wait for the next frame.
    EXPECT_TRUE(Director::getInstance()->isEnded());
    frames(1);
    EXPECT_EQ((std::vector<std::string>{"A:onExit", "A:cleanup"}), events);
}

// A running node's own calls stop and start its schedules and actions: each
// row stops something and says what still moves over the next second.
TEST_F(LifeCycleTest, ANodeStopsAndStartsItsOwnSchedules)
{
    struct Case {
        const char* name;
        void (*stop)(Ticker*);
        bool ticks, updates, moves;
    };
    // The first row stops nothing and shows that all three do move otherwise. Unscheduling all
    // selectors also ends the update but leaves actions alone; stopping actions does the reverse.
    const Case cases[] = {
        {"nothing", [](Ticker*) {}, true, true, true},
        {"its update", [](Ticker* t) { t->unscheduleUpdate(); }, true, false, true},
        {"its selector", [](Ticker* t) { t->unschedule(schedule_selector(Ticker::tick)); }, false, true, true},
        {"all selectors", [](Ticker* t) { t->unscheduleAllSelectors(); }, false, false, true},
        {"its actions", [](Ticker* t) { t->stopAllActions(); }, true, true, false},
        {"everything, paused", [](Ticker* t) { t->pauseSchedulerAndActions(); }, false, false, false},
        {"paused and resumed",
         [](Ticker* t) {
             t->pauseSchedulerAndActions();
             t->resumeSchedulerAndActions();
         },
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        runScene(scene);
        Ticker* ticker = Ticker::create();
        scene->addChild(ticker);
        // Two seconds outlast the first frame and the second watched, so a move that stands still
        // was stopped and had not simply run out.
        ticker->runAction(MoveBy::create(2, Point(100, 0)));
        frames(1);
        c.stop(ticker);
        // Taken after the stop, so only what happens from here on counts. The checks below ask
        // whether a value grew, not by how much.
        const int ticks = ticker->ticks, updates = ticker->updates;
        const float x = ticker->getPositionX();
        advance(1);
        EXPECT_EQ(c.ticks, ticker->ticks > ticks);
        EXPECT_EQ(c.updates, ticker->updates > updates);
        EXPECT_EQ(c.moves, ticker->getPositionX() > x);
    }
}

TEST_F(LifeCycleTest, ReplaceWithoutATransitionSwapsTheScenesAtTheNextFrame)
{
    auto* a = RecordingScene::create("A");
    Director* director = Director::getInstance();
    runScene(a);
    events.clear();
    auto* b = RecordingScene::create("B");
    director->replaceScene(b);
    // Until the frame runs, the replacement is only the next scene: A is still running and no
    // life-cycle call has been made.
    EXPECT_EQ(a, director->getRunningScene());
    EXPECT_EQ(b, director->getNextScene());
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ((std::vector<std::string>{"A:onExit", "A:cleanup", "B:onEnter", "B:didFinish"}), events);
    EXPECT_EQ(b, director->getRunningScene());
    EXPECT_EQ(nullptr, director->getNextScene());
    EXPECT_EQ(1u, director->sceneCount());
}

TEST_F(LifeCycleTest, PopToRootCleansUpEverySceneAboveTheFirst)
{
    RecordingScene* a = stackOfThree();
    Director* director = Director::getInstance();

    director->popToRootScene();
    frames(1);
    // Same calls as for two pops in one frame: only C was running, so only C exits, and the
    // covered B is just cleaned up.
    EXPECT_EQ((std::vector<std::string>{"C:onExit", "C:cleanup", "B:cleanup", "A:onEnter", "A:didFinish"}),
              events);
    EXPECT_EQ(a, director->getRunningScene());
    EXPECT_EQ(1u, director->sceneCount());

    events.clear();
    director->popToRootScene();  // at the root already: nothing leaves
    frames(1);
    EXPECT_TRUE(events.empty());
    // Unlike popScene on the last scene, which ends the director, popping to the root leaves it
    // going.
    EXPECT_FALSE(director->isEnded());
}

TEST_F(LifeCycleTest, NoSceneGivenChangesNothing)
{
    auto* a = RecordingScene::create("A");
    Director* director = Director::getInstance();
    runScene(a);
    events.clear();
    // A null scene is refused with a log line; the running scene and the stack count stay as they
    // were.
    director->pushScene(nullptr);
    director->replaceScene(nullptr);
    frames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(1u, director->sceneCount());
    EXPECT_TRUE(logs().contains("pushScene: no scene given"));
    EXPECT_TRUE(logs().contains("replaceScene: no scene given"));
}

}  // namespace
