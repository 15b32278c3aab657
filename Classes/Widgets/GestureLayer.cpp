#include "Widgets/GestureLayer.h"

#include "engine/input/Touch.h"

using namespace engine;

namespace {

// Horizontal travel below this, either way, is a tap.
const int kSwipeThreshold = 30;

// The class of a touch that travelled dx window points across; only the
// whole points travelled count, truncated toward zero.
SwipeState classify(float dx)
{
    int whole = static_cast<int>(dx);
    if (whole > -kSwipeThreshold && whole < kSwipeThreshold) return kSwipeTap;
    return dx < 0 ? kSwipeLeft : kSwipeRight;
}

}  // namespace

bool GestureLayer::init()
{
    return initWithColor(Color4B(255, 255, 255, 0));
}

bool GestureLayer::ccTouchBegan(Touch* touch, Event*)
{
    beginPoint = touch->getLocation();
    swipeState = kSwipeTap;
    return true;
}

void GestureLayer::ccTouchEnded(Touch* touch, Event*)
{
    endPoint = touch->getLocation();
    swipeState = classify(endPoint.x - beginPoint.x);
}
