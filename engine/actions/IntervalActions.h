// The actions that change a node over a duration: wait, fade, scale,
// rotate, move and blink. "To" actions go from the node's value at the
// start to the given one; "By" actions add to the value at the start.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 0;
    uint8_t to_ = 0;
};

// From transparent to opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
};

// From opaque to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Multiplies the scale at the start.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    float byX_ = 1, byY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    // Turns the short way round.
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float to_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float by_ = 0;
    float start_ = 0;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point end_;
    Point start_;
    Point delta_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;

private:
    Point by_;
};

// Shows and hides the node `times` times (0 counts as once); the visibility
// before it returns when it ends or is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    unsigned int times_ = 1;
    bool originalVisible_ = true;
};

// Eases an inner action: slow, fast, slow, with the given rate (2 is
// quadratic).
class EaseInOut : public WrappingAction<ActionInterval, ActionInterval> {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    void update(float t) override;

private:
    float rate_ = 2;
};

}  // namespace engine
