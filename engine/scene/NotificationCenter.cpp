/*
 * Keeps one list of shared observer records and walks a copy of that list for each post. The alive
 * flag links the two: removal clears it before erasing the record, so a post already under way
 * skips a removed observer that its copy still holds.
 */
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace engine {

struct NotificationCenter::Observer {
    Ref* target;
    SEL_CallFuncO selector;
    std::string name;
    Ref* object;
    bool alive = true;
};

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const char* name,
                                     Ref* object)
{
    if (!target || !selector || !name) return;
    for (auto& o : observers_) {
        // Neither the selector nor the sender filter is compared: a repeat registration with
        // another object leaves the first filter in force.
        if (o->alive && o->target == target && o->name == name) return;
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, selector, name, object}));
}

void NotificationCenter::removeObserver(Ref* target, const char* name)
{
    if (!name) return;
    for (auto& o : observers_) {
        if (o->target == target && o->name == name) o->alive = false;
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const std::shared_ptr<Observer>& o) { return !o->alive; }),
                     observers_.end());
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int removed = 0;
    for (auto& o : observers_) {
        if (o->alive && o->target == target) {
            o->alive = false;
            ++removed;
        }
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const std::shared_ptr<Observer>& o) { return !o->alive; }),
                     observers_.end());
    return removed;
}

void NotificationCenter::removeEverything()
{
    for (auto& o : observers_) o->alive = false;
    observers_.clear();
}

void NotificationCenter::postNotification(const char* name)
{
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const char* name, Ref* object)
{
    if (!name) return;
    // The copy shares ownership of the records, so a callback may add or remove observers without
    // ending this loop's iteration or freeing the record in use.
    auto observers = observers_;  // observers added during the post wait for the next
    for (auto& o : observers) {
        if (!o->alive || o->name != name) continue;
        // Skips only when both objects are set and differ. An observer naming A misses a post of
        // B, but gets a post of A and also one without an object, which then arrives as A.
        if (o->object && object && o->object != object) continue;
        Ref* target = o->target;
        SEL_CallFuncO selector = o->selector;
        (target->*selector)(object ? object : o->object);
    }
}

size_t NotificationCenter::observerCount() const
{
    return observers_.size();
}

}  // namespace engine
