// Scene is the root of what the director shows: a node filling the window
// from the origin. The director runs one scene at a time and keeps pushed
// scenes on a stack.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
