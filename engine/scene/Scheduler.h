// Scheduler calls member functions of targets at intervals and an update
// every frame. Targets are any Ref (nodes or plain objects); a scheduled
// target is retained until it is unscheduled. Timers added during a tick
// first run at the next tick; a timer's elapsed time counts from the first
// tick after it was made, so an interval of t seconds fires on the frame
// where t seconds of frames have passed. An interval timer fires at most
// once per tick.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A repeat count meaning "until unscheduled".
constexpr unsigned int kRepeatForever = 0xfffffffeu;

class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    // Interval timers. `interval` 0 fires every frame; `repeat` is the
    // number of firings after the first (kRepeatForever for no end);
    // `delay` comes before the first firing instead of the interval.
    // Scheduling an existing (selector, target) again updates its interval.
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;

    // Per-frame update(dt), in ascending priority, then order of scheduling.
    void scheduleUpdateForTarget(Ref* target, int priority, bool paused);
    void unscheduleUpdateForTarget(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // Pausing holds the target's timers and update where they are.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Speeds time up (>1) or slows it (<1).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One tick.
    void update(float dt) override;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetState;

    TargetState& stateFor(Ref* target);
    void dropTargetIfUnused(Ref* target);

    float timeScale_ = 1;
    std::map<Ref*, TargetState> targets_;
    std::vector<std::shared_ptr<Timer>> timers_;          // in order of scheduling
    std::vector<std::shared_ptr<UpdateEntry>> updates_;   // sorted by priority
    unsigned long sequence_ = 0;
};

}  // namespace engine
