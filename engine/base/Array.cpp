/*
 * Implements the list over a vector of raw pointers, where each slot owns one reference. Additions
 * all pass through insertObject(), which refuses null, so the other methods can release or return
 * a slot without checking it. Bad indexes are logged or answered with null instead of failing.
 * Removal takes the pointer out of the vector before releasing it, because a release may destroy
 * the object and run code that uses this array.
 */
#include "engine/base/Array.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

Array* Array::create()
{
    auto* array = new Array();
    array->autorelease();
    return array;
}

Array* Array::createWithCapacity(unsigned int capacity)
{
    Array* array = create();
    array->items_.reserve(capacity);
    return array;
}

Array* Array::createWithArray(const Array* other)
{
    Array* array = create();
    // A null source adds nothing, so the result is then an empty array.
    array->addObjectsFromArray(other);
    return array;
}

Array::~Array()
{
    removeAllObjects();
}

Ref* Array::objectAtIndex(unsigned int index) const
{
    return index < items_.size() ? items_[index] : nullptr;
}

Ref* Array::lastObject() const
{
    return items_.empty() ? nullptr : items_.back();
}

Ref* Array::randomObject() const
{
    if (items_.empty()) return nullptr;
    return items_[static_cast<size_t>(std::rand()) % items_.size()];
}

bool Array::containsObject(const Ref* object) const
{
    return indexOfObject(object) != UINT_MAX;
}

unsigned int Array::indexOfObject(const Ref* object) const
{
    // Compares pointers, not contents: two equal but separate objects do not match.
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? UINT_MAX : static_cast<unsigned int>(it - items_.begin());
}

void Array::addObject(Ref* object)
{
    insertObject(object, count());
}

void Array::addObjectsFromArray(const Array* other)
{
    if (!other) return;
    // Copied first: the other array may be this one.
    std::vector<Ref*> items = other->items_;
    for (Ref* o : items) addObject(o);
}

void Array::insertObject(Ref* object, unsigned int index)
{
    if (!object) {
        log("Array: null object not inserted");
        return;
    }
    if (index > items_.size()) {
        log("Array: insert index %u beyond count %u, appended", index, count());
        index = count();
    }
    // Each slot holds its own reference, so an object added twice is retained twice and must be
    // removed twice.
    object->retain();
    items_.insert(items_.begin() + index, object);
}

void Array::replaceObjectAtIndex(unsigned int index, Ref* object)
{
    if (!object || index >= items_.size()) {
        log("Array: replace at %u of %u ignored", index, count());
        return;
    }
    // Retain before release: if the new object is the one already in the slot, releasing first
    // could destroy it.
    object->retain();
    Ref* old = items_[index];
    items_[index] = object;
    old->release();
}

void Array::removeObjectAtIndex(unsigned int index)
{
    if (index >= items_.size()) {
        log("Array: remove at %u of %u ignored", index, count());
        return;
    }
    Ref* old = items_[index];
    items_.erase(items_.begin() + index);
    old->release();
}

void Array::removeObject(Ref* object)
{
    unsigned int index = indexOfObject(object);
    if (index != UINT_MAX) removeObjectAtIndex(index);
}

void Array::removeLastObject()
{
    // The check also keeps count() - 1 from wrapping round to UINT_MAX on an empty array.
    if (!items_.empty()) removeObjectAtIndex(count() - 1);
}

void Array::removeAllObjects()
{
    // Detached first, so a release that reaches back into this array sees
    // it already empty.
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* o : old) o->release();
}

void Array::exchangeObjectAtIndex(unsigned int a, unsigned int b)
{
    if (a >= items_.size() || b >= items_.size()) {
        log("Array: exchange of %u and %u of %u ignored", a, b, count());
        return;
    }
    // Both objects stay in the array, so no reference counts change.
    std::swap(items_[a], items_[b]);
}

}  // namespace engine
