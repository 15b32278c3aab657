/*
 * Routes each batch of touches through two priority-sorted handler lists, the targeted one first
 * and then the standard one with whatever is left. Additions, removals by key and new priorities
 * become a Change, which is applied at once when idle, or queued while locked_ is set and applied
 * in order when the outermost dispatch ends. Dispatch walks a copy of a list, so shared ownership
 * keeps a handler, and the delegate reference it holds, through the callback. The removed flag,
 * read before a handler is called, silences it without waiting for the queue.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

// One registration; either targeted or standard is set, matching the list that holds it. A
// delegate that is not a Ref leaves ref null and is not kept alive, so it must be removed before
// it is destroyed.
struct TouchDispatcher::Handler {
    const void* key = nullptr;
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    Ref* ref = nullptr;  // the delegate's Ref, retained while registered
    int priority = 0;
    bool swallows = false;
    bool removed = false;
    TouchList claimed;   // retained

    Handler(const void* k, Ref* r, int p) : key(k), ref(r), priority(p)
    {
        if (ref) ref->retain();
    }
    ~Handler()
    {
        for (Touch* t : claimed) t->release();
        if (ref) ref->release();
    }
    bool claims(Touch* touch) const
    {
        return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
    }
    void claim(Touch* touch)
    {
        // The reference keeps the address from being reused by a new touch, which claims() would
        // take for this one.
        touch->retain();
        claimed.push_back(touch);
    }
    void unclaim(Touch* touch)
    {
        auto at = std::find(claimed.begin(), claimed.end(), touch);
        if (at == claimed.end()) return;
        claimed.erase(at);
        touch->release();
    }
};

// For Remove and Priority the key alone finds the handler, and handler stays null.
struct TouchDispatcher::Change {
    enum class Kind { AddTargeted, AddStandard, Remove, Priority } kind;
    std::shared_ptr<Handler> handler;  // for the additions
    const void* key = nullptr;
    int priority = 0;
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    removeAllDelegates();
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches)
{
    if (!delegate) return;
    auto handler = std::make_shared<Handler>(keyOf(delegate), dynamic_cast<Ref*>(delegate), priority);
    handler->targeted = delegate;
    handler->swallows = swallowsTouches;
    add(handler, true);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    if (!delegate) return;
    auto handler = std::make_shared<Handler>(keyOf(delegate), dynamic_cast<Ref*>(delegate), priority);
    handler->standard = delegate;
    add(handler, false);
}

void TouchDispatcher::add(std::shared_ptr<Handler> handler, bool targeted)
{
    Change change{targeted ? Change::Kind::AddTargeted : Change::Kind::AddStandard, handler,
                  handler->key, handler->priority};
    // The handler took its delegate's reference when it was constructed, so a queued addition
    // keeps a Ref delegate alive until it is applied.
    if (locked_) {
        pending_.push_back(change);
    } else {
        apply(change);
    }
}

void TouchDispatcher::removeKey(const void* key)
{
    if (!key) return;
    if (!locked_) {
        apply(Change{Change::Kind::Remove, nullptr, key, 0});
        return;
    }
    // A running dispatch shares these Handler objects, so the flag stops further calls at once,
    // while the entry leaves its list only when the queued Remove runs. Queueing the Remove also
    // catches a handler whose addition is still pending.
    for (HandlerList* list : {&targeted_, &standard_}) {
        for (auto& h : *list) {
            if (h->key == key) h->removed = true;
        }
    }
    pending_.push_back(Change{Change::Kind::Remove, nullptr, key, 0});
}

void TouchDispatcher::setPriorityForKey(int priority, const void* key)
{
    Change change{Change::Kind::Priority, nullptr, key, priority};
    if (locked_) {
        pending_.push_back(change);
    } else {
        apply(change);
    }
}

// A handler flagged as removed counts as gone, and one whose addition is still queued is not found
// yet.
bool TouchDispatcher::isKeyRegistered(const void* key) const
{
    for (const HandlerList* list : {&targeted_, &standard_}) {
        for (auto& h : *list) {
            if (h->key == key && !h->removed) return true;
        }
    }
    return false;
}

void TouchDispatcher::removeAllDelegates()
{
    HandlerList gone;  // released after the lists are consistent
    gone.swap(targeted_);
    gone.insert(gone.end(), standard_.begin(), standard_.end());
    standard_.clear();
    pending_.clear();
    // A dispatch in progress may still have these in its copy; the flag makes it skip them.
    for (auto& h : gone) h->removed = true;
}

void TouchDispatcher::insert(HandlerList& list, const std::shared_ptr<Handler>& handler)
{
    // Stops at the first equal or higher number, which puts the newcomer ahead of its equals:
    // adding 5 to priorities 0, 5, 9 inserts at index 1, before the old 5.
    auto at = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Handler>& h) {
        return h->priority >= handler->priority;
    });
    list.insert(at, handler);
}

void TouchDispatcher::apply(const Change& change)
{
    HandlerList gone;  // released once the lists are consistent
    auto take = [&](HandlerList& list) {
        auto at = std::find_if(list.begin(), list.end(),
                               [&](const std::shared_ptr<Handler>& h) { return h->key == change.key; });
        if (at == list.end()) return std::shared_ptr<Handler>();
        auto handler = *at;
        list.erase(at);
        return handler;
    };
    switch (change.kind) {
    case Change::Kind::AddTargeted:
    case Change::Kind::AddStandard: {
        HandlerList& list = change.kind == Change::Kind::AddTargeted ? targeted_ : standard_;
        // Checked per list, so one object can be registered both as targeted and as standard.
        bool known = std::any_of(list.begin(), list.end(),
                                 [&](const std::shared_ptr<Handler>& h) { return h->key == change.key; });
        if (known) {
            log("TouchDispatcher: this handler is already registered");
        } else {
            insert(list, change.handler);
        }
        break;
    }
    case Change::Kind::Remove:
        for (HandlerList* list : {&targeted_, &standard_}) {
            if (auto handler = take(*list)) {
                handler->removed = true;
                gone.push_back(handler);
            }
        }
        break;
    case Change::Kind::Priority:
        for (HandlerList* list : {&targeted_, &standard_}) {
            if (auto handler = take(*list)) {
                // The handler is out of the list while its number changes, so the list stays
                // sorted; it re-enters ahead of those already at the new priority.
                handler->priority = change.priority;
                insert(*list, handler);
            }
        }
        break;
    }
}

void TouchDispatcher::applyChanges()
{
    while (!pending_.empty()) {
        std::vector<Change> changes;
        // Releasing a delegate can run code that calls back into the dispatcher, and
        // removeAllDelegates clears pending_, so the loop walks a vector of its own.
        changes.swap(pending_);
        for (const Change& change : changes) apply(change);
    }
}

// Takes no references of its own to the touches, so the caller must keep them alive until this
// returns.
void TouchDispatcher::touches(const TouchList& list, TouchPhase phase)
{
    if (!dispatchEvents_ || list.empty()) return;
    // A callback may call touches() again; restoring the old value leaves the queued changes to
    // the outermost call.
    bool wasLocked = locked_;
    locked_ = true;
    TouchList remaining = list;
    dispatchTargeted(remaining, phase);
    dispatchStandard(remaining, phase);
    locked_ = wasLocked;
    if (!locked_) applyChanges();
}

void TouchDispatcher::dispatchTargeted(TouchList& remaining, TouchPhase phase)
{
    HandlerList handlers = targeted_;
    Event event;
    // remaining shrinks as touches are swallowed, so the loop needs its own copy. With touches A
    // and B and a swallowing handler that claims A, remaining ends as B alone.
    TouchList touches = remaining;
    for (Touch* touch : touches) {
        for (auto& h : handlers) {
            if (h->removed) continue;
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                claimed = h->targeted->ccTouchBegan(touch, &event);
                // A handler removed during its own ccTouchBegan records no claim, yet its true
                // answer can still swallow the touch below.
                if (claimed && !h->removed) h->claim(touch);
            } else if (h->claims(touch)) {
                claimed = true;
                if (phase == TouchPhase::Moved) {
                    h->targeted->ccTouchMoved(touch, &event);
                } else {
                    // The claim ends before the callback, so a nested dispatch started there no
                    // longer finds it.
                    h->unclaim(touch);
                    if (phase == TouchPhase::Ended) {
                        h->targeted->ccTouchEnded(touch, &event);
                    } else {
                        h->targeted->ccTouchCancelled(touch, &event);
                    }
                }
            }
            // Without swallowing the loop goes on, so several handlers can claim the same touch.
            if (claimed && h->swallows) {
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch),
                                remaining.end());
                break;
            }
        }
    }
}

void TouchDispatcher::dispatchStandard(const TouchList& remaining, TouchPhase phase)
{
    if (remaining.empty()) return;
    HandlerList handlers = standard_;
    Event event;
    for (auto& h : handlers) {
        if (h->removed) continue;
        switch (phase) {
        case TouchPhase::Began: h->standard->ccTouchesBegan(remaining, &event); break;
        case TouchPhase::Moved: h->standard->ccTouchesMoved(remaining, &event); break;
        case TouchPhase::Ended: h->standard->ccTouchesEnded(remaining, &event); break;
        case TouchPhase::Cancelled: h->standard->ccTouchesCancelled(remaining, &event); break;
        }
    }
}

}  // namespace engine
