// MyIndexPath is the progress of one diary goal: how many of its items are
// done (`have`) out of how many it requires (`need`).
#pragma once

#include "engine/base/Ref.h"

class MyIndexPath : public engine::Ref {
public:
    static MyIndexPath* create(int have, int need)
    {
        auto* path = new MyIndexPath(have, need);
        path->autorelease();
        return path;
    }

    MyIndexPath(int have, int need) : have(have), need(need) {}

    // Reached once something is done and nothing is missing.
    bool isReached() const { return have != 0 && have >= need; }

    int have;
    int need;
};
