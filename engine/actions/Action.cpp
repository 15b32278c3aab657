/*
 * Turns frame times into progress: an interval action adds them up and passes update a fraction
 * clamped to 0..1, while an instant action passes 1 at its first step and is then done.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target)
{
    target_ = target;
    originalTarget_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

void ActionInterval::initWithDuration(float duration)
{
    duration_ = std::max(0.0f, duration);
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    // A zero duration counts as complete at once, so nothing divides by zero.
    float t = duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon ? 1 : elapsed_ / duration_;
    update(std::max(0.0f, std::min(1.0f, t)));
}

bool ActionInterval::isDone() const
{
    return elapsed_ >= duration_ - kTimeEpsilon;
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt)
{
    done_ = true;
    update(1);
}

}  // namespace engine
