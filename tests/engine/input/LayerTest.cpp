/*
 * Checks that a layer hears touches and the back key only while it is in the running scene with
 * the matching switch on, and that touch mode, priority and swallowing can change while it is
 * registered. Two kinds of recording layer write to one shared log, which SetUp empties before a
 * new scene is run. Input goes through the Director's dispatchers, and the log then shows which
 * layers were reached, in which order and by which way. The last test covers the sizes and colours
 * of colour layers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

// A targeted layer that claims every touch and may close itself on it.
class Panel : public Layer {
public:
    static Panel* create(const std::string& name, int priority, bool closeOnTouch)
    {
        auto* panel = new Panel();
        panel->name_ = name;
        panel->closeOnTouch_ = closeOnTouch;
        panel->init();
        // Everything is set before the layer has a parent, so nothing is registered yet; entering
        // a running scene later registers it with this mode and priority.
        panel->setTouchMode(TouchMode::OneByOne);
        panel->setTouchPriority(priority);
        panel->setTouchEnabled(true);
        panel->setKeypadEnabled(true);
        panel->autorelease();
        return panel;
    }
    bool ccTouchBegan(Touch*, Event*) override
    {
        heard.push_back(name_ + ":began");
        // The name is logged first, and no member is used after this call, because leaving the
        // parent may give up the last reference to the panel.
        if (closeOnTouch_) removeFromParent();
        return true;
    }
    void ccTouchEnded(Touch*, Event*) override { heard.push_back(name_ + ":ended"); }
    void keyBackClicked() override { heard.push_back(name_ + ":back"); }

private:
    std::string name_;
    bool closeOnTouch_ = false;
};

class LayerTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        heard.clear();
        scene_ = Scene::create();
        runScene(scene_);
    }
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    Scene* scene_ = nullptr;
};

TEST_F(LayerTest, TouchRegistersOnEnterAndUnregistersOnExit)
{
    Panel* panel = Panel::create("p", 0, false);
    EXPECT_FALSE(dispatcher()->isRegistered(panel));
    scene_->addChild(panel);
    EXPECT_TRUE(dispatcher()->isRegistered(panel));
    tap(Point(10, 10));
    EXPECT_EQ((std::vector<std::string>{"p:began", "p:ended"}), heard);

    // The scene's reference goes with the removal, so the test holds one of its own to be able to
    // add the same panel again.
    panel->retain();
    scene_->removeChild(panel, false);
    EXPECT_FALSE(dispatcher()->isRegistered(panel));
    tap(Point(10, 10));
    // Still the two entries of the first tap: a panel that has left the scene hears nothing.
    EXPECT_EQ(2u, heard.size());
    // Entering again registers the panel without another setTouchEnabled, so the switch must
    // survive the exit.
    scene_->addChild(panel);
    EXPECT_TRUE(dispatcher()->isRegistered(panel));
    panel->release();
}

TEST_F(LayerTest, SwitchingTouchWhileRunning)
{
    Panel* panel = Panel::create("p", 0, false);
    scene_->addChild(panel);
    // The panel stays in the scene, so here the switch alone has to unregister and register it.
    panel->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher()->isRegistered(panel));
    panel->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher()->isRegistered(panel));
}

TEST_F(LayerTest, ALayerClosingItselfOnATouchIsSafe)
{
    scene_->addChild(Panel::create("under", 0, false));
    // Priority -200 is asked before 0, so the dialog gets the first touch although it was added
    // last.
    scene_->addChild(Panel::create("dialog", -200, true));
    tap(Point(10, 10));
    // A whole frame runs between the taps, so the second one meets the scene as the closed dialog
    // left it.
    frames(1);
    tap(Point(10, 10));
    // The dialog swallowed the first touch and is gone for the second.
    EXPECT_EQ((std::vector<std::string>{"dialog:began", "under:began", "under:ended"}), heard);
    EXPECT_EQ(1u, scene_->getChildrenCount());
}

TEST_F(LayerTest, TheBackKeyReachesRunningLayersWithKeypadOn)
{
    scene_->addChild(Panel::create("a", 0, false));
    Panel* b = Panel::create("b", 0, false);
    scene_->addChild(b);
    Panel* off = Panel::create("off", 0, false);
    // create switches the keypad on, so this turns it off again before the layer enters and could
    // register.
    off->setKeypadEnabled(false);
    scene_->addChild(off);
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    EXPECT_TRUE(keypad->dispatchKeypad(KeypadKey::Back));
    EXPECT_EQ((std::vector<std::string>{"a:back", "b:back"}), heard);
    b->removeFromParent();
    heard.clear();
    keypad->dispatchKeypad(KeypadKey::Back);
    EXPECT_EQ((std::vector<std::string>{"a:back"}), heard);
}

// A layer that claims every targeted touch and says which way each touch
// reached it.
class Probe : public Layer {
public:
    static Probe* create()
    {
        auto* probe = new Probe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    bool ccTouchBegan(Touch*, Event*) override
    {
        heard.push_back("targeted");
        return true;
    }
    // Both ways of receiving are overridden, so the word in the log tells which mode the
    // dispatcher really used, whatever getTouchMode says.
    void ccTouchesBegan(const TouchList&, Event*) override { heard.push_back("standard"); }
};

// A change of mode re-registers a registered layer in the new mode; on a
// layer that is not registered it changes only how the layer registers
// later, and never switches touch on.
TEST_F(LayerTest, TheTouchModeTakesEffectWhereverTheLayerIs)
{
    // The touch switch and the place in the scene are varied separately, because only the two
    // together make a layer registered. The two lists hold what the log must show before and after
    // the layer enters anew.
    struct Case {
        const char* name;
        bool touchOn;
        bool running;
        TouchMode from, to;
        std::vector<std::string> whileThere;  // a tap after the change
        std::vector<std::string> afterEnter;  // a tap once it (re-)entered
    };
    const Case cases[] = {
        {"registered, to one by one", true, true, TouchMode::AllAtOnce, TouchMode::OneByOne,
         {"targeted"}, {"targeted"}},
        {"registered, to all at once", true, true, TouchMode::OneByOne, TouchMode::AllAtOnce,
         {"standard"}, {"standard"}},
        {"off-stage, to one by one", true, false, TouchMode::AllAtOnce, TouchMode::OneByOne,
         {}, {"targeted"}},
        {"off-stage, to all at once", true, false, TouchMode::OneByOne, TouchMode::AllAtOnce,
         {}, {"standard"}},
        {"running, touch off", false, true, TouchMode::AllAtOnce, TouchMode::OneByOne, {}, {}},
        {"off-stage, touch off", false, false, TouchMode::OneByOne, TouchMode::AllAtOnce, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe of the previous case is still in the scene and would hear this case's taps.
        scene_->removeAllChildren();
        Probe* probe = Probe::create();
        // The probe leaves the scene and comes back below, so it needs a reference that does not
        // depend on the scene.
        probe->retain();
        probe->setTouchMode(c.from);
        probe->setTouchEnabled(c.touchOn);
        if (c.running) scene_->addChild(probe);

        probe->setTouchMode(c.to);
        EXPECT_EQ(c.to, probe->getTouchMode());
        EXPECT_EQ(c.touchOn, probe->isTouchEnabled());
        // Registered exactly when touch is on and the layer is running; the mode has no part in
        // it, so the question is the same for both modes.
        EXPECT_EQ(c.touchOn && c.running, dispatcher()->isRegistered(static_cast<TargetedTouchDelegate*>(probe)));
        heard.clear();
        tap(Point(10, 10));
        EXPECT_EQ(c.whileThere, heard);

        probe->removeFromParentAndCleanup(false);
        // Counts the handlers of both modes. One left behind under the old mode by the change
        // would remain here after the exit.
        EXPECT_EQ(0u, dispatcher()->handlerCount());
        scene_->addChild(probe);
        heard.clear();
        tap(Point(10, 10));
        // Off-stage layers show the new mode only now, and those with touch off must still hear
        // nothing.
        EXPECT_EQ(c.afterEnter, heard);
        probe->release();
    }
}

// Priority and swallowing changed on a registered targeted layer apply at
// once; a layer registered at a lower priority number is asked first.
TEST_F(LayerTest, PriorityAndSwallowingApplyWhileRegistered)
{
    scene_->addChild(Panel::create("a", 0, false));
    Panel* b = Panel::create("b", 10, false);
    scene_->addChild(b);
    // The layer at 0 is asked before the one at 10 and swallows the touch, so "b" hears nothing at
    // all.
    tap(Point(10, 10));
    EXPECT_EQ((std::vector<std::string>{"a:began", "a:ended"}), heard);

    heard.clear();
    // From 10 to -10 puts "b" ahead of "a" without its being registered anew by the test.
    b->setTouchPriority(-10);
    EXPECT_EQ(-10, b->getTouchPriority());
    tap(Point(10, 10));
    EXPECT_EQ((std::vector<std::string>{"b:began", "b:ended"}), heard);

    heard.clear();
    b->setSwallowsTouches(false);
    EXPECT_FALSE(b->isSwallowsTouches());
    tap(Point(10, 10));
    // Without swallowing, the touch goes on to "a" as well. Both have claimed it, so both also get
    // its end, again in order of priority.
    EXPECT_EQ((std::vector<std::string>{"b:began", "a:began", "b:ended", "a:ended"}), heard);
}

TEST_F(LayerTest, ColourLayersFillTheWindowOrAGivenSize)
{
    LayerColor* full = LayerColor::create(Color4B(10, 20, 30, 128));
    // Without a given size the layer takes the window's, 1280 x 1920 in these tests.
    EXPECT_EQ(Size(1280, 1920), full->getContentSize());
    EXPECT_EQ(Color3B(10, 20, 30), full->getColor());
    // The fourth part of the colour becomes the opacity; the first three stay the colour.
    EXPECT_EQ(128, full->getOpacity());
    LayerColor* part = LayerColor::create(Color4B(0, 0, 0, 255), 300, 200);
    EXPECT_EQ(Size(300, 200), part->getContentSize());
    part->changeWidth(50);
    // Only the width changes, and the height of 200 is kept.
    EXPECT_EQ(Size(50, 200), part->getContentSize());
}

}  // namespace
