#include "engine/base/ValueUtils.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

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
    shared->retain();
    return shared;
}

enum class Kind { Text, Integer, Double, Bool, Array, Dictionary, Other };

Kind kindOf(const Ref* value)
{
    // Most often met first: texts, then containers.
    if (dynamic_cast<const String*>(value)) return Kind::Text;
    if (dynamic_cast<const Dictionary*>(value)) return Kind::Dictionary;
    if (dynamic_cast<const Array*>(value)) return Kind::Array;
    if (dynamic_cast<const Integer*>(value)) return Kind::Integer;
    if (dynamic_cast<const Double*>(value)) return Kind::Double;
    if (dynamic_cast<const Bool*>(value)) return Kind::Bool;
    return Kind::Other;
}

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
    if (a == b) return true;
    if (!a || !b) return false;
    Kind kind = kindOf(a);
    if (kind != kindOf(b)) return false;
    switch (kind) {
    case Kind::Text: return static_cast<const String*>(a)->getString() == static_cast<const String*>(b)->getString();
    case Kind::Integer: return sameValue<Integer>(a, b);
    case Kind::Double: return sameValue<Double>(a, b);
    case Kind::Bool: return sameValue<Bool>(a, b);
    case Kind::Array: return arraysEqual(*static_cast<const Array*>(a), *static_cast<const Array*>(b));
    case Kind::Dictionary:
        return dictionariesEqual(*static_cast<const Dictionary*>(a), *static_cast<const Dictionary*>(b));
    case Kind::Other: break;
    }
    return false;  // other kinds compare by identity, checked above
}

bool isValue(const Ref* value)
{
    return value && kindOf(value) != Kind::Other;
}

}  // namespace engine
