/*
 * Writes a scene as text, one line a node, indented by depth. dumpNode walks down from the root,
 * describe builds a node's line from its geometry and state, and pictureText adds the picture,
 * frame name and label text according to the node's real type. writeTreeDump sends the result and
 * the caller's trailer through a temporary file, so the target is replaced whole or not at all.
 * describeMessageBox gives a message box a line in the same style.
 */
#include "host/native/TreeDump.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/base/Array.h"
#include "engine/base/Format.h"
#include "engine/input/MenuItem.h"
#include "engine/render/FileNames.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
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
        // Escaping keeps a label with several lines on one line of the dump, and a quote inside
        // the text from looking like its end.
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out += c;
    }
    return out + "\"";
}

// The smallest upright rectangle holding a node-space rectangle once
// transformed.
engine::Rect screenBox(const engine::Rect& rect, const engine::AffineTransform& m)
{
    // The limits start inside out, so the first corner replaces them all. All four corners are
    // needed because a rotation can make any of them the outermost: a 10 by 10 square turned by 45
    // degrees needs a box about 14.1 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (float x : {rect.getMinX(), rect.getMaxX()}) {
        for (float y : {rect.getMinY(), rect.getMaxY()}) {
            engine::Point p = engine::pointApplyAffineTransform(engine::Point(x, y), m);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The numbers are the lower corner and then the size, not two corners: (10.0,20.0,30.0,40.0)
// reaches to x 40 and y 60.
std::string boxText(const char* name, const engine::Rect& r)
{
    return engine::format("%s=(%.1f,%.1f,%.1f,%.1f)", name, r.getMinX(), r.getMinY(), r.size.width, r.size.height);
}

// The picture a node shows, and for a sprite showing a sheet's frame the
// frame's name (the sheet's picture alone does not say which icon it is).
std::string pictureText(Node* node)
{
    const engine::Texture2D* texture = nullptr;
    std::string frame;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        texture = sprite->getTexture();
        frame = engine::SpriteFrameCache::getInstance()->nameOfFrameShownBy(*sprite);
    } else if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(node)) {
        texture = nine->getSpriteFrame() ? nine->getSpriteFrame()->getTexture() : nullptr;
    } else if (auto* timer = dynamic_cast<engine::ProgressTimer*>(node)) {
        texture = timer->getSprite() ? timer->getSprite()->getTexture() : nullptr;
    }
    std::string text;
    if (texture) text += " picture=" + pictureName(texture);
    if (!frame.empty()) text += " frame=" + frame;
    // Tested apart from the chain above, so a label's text is added whether or not a picture was
    // found.
    if (auto* label = dynamic_cast<engine::Label*>(node)) text += " text=" + quoted(label->getString());
    return text;
}

// `size` is the node's own content size, while `box` is that area carried into world space, with
// the scale and rotation of the node and its parents. `world` is the anchor point in world space.
std::string describe(Node* node)
{
    engine::Point world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    const engine::Size& size = node->getContentSize();
    engine::Rect box = screenBox(engine::Rect(0, 0, size.width, size.height), node->nodeToWorldTransform());
    std::string line = engine::format(
        "%s tag=%d z=%d pos=(%.1f,%.1f) world=(%.1f,%.1f) size=(%.1f,%.1f) %s visible=%d opacity=%d", node->typeName(),
        node->getTag(), node->getZOrder(), node->getPositionX(), node->getPositionY(), world.x, world.y, size.width,
        size.height, boxText("box", box).c_str(), node->isVisible() ? 1 : 0, int(node->getOpacity()));
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) line += engine::format(" enabled=%d", item->isEnabled() ? 1 : 0);
    return line + pictureText(node);
}

void dumpNode(Node* node, int depth, std::string& out)
{
    out += std::string(size_t(depth) * 2, ' ') + describe(node) + "\n";
    if (engine::Array* children = node->getChildren())
        for (engine::Ref* child : *children) dumpNode(static_cast<Node*>(child), depth + 1, out);
    // The incoming scene is fetched from the transition itself and printed one level deeper, after
    // the children, so a dump taken during a transition shows the scene being entered.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(node))
        if (transition->getInScene()) dumpNode(transition->getInScene(), depth + 1, out);
}

}  // namespace

std::string describeMessageBox(const engine::MessageBoxRecord& box, const engine::AlertLayout& layout, bool onShow)
{
    const engine::Rect& panel = layout.panel;
    return engine::format("MessageBox shown=%d size=(%.1f,%.1f) ", onShow ? 1 : 0, panel.size.width,
                          panel.size.height) +
           boxText("box", panel) + " " + boxText("button", layout.button) + " title=" + quoted(box.title) +
           " text=" + quoted(box.text) + "\n";
}

// A null root gives an empty text, not an error; writeTreeDump then still writes a file, holding
// just the trailer.
std::string dumpTree(Node* root)
{
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

bool writeTreeDump(Node* root, const std::string& path, const std::string& trailer)
{
    // The temporary file sits beside the target, so the rename stays within one folder, and a
    // failed write leaves an earlier dump as it was.
    std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << dumpTree(root) << trailer;
        // Without the flush, buffered text might first meet a full disk when the stream closes,
        // after the test below. A file that could not be opened fails that same test.
        file.flush();
        if (!file) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The block above has closed the stream by now, so the complete file is what gets renamed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace host
