// The coin counter: when a change of the money shows, that it keeps working
// as the game-state manager moves it from scene to scene, and its button's
// place among the touch handlers.
#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "WidgetTest.h"
#include "Widgets/CoinsBar.h"
#include "Widgets/HelperLayer.h"
#include "Widgets/NoClothesDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

class CoinsBarTest : public WidgetTest {
protected:
    // Hands the counter to the scene through the manager, as the game does, and returns the
    // manager's own pointer. Tests may keep that pointer across scenes, since the manager moves
    // the counter along.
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

    // The money changes 0.2 s in. At 0.9 s the old amount must still show and at 1.1 s the new
    // one, which places the refresh between the two checks.
    advance(0.2);
    DicManager::shareDicManager()->addMoney("50");
    advance(0.7);
    EXPECT_EQ(bar->getCoins(), before);
    advance(0.2);
    EXPECT_EQ(bar->getCoins(), money());
    // Without this the test would also pass if addMoney changed nothing.
    EXPECT_NE(money(), before);
}

TEST_F(CoinsBarTest, CoinsBackShowsTheMoneyAtOnce)
{
    Scene* scene = Scene::create();
    runScene(scene);
    CoinsBar* bar = showOn(scene);

    DicManager::shareDicManager()->delMoney(30);
    // No time is advanced after the money changes, so a tick cannot be what updates the counter.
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
    // Fetched once here and checked again after the replace and the pop, so the later checks also
    // prove that this same counter was moved and not a fresh one made.
    CoinsBar* bar = showOn(pushed);

    Scene* replaced = Scene::create();
    director->replaceScene(replaced);
    frames(1);
    showOn(replaced);
    DicManager::shareDicManager()->addMoney("7");
    // Slightly more than a second, so a tick falls inside it wherever the counter is in its cycle.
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
    // The second case names two walls, and only the first in the list, YM, may open.
    const Case cases[] = {{"JFQ=0", false}, {"JFQ=YM,DL", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adParams);
        // The log outlives a case; a command left from an earlier one would satisfy or spoil the
        // checks below.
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

TEST_F(CoinsBarTest, TheCoinButtonIsAheadOfAPagedScreensOwnLayer)
{
    const Point onButton(1100, 1880);
    AdManager::getInstance()->onInitialized("JFQ=YM");
    Scene* scene = runSceneWithButtonsAt({});
    showOn(scene);
    frames(1);
    // The paged screen joins a frame after the counter, the order in which a later touch handler
    // could get ahead of the coin button.
    scene->addChild(PagedScreen::create());
    frames(1);
    tap(onButton);
    EXPECT_TRUE(sentCommand("showYMWall"));
}

TEST_F(CoinsBarTest, AFirstTapOnTheCoinButtonOnlyClosesAHelpOverlayOrANoClothesNotice)
{
    const Point onButton(1100, 1880);
    AdManager::getInstance()->onInitialized("JFQ=YM");
    struct Case {
        const char* name;
        bool help;
        bool counterFirst;  // the counter came onto the screen before the overlay
    };
    // A notice opens on a tap, so after the counter; the help overlay of a
    // screen's entry may come before it.
    const Case cases[] = {
        {"help overlay, then the counter", true, false},
        {"counter, then the help overlay", true, true},
        {"counter, then the no-clothes notice", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        Scene* scene = runSceneWithButtonsAt({});
        Layer* notice = nullptr;
        if (c.help) {
            HelperLayer* overlay = HelperLayer::create();
            overlay->setType(HelpMain);
            notice = overlay;
        } else {
            notice = NoClothesDialog::create();
        }
        // The tap takes the notice out of its scene, which could destroy it. Holding a reference
        // keeps the getParent() check valid until the release below.
        notice->retain();
        if (c.counterFirst) {
            showOn(scene);
            // The frame between the two additions lets the first one settle before the second
            // arrives, so the two orders really differ.
            frames(1);
            scene->addChild(notice, 255);
        } else {
            scene->addChild(notice, 255);
            frames(1);
            showOn(scene);
        }
        frames(1);

        tap(onButton);
        EXPECT_EQ(notice->getParent(), nullptr);
        EXPECT_FALSE(sentCommand("showYMWall"));
        notice->release();
        // The same spot is tapped again: with the notice gone the button must answer, which shows
        // that the first tap was taken and the button was not simply dead.
        tap(onButton);
        EXPECT_TRUE(sentCommand("showYMWall"));
    }
}
