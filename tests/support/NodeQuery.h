// Finding nodes in a scene graph from tests: by type (depth first, in
// drawing order), by a path of child tags, and a text dump of a tree for
// failure messages.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace test {

// Every node below `root` (root included), depth first in drawing order.
std::vector<engine::Node*> allNodes(engine::Node* root);

// The first node of type T below `root` (root included), or null.
template <typename T>
T* find(engine::Node* root)
{
    for (engine::Node* node : allNodes(root)) {
        if (T* found = dynamic_cast<T*>(node)) return found;
    }
    return nullptr;
}

// Every node of type T below `root`.
template <typename T>
std::vector<T*> findAll(engine::Node* root)
{
    std::vector<T*> found;
    for (engine::Node* node : allNodes(root)) {
        if (T* typed = dynamic_cast<T*>(node)) found.push_back(typed);
    }
    return found;
}

// Follows child tags from `root`: {3, 7} is root's child 3's child 7. Null
// when a step is missing.
engine::Node* findByTagPath(engine::Node* root, std::initializer_list<int> tags);

// One line per node, indented by depth: type, tag, z, position, size, and
// the visibility, text or picture where there is one.
std::string dumpTree(engine::Node* root);

// The file name (without folders) of the picture a sprite shows; "" for a
// node that is not a sprite or shows no picture.
std::string pictureOf(const engine::Node* node);

// Every sprite below `root` (root included) showing the picture file `name`.
std::vector<engine::Sprite*> spritesShowing(engine::Node* root, const std::string& name);

}  // namespace test
