// GestureLayer is the base of the paged screens: it classifies a finished
// touch as a swipe to the left, a swipe to the right or a tap. It does not
// register for touches itself; each subclass registers its own targeted
// handler at its own priority, calls these touch began and ended from its
// overrides, and reads swipeState after the touch ended. Only horizontal
// travel counts, and the threshold is a fixed 30 window points.
#pragma once

#include "engine/scene/LayerColor.h"

// The result of the last touch.
enum SwipeState {
    kSwipeLeft = 0,
    kSwipeRight = 1,
    kSwipeTap = 2,
};

class GestureLayer : public engine::LayerColor {
public:
    // A window-sized white layer at opacity 0.
    bool init() override;

    // Records where the touch began; claims it.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Records where it ended and classifies it.
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int getSwipeState() const { return swipeState; }

protected:
    // Where the current touch began and ended, in window points.
    engine::Point beginPoint;
    engine::Point endPoint;
    int swipeState = kSwipeTap;
};
