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

// Times within this of the end count as the end, so sums of frame times
// that fall short by rounding still finish on time.
constexpr float kTimeEpsilon = 1e-4f;

}  // namespace engine
