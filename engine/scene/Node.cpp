/*
 * Implements the scene tree: parents and ordered children, the enter and exit calls that run down
 * the tree, and the transforms between node, parent and world space. The children array owns the
 * children and stays sorted by z, while parent_ is a plain back pointer. Schedules and actions
 * live in the Director's scheduler and action manager with the node as target; they are added
 * paused while the node is not running, resumed by onEnter, paused by onExit and removed by
 * cleanup. Geometry setters mark the cached local transform dirty, and it is rebuilt when next
 * asked for.
 */
#include "engine/scene/Node.h"

#include <cmath>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// Shared by all nodes and raised at each insertion, so a later arrival gets a higher number.
unsigned int nextOrderOfArrival = 1;

// The children as a retained snapshot, so a life-cycle call that changes
// the tree does not disturb the walk.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const Array* children)
    {
        for (Ref* r : *children) {
            r->retain();
            nodes_.push_back(static_cast<Node*>(r));
        }
    }
    ~ChildSnapshot()
    {
        for (Node* n : nodes_) n->release();
    }
    std::vector<Node*>::const_iterator begin() const { return nodes_.begin(); }
    std::vector<Node*>::const_iterator end() const { return nodes_.end(); }

private:
    std::vector<Node*> nodes_;
};

}  // namespace

Node* Node::create()
{
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

Node::Node() : children_(Array::create())
{
    // The array comes from a create call, so it needs this reference to outlive the autorelease
    // pool; the destructor gives it back.
    children_->retain();
}

Node::~Node()
{
    // A child may outlive this node if something else retains it, so its back pointer must be
    // cleared before the array lets go.
    for (Ref* r : *children_) static_cast<Node*>(r)->parent_ = nullptr;
    children_->release();
    safeRelease(userObject_);
}

bool Node::init()
{
    return true;
}

// With a parent the change goes through reorderChild, because writing z_ directly would leave the
// parent's array out of order.
void Node::setZOrder(int z)
{
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        z_ = z;
    }
}

// Marking this node alone is enough: descendants cache just their transform to their own parent,
// and world transforms are put together on each request.
void Node::setPosition(const Point& position)
{
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Point& anchor)
{
    anchor_ = anchor;
    transformDirty_ = true;
}

Point Node::getAnchorPointInPoints() const
{
    return Point(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale)
{
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float scale)
{
    scaleX_ = scale;
    transformDirty_ = true;
}

void Node::setScaleY(float scale)
{
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
}

// Multiplies down the chain, stopping at the first parent that does not cascade. An opacity of 128
// under a cascading parent displayed at 128 gives 128 * 128 / 255 = 64, rounded down.
uint8_t Node::getDisplayedOpacity() const
{
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return uint8_t(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const
{
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return Color3B(uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255),
                   uint8_t(color_.b * p.b / 255));
}

// ---- children ---------------------------------------------------------

void Node::addChild(Node* child)
{
    // A null child is passed on with default values so that the three-argument overload does the
    // reporting.
    addChild(child, child ? child->z_ : 0);
}

void Node::addChild(Node* child, int z)
{
    addChild(child, z, child ? child->tag_ : kNodeTagInvalid);
}

void Node::addChild(Node* child, int z, int tag)
{
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    // A node has at most one parent, so it must be removed from the old one before it is added
    // here.
    if (child->parent_ || child == this) {
        log("Node::addChild: the %s already has a parent", child->typeName());
        return;
    }
    child->tag_ = tag;
    insertChild(child, z);
    child->parent_ = this;
    // A parent that is already running has had its own onEnter, so the new child is brought up to
    // date here. Otherwise the child waits for the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Inserts after the last child whose z is not greater, which keeps the array sorted and equal z in
// order of arrival. Among children with z 0, 0 and 5, a new child with z 0 goes to index 2.
void Node::insertChild(Node* child, int z)
{
    child->z_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    unsigned int index = 0;
    while (index < children_->count() &&
           static_cast<Node*>(children_->objectAtIndex(index))->z_ <= z) {
        ++index;
    }
    children_->insertObject(child, index);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// The order matters: the child leaves the running state while its parent is still set, then drops
// its schedules and actions, and is unlinked last. Without cleanup its schedules and actions stay
// paused and resume if it is added to a running parent again.
void Node::detachChild(Node* child, bool cleanup)
{
    // Taking the child out of the array may drop the last other reference, so this one keeps it
    // valid to the end.
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_->removeObject(child);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (child) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    ChildSnapshot children(children_);
    // Walks a snapshot because each removal changes the array. A child that a callback has already
    // taken away is skipped by the parent check in removeChild.
    for (Node* child : children) removeChild(child, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    // Searches direct children only; if several share the tag, the first in z order is returned.
    for (Ref* r : *children_) {
        Node* child = static_cast<Node*>(r);
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

unsigned int Node::getChildrenCount() const
{
    return children_->count();
}

// Takes the child out and inserts it again without any enter or exit calls. It gets a new arrival
// number, so even with an unchanged z it moves behind its siblings of that z.
void Node::reorderChild(Node* child, int z)
{
    if (!child || child->parent_ != this) return;
    child->retain();
    children_->removeObject(child);
    insertChild(child, z);
    child->release();
}

// ---- life cycle ---------------------------------------------------------

void Node::onEnter()
{
    running_ = true;
    resumeSchedulerAndActions();
    // Taken after running_ is set: a child added during the walk is entered by addChild and is not
    // in the snapshot, so it is not entered twice.
    ChildSnapshot children(children_);
    for (Node* child : children) {
        // An earlier child's onEnter may have removed this one; the snapshot keeps it alive, but
        // it must not be entered.
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish()
{
    ChildSnapshot children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    ChildSnapshot children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    running_ = false;
    ChildSnapshot children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->onExit();
    }
}

// Removes the schedules and actions of the whole subtree but leaves the tree itself intact.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    ChildSnapshot children(children_);
    for (Node* child : children) child->cleanup();
}

// ---- schedules ------------------------------------------------------------

Scheduler* Node::scheduler() const
{
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::actionManager() const
{
    return Director::getInstance()->getActionManager();
}

void Node::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0, kRepeatForever, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, kRepeatForever, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    // The last argument is the paused flag. A schedule made before the node runs, for instance in
    // init, waits for the resume in onEnter.
    scheduler()->scheduleSelector(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    // Zero repeats after the first call, with the wait given as the delay and not as the interval.
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    scheduler()->unscheduleSelector(selector, this);
}

void Node::unscheduleAllSelectors()
{
    scheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler()->scheduleUpdateForTarget(this, priority, !running_);
}

void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdateForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// ---- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: no action given");
        return nullptr;
    }
    // As with schedules, an action started on a node that is not running is added paused until
    // onEnter.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

unsigned int Node::numberOfRunningActions() const
{
    return actionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- transforms ---------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const
{
    // The cache is written from a const method, so a changed geometry field must set
    // transformDirty_ or the old matrix is returned.
    if (!transformDirty_) return transform_;
    // For a 100 x 50 node at (200, 100) with a centre anchor and scale 2, the anchor is (50, 25)
    // in points. The origin lands at (200 - 100, 100 - 50) = (100, 50), which puts the anchor
    // exactly on the position.
    Point anchorInPoints = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    // Adding the unscaled anchor here cancels the subtraction below at scale 1 without rotation,
    // so the position marks the bottom-left corner. At other scales the node still grows around
    // its anchor.
    if (ignoreAnchor_) {
        x += anchorInPoints.x;
        y += anchorInPoints.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // The sign is turned so that positive degrees rotate clockwise with y pointing up.
        float radians = -rotation_ * float(M_PI) / 180;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // The anchor point is the centre of scaling and rotation.
    x += c * -anchorInPoints.x * scaleX_ + -s * -anchorInPoints.y * scaleY_;
    y += s * -anchorInPoints.x * scaleX_ + c * -anchorInPoints.y * scaleY_;
    transform_ = AffineTransform::make(c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y);
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::parentToNodeTransform() const
{
    return affineTransformInvert(nodeToParentTransform());
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Applies the local transform first and then each ancestor's, moving outwards; the order
    // cannot be swapped.
    for (const Node* p = parent_; p; p = p->parent_) {
        t = affineTransformConcat(t, p->nodeToParentTransform());
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return affineTransformInvert(nodeToWorldTransform());
}

// The result is in the parent's space. For a rotated node it is the upright rectangle around the
// turned corners, so it can be larger than the node.
Rect Node::boundingBox() const
{
    Rect rect(0, 0, contentSize_.width, contentSize_.height);
    return rectApplyAffineTransform(rect, nodeToParentTransform());
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return pointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return pointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    // Converts first and then shifts, so the result is measured from the anchor point;
    // convertToWorldSpaceAR adds the same offset before converting.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    // Uses the touch's design GL location as the world point; a null touch gives the default
    // point.
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}

// ---- data and drawing -----------------------------------------------------------

void Node::setUserObject(Ref* object)
{
    safeAssign(userObject_, object);
}

void Node::visit()
{
    // Records the node with the current render texture, and does nothing when there is none.
    // Children are not visited from here.
    if (RenderTexture* target = RenderTexture::current()) target->addVisitedNode(this);
}

bool Node::isVisibleInTree() const
{
    // One hidden ancestor hides the whole branch, so the walk goes up to the root and stops at the
    // first hidden node.
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

}  // namespace engine
