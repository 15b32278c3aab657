// Actions made of actions: one after another (Sequence), side by side
// (Spawn), a number of times (Repeat) or until stopped (RepeatForever).
// Instant actions inside them act exactly once per pass.
#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // The list ends with nullptr.
    static Sequence* create(FiniteTimeAction* first, ...);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    struct Part {
        FiniteTimeAction* action;  // retained
        float start;
        bool started = false;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

class Spawn : public ActionInterval {
public:
    // The list ends with nullptr.
    static Spawn* create(FiniteTimeAction* first, ...);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    struct Part {
        FiniteTimeAction* action;  // retained
        bool finished = false;
    };
    std::vector<Part> parts_;
};

// Starts and stops its inner action itself, once per pass.
class Repeat : public WrappingAction<ActionInterval, FiniteTimeAction> {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    unsigned int times_ = 1;
    unsigned int completed_ = 0;
    bool innerRunning_ = false;
};

class RepeatForever : public WrappingAction<Action, ActionInterval> {
public:
    static RepeatForever* create(ActionInterval* action);
    void step(float dt) override;
    bool isDone() const override { return false; }
};

}  // namespace engine
