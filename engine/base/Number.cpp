/*
 * Builds Integer, Double and Bool boxes through one template that autoreleases the new box, so a
 * caller must retain one it keeps.
 */
#include "engine/base/Number.h"

namespace engine {

namespace {
template <typename T, typename V>
T* createBoxed(V value)
{
    auto* box = new T(value);
    box->autorelease();
    return box;
}
}  // namespace

Integer* Integer::create(int value) { return createBoxed<Integer>(value); }

Double* Double::create(double value) { return createBoxed<Double>(value); }

Bool* Bool::create(bool value) { return createBoxed<Bool>(value); }

}  // namespace engine
