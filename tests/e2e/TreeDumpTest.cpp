// The tree dump's lines: each node's size and the box it covers on screen
// in design coordinates, and the message boxes waiting after the tree.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "host/native/TreeDump.h"

namespace {

using engine::Node;
using engine::Point;

// The text of `key`=(...) in a line.
std::string field(const std::string& line, const std::string& key)
{
    // The leading space keeps the key from matching the tail of a longer name. For size, the start
    // moves 6 on, past the space, the key and the equals sign, to the opening bracket; both
    // brackets stay in the result.
    size_t start = line.find(" " + key + "=(");
    if (start == std::string::npos) return "";
    start += key.size() + 2;
    return line.substr(start, line.find(')', start) - start + 1);
}

TEST(TreeDump, EachNodeLineGivesItsSizeAndItsBoxOnScreen)
{
    Node* root = Node::create();
    root->retain();
    root->setPosition(10, 20);
    // size is the node's own content size, which scale and rotation leave alone; box is left,
    // bottom, width and height after the parent's offset. The anchor lands at (310, 420): centred,
    // the box starts at 310 - 50 = 260 and 420 - 25 = 395. At scale 2 it is 200 x 100 and starts
    // at (210, 370), and a quarter turn swaps the sides, giving 310 - 25 = 285 and 420 - 50 = 370.
    struct Case {
        const char* what;
        Point anchor;
        float scale, rotation;
        const char* size;
        const char* box;
    } cases[] = {
        // 100 x 50 at (300, 400) in a parent at (10, 20).
        {"centred", Point(0.5f, 0.5f), 1, 0, "(100.0,50.0)", "(260.0,395.0,100.0,50.0)"},
        {"scaled about its centre", Point(0.5f, 0.5f), 2, 0, "(100.0,50.0)", "(210.0,370.0,200.0,100.0)"},
        {"anchored top-left", Point(0, 1), 1, 0, "(100.0,50.0)", "(310.0,370.0,100.0,50.0)"},
        {"turned a quarter", Point(0.5f, 0.5f), 1, 90, "(100.0,50.0)", "(285.0,370.0,50.0,100.0)"},
    };
    for (const Case& c : cases) {
        root->removeAllChildren();
        Node* node = Node::create();
        node->setContentSize(engine::Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(300, 400);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        root->addChild(node);
        std::string dump = host::dumpTree(root);
        // The first line is root's own, so the text after the first line break starts with the
        // child's line.
        std::string line = dump.substr(dump.find('\n') + 1);
        EXPECT_EQ(field(line, "size"), c.size) << c.what << ": " << line;
        EXPECT_EQ(field(line, "box"), c.box) << c.what << ": " << line;
    }
    root->release();
    engine::AutoreleasePool::instance().drain();
}

// The text after ` key=` up to the next space.
std::string word(const std::string& line, const std::string& key)
{
    // A value at the end of the line has no space after it: find gives npos, and substr cuts the
    // huge count down to the rest. An absent key gives an empty string.
    size_t start = line.find(" " + key + "=");
    if (start == std::string::npos) return "";
    start += key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
}

TEST(TreeDump, LinesSayTheOpacityWhetherAMenuItemTakesTapsAndWhichFrameOfASheetASpriteShows)
{
    Node* root = Node::create();
    root->retain();
    engine::MenuItem* off = engine::MenuItem::create();
    off->setEnabled(false);
    engine::MenuItem* on = engine::MenuItem::create();
    on->setOpacity(128);
    engine::Texture2D* sheet = engine::Texture2D::createPlaceholder("icon1-hd.png");
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(sheet, engine::Rect(2, 2, 8, 8));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "icon1055.png");
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icon1055.png");
    engine::Sprite* whole = engine::Sprite::createWithTexture(sheet);
    // The list's type is spelled out because the pointers have different classes. The order fixes
    // the lines: root is 0, off 1, on 2, icon 3 and whole 4.
    for (Node* child : std::initializer_list<Node*>{off, on, icon, whole}) root->addChild(child);

    std::vector<std::string> dump;
    std::istringstream in(host::dumpTree(root));
    for (std::string line; std::getline(in, line);) dump.push_back(line);
    ASSERT_EQ(dump.size(), 5u);
    EXPECT_EQ(word(dump[0], "opacity"), "255");
    EXPECT_EQ(word(dump[0], "enabled"), "") << "only menu items say whether they take taps";
    EXPECT_EQ(word(dump[1], "enabled"), "0");
    EXPECT_EQ(word(dump[2], "enabled"), "1");
    EXPECT_EQ(word(dump[2], "opacity"), "128");
    EXPECT_EQ(word(dump[3], "picture"), "icon1-hd.png");
    EXPECT_EQ(word(dump[3], "frame"), "icon1055.png");
    EXPECT_EQ(word(dump[4], "frame"), "") << "the whole sheet is no frame of it: " << dump[4];
    // The cache is a shared instance, so the name is taken out again for the tests that follow.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("icon1055.png");
    root->release();
    engine::AutoreleasePool::instance().drain();
}

TEST(TreeDump, MessageBoxLinesSayWhichIsOnShowWhereItsButtonIsAndWhatItSays)
{
    engine::AlertLayout layout;
    layout.panel = engine::Rect(128, 700, 1024, 500);
    layout.button = engine::Rect(128, 700, 1024, 150);
    // The line break and the quotes in the text must come out escaped, so that a box takes a
    // single line of the dump.
    std::string shown = host::describeMessageBox({"Gift", "Two\nlines \"quoted\""}, layout, true);
    EXPECT_EQ(shown, "MessageBox shown=1 size=(1024.0,500.0) box=(128.0,700.0,1024.0,500.0) "
                     "button=(128.0,700.0,1024.0,150.0) title=\"Gift\" text=\"Two\\nlines \\\"quoted\\\"\"\n");
    // rfind with position 0 can match just at the start, so 0 means the line has this prefix.
    EXPECT_EQ(host::describeMessageBox({"Mail", ""}, layout, false).rfind("MessageBox shown=0 ", 0), 0u);
}

}  // namespace
