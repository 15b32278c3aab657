/*
 * Checks in which order touch handlers are asked, who goes on hearing a touch after it began, and
 * how view pixels turn into design coordinates. Test handlers append what they are told to one
 * shared list, and the tests feed in touches and compare that list, so a call too many or out of
 * order shows up as well as a missing one. The fixture clears the list before a test and holds its
 * own reference to the handlers it made until the test is over. One test works on a bare Touch,
 * without dispatcher or fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Shared by all handlers, so one list shows how their calls interleave. SetUp clears it; a test
// that runs several cases must clear it again itself.
std::vector<std::string> heard;

// A targeted handler that records what it is asked and claims as told.
class Targeted : public Ref, public TargetedTouchDelegate {
public:
    Targeted(std::string name, bool claims) : name_(std::move(name)), claims_(claims) {}
    bool ccTouchBegan(Touch* touch, Event*) override
    {
        heard.push_back(name_ + ":began");
        // Runs inside the dispatcher's own walk over its handlers, which is the situation under
        // test. The handler survives its removal because the fixture still holds a reference.
        if (removeSelf) Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        if (addOnBegan) {
            // The priority of -1000 sorts before the other handlers in these tests, so a newcomer
            // that joined the running dispatch wrongly could not hide behind a handler that
            // swallows.
            Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(addOnBegan, -1000,
                                                                              false);
        }
        return claims_;
    }
    void ccTouchMoved(Touch*, Event*) override { heard.push_back(name_ + ":moved"); }
    void ccTouchEnded(Touch* touch, Event*) override
    {
        heard.push_back(name_ + ":ended");
        // Taken at the end of a touch only, so a test must finish the touch before it reads this.
        lastLocation = touch->getLocation();
    }
    void ccTouchCancelled(Touch*, Event*) override { heard.push_back(name_ + ":cancelled"); }
    bool removeSelf = false;
    TargetedTouchDelegate* addOnBegan = nullptr;
    Point lastLocation;

private:
    std::string name_;
    bool claims_;
};

// Hears touches in batches and records the batch size: two fingers in one call give "all:began*2",
// whereas a Targeted handler would log two separate lines.
class Standard : public Ref, public StandardTouchDelegate {
public:
    explicit Standard(std::string name) : name_(std::move(name)) {}
    void ccTouchesBegan(const TouchList& touches, Event*) override
    {
        heard.push_back(name_ + ":began*" + std::to_string(touches.size()));
    }
    void ccTouchesEnded(const TouchList& touches, Event*) override
    {
        heard.push_back(name_ + ":ended*" + std::to_string(touches.size()));
    }

private:
    std::string name_;
};

class TouchDispatcherTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        heard.clear();
    }
    void TearDown() override
    {
        // Drops the reference each handler got from new. The dispatcher holds one of its own for a
        // registered handler, so this need not be the last.
        for (Ref* r : owned_) r->release();
        GameTest::TearDown();
    }
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    // Registers a new handler and keeps it in owned_. The caller gets a borrowed pointer and must
    // not release it.
    Targeted* targeted(const std::string& name, int priority, bool claims, bool swallows)
    {
        auto* handler = new Targeted(name, claims);
        owned_.push_back(handler);
        dispatcher()->addTargetedDelegate(handler, priority, swallows);
        return handler;
    }
    Standard* standard(const std::string& name, int priority)
    {
        auto* handler = new Standard(name);
        owned_.push_back(handler);
        dispatcher()->addStandardDelegate(handler, priority);
        return handler;
    }

private:
    std::vector<Ref*> owned_;
};

TEST_F(TouchDispatcherTest, TargetedHandlersAreAskedInAscendingPriority)
{
    const int priorities[] = {0, -128, -129, -130, -131, -160, -169, -228};
    // No handler claims, so the swallow flag has no effect and all eight are asked. Registration
    // starts with the largest value, so the expected order cannot come from registration order.
    for (int p : priorities) targeted(std::to_string(p), p, false, true);
    touchDown(Point(10, 10));
    EXPECT_EQ((std::vector<std::string>{"-228:began", "-169:began", "-160:began", "-131:began",
                                        "-130:began", "-129:began", "-128:began", "0:began"}),
              heard);
}

TEST_F(TouchDispatcherTest, AtEqualPriorityTheLastRegisteredIsAskedFirst)
{
    targeted("first", -128, false, true);
    targeted("second", -128, false, true);
    targeted("third", -128, false, true);
    // Registered last yet expected last: the newest-first rule holds among equal priorities only,
    // and -127 sorts after -128.
    targeted("below", -127, false, true);
    touchDown(Point(10, 10));
    EXPECT_EQ((std::vector<std::string>{"third:began", "second:began", "first:began",
                                        "below:began"}),
              heard);
}

TEST_F(TouchDispatcherTest, ClaimingAndSwallowing)
{
    struct Case {
        const char* name;
        bool claims;
        bool swallows;
        std::vector<std::string> expected;
    };
    // In the second case the claim of "top" keeps the touch to itself no more than its flag says:
    // "low" and the standard handler hear it as well. In the third, swallowing without claiming
    // stops nothing, and "top" is left out of the move and the end because it refused the
    // beginning.
    const Case cases[] = {
        {"claims and swallows: nobody else hears", true, true,
         {"top:began", "top:moved", "top:ended"}},
        {"claims without swallowing: the rest hear too", true, false,
         {"top:began", "low:began", "all:began*1", "top:moved", "low:moved", "top:ended",
          "low:ended", "all:ended*1"}},
        {"does not claim: gets only began", false, true,
         {"top:began", "low:began", "all:began*1", "low:moved", "low:ended", "all:ended*1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Handlers of the previous case would otherwise still hear the touches. They stay in
        // owned_ and are released in TearDown.
        Director::getInstance()->getTouchDispatcher()->removeAllDelegates();
        heard.clear();
        targeted("top", -10, c.claims, c.swallows);
        targeted("low", 0, true, false);
        standard("all", 0);
        touchDown(Point(10, 10));
        touchMove(Point(20, 20));
        touchUp(Point(20, 20));
        EXPECT_EQ(c.expected, heard);
    }
}

TEST_F(TouchDispatcherTest, StandardHandlersGetOnlyUnswallowedTouches)
{
    targeted("left", 0, false, true);
    standard("all", 10);
    // Two fingers at once; the targeted handler claims neither.
    const int ids[] = {1, 2};
    const float xs[] = {10, 500};
    const float ys[] = {10, 10};
    view()->handleTouchesBegin(2, ids, xs, ys);
    // The targeted handler is asked once per finger and comes first, so the list ends with the
    // single batch of two.
    EXPECT_EQ("all:began*2", heard.back());

    Director::getInstance()->getTouchDispatcher()->removeAllDelegates();
    heard.clear();
    targeted("swallower", 0, true, true);
    standard("all", 10);
    // Fresh ids, because touches 1 and 2 were never ended and an id that begins twice is ignored.
    const int ids2[] = {3, 4};
    view()->handleTouchesBegin(2, ids2, xs, ys);
    // The first targeted handler claims both: nothing is left over.
    EXPECT_EQ((std::vector<std::string>{"swallower:began", "swallower:began"}), heard);
}

TEST_F(TouchDispatcherTest, AHandlerRemovingItselfInBeganIsAskedNothingMore)
{
    // It claims the touch, so without the removal it would also be told of the end. "next" refuses
    // the touch and therefore hears no end either.
    Targeted* leaving = targeted("leaving", -10, true, false);
    leaving->removeSelf = true;
    targeted("next", 0, false, true);
    touchDown(Point(10, 10));
    touchUp(Point(10, 10));
    EXPECT_EQ((std::vector<std::string>{"leaving:began", "next:began"}), heard);
    EXPECT_FALSE(dispatcher()->isRegistered(leaving));
}

TEST_F(TouchDispatcherTest, HandlersAddedDuringADispatchWaitForTheNextTouch)
{
    // Not made through targeted(), which would register it at once. The test therefore removes and
    // releases it itself.
    auto* late = new Targeted("late", false);
    Targeted* adder = targeted("adder", 0, false, true);
    adder->addOnBegan = late;
    touchDown(Point(10, 10), 1);
    EXPECT_EQ((std::vector<std::string>{"adder:began"}), heard);
    adder->addOnBegan = nullptr;
    touchDown(Point(10, 10), 2);
    // The second touch finds "late" registered. At -1000 it is asked before "adder" at 0, which
    // puts it right after the single entry of the first touch.
    EXPECT_EQ("late:began", heard[1]);
    dispatcher()->removeDelegate(late);
    late->release();
}

TEST_F(TouchDispatcherTest, RefHandlersAreRetainedWhileRegistered)
{
    auto* handler = new Targeted("h", false);
    dispatcher()->addTargetedDelegate(handler, 0, true);
    dispatcher()->addTargetedDelegate(handler, 0, true);  // a second time is ignored
    // One reference from new and one from the registration. The repeated call adds neither a
    // reference nor a second entry.
    EXPECT_EQ(2u, handler->retainCount());
    EXPECT_EQ(1u, dispatcher()->handlerCount());
    dispatcher()->removeDelegate(handler);
    EXPECT_EQ(1u, handler->retainCount());
    handler->release();
}

TEST_F(TouchDispatcherTest, PriorityChangesReorderHandlers)
{
    targeted("a", 0, false, true);
    Targeted* b = targeted("b", 10, false, true);
    dispatcher()->setPriority(-10, b);
    touchDown(Point(10, 10));
    EXPECT_EQ((std::vector<std::string>{"b:began", "a:began"}), heard);
}

TEST_F(TouchDispatcherTest, TouchesAreOffWhileDispatchIsOff)
{
    // Would claim and swallow the touch, so an empty list can only come from dispatch being off.
    targeted("h", 0, true, true);
    dispatcher()->setDispatchEvents(false);
    touchDown(Point(10, 10));
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchDispatcherTest, ViewPixelsBecomeDesignGlCoordinates)
{
    Targeted* handler = targeted("h", 0, true, true);
    // The bottom-right corner of the 640 x 960 view.
    const int ids[] = {7};
    const float xs[] = {640};
    const float ys[] = {960};
    view()->handleTouchesBegin(1, ids, xs, ys);
    const float xs2[] = {320};
    const float ys2[] = {0};
    view()->handleTouchesEnd(1, ids, xs2, ys2);
    // Design space is twice the view size with y counted upwards, so (x, y) becomes (2x, 1920 -
    // 2y): the end at pixel (320, 0) gives (640, 1920).
    EXPECT_EQ(Point(640, 1920), handler->lastLocation);

    struct Case {
        Point pixels;
        Point design;
    };
    const Case cases[] = {{Point(0, 0), Point(0, 1920)}, {Point(0, 960), Point(0, 0)},
                          {Point(320, 480), Point(640, 960)}, {Point(640, 0), Point(1280, 1920)}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.design, view()->viewToDesign(c.pixels));
        // The way back must undo the mapping exactly; (640, 960) in design space returns to pixel
        // (320, 480).
        EXPECT_EQ(c.pixels, view()->designToView(c.design));
    }
}

// A touch keeps where it started and where it was before its latest
// move, in GL and in view points.
TEST(TouchTest, KeepsItsStartAndItsPreviousPlace)
{
    struct Step {
        Point gl, view;
        Point previous, start, delta, previousView;
    };
    // The first step sets start and previous to the place itself, so the delta is zero. In the
    // third, previous is the second place, giving 12 - 15 = -3 and 25 - 30 = -5, while the start
    // stays at (10, 20).
    const Step steps[] = {
        {Point(10, 20), Point(10, 1900), Point(10, 20), Point(10, 20), Point(0, 0), Point(10, 1900)},
        {Point(15, 30), Point(15, 1890), Point(10, 20), Point(10, 20), Point(5, 10), Point(10, 1900)},
        {Point(12, 25), Point(12, 1895), Point(15, 30), Point(10, 20), Point(-3, -5), Point(15, 1890)},
    };
    Touch touch;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.gl.x);
        touch.setTouchInfo(4, s.gl, s.view);
        EXPECT_EQ(4, touch.getID());
        EXPECT_EQ(s.gl, touch.getLocation());
        EXPECT_EQ(s.view, touch.getLocationInView());
        EXPECT_EQ(s.previous, touch.getPreviousLocation());
        EXPECT_EQ(s.start, touch.getStartLocation());
        EXPECT_EQ(s.delta, touch.getDelta());
        EXPECT_EQ(s.previousView, touch.getPreviousLocationInView());
    }
}

TEST_F(TouchDispatcherTest, GoingToTheBackgroundCancelsTouchesInProgress)
{
    targeted("h", 0, true, true);
    touchDown(Point(10, 10), 1);
    // Ends the touch for the handler with a cancel and forgets its id, so the finger lifting
    // afterwards is not reported as an end.
    view()->cancelAllTouches();
    touchUp(Point(10, 10), 1);  // already over
    EXPECT_EQ((std::vector<std::string>{"h:began", "h:cancelled"}), heard);
}

TEST_F(TouchDispatcherTest, UnknownOrRepeatedTouchIdsAreIgnored)
{
    targeted("h", 0, true, true);
    touchMove(Point(10, 10), 5);  // never began
    touchUp(Point(10, 10), 5);
    EXPECT_TRUE(heard.empty());
    touchDown(Point(10, 10), 6);
    // The same id without an end in between: the handler is not asked again and the log gets a
    // message instead.
    touchDown(Point(10, 10), 6);
    EXPECT_EQ(1u, heard.size());
    EXPECT_TRUE(logs().contains("began twice"));
}

}  // namespace
