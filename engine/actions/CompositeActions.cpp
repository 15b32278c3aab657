/*
 * Drives inner actions from one outer clock: each update turns the whole's progress back into
 * seconds and works out which parts are due. Sequence, Spawn and Repeat call their parts' update
 * directly, so the parts' own elapsed time doesn't advance; RepeatForever steps its inner action
 * instead and relies on that time. A part gets startWithTarget, then updates ending with 1, then
 * stop, even when a long frame jumps over it. Any update may run a call-back that stops the whole,
 * which shows as a null target_ and ends the loops.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

namespace engine {

namespace {

std::vector<FiniteTimeAction*> collect(FiniteTimeAction* first, va_list args)
{
    std::vector<FiniteTimeAction*> actions;
    // Without the closing null this would read past the arguments. A null in the middle also ends
    // the list, whereas the vector form of create skips nulls.
    for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) actions.push_back(a);
    return actions;
}

// The parts of a Sequence or Spawn: the null ones dropped, the rest retained
// for the whole that will hold them.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

// True when an action ending at `end` is over at `now` (or the whole is).
bool over(float t, float now, float end)
{
    // The test on t makes every part finish at the end, even if rounding in the summed durations
    // leaves its end slightly later than now.
    return t >= 1 || now + kTimeEpsilon >= end;
}

}  // namespace

// ---- Sequence -----------------------------------------------------------------

Sequence* Sequence::create(FiniteTimeAction* first, ...)
{
    va_list args;
    va_start(args, first);
    std::vector<FiniteTimeAction*> actions = collect(first, args);
    va_end(args);
    return create(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0;
    std::vector<Part> parts;
    for (FiniteTimeAction* a : retainAll(actions)) {
        // Each part starts where the ones before it end: durations 1, 0 and 2 give starts 0, 1 and
        // 1 and a total of 3.
        parts.push_back(Part{a, total});
        total += a->getDuration();
    }
    Sequence* sequence = createWithDuration<Sequence>(total);
    sequence->parts_ = std::move(parts);
    return sequence;
}

Sequence::~Sequence()
{
    for (Part& p : parts_) p.action->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Part& p : parts_) p.started = p.finished = false;
}

void Sequence::stop()
{
    for (Part& p : parts_) {
        // Parts not yet reached were never started and finished ones have already been stopped, so
        // at most the current part needs a stop.
        if (p.started && !p.finished) p.action->stop();
        p.finished = true;
    }
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    // With parts of 1 and 3 seconds, t = 0.5 gives now = 2: the first part is completed and
    // stopped, then the second is started and gets (2 - 1) / 3, about 0.33.
    float now = t * getDuration();
    for (Part& p : parts_) {
        if (!target_) return;  // a call-back stopped the sequence
        if (p.finished) continue;
        if (t < 1 && now + kTimeEpsilon < p.start) return;
        if (!p.started) {
            p.action->startWithTarget(target_);
            p.started = true;
        }
        float duration = p.action->getDuration();
        if (over(t, now, p.start + duration)) {
            // Marked before the last update, so that a call-back which stops the sequence doesn't
            // stop this part a second time.
            p.finished = true;
            p.action->update(1);
            p.action->stop();
        } else {
            p.action->update(duration > 0 ? (now - p.start) / duration : 1);
            return;
        }
    }
}

// ---- Spawn ------------------------------------------------------------------------

Spawn* Spawn::create(FiniteTimeAction* first, ...)
{
    va_list args;
    va_start(args, first);
    std::vector<FiniteTimeAction*> actions = collect(first, args);
    va_end(args);
    return create(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0;
    std::vector<Part> parts;
    for (FiniteTimeAction* a : retainAll(actions)) {
        parts.push_back(Part{a});
        // The whole lasts as long as its longest part; shorter ones finish early and are skipped
        // from then on.
        longest = std::max(longest, a->getDuration());
    }
    Spawn* spawn = createWithDuration<Spawn>(longest);
    spawn->parts_ = std::move(parts);
    return spawn;
}

Spawn::~Spawn()
{
    for (Part& p : parts_) p.action->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Part& p : parts_) {
        p.finished = false;
        p.action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (Part& p : parts_) {
        if (!p.finished) p.action->stop();
        p.finished = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    // With parts of 1 and 4 seconds, t = 0.5 gives now = 2: the first is completed and the second
    // gets 0.5.
    float now = t * getDuration();
    for (Part& p : parts_) {
        if (!target_) return;
        if (p.finished) continue;
        float duration = p.action->getDuration();
        if (over(t, now, duration)) {
            p.finished = true;
            p.action->update(1);
            p.action->stop();
        } else {
            // The duration can't be zero here, as a part without length is already over at time 0.
            p.action->update(now / duration);
        }
    }
}

// ---- Repeat ---------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    if (!action) return nullptr;
    Repeat* repeat = createWithDuration<Repeat>(action->getDuration() * float(times));
    repeat->wrap(action);
    repeat->times_ = times;
    return repeat;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop()
{
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    float now = t * getDuration();
    float d = inner_->getDuration();
    // With an inner duration of 0.5 and 3 times, t = 0.8 gives now = 1.2 and due = 2: two passes
    // are completed and the third gets (1.2 - 1.0) / 0.5 = 0.4. An inner action without length has
    // all its passes due at once, which also avoids the division.
    unsigned int due = (t >= 1 || d <= 0) ? times_
                                           : std::min(times_, unsigned((now + kTimeEpsilon) / d));
    while (completed_ < due && target_) {
        if (!innerRunning_) inner_->startWithTarget(target_);
        // Cleared before the final update, so a stop made from within it leaves the inner stop to
        // this loop.
        innerRunning_ = false;
        inner_->update(1);
        inner_->stop();
        ++completed_;
    }
    if (completed_ >= times_ || !target_) return;
    if (!innerRunning_) {
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    inner_->update((now - float(completed_) * d) / d);
}

// ---- RepeatForever ----------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action) return nullptr;
    RepeatForever* repeat = new RepeatForever();
    repeat->wrap(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Time beyond the end goes into the next pass, to keep the rhythm: a 1 second action at 1.25
    // restarts and is stepped by 0.25. Only one restart happens per step.
    float left = std::max(0.0f, inner_->getElapsed() - inner_->getDuration());
    inner_->startWithTarget(target_);
    if (left > 0) inner_->step(left);
}

}  // namespace engine
