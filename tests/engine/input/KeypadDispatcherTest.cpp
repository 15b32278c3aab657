// Keypad dispatcher: the back and menu keys reach every layer added, once
// each, in the order of adding; a layer taken out during the dispatch hears
// nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Shared by all the layers of a test, so that it records the order between them and not only what
// each one heard. SetUp empties it.
std::vector<std::string> heard;

// Records its keys; on the back key it may take another layer out.
class KeyLayer : public Layer {
public:
    static KeyLayer* create(const std::string& name)
    {
        auto* layer = new KeyLayer();
        layer->name_ = name;
        layer->init();
        // Hands the reference from new to the pool; after that a layer lives on only through
        // whoever retains it.
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override
    {
        heard.push_back(name_ + ":back");
        // Runs inside the dispatcher's own walk over its layers, so the list changes while it is
        // being used. The name is logged first, which shows that this layer was reached.
        if (dropOnBack) dispatcher->removeDelegate(dropOnBack);
    }
    void keyMenuClicked() override { heard.push_back(name_ + ":menu"); }

    // Neither pointer is owned. This one must be set whenever dropOnBack is, because
    // keyBackClicked uses it without a check.
    KeypadDispatcher* dispatcher = nullptr;
    Layer* dropOnBack = nullptr;

private:
    std::string name_;
};

class KeypadDispatcherTest : public test::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        heard.clear();
    }
    // A dispatcher of the test's own, apart from the Director's, so only the layers added here can
    // hear its keys.
    KeypadDispatcher keypad;
};

TEST_F(KeypadDispatcherTest, EachKeyReachesEveryLayerOnceInOrderOfAdding)
{
    // The result tells whether any layer was reached, so an empty dispatcher answers false.
    EXPECT_FALSE(keypad.dispatchKeypad(KeypadKey::Back));
    KeyLayer* a = KeyLayer::create("a");
    KeyLayer* b = KeyLayer::create("b");
    // Added before "a" although created after it, so the expected order can come from the adding
    // alone.
    keypad.addDelegate(b);
    keypad.addDelegate(a);
    keypad.addDelegate(b);  // once only
    keypad.addDelegate(nullptr);

    struct Case {
        const char* name;
        KeypadKey key;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"back", KeypadKey::Back, {"b:back", "a:back"}},
        {"menu", KeypadKey::Menu, {"b:menu", "a:menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        EXPECT_TRUE(keypad.dispatchKeypad(c.key));
        // The whole list is compared: a second "b" from the repeated addition, or a call for the
        // null layer, would show up here.
        EXPECT_EQ(c.heard, heard);
    }

    heard.clear();
    keypad.removeDelegate(b);
    EXPECT_TRUE(keypad.dispatchKeypad(KeypadKey::Back));
    EXPECT_EQ((std::vector<std::string>{"a:back"}), heard);
    keypad.removeAllDelegates();
    EXPECT_FALSE(keypad.dispatchKeypad(KeypadKey::Back));
}

TEST_F(KeypadDispatcherTest, ALayerTakenOutDuringTheDispatchHearsNothingMore)
{
    KeyLayer* first = KeyLayer::create("first");
    KeyLayer* second = KeyLayer::create("second");
    first->dispatcher = &keypad;
    first->dropOnBack = second;
    keypad.addDelegate(first);
    keypad.addDelegate(second);
    // Still true, since the first layer heard the key before it took out the second.
    EXPECT_TRUE(keypad.dispatchKeypad(KeypadKey::Back));
    EXPECT_EQ((std::vector<std::string>{"first:back"}), heard);
}

// A layer's keypad switch registers it only while it is running.
TEST_F(KeypadDispatcherTest, ALayerHasTheKeysOnlyWhileRunningWithKeypadOn)
{
    KeypadDispatcher* director = Director::getInstance()->getKeypadDispatcher();
    Scene* scene = Scene::create();
    runScene(scene);
    KeyLayer* layer = KeyLayer::create("l");
    // The layer is not in a scene yet, so the switch is only remembered. Registration waits until
    // the layer enters, and the dispatch two lines below finds nobody.
    layer->setKeypadEnabled(true);
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_FALSE(director->dispatchKeypad(KeypadKey::Back));
    // The scene is already running, so adding the layer makes it enter and register at once.
    scene->addChild(layer);
    EXPECT_TRUE(director->dispatchKeypad(KeypadKey::Back));
    layer->setKeypadEnabled(false);
    EXPECT_FALSE(director->dispatchKeypad(KeypadKey::Back));
    layer->setKeypadEnabled(true);
    EXPECT_TRUE(director->dispatchKeypad(KeypadKey::Back));
    layer->removeFromParent();
    EXPECT_FALSE(director->dispatchKeypad(KeypadKey::Back));
    // Two entries for five dispatches: the three that answered false also left no trace.
    EXPECT_EQ((std::vector<std::string>{"l:back", "l:back"}), heard);
}

}  // namespace
