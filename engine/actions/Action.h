// Action is something a node does over time: move, fade, wait, call back...
// A node runs it through the action manager, which steps it every frame
// until it is done or stopped. FiniteTimeAction has a duration;
// ActionInterval spreads update(0..1) over it, counting time from the first
// frame after it was started; ActionInstant does its work at its first step.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    ~Action() override;

    // Called by the action manager.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // Progress 0..1.
    virtual void update(float t) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;          // not retained: the manager holds it
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }

protected:
    // The construction every interval action's `create` shares: a new,
    // autoreleased T of the given duration (negative durations become 0).
    template <typename T>
    static T* createWithDuration(float duration)
    {
        T* action = new T();
        static_cast<ActionInterval*>(action)->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    void initWithDuration(float duration);

private:
    float elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

// An action that wraps one inner action (easing it, repeating it): holds it
// retained for its own lifetime and, unless it overrides them, starts and
// stops it together with itself.
template <typename Base, typename Inner>
class WrappingAction : public Base {
public:
    ~WrappingAction() override { safeRelease(inner_); }
    void startWithTarget(Node* target) override
    {
        Base::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void stop() override
    {
        inner_->stop();
        Base::stop();
    }
    Inner* getInnerAction() const { return inner_; }

protected:
    // Takes the inner action; called once by `create`.
    void wrap(Inner* inner)
    {
        inner->retain();
        inner_ = inner;
    }

    Inner* inner_ = nullptr;
};

// Times within this of the end count as the end, so sums of frame times
// that fall short by rounding still finish on time.
constexpr float kTimeEpsilon = 1e-4f;

}  // namespace engine
