// TouchDispatcher hands touches to the registered handlers. Targeted
// handlers are asked first, in ascending priority number; at equal priority
// the one registered last is asked first. A handler that claims a touch and
// swallows hides it from every later targeted and standard handler.
// Standard handlers then get the touches nobody swallowed, also in
// ascending priority. Handlers added, removed or re-prioritised during a
// dispatch take effect after it. A handler that is a Ref is retained while
// registered, so it may remove itself (or be removed) from inside a call.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Event;
class StandardTouchDelegate;
class TargetedTouchDelegate;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Removes the delegate's object from both lists.
    template <typename T>
    void removeDelegate(T* delegate) { removeKey(keyOf(delegate)); }
    void removeAllDelegates();
    template <typename T>
    void setPriority(int priority, T* delegate) { setPriorityForKey(priority, keyOf(delegate)); }
    template <typename T>
    bool isRegistered(T* delegate) const { return isKeyRegistered(keyOf(delegate)); }
    size_t handlerCount() const { return targeted_.size() + standard_.size(); }

    // Off during transitions: touches are dropped.
    bool isDispatchEvents() const { return dispatchEvents_; }
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }

    // Called by the view with the touches of one phase.
    void touches(const TouchList& touches, TouchPhase phase);

private:
    struct Handler;
    struct Change;
    using HandlerList = std::vector<std::shared_ptr<Handler>>;

    // The most-derived object: the same for every base of one delegate.
    template <typename T>
    static const void* keyOf(T* delegate) { return dynamic_cast<const void*>(delegate); }
    void removeKey(const void* key);
    void setPriorityForKey(int priority, const void* key);
    bool isKeyRegistered(const void* key) const;

    void add(std::shared_ptr<Handler> handler, bool targeted);
    void dispatchTargeted(TouchList& remaining, TouchPhase phase);
    void dispatchStandard(const TouchList& remaining, TouchPhase phase);
    void applyChanges();
    void apply(const Change& change);
    static void insert(HandlerList& list, const std::shared_ptr<Handler>& handler);

    HandlerList targeted_;  // ascending priority; at equal priority the newest first
    HandlerList standard_;
    std::vector<Change> pending_;
    bool locked_ = false;
    bool dispatchEvents_ = true;
};

}  // namespace engine
