// Array is an ordered list of retained objects. Adding retains, removing
// releases; objects come back as borrowed pointers.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(unsigned int capacity);
    // A new autoreleased array holding the same objects (a shallow copy).
    static Array* createWithArray(const Array* other);
    ~Array() override;

    unsigned int count() const { return static_cast<unsigned int>(items_.size()); }
    Ref* objectAtIndex(unsigned int index) const;  // null when out of range
    Ref* lastObject() const;
    Ref* randomObject() const;  // null when empty; uses rand()
    bool containsObject(const Ref* object) const;
    // The index of the object (same pointer), or UINT_MAX.
    unsigned int indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    void insertObject(Ref* object, unsigned int index);
    void replaceObjectAtIndex(unsigned int index, Ref* object);
    void removeObjectAtIndex(unsigned int index);
    void removeObject(Ref* object);  // the first occurrence
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int a, unsigned int b);

    // Iteration: for (Ref* o : *array).
    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }

private:
    std::vector<Ref*> items_;
};

}  // namespace engine
