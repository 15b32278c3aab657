// The two-step construction every `create`-style function shares: make the
// object, run its init with the given arguments, and hand it back
// autoreleased, or delete it and answer null when init refuses.
//
//     MyLayer* MyLayer::create() { return engine::createInitialized<MyLayer>(); }
#pragma once

#include <utility>

namespace engine {

template <typename T, typename... Args>
T* createInitialized(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
