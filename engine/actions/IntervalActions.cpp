/*
 * Changes a node's opacity, scale, rotation, position or visibility gradually. The create methods
 * store only the goal; startWithTarget reads the node's present state, and update computes each
 * value from that start and the progress, not from the previous frame. Starting values are
 * therefore right when the action begins late in a sequence, and a relative action that is started
 * again continues from where the node then is. While an action runs, its updates overwrite other
 * changes to the same property.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

}  // namespace

DelayTime* DelayTime::create(float duration)
{
    return createWithDuration<DelayTime>(duration);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    FadeTo* action = createWithDuration<FadeTo>(duration);
    action->to_ = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    // Rounded, not cut off: halfway from 0 to 255 is 127.5, which becomes 128. The progress must
    // stay within 0..1 for the result to fit the byte.
    if (target_) target_->setOpacity(uint8_t(std::lround(lerp(from_, to_, t))));
}

FadeIn* FadeIn::create(float duration)
{
    return createWithDuration<FadeIn>(duration);
}

void FadeIn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The fade begins at 0 whatever the node's opacity is, so a visible node jumps to transparent
    // first.
    from_ = 0;
    to_ = 255;
}

FadeOut* FadeOut::create(float duration)
{
    return createWithDuration<FadeOut>(duration);
}

void FadeOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = 255;
    to_ = 0;
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    ScaleTo* action = createWithDuration<ScaleTo>(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    ScaleBy* action = createWithDuration<ScaleBy>(duration);
    action->byX_ = scaleX;
    action->byY_ = scaleY;
    return action;
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Worked out at each start: a scale of 2 by 1.5 ends at 3, and a second run ends at 4.5.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    RotateTo* action = createWithDuration<RotateTo>(duration);
    action->to_ = degrees;
    return action;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped first, so a node at 730 degrees continues from 10.
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = to_ - start_;
    // From 350 to 10 the difference of -340 becomes 20: the node turns forward across 360 and ends
    // at 370, instead of turning almost all the way back.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t)
{
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    RotateBy* action = createWithDuration<RotateBy>(duration);
    action->by_ = degrees;
    return action;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Neither start nor angle is reduced here, so 720 degrees gives two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (target_) target_->setRotation(start_ + by_ * t);
}

MoveTo* MoveTo::create(float duration, const Point& position)
{
    MoveTo* action = createWithDuration<MoveTo>(duration);
    action->end_ = position;
    return action;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    delta_ = end_ - start_;
}

void MoveTo::update(float t)
{
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::create(float duration, const Point& delta)
{
    MoveBy* action = createWithDuration<MoveBy>(duration);
    action->by_ = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target)
{
    // Skips MoveTo's start, which would derive the distance from an end point that create never
    // set here.
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    delta_ = by_;
}

Blink* Blink::create(float duration, unsigned int times)
{
    Blink* action = createWithDuration<Blink>(duration);
    // At least one blink, because update divides by this number.
    action->times_ = times == 0 ? 1 : times;
    return action;
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    // When the action is stepped directly, its time has already run out at the last update, so the
    // visibility is left for stop to restore.
    if (!target_ || isDone()) return;
    float slice = 1.0f / float(times_);
    float m = std::fmod(t, slice);
    // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is
    // 0.5: t = 0.6 leaves 0.1 and hides the node, t = 0.8 leaves 0.3 and shows it.
    target_->setVisible(m > slice / 2);
}

void Blink::stop()
{
    // Must come before the base stop, which clears target_.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate)
{
    if (!inner) return nullptr;
    EaseInOut* action = createWithDuration<EaseInOut>(inner->getDuration());
    action->wrap(inner);
    action->rate_ = rate;
    return action;
}

void EaseInOut::update(float t)
{
    t *= 2;
    // Two mirrored halves meet at 0.5. With a rate of 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875, so the motion is slow at both ends and fast in the middle.
    float eased = t < 1 ? 0.5f * std::pow(t, rate_) : 1.0f - 0.5f * std::pow(2 - t, rate_);
    inner_->update(eased);
}

}  // namespace engine
