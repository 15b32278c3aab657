/*
 * Runs actions on nodes of a live scene and compares the nodes' position, scale, rotation, opacity
 * and visibility with worked-out values. The fixture starts a new scene for a test and node() puts
 * nodes of known state into it; a test hands an action to runAction, moves the clock with advance
 * in seconds or frames in steps, and then reads the node. Two tables cover end states and part-way
 * states, and later tests look at timing, call-backs, stopping and nodes off the scene. Call-backs
 * leave their trace in one shared list of strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/String.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Outlives the single tests, so SetUp clears it; the order of entries is the order of the calls.
std::vector<std::string> calls;

// The target of call-back actions.
class Receiver : public Ref {
public:
    void plain() { calls.push_back("plain"); }
    void withNode(Node* node) { calls.push_back("node:" + std::to_string(node->getTag())); }
    // data must point to an int that is still alive when the action runs; neither this cast nor
    // the one in withObject is checked.
    void withData(Node* node, void* data)
    {
        calls.push_back("data:" + std::to_string(*static_cast<int*>(data)));
    }
    void withObject(Ref* object)
    {
        calls.push_back("object:" + static_cast<String*>(object)->getString());
    }
    void removeNode(Node* node) { node->removeFromParent(); }
};

class ActionTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        calls.clear();
        scene_ = Scene::create();
        runScene(scene_);
    }
    // A running node in a known state.
    Node* node()
    {
        // The tables build on this start: from (100, 100) a move by (-20, 30) ends at (80, 130).
        // Tag 9 is what withNode writes as node:9.
        Node* n = Node::create();
        n->setTag(9);
        n->setPosition(100, 100);
        scene_->addChild(n);
        return n;
    }
    Scene* scene_ = nullptr;
};

TEST_F(ActionTest, EndStates)
{
    struct Case {
        const char* name;
        // A function and not a ready action: the frames run for earlier rows drain the autorelease
        // pool, which could free an action made along with the table.
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    // Two scalings by 2 multiply to 4, and a rotation by 450 is not folded into one turn. From
    // 350, the short way to 10 is 20 forward, so the node ends at 370; four moves by 5 bring x
    // from 100 to 120.
    const Case cases[] = {
        {"move to", [] { return MoveTo::create(0.5f, Point(300, 50)); },
         [](Node* n) { EXPECT_EQ(Point(300, 50), n->getPosition()); }},
        {"move by", [] { return MoveBy::create(0.5f, Point(-20, 30)); },
         [](Node* n) { EXPECT_EQ(Point(80, 130), n->getPosition()); }},
        {"place", [] { return Place::create(Point(7, 8)); },
         [](Node* n) { EXPECT_EQ(Point(7, 8), n->getPosition()); }},
        {"scale to", [] { return ScaleTo::create(0.5f, 2, 3); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(2, n->getScaleX());
             EXPECT_FLOAT_EQ(3, n->getScaleY());
         }},
        {"scale by twice", [] { return Sequence::create(ScaleBy::create(0.2f, 2), ScaleBy::create(0.2f, 2), nullptr); },
         [](Node* n) { EXPECT_FLOAT_EQ(4, n->getScale()); }},
        {"rotate by", [] { return RotateBy::create(0.5f, 450); },
         [](Node* n) { EXPECT_FLOAT_EQ(450, n->getRotation()); }},
        {"rotate to the short way", [] { return Sequence::create(Place::create(Point()), RotateBy::create(0, 350), RotateTo::create(0.5f, 10), nullptr); },
         [](Node* n) { EXPECT_FLOAT_EQ(370, n->getRotation()); }},
        {"fade out", [] { return FadeOut::create(0.5f); },
         [](Node* n) { EXPECT_EQ(0, n->getOpacity()); }},
        {"fade in", [] { return FadeIn::create(0.5f); },
         [](Node* n) { EXPECT_EQ(255, n->getOpacity()); }},
        {"fade to", [] { return FadeTo::create(0.5f, 100); },
         [](Node* n) { EXPECT_EQ(100, n->getOpacity()); }},
        {"hide", [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"hide then show", [] { return Sequence::create(Hide::create(), Show::create(), nullptr); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"blink leaves it as it was", [] { return Blink::create(0.5f, 3); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"ease in-out reaches the end", [] { return EaseInOut::create(MoveTo::create(0.5f, Point(0, 0)), 2); },
         [](Node* n) { EXPECT_EQ(Point(0, 0), n->getPosition()); }},
        {"spawn", [] { return Spawn::create(MoveBy::create(0.5f, Point(10, 0)), FadeTo::create(0.2f, 9), nullptr); },
         [](Node* n) {
             EXPECT_EQ(Point(110, 100), n->getPosition());
             EXPECT_EQ(9, n->getOpacity());
         }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.1f, Point(5, 0)), 4); },
         [](Node* n) { EXPECT_FLOAT_EQ(120, n->getPositionX()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = node();
        n->runAction(c.make());
        advance(1);
        c.check(n);
        EXPECT_EQ(0u, n->numberOfRunningActions());
    }
}

// Part-way through, each action shows its share of the change, and the
// composites hand the time on: a sequence to its second action once the
// first is done, a spawn to both at once, a repeat to its next round.
TEST_F(ActionTest, PartWayStates)
{
    struct Case {
        const char* name;
        std::function<Action*()> make;
        double after;  // seconds
        std::function<void(Node*)> check;
    };
    // At half its time a plain action shows half its change: from 10 the short way to 350 is 20
    // back, which passes 0. In the sequence, 0.5 s is 0.3 s into the second move's 0.6 s, so y is
    // 100 + 45 = 145. The spawn's fade is over at 0.2 s while its move is halfway. The repeat has
    // done two rounds and half a third, 100 + 20 + 5 = 125.
    const Case cases[] = {
        {"move to", [] { return MoveTo::create(0.5f, Point(300, 50)); }, 0.25,
         [](Node* n) {
             EXPECT_NEAR(200, n->getPositionX(), 0.5);
             EXPECT_NEAR(75, n->getPositionY(), 0.5);
         }},
        {"move by", [] { return MoveBy::create(0.5f, Point(-20, 40)); }, 0.25,
         [](Node* n) {
             EXPECT_NEAR(90, n->getPositionX(), 0.5);
             EXPECT_NEAR(120, n->getPositionY(), 0.5);
         }},
        {"scale to", [] { return ScaleTo::create(0.5f, 2, 3); }, 0.25,
         [](Node* n) {
             EXPECT_NEAR(1.5, n->getScaleX(), 0.01);
             EXPECT_NEAR(2, n->getScaleY(), 0.01);
         }},
        {"scale by", [] { return ScaleBy::create(0.5f, 3); }, 0.25,
         [](Node* n) { EXPECT_NEAR(2, n->getScale(), 0.01); }},
        {"rotate by", [] { return RotateBy::create(0.5f, 90); }, 0.25,
         [](Node* n) { EXPECT_NEAR(45, n->getRotation(), 0.5); }},
        {"rotate to the short way back", [] { return Sequence::create(RotateBy::create(0, 10), RotateTo::create(0.5f, 350), nullptr); },
         0.25, [](Node* n) { EXPECT_NEAR(0, n->getRotation(), 0.5); }},
        {"fade to", [] { return FadeTo::create(0.5f, 55); }, 0.25,
         [](Node* n) { EXPECT_NEAR(155, n->getOpacity(), 1); }},
        {"fade in", [] { return FadeIn::create(0.5f); }, 0.25,
         [](Node* n) { EXPECT_NEAR(128, n->getOpacity(), 1); }},
        {"fade out", [] { return FadeOut::create(0.5f); }, 0.25,
         [](Node* n) { EXPECT_NEAR(128, n->getOpacity(), 1); }},
        {"sequence", [] { return Sequence::create(MoveBy::create(0.2f, Point(100, 0)), MoveBy::create(0.6f, Point(0, 90)), nullptr); },
         0.5, [](Node* n) {
             EXPECT_NEAR(200, n->getPositionX(), 0.5);
             EXPECT_NEAR(145, n->getPositionY(), 0.5);
         }},
        {"delay first", [] { return Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.2f, Point(40, 0)), nullptr); },
         0.3, [](Node* n) { EXPECT_NEAR(120, n->getPositionX(), 0.5); }},
        {"spawn", [] { return Spawn::create(MoveBy::create(0.5f, Point(100, 0)), FadeTo::create(0.2f, 0), nullptr); },
         0.25, [](Node* n) {
             EXPECT_NEAR(150, n->getPositionX(), 0.5);
             EXPECT_EQ(0, n->getOpacity());
         }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.1f, Point(10, 0)), 4); }, 0.25,
         [](Node* n) { EXPECT_NEAR(125, n->getPositionX(), 0.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = node();
        n->runAction(c.make());
        advance(c.after);
        c.check(n);
        EXPECT_EQ(1u, n->numberOfRunningActions());
        // The action is unfinished, so the node is taken off the scene and does not run on through
        // later rows.
        n->removeFromParent();
    }
}

TEST_F(ActionTest, IntervalsFinishOnTheirLastFrame)
{
    Node* n = node();
    n->runAction(MoveTo::create(0.5f, Point(160, 100)));
    // 0.5 s is 30 frames here: 15 frames give half of 60, so x is 130. After 29 the action still
    // runs, and the 30th must both set the exact end and remove the action.
    frames(15);
    EXPECT_NEAR(130, n->getPositionX(), 0.01);
    frames(14);
    EXPECT_EQ(1u, n->numberOfRunningActions());
    frames(1);
    EXPECT_EQ(160, n->getPositionX());
    EXPECT_EQ(0u, n->numberOfRunningActions());
}

TEST_F(ActionTest, EaseInOutIsSlowAtBothEnds)
{
    Node* n = node();
    n->setPosition(0, 0);
    n->runAction(EaseInOut::create(MoveTo::create(1, Point(100, 0)), 2));
    // With rate 2, a quarter of the time gives 0.5 * (2 * 0.25)^2 = 0.125 of the way, 12.5 where
    // an even move would have 25; at half time both are at 50.
    advance(0.25);
    EXPECT_NEAR(12.5, n->getPositionX(), 0.5);
    advance(0.25);
    EXPECT_NEAR(50, n->getPositionX(), 0.5);
}

TEST_F(ActionTest, BlinkTogglesVisibility)
{
    Node* n = node();
    n->runAction(Blink::create(1, 2));
    std::vector<bool> seen;
    // Two blinks in 1 s take 0.5 s each, hidden for the first 0.25 s. The samples at 0.2, 0.4, 0.6
    // and 0.8 s keep clear of the changes at 0.25, 0.5 and 0.75 s.
    for (int i = 0; i < 4; ++i) {
        advance(0.2);
        seen.push_back(n->isVisible());
    }
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), seen);

    // No times at all blinks once, hidden for the first half.
    Node* once = node();
    once->runAction(Blink::create(1, 0));
    advance(0.25);
    EXPECT_FALSE(once->isVisible());
    advance(0.5);
    EXPECT_TRUE(once->isVisible());
}

TEST_F(ActionTest, CallBacksRunOnceInOrderWithTheirArguments)
{
    Receiver* receiver = new Receiver();
    int data = 42;
    Node* n = node();
    n->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create(receiver, callfunc_selector(Receiver::plain)),
        CallFuncN::create(receiver, callfuncN_selector(Receiver::withNode)),
        CallFuncND::create(receiver, callfuncND_selector(Receiver::withData), &data),
        CallFuncO::create(receiver, callfuncO_selector(Receiver::withObject), String::create("o")),
        nullptr));
    advance(0.45);
    EXPECT_TRUE(calls.empty());
    // This brings the time to 0.5 s, where the delay ends; the four calls after it take no time,
    // so all of them have run by then.
    advance(0.05);
    EXPECT_EQ((std::vector<std::string>{"plain", "node:9", "data:42", "object:o"}), calls);
    advance(1);
    EXPECT_EQ(4u, calls.size());
    receiver->release();
}

TEST_F(ActionTest, CallBacksHoldTheirTargetAndObject)
{
    Receiver* receiver = new Receiver();
    String* object = new String("kept");
    Action* action = CallFuncO::create(receiver, callfuncO_selector(Receiver::withObject), object);
    // One count is the test's own from new, the other is the action's, which keeps both objects
    // alive until the call-back has run.
    EXPECT_EQ(2u, receiver->retainCount());
    EXPECT_EQ(2u, object->retainCount());
    node()->runAction(action);
    frames(2);  // done, removed and drained
    EXPECT_EQ(1u, receiver->retainCount());
    EXPECT_EQ(1u, object->retainCount());
    receiver->release();
    object->release();
}

TEST_F(ActionTest, ACallBackMayRemoveItsNode)
{
    Receiver* receiver = new Receiver();
    Node* n = node();
    // The node leaves the scene while its sequence still has a move to come, so the step under way
    // must bear losing its node. Afterwards the scene is checked and not n, which may already be
    // freed.
    n->runAction(Sequence::create(CallFuncN::create(receiver, callfuncN_selector(Receiver::removeNode)),
                                  MoveBy::create(1, Point(10, 0)), nullptr));
    frames(2);
    EXPECT_EQ(0u, scene_->getChildrenCount());
    receiver->release();
}

TEST_F(ActionTest, RepeatForeverKeepsGoingUntilStopped)
{
    Receiver* receiver = new Receiver();
    Node* n = node();
    Action* forever = RepeatForever::create(Sequence::create(
        DelayTime::create(0.25f), CallFunc::create(receiver, callfunc_selector(Receiver::plain)),
        nullptr));
    // The tag is the handle for finding and stopping the action later. A round lasts 0.25 s, so
    // one second gives 4 calls.
    forever->setTag(5);
    n->runAction(forever);
    advance(1);
    EXPECT_EQ(4u, calls.size());
    EXPECT_EQ(forever, n->getActionByTag(5));
    n->stopActionByTag(5);
    advance(1);
    EXPECT_EQ(4u, calls.size());
    EXPECT_EQ(nullptr, n->getActionByTag(5));
    receiver->release();
}

TEST_F(ActionTest, StoppingOneOrAll)
{
    Node* n = node();
    Action* move = n->runAction(MoveBy::create(1, Point(100, 0)));
    n->runAction(FadeOut::create(1));
    n->runAction(ScaleTo::create(1, 2));
    EXPECT_EQ(3u, n->numberOfRunningActions());
    // No frame has passed yet, so the node still has its start values; the second that follows the
    // stops shows that none of the three actions changes it.
    n->stopAction(move);
    EXPECT_EQ(2u, n->numberOfRunningActions());
    n->stopAllActions();
    advance(1);
    EXPECT_EQ(0u, n->numberOfRunningActions());
    EXPECT_EQ(Point(100, 100), n->getPosition());
    EXPECT_EQ(255, n->getOpacity());
}

// Stopping a sequence stops only the part under way: a part that is over
// is not undone (a blink that ended does not show a node hidden after it).
TEST_F(ActionTest, StoppingASequenceLeavesItsFinishedPartsAlone)
{
    Node* n = node();
    n->runAction(Sequence::create(Blink::create(0.2f, 1), Hide::create(), MoveBy::create(1, Point(100, 0)), nullptr));
    // The blink ended at 0.2 s and the hide took no time, so the move is 0.3 s under way. If
    // stopping reached the blink again, the node could turn visible.
    advance(0.5);
    EXPECT_FALSE(n->isVisible());
    const float x = n->getPositionX();
    n->stopAllActions();
    EXPECT_FALSE(n->isVisible());
    advance(0.5);
    EXPECT_EQ(x, n->getPositionX());
}

TEST_F(ActionTest, ActionsOfANodeOffTheSceneWait)
{
    Node* loose = Node::create();
    // No parent holds the node yet, so without this reference the drained pool could free it
    // during the advance.
    loose->retain();
    loose->runAction(MoveBy::create(0.5f, Point(50, 0)));
    advance(1);
    EXPECT_EQ(0, loose->getPositionX());
    scene_->addChild(loose);
    // The second spent off the scene did not count: the action starts from 0 and covers its full
    // 50 now.
    advance(1);
    EXPECT_EQ(50, loose->getPositionX());
    loose->release();
}

}  // namespace
