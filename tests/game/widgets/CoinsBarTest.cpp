// The coin counter: when a change of the money shows, and that it keeps
// working as the game-state manager moves it from scene to scene.
#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "WidgetTest.h"
#include "Widgets/CoinsBar.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

// Runs the counter through the manager's own entry points, with the fixture's online configuration
// and loaded game state. Time moves only when a test asks for it, so the refresh interval can be
// bracketed exactly.
class CoinsBarTest : public WidgetTest {
protected:
    // Returns the bar the manager holds after the call. The manager moves that one bar between
    // scenes, so a pointer taken on one screen stays usable on the next.
    CoinsBar* showOn(Scene* scene)
    {
        DicManager* manager = DicManager::shareDicManager();
        manager->showCoinsBar(scene);
        return manager->coinsBar;
    }
    static std::string money() { return DicManager::shareDicManager()->getMoney(); }
};

TEST_F(CoinsBarTest, AChangeOfTheMoneyShowsAtTheNextTick)
{
    Scene* scene = Scene::create();
    runScene(scene);
    CoinsBar* bar = showOn(scene);
    std::string before = money();
    EXPECT_EQ(bar->getCoins(), before);

    // The change is made 0.2 s into the interval. At 0.2 + 0.7 = 0.9 s the old amount must still
    // show, and at 1.1 s the one-second tick has passed. The wait thus runs on the counter's own
    // clock and does not restart when the money changes.
    advance(0.2);
    DicManager::shareDicManager()->addMoney("50");
    advance(0.7);
    EXPECT_EQ(bar->getCoins(), before);
    advance(0.2);
    EXPECT_EQ(bar->getCoins(), money());
    EXPECT_NE(money(), before);
}

TEST_F(CoinsBarTest, CoinsBackShowsTheMoneyAtOnce)
{
    Scene* scene = Scene::create();
    runScene(scene);
    CoinsBar* bar = showOn(scene);

    // No time passes between the payment and the check, so only coinsBack() can have refreshed the
    // text.
    DicManager::shareDicManager()->delMoney(30);
    bar->coinsBack();

    EXPECT_EQ(bar->getCoins(), money());
}

TEST_F(CoinsBarTest, TheCounterKeepsTickingOnEveryScreenItMovesTo)
{
    // Pushed over, replaced, popped back to: each time the counter follows
    // the screen that is now running.
    Director* director = Director::getInstance();
    Scene* hub = Scene::create();
    runScene(hub);
    showOn(hub);

    Scene* pushed = Scene::create();
    director->pushScene(pushed);
    frames(1);
    CoinsBar* bar = showOn(pushed);

    Scene* replaced = Scene::create();
    director->replaceScene(replaced);
    frames(1);
    showOn(replaced);
    DicManager::shareDicManager()->addMoney("7");
    // 1.1 s spans a whole one-second interval, so a tick falls inside it wherever the clock stood
    // when the bar moved.
    advance(1.1);
    EXPECT_EQ(bar->getCoins(), money());

    director->popScene();
    frames(1);
    showOn(hub);
    DicManager::shareDicManager()->addMoney("5");
    advance(1.1);
    EXPECT_EQ(bar->getParent(), hub);
    EXPECT_EQ(bar->getCoins(), money());
}

TEST_F(CoinsBarTest, TheCoinButtonOpensTheFirstOfferWallWhereThereIsOne)
{
    const Point onButton(1100, 1880);
    struct Case {
        const char* adParams;
        bool wallOpens;
    };
    // The second policy lists two walls, and only the first listed, YM, may open. Without a wall
    // the coin button still swallows the tap, which is why the button count stays 0 over both
    // cases.
    const Case cases[] = {{"JFQ=0", false}, {"JFQ=YM,DL", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adParams);
        logs().clear();
        AdManager::getInstance()->onInitialized(c.adParams);
        Scene* scene = runSceneWithButtonsAt({onButton});
        showOn(scene);
        frames(1);

        tap(onButton);

        EXPECT_EQ(sentCommand("showYMWall"), c.wallOpens);
        EXPECT_FALSE(sentCommand("showDLWall"));
        // The coin button sits above the screen's own menu.
        EXPECT_EQ(buttonTaps(), 0);
    }
}
