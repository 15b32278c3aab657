/*
 * Checks the node tree through its public calls: child order, lookup, parenting, placement,
 * conversion between spaces, colour cascade and object ownership. The fixture tests build small
 * trees, and most then change them and read them back. childTags flattens a parent's children to
 * their tags, so a whole order is compared in one expectation. Where a call is refused or finds
 * nothing, the fixture's log is read as well. The last test runs outside the fixture and therefore
 * drains the autorelease pool itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

class NodeTest : public test::GameTest {};

// Reads the children in the order the parent stores them, so the result shows order as well as
// membership. The child array is dereferenced unchecked and each entry is cast statically, so pass
// a parent that has had children added.
std::vector<int> childTags(Node* parent)
{
    std::vector<int> tags;
    for (Ref* r : *parent->getChildren()) tags.push_back(static_cast<Node*>(r)->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival)
{
    Node* parent = Node::create();
    // The last two arguments are z and tag. Tags 2 and 5 share z -1, tags 1 and 4 share z 0, and
    // tag 3 sits alone at z 5, which gives 2, 5, 1, 4, 3.
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), -1, 5);
    EXPECT_EQ((std::vector<int>{2, 5, 1, 4, 3}), childTags(parent));

    // Reordering puts the child last among its new z.
    parent->reorderChild(parent->getChildByTag(1), 0);
    // Tag 1 keeps z 0 but counts as newly arrived, so it now follows tag 4.
    EXPECT_EQ((std::vector<int>{2, 5, 4, 1, 3}), childTags(parent));
    // Changing z on the child itself must also re-sort its parent: -5 is below the -1 of tags 2
    // and 5, so tag 3 moves from last to first.
    parent->getChildByTag(3)->setZOrder(-5);
    EXPECT_EQ((std::vector<int>{3, 2, 5, 4, 1}), childTags(parent));
}

TEST_F(NodeTest, LookupByTagAnswersTheFirstInOrderOrNull)
{
    Node* parent = Node::create();
    Node* later = Node::create();
    Node* earlier = Node::create();
    // The child added first gets the higher z, so arrival and z order disagree and the lookup
    // shows which one it follows.
    parent->addChild(later, 1, 7);
    parent->addChild(earlier, 0, 7);
    EXPECT_EQ(earlier, parent->getChildByTag(7));
    EXPECT_EQ(nullptr, parent->getChildByTag(8));
    parent->removeChildByTag(8);  // a missing tag only logs
    EXPECT_TRUE(logs().contains("no child with tag 8"));
}

TEST_F(NodeTest, AChildWithAParentIsNotAddedTwice)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // A child keeps its first parent until it is removed from it, so this call changes neither
    // node. It is logged, as is the null child below, which makes the two entries counted at the
    // end.
    b->addChild(child);
    b->addChild(nullptr);
    EXPECT_EQ(a, child->getParent());
    EXPECT_EQ(0u, b->getChildrenCount());
    EXPECT_EQ(2u, logs().count("Node::addChild"));
}

TEST_F(NodeTest, PositionPlacesTheAnchorPoint)
{
    struct Case {
        const char* name;
        Point anchor;
        bool ignoreAnchor;
        float scale;
        float rotation;
        Rect box;  // in the parent's space
    };
    // The box starts at position minus anchor times scaled size. For the centre anchor that is 100
    // - 0.5 * 40 = 80 and 200 - 0.5 * 20 = 190; at scale 2 it is 100 - 40 = 60 and 200 - 20 = 180.
    // A quarter turn swaps the sides to 20 by 40 around the same point, hence 90 and 180. With the
    // anchor ignored, the position is the lower left corner.
    const Case cases[] = {
        {"bottom-left anchor", Point(0, 0), false, 1, 0, Rect(100, 200, 40, 20)},
        {"centre anchor", Point(0.5f, 0.5f), false, 1, 0, Rect(80, 190, 40, 20)},
        {"top-right anchor", Point(1, 1), false, 1, 0, Rect(60, 180, 40, 20)},
        {"anchor ignored", Point(0.5f, 0.5f), true, 1, 0, Rect(100, 200, 40, 20)},
        {"scaled about the anchor", Point(0.5f, 0.5f), false, 2, 0, Rect(60, 180, 80, 40)},
        {"rotated a quarter about the anchor", Point(0.5f, 0.5f), false, 1, 90,
         Rect(90, 180, 20, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setAnchorPoint(c.anchor);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        node->setPosition(100, 200);
        Rect box = node->boundingBox();
        // Rotation goes through floating-point trigonometry, so the edges are compared with a
        // tolerance.
        EXPECT_NEAR(c.box.getMinX(), box.getMinX(), 1e-3);
        EXPECT_NEAR(c.box.getMinY(), box.getMinY(), 1e-3);
        EXPECT_NEAR(c.box.size.width, box.size.width, 1e-3);
        EXPECT_NEAR(c.box.size.height, box.size.height, 1e-3);
    }
}

TEST_F(NodeTest, WorldAndNodeSpacesConvertBothWays)
{
    Node* parent = Node::create();
    parent->setPosition(300, 400);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(50, 50));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(10, 20);
    child->setRotation(30);
    parent->addChild(child);

    // The child's anchor sits at its position within the parent.
    Point anchorInWorld = child->convertToWorldSpaceAR(Point());
    // The parent's scale applies to the child's position before its own position is added: 300 + 2
    // * 10 = 320 and 400 + 2 * 20 = 440. The child turns about its anchor, so its 30 degrees don't
    // move this point.
    EXPECT_NEAR(320, anchorInWorld.x, 1e-3);
    EXPECT_NEAR(440, anchorInWorld.y, 1e-3);
    Point local(7, 9);
    Point back = child->convertToNodeSpace(child->convertToWorldSpace(local));
    EXPECT_NEAR(local.x, back.x, 1e-3);
    EXPECT_NEAR(local.y, back.y, 1e-3);
}

TEST_F(NodeTest, ScenesAndLayersFillTheWindowFromTheOrigin)
{
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    EXPECT_EQ(Size(1280, 1920), scene->getContentSize());
    EXPECT_EQ(Size(1280, 1920), layer->getContentSize());
    Rect box = layer->boundingBox();
    EXPECT_EQ(Point(0, 0), box.origin);
}

TEST_F(NodeTest, DisplayedOpacityAndColourCascadeOnlyWhenAsked)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    child->setOpacity(128);
    // Without cascading, the child shows just its own values, whatever the parent holds.
    EXPECT_EQ(128, child->getDisplayedOpacity());
    EXPECT_EQ(Color3B::WHITE, child->getDisplayedColor());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Cascading multiplies the two as fractions of 255: 128 * 128 / 255 is about 64.25, kept as
    // 64. White multiplied by red gives red.
    EXPECT_EQ(64, child->getDisplayedOpacity());
    EXPECT_EQ(Color3B(255, 0, 0), child->getDisplayedColor());
}

TEST_F(NodeTest, UserObjectIsRetainedAndReplaced)
{
    Node* node = Node::create();
    // Made with new and not autoreleased, so the test owns one reference and has to release it at
    // the end.
    Node* object = new Node();
    node->setUserObject(object);
    // One reference is the test's and one the node's; replacing the object with null gives up the
    // node's.
    EXPECT_EQ(2u, object->retainCount());
    node->setUserObject(nullptr);
    EXPECT_EQ(1u, object->retainCount());
    object->release();
}

TEST_F(NodeTest, QueriesFindByTypeAndTagPathAndDumpTheTree)
{
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Node* leaf = Node::create();
    scene->addChild(layer, 0, 3);
    layer->addChild(leaf, 0, 7);
    EXPECT_EQ(layer, test::find<Layer>(scene));
    // The path takes one tag per level below the root: 3 finds the layer, then 7 the leaf inside
    // it. A step that finds nothing makes the whole result null, not the last node reached.
    EXPECT_EQ(leaf, test::findByTagPath(scene, {3, 7}));
    EXPECT_EQ(nullptr, test::findByTagPath(scene, {3, 8}));
    std::string dump = test::dumpTree(scene);
    EXPECT_NE(std::string::npos, dump.find("Scene tag=-1"));
    // The leaf is two levels below the scene and is indented by four spaces, and the leading
    // newline pins that indent to the start of a line.
    EXPECT_NE(std::string::npos, dump.find("\n    Node tag=7"));
}

// A colour layer made without a colour is clear and covers the window.
TEST(LayerColorTest, WithoutAColourItIsClearAndCoversTheWindow)
{
    engine::LayerColor* layer = engine::LayerColor::create();
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getWinSize());
    // Comes after the last use of the layer, because draining may destroy it.
    engine::AutoreleasePool::instance().drain();
}

}  // namespace
