// Transitions: what they are made of, their progress over their duration,
// and the hand-over to the incoming scene when they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

// A node that records when the scene it is in starts and ends leaving.
class Leaver : public Node {
public:
    static Leaver* create()
    {
        auto* node = new Leaver();
        node->init();
        node->autorelease();
        return node;
    }
    void onExitTransitionDidStart() override
    {
        Node::onExitTransitionDidStart();
        heard.push_back("leaving");
    }
    void onExit() override
    {
        Node::onExit();
        heard.push_back("gone");
    }
};

class TransitionSceneTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        shown = Scene::create();
        runScene(shown);
    }
    Scene* shown = nullptr;
};

TEST_F(TransitionSceneTest, MadeFromTheRunningSceneAndTheIncomingOne)
{
    Scene* next = Scene::create();
    TransitionFade* fade = TransitionFade::create(1, next);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), next);
    EXPECT_EQ(fade->getOutScene(), shown);
    EXPECT_EQ(fade->getFadeColor(), Color3B::BLACK);
    EXPECT_EQ(TransitionFade::create(1, next, Color3B::WHITE)->getFadeColor(), Color3B::WHITE);
    EXPECT_EQ(TransitionCrossFade::create(1, shown)->getOutScene(), nullptr) << "the scene already shown";

    EXPECT_EQ(TransitionFade::create(1, nullptr), nullptr);
    EXPECT_EQ(TransitionFade::create(1, nullptr, Color3B::WHITE), nullptr);
    EXPECT_EQ(TransitionCrossFade::create(1, nullptr), nullptr);
    EXPECT_TRUE(logs().contains("no scene to change to"));
}

// Progress runs from 0 to 1 over the duration; a transition of no time (or
// less) is over at once and still hands over.
TEST_F(TransitionSceneTest, ProgressFollowsTheDuration)
{
    struct Case {
        const char* name;
        float duration;
        double after;  // seconds of frames
        float progress;
    };
    const Case cases[] = {
        {"at the start", 1, 0, 0},
        {"a quarter", 1, 0.25, 0.25f},
        {"halfway", 2, 1, 0.5f},
        {"no time", 0, 0, 1},
        {"a negative time", -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* next = Scene::create();
        TransitionCrossFade* fade = TransitionCrossFade::create(c.duration, next);
        fade->retain();  // the director lets go of it once it has handed over
        EXPECT_EQ(fade->getDuration(), c.duration > 0 ? c.duration : 0);
        Director::getInstance()->replaceScene(fade);
        frames(1);  // the transition starts
        ASSERT_EQ(Director::getInstance()->getRunningScene(), fade);
        advance(c.after);
        EXPECT_NEAR(fade->getProgress(), c.progress, 0.02);
        advance(c.duration > 0 ? c.duration : 0);
        frames(2);
        EXPECT_TRUE(fade->isFinished());
        EXPECT_EQ(fade->getProgress(), 1);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
        fade->release();
    }
}

// The outgoing scene hears that it starts leaving before it exits: at once
// when nothing shows the change, at the transition's start when one does.
TEST_F(TransitionSceneTest, TheOutgoingSceneHearsItIsLeavingFirst)
{
    struct Case {
        const char* name;
        bool transition;
        std::vector<std::string> atTheChange;
    };
    const Case cases[] = {
        {"replaced", false, {"leaving", "gone"}},
        {"faded out", true, {"leaving"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* old = Scene::create();
        old->addChild(Leaver::create());
        runScene(old);
        heard.clear();
        Scene* next = Scene::create();
        Director::getInstance()->replaceScene(c.transition ? static_cast<Scene*>(TransitionFade::create(0.5f, next)) : next);
        frames(1);
        EXPECT_EQ(c.atTheChange, heard);
        advance(0.6);
        EXPECT_EQ((std::vector<std::string>{"leaving", "gone"}), heard);
    }
}

}  // namespace
