/*
 * Renders a node tree as indented text and saves it to a file. dumpTree starts the recursion in
 * dumpNode, which prints a node through describe before it goes down to the children, so a parent
 * stands above its subtree. writeTreeDump puts that text in place in one step, so a reader of the
 * path does not meet half a dump.
 */
#include "host/native/TreeDump.h"

#include <cstdio>
#include <fstream>

#include "engine/base/Array.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/FileNames.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TransitionScene.h"

namespace host {

namespace {

using engine::Node;

std::string pictureName(const engine::Texture2D* texture)
{
    if (!texture) return "";
    return texture->getPath().empty() ? "(render texture)" : engine::baseName(texture->getPath());
}

// The text on one line, with quotes, backslashes and line feeds escaped.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out += c;
    }
    return out + "\"";
}

// The anchor point is in the node's own space, so it is converted through the node itself and not
// through its parent, as its position would be.
std::string describe(Node* node)
{
    engine::Point world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    std::string line = engine::format("%s tag=%d z=%d pos=(%.1f,%.1f) world=(%.1f,%.1f) visible=%d",
                                      node->typeName(), node->getTag(), node->getZOrder(), node->getPositionX(),
                                      node->getPositionY(), world.x, world.y, node->isVisible() ? 1 : 0);
    // Scale9Sprite and ProgressTimer reach their texture through another object that may be null.
    // The texture then stays null and the line has no picture field.
    const engine::Texture2D* texture = nullptr;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) texture = sprite->getTexture();
    else if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(node))
        texture = nine->getSpriteFrame() ? nine->getSpriteFrame()->getTexture() : nullptr;
    else if (auto* timer = dynamic_cast<engine::ProgressTimer*>(node))
        texture = timer->getSprite() ? timer->getSprite()->getTexture() : nullptr;
    if (texture) line += " picture=" + pictureName(texture);
    if (auto* label = dynamic_cast<engine::Label*>(node)) line += " text=" + quoted(label->getString());
    return line;
}

// getChildren() may be null, which ends the descent here. The cast relies on the child array
// holding nodes only.
void dumpNode(Node* node, int depth, std::string& out)
{
    out += std::string(size_t(depth) * 2, ' ') + describe(node) + "\n";
    if (engine::Array* children = node->getChildren())
        for (engine::Ref* child : *children) dumpNode(static_cast<Node*>(child), depth + 1, out);
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(node))
        if (transition->getInScene()) dumpNode(transition->getInScene(), depth + 1, out);
}

}  // namespace

std::string dumpTree(Node* root)
{
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

// A null root gives an empty file and still answers true.
bool writeTreeDump(Node* root, const std::string& path)
{
    // The temporary file lies beside the target, so the rename stays within one directory. If
    // writing fails, an earlier dump at `path` is left as it was.
    std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << dumpTree(root);
        // Pushes buffered text out before the state is tested, so that an error such as a full
        // disk shows up here. The enclosing block then closes the file before it is renamed.
        file.flush();
        if (!file) {
            engine::log("tovatova: cannot write the tree dump %s", path.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::log("tovatova: cannot move the tree dump to %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace host
