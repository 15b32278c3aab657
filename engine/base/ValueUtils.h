// Deep copy and deep equality over value objects (String, Integer, Double,
// Bool, Array, Dictionary, nested). Other Ref kinds compare by identity and
// are shared, not copied, by deepCopy.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

// A new autoreleased copy of the whole tree.
Ref* deepCopy(const Ref* value);

// Same kinds and same contents; dictionaries are equal when they hold the
// same keys with equal values, whatever their order.
bool valuesEqual(const Ref* a, const Ref* b);

// Whether the object is one of the value kinds above (a null is not).
bool isValue(const Ref* value);

// Which value kind an object is; Other for a null or any other Ref. Texts
// and containers are tried first: they are what saved files hold most.
enum class ValueKind { Text, Integer, Double, Bool, Array, Dictionary, Other };
ValueKind valueKindOf(const Ref* value);

}  // namespace engine
