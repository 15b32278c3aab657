/*
 * Counts the owners of an object and deletes it when the last one lets go.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain()
{
    ++refCount_;
}

void Ref::release()
{
    // Tested before the decrement, since an unsigned zero would wrap to its maximum.
    if (refCount_ == 0) {
        logAssert("release of an object with no reference left", __FILE__, __func__, __LINE__);
        return;
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
