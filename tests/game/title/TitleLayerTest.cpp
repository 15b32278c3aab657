// The title screen's timeline on the virtual clock: logo, music, the
// saved-game load at entry, the service client at 3.0 s, touches at 5.0 s
// and the one hub a tap opens.
#include <optional>
#include <vector>

#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Depends/OrvexSDK/OrvexImpl.h"
#include "Dressup/MainLayer.h"
#include "Dressup/TitleLayer.h"
#include "Mail/LoginLayer.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

const Point kAnywhere(640, 960);

}  // namespace

// Each test calls showTitle() first and then moves the clock itself, so the times in the tests
// count from the title's entry. Because loadsGameState() is false, any task data a test finds was
// loaded by the title.
class TitleLayerTest : public test::GameStateTest {
protected:
    // The title screen loads the game state itself.
    bool loadsGameState() const override { return false; }

    Scene* showTitle()
    {
        Scene* scene = TitleLayer::scene();
        runScene(scene);
        return scene;
    }
    // Needs a hub layer and no title layer in the running scene, so a hub laid over a title that
    // is still there does not count. With no running scene the result is false.
    static bool hubIsRunning()
    {
        Scene* running = Director::getInstance()->getRunningScene();
        return running && test::find<MainLayer>(running) && !test::find<TitleLayer>(running);
    }
    // Searches the whole audio history, so a test that shows the title more than once must clear
    // the history first or an earlier start would match. The call must also be looped.
    static bool musicStarted()
    {
        for (const AudioCall& call : SimpleAudioEngine::getInstance()->history()) {
            if (call.op == "playBackgroundMusic" && call.file == "tovatova.mp3" && call.loop) return true;
        }
        return false;
    }
};

TEST_F(TitleLayerTest, ATapOpensTheHubOnlyAfterFiveSeconds)
{
    struct Case {
        double tapAt;
        bool hubOpens;
    };
    // The two taps fall 0.1 s either side of the 5.0 s mark.
    const Case cases[] = {{4.9, false}, {5.1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapAt);
        // Drops the state loaded by the previous pass, so each title starts without it.
        DicManager::destroyInstance();
        showTitle();
        advance(c.tapAt);
        tap(kAnywhere);
        EXPECT_EQ(hubIsRunning(), c.hubOpens);
        // A count of one after the hub opens shows that it replaced the title and was not pushed
        // over it.
        EXPECT_EQ(Director::getInstance()->sceneCount(), 1u);
    }
}

TEST_F(TitleLayerTest, TwoTapsBeforeTheSceneChangesMakeOneHub)
{
    showTitle();
    advance(5.1);
    Director* director = Director::getInstance();

    // Both fingers go down before either lifts, so the second release comes when the first has
    // already queued the hub.
    touchDown(kAnywhere, 0);
    touchDown(kAnywhere + Point(100, 0), 1);
    touchUp(kAnywhere, 0);
    Scene* hub = director->getNextScene();
    ASSERT_NE(hub, nullptr);
    touchUp(kAnywhere + Point(100, 0), 1);
    tap(kAnywhere);

    EXPECT_EQ(director->getRunningScene(), hub);
    EXPECT_EQ(test::findAll<MainLayer>(hub).size(), 1u);
    EXPECT_EQ(director->getNextScene(), nullptr);
}

TEST_F(TitleLayerTest, TheTitleMusicPlaysUnlessAudioIsOff)
{
    struct Case {
        const char* name;
        std::optional<bool> closeAudio;  // the stored switch, if any
        bool plays;
    };
    for (const Case& c : {Case{"audio on", false, true}, Case{"audio off", true, false},
                          Case{"never set", std::nullopt, true}}) {
        SCOPED_TRACE(c.name);
        SimpleAudioEngine::getInstance()->clearHistory();
        UserDefault* settings = UserDefault::getInstance();
        // Without this the "never set" case would read the true left by "audio off".
        settings->removeKey("closeaudio");
        if (c.closeAudio) settings->setBoolForKey("closeaudio", *c.closeAudio);
        showTitle();
        EXPECT_EQ(musicStarted(), c.plays);
    }
}

TEST_F(TitleLayerTest, EnteringLoadsTheSavedGameAndTheServiceStartsAtThreeSeconds)
{
    showTitle();
    DicManager* manager = DicManager::shareDicManager();
    EXPECT_NE(manager->allTaskDictionary, nullptr);
    // Stored before the 3 s mark; the chances must still be 0 at 2.9 s and become 4 by 3.1 s,
    // which ties the reading of the value to the service start.
    ASSERT_TRUE(manager->setMMSettings(4));

    advance(2.9);
    EXPECT_TRUE(manager->freeChanceHours.empty());
    EXPECT_EQ(manager->freeLotteryChances, 0);

    advance(0.2);
    ASSERT_TRUE(Orvex::getInstance()->isInitialized());
    EXPECT_EQ(Orvex::getInstance()->getImpl()->getCallback(), OrvexCallback::getInstance());
    EXPECT_EQ(manager->freeChanceHours, (std::vector<int>{12, 19, 20}));
    EXPECT_EQ(manager->freeLotteryChances, 4);
}

TEST_F(TitleLayerTest, WithoutSavedLotteryTurnsThereAreNone)
{
    showTitle();
    DicManager* manager = DicManager::shareDicManager();
    // A non-zero start value shows that the service start writes 0, not merely that the field was
    // never touched.
    manager->freeLotteryChances = 9;
    advance(3.1);
    EXPECT_EQ(manager->freeLotteryChances, 0);
}

TEST_F(TitleLayerTest, TheLogoFadesBetweenThreeAndFourSecondsWhileTheStarTurns)
{
    Scene* scene = showTitle();
    Node* logo = scene->getChildByTag(TitleLayer::kLogoTag);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getZOrder(), 200);

    struct Step {
        double at;
        int opacity;
    };
    // 3.5 s is halfway through the fade: 255 / 2 = 127.5, within the tolerance of 6 around 128.
    const Step steps[] = {{1.0, 255}, {2.9, 255}, {3.5, 128}, {4.0, 0}, {6.0, 0}};
    double now = 0;
    for (const Step& step : steps) {
        // advance() takes a duration, so the absolute times become steps of 1.0, 1.9, 0.6, 0.5 and
        // 2.0 s.
        advance(step.at - now);
        now = step.at;
        EXPECT_NEAR(logo->getOpacity(), step.opacity, 6) << step.at;
    }
    // The star is recognised only by having a rotation other than 0, so this must run after the
    // clock has moved.
    Sprite* star = nullptr;
    for (Sprite* sprite : test::findAll<Sprite>(scene)) {
        if (sprite->getRotation() != 0) star = sprite;
    }
    EXPECT_NE(star, nullptr) << test::dumpTree(scene);
}

TEST_F(TitleLayerTest, TheNicknamePanelGoesOnTheTitleAndTakesItsTouches)
{
    Scene* scene = showTitle();
    TitleLayer* title = test::find<TitleLayer>(scene);
    ASSERT_NE(title, nullptr);
    title->showLoginLayer();

    LoginLayer* panel = test::find<LoginLayer>(scene);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), title);
    // The modal panel swallows the tap that would have opened the hub.
    advance(5.1);
    tap(kAnywhere);
    EXPECT_FALSE(hubIsRunning());
}
