// Layer is a node filling the window from the origin that can take touches
// and the back key. Touch switched on (usually in init) registers the layer
// with the touch dispatcher at onEnter and unregisters it at onExit;
// registerWithTouchDispatcher chooses how: by default a standard
// (all-at-once) handler, or in targeted mode one at the layer's priority
// that swallows what it claims.
#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    static Layer* create();
    bool init() override;

    // Touch switch and how the layer registers.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    virtual void registerWithTouchDispatcher();

    // Targeted handlers; began answers true to claim the touch.
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override {}
    void ccTouchEnded(Touch* touch, Event* event) override {}
    void ccTouchCancelled(Touch* touch, Event* event) override {}

    // Standard handlers: the touches nobody swallowed.
    void ccTouchesBegan(const TouchList& touches, Event* event) override {}
    void ccTouchesMoved(const TouchList& touches, Event* event) override {}
    void ccTouchesEnded(const TouchList& touches, Event* event) override {}
    void ccTouchesCancelled(const TouchList& touches, Event* event) override {}

    // The back and menu keys, while keypad is on and the layer is running.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "Layer"; }

private:
    void unregisterTouches();

    bool touchEnabled_ = false;
    bool touchRegistered_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace engine
