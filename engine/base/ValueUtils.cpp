/*
 * Copies and compares trees of value objects by recursion. Comparison sorts both objects into a
 * ValueKind first, then compares plain contents directly or goes down into containers, whose
 * helpers call valuesEqual again for their items. Copying passes owned references up through the
 * recursion, and only the root of the new tree goes to the autorelease pool.
 */
#include "engine/base/ValueUtils.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

#include <typeinfo>

namespace engine {

namespace {

// A copy the caller owns (one reference).
Ref* copyOwned(const Ref* value)
{
    if (auto* s = dynamic_cast<const String*>(value)) return new String(s->getString());
    if (auto* i = dynamic_cast<const Integer*>(value)) return new Integer(i->getValue());
    if (auto* d = dynamic_cast<const Double*>(value)) return new Double(d->getValue());
    if (auto* b = dynamic_cast<const Bool*>(value)) return new Bool(b->getValue());
    if (auto* a = dynamic_cast<const Array*>(value)) {
        auto* copy = new Array();
        for (Ref* item : *a) {
            Ref* itemCopy = copyOwned(item);
            copy->addObject(itemCopy);
            // The container keeps its own reference, so the one from copyOwned is given up here;
            // otherwise the copied item would outlive its container.
            itemCopy->release();
        }
        return copy;
    }
    if (auto* d = dynamic_cast<const Dictionary*>(value)) {
        auto* copy = new Dictionary();
        for (const std::string& key : d->keys()) {
            Ref* itemCopy = copyOwned(d->objectForKey(key));
            copy->setObject(itemCopy, key);
            itemCopy->release();
        }
        return copy;
    }
    // Not a value: shared.
    Ref* shared = const_cast<Ref*>(value);
    // Callers release or autorelease whatever they get, so a shared object needs an extra
    // reference to balance that.
    shared->retain();
    return shared;
}

// Both objects must already be known to be a T: the casts are unchecked, and valuesEqual compares
// the kinds first.
template <typename T>
bool sameValue(const Ref* a, const Ref* b)
{
    return static_cast<const T*>(a)->getValue() == static_cast<const T*>(b)->getValue();
}

bool arraysEqual(const Array& a, const Array& b)
{
    if (a.count() != b.count()) return false;
    for (unsigned int i = 0; i < a.count(); ++i) {
        if (!valuesEqual(a.objectAtIndex(i), b.objectAtIndex(i))) return false;
    }
    return true;
}

bool dictionariesEqual(const Dictionary& a, const Dictionary& b)
{
    if (a.count() != b.count()) return false;
    // With equal counts, finding each key of a in b is enough to prove that the key sets match.
    for (const Dictionary::Entry& entry : a.entries()) {
        if (!b.hasKey(entry.key) || !valuesEqual(entry.value, b.objectForKey(entry.key))) return false;
    }
    return true;
}

}  // namespace

Ref* deepCopy(const Ref* value)
{
    if (!value) return nullptr;
    return copyOwned(value)->autorelease();
}

bool valuesEqual(const Ref* a, const Ref* b)
{
    // Covers two nulls as well as one shared object, and is the only way objects of kind Other
    // compare equal.
    if (a == b) return true;
    if (!a || !b) return false;
    ValueKind kind = valueKindOf(a);
    // Kinds are not converted: Integer 1 and Double 1.0 differ.
    if (kind != valueKindOf(b)) return false;
    switch (kind) {
    case ValueKind::Text: return static_cast<const String*>(a)->getString() == static_cast<const String*>(b)->getString();
    case ValueKind::Integer: return sameValue<Integer>(a, b);
    case ValueKind::Double: return sameValue<Double>(a, b);
    case ValueKind::Bool: return sameValue<Bool>(a, b);
    case ValueKind::Array: return arraysEqual(*static_cast<const Array*>(a), *static_cast<const Array*>(b));
    case ValueKind::Dictionary:
        return dictionariesEqual(*static_cast<const Dictionary*>(a), *static_cast<const Dictionary*>(b));
    case ValueKind::Other: break;
    }
    return false;  // other kinds compare by identity, checked above
}

bool isValue(const Ref* value)
{
    return value && valueKindOf(value) != ValueKind::Other;
}

ValueKind valueKindOf(const Ref* value)
{
    // The exact classes first: comparing type ids is much cheaper than a
    // cast, and a saved file is thousands of values.
    if (value) {
        // typeid throws on a dereferenced null, hence the guard. Subclasses miss these exact
        // matches and are caught by the casts below; a null fails every cast and ends as Other.
        const std::type_info& type = typeid(*value);
        if (type == typeid(String)) return ValueKind::Text;
        if (type == typeid(Dictionary)) return ValueKind::Dictionary;
        if (type == typeid(Array)) return ValueKind::Array;
    }
    if (dynamic_cast<const String*>(value)) return ValueKind::Text;
    if (dynamic_cast<const Dictionary*>(value)) return ValueKind::Dictionary;
    if (dynamic_cast<const Array*>(value)) return ValueKind::Array;
    if (dynamic_cast<const Integer*>(value)) return ValueKind::Integer;
    if (dynamic_cast<const Double*>(value)) return ValueKind::Double;
    if (dynamic_cast<const Bool*>(value)) return ValueKind::Bool;
    return ValueKind::Other;
}

}  // namespace engine
