// ScrollView shows a window (the view size) onto a larger container node and
// lets the player drag the container around inside it.
//
// The container's position is the content offset: (0, 0) shows the
// container's bottom-left corner at the view's bottom-left corner, and the
// offset runs from minContainerOffset() (content end in view) to (0, 0).
// When the content is smaller than the view the offset stays at the minimum,
// which keeps the content's top at the view's top. A bounceable view lets a
// drag pull past the ends and springs back on release; a view that does not
// bounce keeps the offset in range all the time.
//
// Touches: a targeted handler (not swallowing, priority settable) that claims
// a touch beginning inside the view rectangle while the view and all its
// ancestors are visible. A move of more than kDragThreshold points turns the
// touch into a drag, which scrolls; subclasses learn of taps through
// onTouchReleased(). The view does not draw: the renderer clips the container to
// getViewRect() when isClippingToBounds() is true.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

// Told whenever the content offset changes (by a drag, by code or by an
// animation step).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    // Distance a touch must move, in design points, before it is a drag.
    static constexpr float kDragThreshold = 16.0f;
    // Duration of an animated change of the content offset, in seconds.
    static constexpr float kAnimationDuration = 0.15f;

    // A view of the given size over the container (a new empty node when
    // null); autoreleased.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // View and content. As for any scroll view, the content size is the
    // container's (the scrolled content), while the node itself spans the
    // view size for bounds and hit tests.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const { return getContainerSize(); }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // Content offset. An animated change moves there in kAnimationDuration.
    void setContentOffset(Point offset, bool animated = false);
    Point getContentOffset() const;
    void setContentOffsetInDuration(Point offset, float duration);
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    bool isAnimating() const { return animating_; }

    // Behaviour.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    bool isDragging() const { return dragging_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Clipping for the renderer: the view rectangle in world coordinates.
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    Rect getViewRect() const;

    // Touch handling.
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    // Hooks for subclasses: every offset change, a touch claimed, a touch
    // that became a drag, and the claimed touch let go (tap is true when it
    // ended without a drag, false after a drag or a cancel).
    virtual void didScroll();
    virtual void onTouchClaimed(Touch* touch) {}
    virtual void onDragStarted() {}
    virtual void onTouchReleased(Touch* touch, bool tap) {}

private:
    Point clampOffset(Point offset) const;
    // Lets go of the tracked touch: springs back into range, then tells the
    // subclass.
    void finishTouch(Touch* touch, bool tap);
    void applyOffset(Point offset);
    void stopAnimation();
    void animationStep(float dt);

    // Geometry and content.
    Size viewSize_;
    Node* container_ = nullptr;
    Direction direction_ = Direction::Both;

    // Behaviour flags.
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    // The touch being tracked.
    Touch* touch_ = nullptr;
    Point touchStart_;
    Point lastTouch_;
    bool dragging_ = false;

    // Animated offset change.
    bool animating_ = false;
    Point animationFrom_;
    Point animationTo_;
    float animationElapsed_ = 0.0f;
    float animationDuration_ = 0.0f;
};

}  // namespace engine
