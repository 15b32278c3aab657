/*
 * Compares the nodes of a screen with rows of expected values and reports each differing row as a
 * test failure. A row holds a Locate, a function that finds its node from the root, and optional
 * columns; a column left unset is not checked. The by... functions build such locators, and inside
 * and parentOf combine them. They capture their arguments by value, so a table can keep them and
 * run them later, on any root.
 */
#include "tests/support/ElementTable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Format.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace test {

namespace {

// Positions and scales are compared to a hundredth of a window unit: far
// below one design point, above float rounding of the layout formulas.
constexpr float kTolerance = 0.01f;

// False for a node that is not a sprite, so the search can try it on each node of the tree.
bool showsFrame(const Node* node, const std::string& frame)
{
    auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite && sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

// A menu item stands for its normal picture: rows name the item.
Node* itemOrSelf(Node* sprite)
{
    auto* item = dynamic_cast<MenuItemSprite*>(sprite->getParent());
    return item && item->getNormalImage() == sprite ? item : sprite;
}

// A menu item's pressed or disabled picture: found through the item only.
bool isOtherItemImage(Node* sprite)
{
    auto* item = dynamic_cast<MenuItemSprite*>(sprite->getParent());
    return item && item->getNormalImage() != sprite;
}

// Counts matches from 0 in the order allNodes gives. The counter goes up only on a match, because
// && skips it otherwise: with nth 1 and matches at the third and sixth nodes, the third raises it
// to 1 and the sixth is returned. It is local to the inner function, so each search starts afresh.
Locate nthMatching(std::function<bool(Node*)> matches, int nth)
{
    return [matches, nth](Node* root) -> Node* {
        int seen = 0;
        for (Node* node : allNodes(root)) {
            if (matches(node) && seen++ == nth) return node;
        }
        return nullptr;
    };
}

// The picture a row names for a node: a menu item's is its normal one.
const Node* shownPicture(const Node* node)
{
    auto* item = dynamic_cast<const MenuItemSprite*>(node);
    return item ? item->getNormalImage() : node;
}

// Diff::column picks among these by type. They must stand above Diff, as lookup by argument would
// not search this namespace for engine or built-in types; a column of a new type needs its own
// overload here.
std::string text(const Point& p) { return engine::format("(%.2f, %.2f)", p.x, p.y); }
std::string text(const Color3B& c) { return engine::format("(%d, %d, %d)", c.r, c.g, c.b); }
std::string text(const Size& s) { return engine::format("%.2f x %.2f", s.width, s.height); }
std::string text(float f) { return engine::format("%.2f", f); }
std::string text(int i) { return engine::format("%d", i); }
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(const std::string& s) { return "\"" + s + "\""; }

bool same(const Point& a, const Point& b) { return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance; }
bool same(const Size& a, const Size& b) { return std::fabs(a.width - b.width) <= kTolerance && std::fabs(a.height - b.height) <= kTolerance; }
bool same(float a, float b) { return std::fabs(a - b) <= kTolerance; }
bool same(const Color3B& a, const Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
template <typename T>
bool same(const T& a, const T& b) { return a == b; }

// Collects one column's difference.
class Diff {
public:
    // T is deduced from both arguments, so the actual value must have exactly the type of the
    // row's optional; this is why the opacity is cast to int further down.
    template <typename T>
    void column(const char* name, const std::optional<T>& expected, const T& actual)
    {
        if (expected && !same(actual, *expected)) {
            out_ += engine::format("\n    %s is %s, expected %s", name, text(actual).c_str(),
                                   text(*expected).c_str());
        }
    }
    void missing(const char* what) { out_ += engine::format("\n    %s", what); }
    const std::string& result() const { return out_; }

private:
    std::string out_;
};

// A sprite is asked only whether it shows the expected frame. If so, that name is returned and the
// column compares equal; if not, the message says "another picture". With no expected frame the
// column is skipped, so the result does not matter.
std::string frameOf(const Node* node, const std::optional<std::string>& expected)
{
    if (!expected) return "";
    return showsFrame(node, *expected) ? *expected : "another picture";
}

void compareLabel(const Element& row, const Node* node, Diff& diff)
{
    auto* label = dynamic_cast<const Label*>(node);
    if (!label) {
        // A node that is not a label is a difference only if the row sets a label column.
        if (row.font_ || row.fontSize_ || row.text_ || row.dimensions_) diff.missing("is not a label");
        return;
    }
    diff.column("font", row.font_, label->getFontName());
    diff.column("font size", row.fontSize_, label->getFontSize());
    diff.column("text", row.text_, label->getString());
    diff.column("text box", row.dimensions_, label->getDimensions());
}

void compareSelected(const Element& row, const Node* node, Diff& diff)
{
    if (!row.selectedPicture_ && !row.selectedFrame_) return;
    auto* item = dynamic_cast<const MenuItemSprite*>(node);
    if (!item) return diff.missing("is not a menu item with a pressed picture");
    diff.column("pressed picture", row.selectedPicture_, pictureOf(item->getSelectedImage()));
    diff.column("pressed frame", row.selectedFrame_, frameOf(item->getSelectedImage(), row.selectedFrame_));
}

}  // namespace

Locate byPicture(const std::string& file, int nth)
{
    // Pressed and disabled pictures are left out before counting, so an item that uses one file
    // for several states counts once. The sprite found is then exchanged for its menu item, whose
    // position and state the row describes.
    Locate sprite = nthMatching(
        [file](Node* node) { return pictureOf(node) == file && !isOtherItemImage(node); }, nth);
    return [sprite](Node* root) -> Node* {
        Node* found = sprite(root);
        return found ? itemOrSelf(found) : nullptr;
    };
}

Locate byFrame(const std::string& frame, int nth)
{
    Locate sprite = nthMatching(
        [frame](Node* node) { return showsFrame(node, frame) && !isOtherItemImage(node); }, nth);
    return [sprite](Node* root) -> Node* {
        Node* found = sprite(root);
        return found ? itemOrSelf(found) : nullptr;
    };
}

Locate byText(const std::string& wanted, int nth)
{
    return nthMatching(
        [wanted](Node* node) {
            auto* label = dynamic_cast<Label*>(node);
            return label && label->getString() == wanted;
        },
        nth);
}

Locate byTags(std::initializer_list<int> tags)
{
    // Copied because the array behind an initializer_list ends with the caller's expression, while
    // the locator lives on. An empty path gives the root itself.
    std::vector<int> path(tags);
    return [path](Node* root) -> Node* {
        Node* node = root;
        for (int tag : path) {
            if (!node) return nullptr;
            node = node->getChildByTag(tag);
        }
        return node;
    };
}

// The child locator runs with the found parent as its root, so its nth counts within that subtree
// only.
Locate inside(Locate parent, Locate child)
{
    return [parent, child](Node* root) -> Node* {
        Node* found = parent(root);
        return found ? child(found) : nullptr;
    };
}

Locate parentOf(Locate child)
{
    return [child](Node* root) -> Node* {
        Node* found = child(root);
        return found ? found->getParent() : nullptr;
    };
}

Locate byType(const std::string& typeName, int nth)
{
    return nthMatching([typeName](Node* node) { return typeName == node->typeName(); }, nth);
}

// A row without a locator and a locator without a match both give "not found", with no columns
// compared. Picture and frame are read from a menu item's normal image, but position, scale, tag
// and the rest from the item itself.
std::string ElementTable::differences(Node* root, const Element& row)
{
    Node* node = row.locate ? row.locate(root) : nullptr;
    if (!node) return "\n    not found";
    Diff diff;
    diff.column("picture", row.picture_, pictureOf(shownPicture(node)));
    diff.column("frame", row.frame_, frameOf(shownPicture(node), row.frame_));
    diff.column("position", row.position_, node->getPosition());
    diff.column("anchor", row.anchor_, node->getAnchorPoint());
    diff.column("scale", row.scale_, Point(node->getScaleX(), node->getScaleY()));
    diff.column("z", row.z_, node->getZOrder());
    diff.column("tag", row.tag_, node->getTag());
    diff.column("visible", row.visible_, node->isVisible());
    diff.column("colour", row.color_, node->getColor());
    diff.column("size", row.size_, node->getContentSize());
    diff.column("opacity", row.opacity_, int(node->getOpacity()));
    compareLabel(row, node, diff);
    compareSelected(row, node, diff);
    return diff.result();
}

void ElementTable::expectOn(Node* root, const std::string& screen) const
{
    for (const Element& row : rows_) {
        std::string found = differences(root, row);
        // ADD_FAILURE does not stop the test, so one run lists every row that differs.
        if (!found.empty()) ADD_FAILURE() << screen << ", element \"" << row.name << "\":" << found;
    }
}

}  // namespace test
