/*
 * Drives the director's scheduler frame by frame and checks when callbacks fire, in what order,
 * and who keeps the targets alive. The targets are plain counted objects, not nodes, so no scene
 * is needed and pausing is done by hand. A test creates a counter with one reference, schedules
 * it, lets time pass, then unschedules and releases it. Since the scheduler holds a reference of
 * its own, skipping the unschedule would leave the target alive and firing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// A plain reference-counted target.
class Counter : public Ref {
public:
    // Reports destruction through a flag outside the object, which can still be read once the
    // object is gone.
    ~Counter() override
    {
        if (deleted) *deleted = true;
    }
    void tick(float dt)
    {
        ++ticks;
        lastDt = dt;
    }
    // Needs order to be set before the target is scheduled for updates, as it is null by default.
    void update(float) override { order->push_back(name); }
    // Counts before unscheduling, because dropping the schedule can give up the last reference to
    // this object.
    void unscheduleSelf(float)
    {
        ++ticks;
        Director::getInstance()->getScheduler()->unscheduleSelector(
            schedule_selector(Counter::unscheduleSelf), this);
    }
    int ticks = 0;
    float lastDt = 0;
    std::vector<std::string>* order = nullptr;
    bool* deleted = nullptr;
    std::string name;
};

class SchedulerTest : public test::GameTest {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
};

TEST_F(SchedulerTest, IntervalsRepeatsAndDelays)
{
    struct Case {
        const char* name;
        float interval;
        unsigned int repeat;
        float delay;
        double seconds;
        int expected;
    };
    // Time advances in frames of 1/60 s, so an interval of 0 fires 60 times in a second and 59/60
    // s falls one frame short of a 1 s interval. The repeat count is the number of firings after
    // the first: delay 0.5, interval 1 and repeat 2 fire at 0.5, 1.5 and 2.5 s, three in all, and
    // two of them are due by 1.5 s.
    const Case cases[] = {
        {"every frame", 0, kRepeatForever, 0, 1.0, 60},
        {"every second", 1, kRepeatForever, 0, 3.5, 3},
        {"just short of the interval", 1, kRepeatForever, 0, 59.0 / 60, 0},
        {"exactly on the interval", 0.5f, kRepeatForever, 0, 0.5, 1},
        {"once after a delay", 0, 0, 2, 1.9, 0},
        {"once after a delay, due", 0, 0, 2, 2.0, 1},
        {"once after a delay, later", 0, 0, 2, 10, 1},
        {"delay then two repeats", 1, 2, 0.5f, 10, 3},
        {"delay then two repeats, partway", 1, 2, 0.5f, 1.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counter* counter = new Counter();
        scheduler()->scheduleSelector(schedule_selector(Counter::tick), counter, c.interval,
                                      c.repeat, c.delay, false);
        advance(c.seconds);
        EXPECT_EQ(c.expected, counter->ticks);
        scheduler()->unscheduleAllForTarget(counter);
        // Back to the test's own reference, both for timers that are still repeating and for those
        // that have run out.
        EXPECT_EQ(1u, counter->retainCount());
        counter->release();
    }
}

TEST_F(SchedulerTest, ACallbackGetsTheTimeSinceItsLastFiring)
{
    Counter* counter = new Counter();
    scheduler()->scheduleSelector(schedule_selector(Counter::tick), counter, 0.25f, false);
    advance(0.25);
    // The callback gets the whole interval since its last firing, not the length of the latest
    // frame, which would be about 0.017.
    EXPECT_NEAR(0.25, counter->lastDt, 1e-3);
    scheduler()->unscheduleAllForTarget(counter);
    counter->release();
}

TEST_F(SchedulerTest, TargetsAreRetainedWhileScheduled)
{
    bool deleted = false;
    Counter* counter = new Counter();
    counter->deleted = &deleted;
    scheduler()->scheduleSelector(schedule_selector(Counter::unscheduleSelf), counter, 0, false);
    // One reference from new and one from the scheduler.
    EXPECT_EQ(2u, counter->retainCount());
    counter->release();  // only the scheduler holds it now
    EXPECT_FALSE(deleted);
    frames(1);           // it unschedules itself inside its call and goes
    EXPECT_TRUE(deleted);
}

TEST_F(SchedulerTest, UpdatesRunInPriorityThenSchedulingOrder)
{
    std::vector<std::string> order;
    const struct {
        // Listed out of order on purpose of the check: "late" is scheduled first but runs last, as
        // lower priorities go first. The two zeros tie and keep their scheduling order.
        const char* name;
        int priority;
    } targets[] = {{"late", 5}, {"first", -10}, {"zero-a", 0}, {"zero-b", 0}};
    std::vector<Counter*> counters;
    for (const auto& t : targets) {
        Counter* counter = new Counter();
        counter->order = &order;
        counter->name = t.name;
        scheduler()->scheduleUpdateForTarget(counter, t.priority, false);
        counters.push_back(counter);
    }
    frames(1);
    EXPECT_EQ((std::vector<std::string>{"first", "zero-a", "zero-b", "late"}), order);
    for (Counter* c : counters) {
        scheduler()->unscheduleAllForTarget(c);
        c->release();
    }
}

TEST_F(SchedulerTest, PausedTargetsHoldTheirTime)
{
    Counter* counter = new Counter();
    scheduler()->scheduleSelector(schedule_selector(Counter::tick), counter, 1, false);
    advance(0.5);
    scheduler()->pauseTarget(counter);
    EXPECT_TRUE(scheduler()->isTargetPaused(counter));
    advance(5);
    // Five seconds would be enough for five firings, but paused time does not count. The half
    // second from before the pause is kept, so another half completes the interval.
    EXPECT_EQ(0, counter->ticks);
    scheduler()->resumeTarget(counter);
    advance(0.5);
    EXPECT_EQ(1, counter->ticks);
    scheduler()->unscheduleAllForTarget(counter);
    counter->release();
}

TEST_F(SchedulerTest, ReschedulingUpdatesTheIntervalOnly)
{
    Counter* counter = new Counter();
    scheduler()->scheduleSelector(schedule_selector(Counter::tick), counter, 1, false);
    scheduler()->scheduleSelector(schedule_selector(Counter::tick), counter, 0.5f, false);
    advance(1);
    // The second call changes the interval of the existing timer from 1 to 0.5 instead of adding
    // another, so one second gives two firings. The retain count below stays at 2 for the same
    // reason.
    EXPECT_EQ(2, counter->ticks);
    EXPECT_EQ(2u, counter->retainCount());
    scheduler()->unscheduleAllForTarget(counter);
    counter->release();
}

TEST_F(SchedulerTest, TheDirectorDrainsThePoolEveryFrame)
{
    Ref* object = (new Counter())->autorelease();
    // The pool's drain takes one reference away. This second one keeps the object alive so that
    // its count can be read after the frame.
    object->retain();
    EXPECT_TRUE(AutoreleasePool::instance().contains(object));
    frames(1);
    EXPECT_FALSE(AutoreleasePool::instance().contains(object));
    EXPECT_EQ(1u, object->retainCount());
    object->release();
}

}  // namespace
