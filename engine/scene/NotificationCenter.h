// NotificationCenter delivers named notifications to observers,
// synchronously and in order of registration. An observer is a target, a
// member function taking the posted object, a name and an optional sender
// filter. A second registration of the same (target, name) is ignored.
// Targets are not retained: an observer must be removed before its target
// goes. Observers added or removed while a notification is posted take
// effect for the next post (a removed one is not called any more).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    // `object` non-null: only posts of that object (or of none) reach it.
    void addObserver(Ref* target, SEL_CallFuncO selector, const char* name, Ref* object);
    void removeObserver(Ref* target, const char* name);
    // Removes every observer of the target; answers how many there were.
    int removeAllObservers(Ref* target);
    void removeEverything();
    // Calls each matching observer with `object`, which passes unchanged
    // (or, when none is posted, with the object the observer names).
    void postNotification(const char* name);
    void postNotification(const char* name, Ref* object);
    size_t observerCount() const;

private:
    struct Observer;
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
