// Node is the element of the scene graph: a placed, scaled and rotated box
// with children, its own schedules and actions, and the life-cycle calls
// the director makes as it enters and leaves the running scene.
//
// Life cycle, in order:
//   create() -> init()          built, not running; schedules and actions
//                               made now start paused.
//   onEnter()                   the node joins the running scene. The base
//                               call marks it running, resumes its schedules
//                               and actions and enters the children, so code
//                               after the base call sees them running.
//   onEnterTransitionDidFinish() after the transition that brought the scene
//                               in has ended (at once when there is none).
//   onExitTransitionDidStart()  a transition taking the scene away began.
//   onExit()                    the node leaves the running scene: the base
//                               call exits the children, pauses schedules and
//                               actions and marks it not running.
//   cleanup()                   removal with cleanup (or a scene dropped by
//                               the director): schedules and actions of the
//                               node and its children are stopped for good.
// Removal without cleanup keeps schedules and actions (paused) for a later
// return to the running scene.
//
// Geometry: the position places the anchor point (a fraction of the content
// size) in the parent's space, unless the anchor is ignored for position
// (scenes and layers), in which case the position places the bottom-left
// corner. Children are kept in drawing order: by z, then by order of arrival;
// negative z draws under the parent.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class Array;
class Touch;

// The tag of an untagged node or action.
constexpr int kNodeTagInvalid = -1;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // Identity and order.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return z_; }
    // Moves the node within its parent's order (as reorderChild).
    void setZOrder(int z);
    unsigned int getOrderOfArrival() const { return orderOfArrival_; }

    // Placement.
    void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    Point getAnchorPointInPoints() const;
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    float getScale() const { return scaleX_; }
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity (0..255) and colour. The displayed values multiply in the
    // parent's displayed values when the parent cascades them.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Children. addChild retains; a child already having a parent is refused
    // with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // The first child in drawing order with the tag, or null.
    Node* getChildByTag(int tag) const;
    // The children in drawing order; never null.
    Array* getChildren() const { return children_; }
    unsigned int getChildrenCount() const;
    virtual void reorderChild(Node* child, int z);
    Node* getParent() const { return parent_; }

    // Life cycle (see the top of this file).
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();

    // Schedules on the director's scheduler; paused while not running.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    // Calls update(dt) every frame; lower priorities are called first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Actions on the director's action manager; paused while not running.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

    // Transforms and conversions.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Attached data: the object is retained, the pointer is not owned.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Drawing. visit() hands this subtree to a render texture between its
    // begin and end; the window itself is drawn by the render backend,
    // which walks the tree from outside.
    virtual void visit();
    // A rectangle in the node's own space that the node and its subtree are
    // clipped to when drawn; false (the default) draws them unclipped.
    virtual bool getClipRect(Rect& rect) const { return false; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // A short type name for tree dumps and log lines ("Node", "Sprite", ...).
    virtual const char* typeName() const { return "Node"; }

protected:
    // Children and their order.
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Scheduler* scheduler() const;
    ActionManager* actionManager() const;

private:
    // Identity.
    int tag_ = kNodeTagInvalid;
    int z_ = 0;
    unsigned int orderOfArrival_ = 0;

    // Placement.
    Point position_;
    Point anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    // The node-to-parent transform, recomputed only after a change.
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    // Appearance.
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    // Tree.
    Node* parent_ = nullptr;
    Array* children_ = nullptr;
    bool running_ = false;

    // Attached data.
    Ref* userObject_ = nullptr;
    void* userData_ = nullptr;
};

}  // namespace engine
