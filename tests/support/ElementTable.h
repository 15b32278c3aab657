// ElementTable states a screen's expected elements as data, one row per
// element as a screen's description lists them (picture or frame, position,
// anchor, scale, z, tag, visibility, font and colour), and checks the rows
// against a live node tree. Each row finds its node with a locator and
// compares only the columns it fills in; a failing row names its element
// and every value that differs, so a moved or re-tagged element fails its
// own row and no other.
//
// Positions are given through LayoutTerms: the window size and the layout
// scales a screen is laid out with, so a row writes the formula's inputs,
// such as terms.at(320, 480) or {terms.w * 0.5f, terms.h - 340 * terms.sy}.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/support/NodeQuery.h"

namespace test {

// The layout terms of the 1280 x 1920 design size: sx = w / 640 and
// sy = h / 960, times 0.92 where the bottom 8 % is left to the banner.
struct LayoutTerms {
    float w = 1280;
    float h = 1920;
    float sx = 2;
    float sy = 1.84f;

    // Screens that leave the banner band free.
    static LayoutTerms banner() { return LayoutTerms{}; }
    // Boards that use the whole height (sy = h / 960).
    static LayoutTerms plain() { return LayoutTerms{1280, 1920, 2, 2}; }
    // The height of the banner band at the bottom of the window.
    float band() const { return h * 0.08f; }
    // A point of the 640 x 960 frame, y from its top: (x * sx, h - y * sy).
    engine::Point at(float x, float yFromTop) const { return {x * sx, h - yFromTop * sy}; }
    // The scale pair (sx, sy).
    engine::Point scale() const { return {sx, sy}; }
};

// Finds a row's node below the root; null when it is not there.
using Locate = std::function<engine::Node*(engine::Node* root)>;

// The nth node (0 first, in drawing order) showing the picture file; a menu
// item is found by its normal picture and answered instead of that picture.
Locate byPicture(const std::string& file, int nth = 0);
// The same for a frame of a loaded sprite sheet.
Locate byFrame(const std::string& frame, int nth = 0);
// The nth label showing exactly this text.
Locate byText(const std::string& text, int nth = 0);
// Child tags from the root: {3, 7} is the root's child 3's child 7.
Locate byTags(std::initializer_list<int> tags);
// A locator applied below the node another one finds.
Locate inside(Locate parent, Locate child);
// The parent of the node another locator finds.
Locate parentOf(Locate child);
// The nth node whose type name (Node::typeName) is this one.
Locate byType(const std::string& typeName, int nth = 0);

// The nth node of the C++ type T.
template <typename T>
Locate ofType(int nth = 0)
{
    return [nth](engine::Node* root) -> engine::Node* {
        int seen = 0;
        for (engine::Node* node : allNodes(root)) {
            if (dynamic_cast<T*>(node) && seen++ == nth) return node;
        }
        return nullptr;
    };
}

// One element and what is expected of it; columns left empty are not
// checked. Rows are written as a chain: Element("board", byPicture(...))
// .at(p).anchor(0.5f, 1).scale(terms.scale()).z(3).
struct Element {
    Element(std::string elementName, Locate locator)
        : name(std::move(elementName)), locate(std::move(locator)) {}

    Element& picture(const std::string& file) { picture_ = file; return *this; }
    Element& frame(const std::string& name) { frame_ = name; return *this; }
    Element& at(const engine::Point& p) { position_ = p; return *this; }
    Element& at(float x, float y) { return at(engine::Point(x, y)); }
    Element& anchor(float x, float y) { anchor_ = engine::Point(x, y); return *this; }
    Element& scale(const engine::Point& s) { scale_ = s; return *this; }
    Element& scale(float s) { return scale(engine::Point(s, s)); }
    Element& z(int value) { z_ = value; return *this; }
    Element& tag(int value) { tag_ = value; return *this; }
    Element& visible(bool value) { visible_ = value; return *this; }
    Element& font(const std::string& name, float size) { font_ = name; fontSize_ = size; return *this; }
    Element& color(uint8_t r, uint8_t g, uint8_t b) { color_ = engine::Color3B(r, g, b); return *this; }
    Element& text(const std::string& value) { text_ = value; return *this; }
    Element& box(float width, float height) { dimensions_ = engine::Size(width, height); return *this; }
    Element& size(float width, float height) { size_ = engine::Size(width, height); return *this; }
    Element& opacity(uint8_t value) { opacity_ = value; return *this; }
    // A menu item's pressed picture, or frame.
    Element& pressed(const std::string& file) { selectedPicture_ = file; return *this; }
    Element& pressedFrame(const std::string& name) { selectedFrame_ = name; return *this; }

    std::string name;
    Locate locate;
    std::optional<std::string> picture_;  // a picture file name (normal picture of an item)
    std::optional<std::string> frame_;    // a sprite-sheet frame name (same)
    std::optional<engine::Point> position_;
    std::optional<engine::Point> anchor_;
    std::optional<engine::Point> scale_;  // (x, y)
    std::optional<int> z_;
    std::optional<int> tag_;
    std::optional<bool> visible_;
    std::optional<std::string> font_;
    std::optional<float> fontSize_;
    std::optional<engine::Color3B> color_;
    std::optional<std::string> text_;
    std::optional<std::string> selectedPicture_;
    std::optional<std::string> selectedFrame_;
    std::optional<engine::Size> dimensions_;  // a label's text box
    std::optional<engine::Size> size_;        // the content size
    std::optional<int> opacity_;
};

class ElementTable {
public:
    ElementTable(std::initializer_list<Element> rows) : rows_(rows) {}
    explicit ElementTable(std::vector<Element> rows) : rows_(std::move(rows)) {}

    // One test failure per row that differs (or whose node is missing),
    // naming the element; `screen` heads every message.
    void expectOn(engine::Node* root, const std::string& screen) const;

    // What differs in one row, "" when it matches.
    static std::string differences(engine::Node* root, const Element& row);

private:
    std::vector<Element> rows_;
};

}  // namespace test
