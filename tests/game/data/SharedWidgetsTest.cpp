// The one coin counter and the one message ticker that the manager moves to
// whichever screen shows them.
#include "DataFixture.h"
#include "Platform/AdManager.h"
#include "Widgets/CoinsBar.h"
#include "Widgets/StatusBar.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

class SharedWidgetsTest : public DataTest {
protected:
    // The manager goes first because it points at the counter and the ticker, which hang on nodes
    // of the scenes that the director then lets go. The base fixture is taken down last.
    void TearDown() override
    {
        DicManager::destroyInstance();
        Director::getInstance()->reset();
        DataTest::TearDown();
    }

    // Only the first scene can be started with runWithScene(); later ones replace it. The single
    // frame lets the director complete the switch, so that the manager finds the new scene
    // running.
    static Scene* show(Scene* scene)
    {
        Director* director = Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        director->stepFrame(1.0f / 60);
        return scene;
    }
};

TEST_F(SharedWidgetsTest, TheCoinCounterMovesWithTheCurrentCoins)
{
    DicManager* manager = start();
    Node* first = Node::create();
    Node* second = Node::create();

    manager->showCoinsBar(first);
    CoinsBar* bar = manager->coinsBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), first);
    EXPECT_EQ(bar->getZOrder(), 255);
    EXPECT_EQ(bar->getCoins(), "200");

    // Adding coins only marks the counter as stale. It goes on showing 200 until its own update
    // runs, and then shows 200 + 50 = 250.
    manager->addMoney("50");
    EXPECT_TRUE(bar->needsRefresh());
    EXPECT_EQ(bar->getCoins(), "200");
    bar->updadeCoins(1.0f);
    EXPECT_EQ(bar->getCoins(), "250");
    EXPECT_FALSE(bar->needsRefresh());

    manager->delMoney(30);
    // Moving the counter refreshes it at once, without an update call: 250 - 30 = 220. The same
    // object changes parent, so the first node is left without children.
    manager->showCoinsBar(second);
    EXPECT_EQ(manager->coinsBar, bar);
    EXPECT_EQ(bar->getParent(), second);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(bar->getCoins(), "220");
}

TEST_F(SharedWidgetsTest, WithoutANodeTheCounterGoesOnTheRunningScene)
{
    DicManager* manager = start();
    manager->showCoinsBar(nullptr);
    EXPECT_TRUE(logs.contains("no scene to show the coin counter on"));

    Scene* scene = show(Scene::create());
    manager->showCoinsBar(nullptr);
    EXPECT_EQ(manager->coinsBar->getParent(), scene);
}

TEST_F(SharedWidgetsTest, TheTickerFollowsTheRunningScene)
{
    DicManager* manager = start();
    manager->showStatusTips("nowhere", true);
    // With no running scene the ticker is not even created.
    EXPECT_EQ(manager->statusBar, nullptr);

    Scene* first = show(Scene::create());
    manager->showStatusTips("first", true);
    StatusBar* bar = manager->statusBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), first);
    EXPECT_EQ(bar->getZOrder(), 255);
    EXPECT_EQ(bar->getMessage(), "first");

    Scene* second = show(Scene::create());
    manager->showStatusTips("second", false);
    EXPECT_EQ(manager->statusBar, bar);
    EXPECT_EQ(bar->getParent(), second);
    EXPECT_EQ(bar->getMessage(), "second");
    // The second argument of showStatusTips() sets the hiding anew on each call, so the reused
    // ticker does not keep the true from before.
    EXPECT_FALSE(bar->isAutoHide());
}

TEST_F(SharedWidgetsTest, TheFirstShareShowsItsMessage)
{
    DicManager* manager = start();
    // A scene must be running before the share, or there would be no ticker to carry the message.
    show(Scene::create());
    AdManager::getInstance()->onInitialized("Wechat=1");

    manager->addMoneyIfFirstShare(manager->getNTaskByIndex(12));

    ASSERT_NE(manager->statusBar, nullptr);
    EXPECT_EQ(manager->statusBar->getMessage(), "Shared: 100 coins");
    EXPECT_TRUE(manager->statusBar->isAutoHide());
}
