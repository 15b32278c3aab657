// The two kinds of touch handler. A targeted handler is asked about each
// touch on its own and claims it by answering true from ccTouchBegan; it
// then alone gets that touch's moves, end and cancel. A standard handler
// gets all touches of a phase at once (the ones no targeted handler
// swallowed). Layer implements both.
#pragma once

#include "engine/input/Touch.h"

namespace engine {

// What accompanies a touch call; carries nothing yet.
class Event {};

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch, Event* event) = 0;
    virtual void ccTouchMoved(Touch* touch, Event* event) {}
    virtual void ccTouchEnded(Touch* touch, Event* event) {}
    virtual void ccTouchCancelled(Touch* touch, Event* event) {}
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void ccTouchesBegan(const TouchList& touches, Event* event) {}
    virtual void ccTouchesMoved(const TouchList& touches, Event* event) {}
    virtual void ccTouchesEnded(const TouchList& touches, Event* event) {}
    virtual void ccTouchesCancelled(const TouchList& touches, Event* event) {}
};

}  // namespace engine
