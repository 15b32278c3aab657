/*
 * Places, shows or hides a node, or calls a member function, in a single update that ignores its
 * progress value. That update comes from the action's own step or from a composite that holds it.
 * The call-back classes share CallFunc::update, which guards lifetimes around the virtual execute;
 * each subclass keeps a selector of its own type and overrides execute to pass its arguments.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

template <typename T>
T* make()
{
    // The new action belongs to the autorelease pool, so a caller that keeps it must retain it.
    T* action = new T();
    action->autorelease();
    return action;
}

}  // namespace

Place* Place::create(const Point& position)
{
    Place* action = make<Place>();
    action->position_ = position;
    return action;
}

void Place::update(float t)
{
    if (target_) target_->setPosition(position_);
}

Show* Show::create()
{
    return make<Show>();
}

void Show::update(float t)
{
    if (target_) target_->setVisible(true);
}

Hide* Hide::create()
{
    return make<Hide>();
}

void Hide::update(float t)
{
    if (target_) target_->setVisible(false);
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector)
{
    CallFunc* action = make<CallFunc>();
    action->setCallTarget(target);
    action->selector_ = selector;
    return action;
}

CallFunc::~CallFunc()
{
    safeRelease(callTarget_);
}

void CallFunc::setCallTarget(Ref* target)
{
    safeAssign(callTarget_, target);
}

void CallFunc::update(float t)
{
    // Without a call target the action still completes, but calls nothing.
    if (!callTarget_) return;
    // The call may stop this action or remove its node: hold both.
    retain();
    // Kept in a local because a stop during the call sets target_ to null, and the release must
    // still reach the same node.
    Ref* node = target_;
    if (node) node->retain();
    execute();
    if (node) node->release();
    release();
}

// Each call goes through locals: some compilers' sanitizers mis-check a
// member-pointer call made straight on a member.
void CallFunc::execute()
{
    Ref* target = callTarget_;
    SEL_CallFunc selector = selector_;
    if (selector) (target->*selector)();
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector)
{
    CallFuncN* action = make<CallFuncN>();
    action->setCallTarget(target);
    // The base class's selector stays null; the overridden execute reads this one instead.
    action->nodeSelector_ = selector;
    return action;
}

void CallFuncN::execute()
{
    Ref* target = callTarget_;
    SEL_CallFuncN selector = nodeSelector_;
    Node* node = target_;
    if (selector) (target->*selector)(node);
}

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data)
{
    CallFuncND* action = make<CallFuncND>();
    action->setCallTarget(target);
    action->dataSelector_ = selector;
    action->data_ = data;
    return action;
}

void CallFuncND::execute()
{
    Ref* target = callTarget_;
    SEL_CallFuncND selector = dataSelector_;
    Node* node = target_;
    void* data = data_;
    if (selector) (target->*selector)(node, data);
}

CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object)
{
    CallFuncO* action = make<CallFuncO>();
    action->setCallTarget(target);
    action->objectSelector_ = selector;
    safeAssign(action->object_, object);
    return action;
}

CallFuncO::~CallFuncO()
{
    // Only the object is released here; the base destructor releases the call target.
    safeRelease(object_);
}

void CallFuncO::execute()
{
    Ref* target = callTarget_;
    SEL_CallFuncO selector = objectSelector_;
    Ref* object = object_;
    if (selector) (target->*selector)(object);
}

}  // namespace engine
