/*
 * Holds a retained sprite and the settings that say how much of it to show, and turns them into a
 * rectangle on request. The content size is taken from the sprite in setSprite, and barRect scales
 * by that size, so a sprite resized later must be set again.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    ProgressTimer* timer = new ProgressTimer();
    timer->initWithSprite(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer()
{
    safeRelease(sprite_);
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    safeAssign(sprite_, sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage)
{
    percentage_ = std::max(0.0f, std::min(100.0f, percentage));
}

void ProgressTimer::setMidpoint(const Point& midpoint)
{
    midpoint_ = Point(std::max(0.0f, std::min(1.0f, midpoint.x)),
                      std::max(0.0f, std::min(1.0f, midpoint.y)));
}

void ProgressTimer::setBarChangeRate(const Point& rate)
{
    barChangeRate_ = rate;
}

// The shown part grows from the midpoint along each axis that changes; an
// axis that does not change is shown whole. A part running past an edge is
// shifted back inside.
Rect ProgressTimer::barRect() const
{
    // With 50 percent, rate (1, 0) and midpoint (0, 0.5), the halves are 0.25 and 0.5.
    // Horizontally -0.25..0.25 shifts to 0..0.5, vertically 0..1 stays, giving the left half.
    float alpha = percentage_ / 100;
    float half[2] = {0.5f * ((1 - barChangeRate_.x) + alpha * barChangeRate_.x),
                     0.5f * ((1 - barChangeRate_.y) + alpha * barChangeRate_.y)};
    float mid[2] = {midpoint_.x, midpoint_.y};
    float lo[2], hi[2];
    for (int axis = 0; axis < 2; ++axis) {
        lo[axis] = mid[axis] - half[axis];
        hi[axis] = mid[axis] + half[axis];
        if (lo[axis] < 0) {
            hi[axis] -= lo[axis];
            lo[axis] = 0;
        }
        // While the rate lies within 0..1 the span is at most 1 wide, so this shift cannot push
        // the low end below 0.
        if (hi[axis] > 1) {
            lo[axis] -= hi[axis] - 1;
            hi[axis] = 1;
        }
    }
    Size size = getContentSize();
    return Rect(lo[0] * size.width, lo[1] * size.height, (hi[0] - lo[0]) * size.width,
                (hi[1] - lo[1]) * size.height);
}

}  // namespace engine
