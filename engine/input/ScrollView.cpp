/*
 * Scrolls a container node behind a view rectangle by moving the container's position, which is
 * the content offset. Drags, direct calls and animation steps all move it through applyOffset,
 * which then reports through didScroll. One touch is followed at a time in touch_: beyond the
 * threshold it becomes a drag, and if it ends before that it counts as a tap. A finished touch
 * animates an out-of-range offset back into range. A new touch or a newly set offset stops the
 * running animation first.
 */
#include "engine/input/ScrollView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"

namespace engine {

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        // Not autoreleased yet, so the failed view is released directly.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView::~ScrollView()
{
    safeRelease(container_);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init()) return false;
    container_ = container ? container : Node::create();
    // The view's own reference, beside its place as a child; the destructor releases it.
    container_->retain();
    // The position then refers to the container's lower-left corner, which the offset limits rely
    // on.
    container_->ignoreAnchorPointForPosition(true);
    container_->setPosition(0, 0);
    addChild(container_);
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size)
{
    viewSize_ = size;
    // Calls Node's version because this class's setContentSize would resize the container instead.
    Node::setContentSize(size);
}

void ScrollView::setContainerSize(const Size& size)
{
    container_->setContentSize(size);
}

const Size& ScrollView::getContainerSize() const
{
    return container_->getContentSize();
}

void ScrollView::setContentSize(const Size& size)
{
    // Layer::init sizes the node before the container exists.
    if (container_) {
        setContainerSize(size);
    } else {
        Node::setContentSize(size);
    }
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    stopAnimation();
    // Only a bounceable view accepts an offset outside the limits.
    applyOffset(bounceable_ ? offset : clampOffset(offset));
}

Point ScrollView::getContentOffset() const
{
    return container_->getPosition();
}

void ScrollView::setContentOffsetInDuration(Point offset, float duration)
{
    // Keeps animationStep from dividing by zero; passing false means the two setters cannot call
    // each other endlessly.
    if (duration <= 0.0f) {
        setContentOffset(offset, false);
        return;
    }
    stopAnimation();
    // Starting from the present offset lets an interrupted animation continue without a jump.
    animationFrom_ = getContentOffset();
    animationTo_ = bounceable_ ? offset : clampOffset(offset);
    animationElapsed_ = 0.0f;
    animationDuration_ = duration;
    animating_ = true;
    schedule(schedule_selector(ScrollView::animationStep));
}

Point ScrollView::minContainerOffset() const
{
    const Size& content = getContainerSize();
    // A view 100 high with content 300 high at scale 1 gives -200: there the content's top meets
    // the view's top, and at 0 the bottoms meet.
    return Point(viewSize_.width - content.width * container_->getScaleX(),
                 viewSize_.height - content.height * container_->getScaleY());
}

Point ScrollView::maxContainerOffset() const
{
    return Point(0, 0);
}

Rect ScrollView::getViewRect() const
{
    const Rect local(0, 0, viewSize_.width, viewSize_.height);
    return rectApplyAffineTransform(local, nodeToWorldTransform());
}

bool ScrollView::ccTouchBegan(Touch* touch, Event*)
{
    if (touch_ || !isVisibleInTree()) return false;
    const Point location = touch->getLocation();
    if (!getViewRect().containsPoint(location)) return false;
    // Touching the view catches moving content; if that leaves it out of range, finishTouch brings
    // it back.
    stopAnimation();
    touch_ = touch;
    touchStart_ = location;
    lastTouch_ = location;
    dragging_ = false;
    onTouchClaimed(touch);
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event*)
{
    if (touch != touch_) return;
    const Point location = touch->getLocation();
    if (!dragging_) {
        // lastTouch_ is left at the start point here, so the first drag step covers the whole
        // distance moved and the content catches up with the finger.
        if (location.distance(touchStart_) <= kDragThreshold) return;
        dragging_ = true;
        onDragStarted();
    }
    // Measured in the view's space so the content keeps pace with the finger: in a view at scale
    // 2, a move of 20 shifts the offset by 10.
    Point delta = convertToNodeSpace(location) - convertToNodeSpace(lastTouch_);
    lastTouch_ = location;
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    const Point offset = getContentOffset() + delta;
    applyOffset(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::ccTouchEnded(Touch* touch, Event*)
{
    if (touch == touch_) finishTouch(touch, !dragging_);
}

void ScrollView::ccTouchCancelled(Touch* touch, Event*)
{
    if (touch == touch_) finishTouch(touch, false);
}

void ScrollView::onExit()
{
    // Comes before the animation check because it may itself start an animation back into range,
    // which is then completed at once below.
    if (touch_) finishTouch(touch_, false);
    // An animation left behind would never finish if the view is cleaned up.
    if (animating_) {
        stopAnimation();
        applyOffset(animationTo_);
    }
    Layer::onExit();
}

void ScrollView::didScroll()
{
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

Point ScrollView::clampOffset(Point offset) const
{
    // When the content is smaller than the view the minimum wins, which keeps
    // the content at the view's top (and left).
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    // With a view 100 high and content 60 high, low.y is 40 and high.y is 0, so y becomes 40 and
    // the content spans 40 to 100.
    offset.x = std::max(low.x, std::min(high.x, offset.x));
    offset.y = std::max(low.y, std::min(high.y, offset.y));
    return offset;
}

void ScrollView::finishTouch(Touch* touch, bool tap)
{
    // The tap handler may take the view out of the scene.
    retain();
    // Cleared before the handlers run, so an onExit caused by one of them does not finish the same
    // touch again.
    touch_ = nullptr;
    dragging_ = false;
    const Point inRange = clampOffset(getContentOffset());
    if (inRange != getContentOffset()) setContentOffset(inRange, true);
    onTouchReleased(touch, tap);
    release();
}

void ScrollView::applyOffset(Point offset)
{
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::stopAnimation()
{
    if (!animating_) return;
    animating_ = false;
    unschedule(schedule_selector(ScrollView::animationStep));
}

void ScrollView::animationStep(float dt)
{
    animationElapsed_ += dt;
    const float t = std::min(1.0f, animationElapsed_ / animationDuration_);
    if (t >= 1.0f) {
        // Stopped before the last offset is applied, so an animation started from didScroll is not
        // cancelled here.
        stopAnimation();
        applyOffset(animationTo_);
        return;
    }
    // Moves at constant speed: 0.1 s into 0.5 s, t is 0.2, and a run from 0 to -200 stands at -40.
    applyOffset(animationFrom_ + (animationTo_ - animationFrom_) * t);
}

}  // namespace engine
