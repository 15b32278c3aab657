// The autorelease pool holds the references that autorelease() handed over
// and releases them all when drained. The director drains it at the end of
// every frame; tests drain it themselves. Objects autoreleased while the
// pool drains go into the next drain.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every object added so far, in the order they were added.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
