/*
 * Keeps two lists, interval timers and per-frame update entries, and runs both from update, the
 * update entries first. Both lists share one TargetState per target, which holds the pause flag
 * and counts the live entries; the target is retained when that state is made and released when it
 * is dropped. Removal first clears an entry's alive flag and then erases it, because a running
 * tick works on copies of the lists and can only learn of the removal through the shared entry.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// One scheduled selector. It is held by shared_ptr so that the list and a tick's copy see the same
// alive flag and elapsed time.
struct Scheduler::Timer {
    Ref* target;
    SEL_SCHEDULE selector;
    float interval;
    unsigned int repeat;
    float delay;
    bool useDelay;
    float elapsed = 0;
    unsigned int fired = 0;
    bool alive = true;

    // Adds dt; answers true when the timer is due, leaving the time since
    // the last firing in `since`.
    bool due(float dt, float& since)
    {
        elapsed += dt;
        // The delay replaces the interval for the first firing only. With delay 2 and interval 0.5
        // the timer fires at 2 seconds, then every 0.5.
        float period = useDelay ? delay : interval;
        // The small tolerance lets a sum of frame times that falls just short through rounding
        // still count as due.
        if (elapsed < period - kTimeEpsilon) return false;
        since = elapsed;
        // The overshoot is carried over to keep the average rate. With interval 1 and two ticks of
        // 0.6, elapsed is 1.2, so `since` is 1.2 and 0.2 stays for the next period. A single tick
        // of 2.5 would leave 1.5, which is a full interval again, so the next line drops it.
        elapsed = std::max(0.0f, elapsed - period);
        if (elapsed >= interval) elapsed = 0;  // no bursts after a long frame
        useDelay = false;
        ++fired;
        return true;
    }
    // The first firing is not a repeat, so repeat 2 ends the timer once fired reaches 3.
    bool finished() const { return repeat != kRepeatForever && fired > repeat; }
};

struct Scheduler::UpdateEntry {
    Ref* target;
    int priority;
    unsigned long sequence;
    bool alive = true;
};

struct Scheduler::TargetState {
    bool paused = false;
    int uses = 0;  // live timers and update entries; the target is retained while > 0
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    unscheduleAll();
}

// Finds or creates the target's state. The retain happens only on creation, so there is one per
// target however many entries it has. The caller must raise `uses`, or nothing will match that
// retain with a release.
Scheduler::TargetState& Scheduler::stateFor(Ref* target)
{
    auto found = targets_.find(target);
    if (found != targets_.end()) return found->second;
    target->retain();
    return targets_[target];
}

void Scheduler::dropTargetIfUnused(Ref* target)
{
    auto found = targets_.find(target);
    if (found == targets_.end() || found->second.uses > 0) return;
    // The entry goes before the release, since the release may destroy the target and its
    // destructor could call back into the scheduler.
    targets_.erase(found);
    target->release();
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval,
                                 unsigned int repeat, float delay, bool paused)
{
    if (!selector || !target) {
        log("Scheduler: a schedule needs a target and a selector");
        return;
    }
    for (auto& timer : timers_) {
        // A repeated schedule changes the interval alone: elapsed time, repeat count, delay and
        // pause state stay as they were.
        if (timer->alive && timer->target == target && timer->selector == selector) {
            timer->interval = interval;
            return;
        }
    }
    bool known = targets_.count(target) > 0;
    TargetState& state = stateFor(target);
    // The `paused` argument counts only for a target that is new here. A known target keeps its
    // state, because the flag covers all its entries.
    if (!known) state.paused = paused;
    ++state.uses;
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->selector = selector;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    timers_.push_back(timer);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
{
    scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target)
{
    for (auto& timer : timers_) {
        if (timer->alive && timer->target == target && timer->selector == selector) {
            timer->alive = false;
            --targets_[target].uses;
            break;
        }
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::shared_ptr<Timer>& t) { return !t->alive; }),
                  timers_.end());
    // This may release the last reference, so the target must not be used after this call unless
    // the caller holds it.
    dropTargetIfUnused(target);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
        return t->alive && t->target == target && t->selector == selector;
    });
}

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused)
{
    if (!target) return;
    for (auto& entry : updates_) {
        // A target has at most one live update entry, and a second call leaves the first one and
        // its priority in place.
        if (entry->alive && entry->target == target) return;
    }
    bool known = targets_.count(target) > 0;
    TargetState& state = stateFor(target);
    if (!known) state.paused = paused;
    ++state.uses;
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->sequence = sequence_++;
    // Inserting before the first higher priority keeps the list sorted and equal priorities in
    // order of scheduling: adding 0 to 0, 0, 5 puts the new entry third.
    auto at = std::find_if(updates_.begin(), updates_.end(),
                           [&](const std::shared_ptr<UpdateEntry>& e) { return e->priority > priority; });
    updates_.insert(at, entry);
}

void Scheduler::unscheduleUpdateForTarget(Ref* target)
{
    for (auto& entry : updates_) {
        if (entry->alive && entry->target == target) {
            entry->alive = false;
            --targets_[target].uses;
        }
    }
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const std::shared_ptr<UpdateEntry>& e) { return !e->alive; }),
                   updates_.end());
    dropTargetIfUnused(target);
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    if (!targets_.count(target)) return;
    // The calls below can drop the scheduler's own reference while the target pointer is still
    // needed, so an extra one is held to the end.
    target->retain();
    for (auto& timer : timers_) {
        if (timer->alive && timer->target == target) {
            timer->alive = false;
            --targets_[target].uses;
        }
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::shared_ptr<Timer>& t) { return !t->alive; }),
                  timers_.end());
    unscheduleUpdateForTarget(target);
    dropTargetIfUnused(target);
    target->release();
}

void Scheduler::unscheduleAll()
{
    // Clearing the flags matters even though the lists are emptied next: a tick in progress still
    // iterates over its copies.
    for (auto& timer : timers_) timer->alive = false;
    for (auto& entry : updates_) entry->alive = false;
    timers_.clear();
    updates_.clear();
    // The map is moved out first, so a destructor run by a release finds an empty scheduler and
    // cannot disturb this loop.
    auto targets = std::move(targets_);
    targets_.clear();
    for (auto& item : targets) item.first->release();
}

// Only a target with scheduled entries has a state to pause; for others the call does nothing and
// is not remembered.
void Scheduler::pauseTarget(Ref* target)
{
    auto found = targets_.find(target);
    if (found != targets_.end()) found->second.paused = true;
}

void Scheduler::resumeTarget(Ref* target)
{
    auto found = targets_.find(target);
    if (found != targets_.end()) found->second.paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const
{
    auto found = targets_.find(target);
    return found != targets_.end() && found->second.paused;
}

void Scheduler::update(float dt)
{
    dt *= timeScale_;
    // Snapshots: what is scheduled during the tick first runs at the next.
    auto updates = updates_;
    auto timers = timers_;
    // Targets stay alive until the tick is over, whatever their calls drop.
    std::vector<Ref*> held;
    for (auto& item : targets_) {
        item.first->retain();
        held.push_back(item.first);
    }
    for (auto& entry : updates) {
        if (entry->alive && !isTargetPaused(entry->target)) entry->target->update(dt);
    }
    for (auto& timer : timers) {
        float since = 0;
        // The order of the tests matters: due adds the frame time, so a paused timer must be
        // skipped before reaching it. Alive and paused are read just before each call, so changes
        // made by earlier callbacks take effect within the same tick.
        if (!timer->alive || isTargetPaused(timer->target) || !timer->due(dt, since)) continue;
        Ref* target = timer->target;
        SEL_SCHEDULE selector = timer->selector;
        // The last firing unschedules before the call, so the callback can schedule the same
        // selector again and get a new timer instead of updating the finished one.
        if (timer->finished()) unscheduleSelector(selector, target);
        (target->*selector)(since);
    }
    for (Ref* r : held) r->release();
}

}  // namespace engine
