// Ref is the reference-counted base of every engine object that is shared
// between owners: nodes, actions, value objects, scheduler targets.
//
// A new Ref starts with one reference held by its creator. retain() adds an
// owner, release() drops one and deletes the object at zero. autorelease()
// hands the creator's reference to the current AutoreleasePool, which
// releases it when the pool is drained at the end of the frame; `create`
// style constructors return such autoreleased objects, so a caller that
// wants to keep one must retain it.
#pragma once

namespace engine {

class Node;

class Ref {
public:
    Ref();
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Ownership.
    void retain();
    void release();
    Ref* autorelease();
    unsigned int retainCount() const { return refCount_; }

    // Per-frame update for targets scheduled with Scheduler::scheduleUpdate.
    virtual void update(float dt) {}

private:
    unsigned int refCount_ = 1;
};

// Member-function callbacks that the scheduler, menus and actions call on a
// target. The macros turn a derived class's member into the base form.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_MenuHandler = void (Ref::*)(Ref*);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

#define schedule_selector(f) static_cast<engine::SEL_SCHEDULE>(&f)
#define menu_selector(f) static_cast<engine::SEL_MenuHandler>(&f)
#define callfunc_selector(f) static_cast<engine::SEL_CallFunc>(&f)
#define callfuncN_selector(f) static_cast<engine::SEL_CallFuncN>(&f)
#define callfuncND_selector(f) static_cast<engine::SEL_CallFuncND>(&f)
#define callfuncO_selector(f) static_cast<engine::SEL_CallFuncO>(&f)

// Releases a pointer if set and nulls it.
template <typename T>
inline void safeRelease(T*& p)
{
    if (p) {
        p->release();
        p = nullptr;
    }
}

// Retains the new value before releasing the old one, so assigning an
// object to itself is safe.
template <typename T>
inline void safeAssign(T*& slot, T* value)
{
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
