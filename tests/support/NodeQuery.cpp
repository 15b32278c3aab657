/*
 * Walks a node tree recursively, either into a flat list or into indented text. The searches by
 * type and by picture filter that flat list, while findByTagPath steps down directly without
 * visiting the rest of the tree.
 */
#include "tests/support/NodeQuery.h"

#include "engine/base/Format.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

using namespace engine;

namespace test {

namespace {

void collect(Node* node, std::vector<Node*>& out)
{
    out.push_back(node);
    // The child array holds Ref pointers; the cast relies on each child being a Node.
    for (Ref* child : *node->getChildren()) collect(static_cast<Node*>(child), out);
}

// The optional parts follow in a fixed order, so a hidden label's line ends in: hidden "text".
std::string describe(Node* node)
{
    std::string line = engine::format("%s tag=%d z=%d pos=(%.1f,%.1f) size=(%.1fx%.1f)",
                                      node->typeName(), node->getTag(), node->getZOrder(),
                                      node->getPositionX(), node->getPositionY(),
                                      node->getContentSize().width, node->getContentSize().height);
    if (!node->isVisible()) line += " hidden";
    if (auto* label = dynamic_cast<Label*>(node)) line += " \"" + label->getString() + "\"";
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (sprite->getTexture()) line += " [" + sprite->getTexture()->getPath() + "]";
    }
    return line;
}

void dump(Node* node, int depth, std::string& out)
{
    // Two blanks per level: a node at depth 3 is indented by 6.
    out += std::string(size_t(depth) * 2, ' ') + describe(node) + "\n";
    for (Ref* child : *node->getChildren()) dump(static_cast<Node*>(child), depth + 1, out);
}

}  // namespace

std::vector<Node*> allNodes(Node* root)
{
    std::vector<Node*> nodes;
    if (root) collect(root, nodes);
    return nodes;
}

Node* findByTagPath(Node* root, std::initializer_list<int> tags)
{
    Node* node = root;
    for (int tag : tags) {
        // Checked before each step, so a null root or a missing child ends the walk with null. An
        // empty tag list gives back the root itself.
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

std::string dumpTree(Node* root)
{
    std::string out;
    if (root) dump(root, 0, out);
    return out;
}

std::string pictureOf(const Node* node)
{
    // dynamic_cast of a null pointer gives null, so a null node also ends in "".
    auto* sprite = dynamic_cast<const Sprite*>(node);
    const Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) return "";
    const std::string& path = texture->getPath();
    // For "a/b.png" the slash is at 1 and the name starts at 2. Without a slash, npos + 1 wraps to
    // 0 and the whole path is returned.
    return path.substr(path.find_last_of('/') + 1);
}

std::vector<Sprite*> spritesShowing(Node* root, const std::string& name)
{
    std::vector<Sprite*> found;
    for (Sprite* sprite : findAll<Sprite>(root)) {
        if (pictureOf(sprite) == name) found.push_back(sprite);
    }
    return found;
}

}  // namespace test
