// The tree dump's lines: each node's size and the box it covers on screen
// in design coordinates, and the message boxes waiting after the tree.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "host/native/TreeDump.h"

namespace {

using engine::Node;
using engine::Point;

// The text of `key`=(...) in a line.
std::string field(const std::string& line, const std::string& key)
{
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
        std::string line = dump.substr(dump.find('\n') + 1);
        EXPECT_EQ(field(line, "size"), c.size) << c.what << ": " << line;
        EXPECT_EQ(field(line, "box"), c.box) << c.what << ": " << line;
    }
    root->release();
    engine::AutoreleasePool::instance().drain();
}

TEST(TreeDump, MessageBoxLinesSayWhichIsOnShowWhereItsButtonIsAndWhatItSays)
{
    engine::AlertLayout layout;
    layout.panel = engine::Rect(128, 700, 1024, 500);
    layout.button = engine::Rect(128, 700, 1024, 150);
    std::string shown = host::describeMessageBox({"Gift", "Two\nlines \"quoted\""}, layout, true);
    EXPECT_EQ(shown, "MessageBox shown=1 size=(1024.0,500.0) box=(128.0,700.0,1024.0,500.0) "
                     "button=(128.0,700.0,1024.0,150.0) title=\"Gift\" text=\"Two\\nlines \\\"quoted\\\"\"\n");
    EXPECT_EQ(host::describeMessageBox({"Mail", ""}, layout, false).rfind("MessageBox shown=0 ", 0), 0u);
}

}  // namespace
