// The hub's video and more-games offers against a real Java VM and the
// recording test host: what the host answers (a video ready, more games
// allowed, the cool-down period) against the ad policy's own switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/MainLayer.h"
#include "Platform/AdManager.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/hub/HubTest.h"
#include "tests/jvm/support/JavaVm.h"
#include "tests/support/NodeQuery.h"

using namespace engine;
using tova::test::TestHost;

namespace {

DicManager* dic() { return DicManager::shareDicManager(); }

// Goes by the picture file of the item's normal image, and the cast passes over children of other
// item types. Null means no item carries that picture, so callers assert on the result before
// using it.
MenuItem* moreGamesButton(MainLayer* hub)
{
    for (Ref* child : *hub->getSecondMenu()->getChildren()) {
        auto* item = dynamic_cast<MenuItemImage*>(child);
        if (item && test::pictureOf(item->getNormalImage()) == "M_moregame_effect-hd.png") return item;
    }
    return nullptr;
}

class HubHostTest : public HubTest {
protected:
    // The VM check comes first because each TestHost call needs the VM. Answers and recorded calls
    // live in the Java class, which one process shares between its tests, so they are reset before
    // the base fixture starts.
    void SetUp() override
    {
        ASSERT_NE(tova::test::javaEnv(), nullptr);
        TestHost::resetAnswers();
        TestHost::clearRecordedCalls();
        HubTest::SetUp();
    }
    void TearDown() override
    {
        HubTest::TearDown();
        TestHost::resetAnswers();
    }

    // The ad parameters go in before the hub is built, since the tests check the video button
    // directly after this call, with no tick in between.
    MainLayer* showHubWithAds(const char* params)
    {
        AdManager::getInstance()->onInitialized(params);
        return showHub();
    }
    Point videoButtonCentre() const { return centreOf(379, 436, "main_video_up.png"); }
};

}  // namespace

TEST_F(HubHostTest, TheAdPolicyDecidesTheVideoOfferWhateverTheHostHasReady)
{
    struct Case {
        const char* params;
        const char* videoReady;
        bool offered;
    };
    // The two middle rows settle it: with no parameters a ready video is not offered, and with
    // PS=0 an unready one is. The host's readiness therefore must not change the result.
    const Case cases[] = {
        {"PS=1;Moregames=0", "true", false},
        {"", "true", false},
        {"PS=0", "false", true},
        {"PS=0", "true", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.params) + " ready " + c.videoReady);
        // Drops the parameters of the previous row, so that the row with an empty string does not
        // run with what an earlier one set.
        AdManager::getInstance()->reset();
        AdManager::getInstance()->initialize();
        TestHost::setAnswer("c2d_canShowShiPing", c.videoReady);
        // Never watched: a tap of an earlier case restarted the timer.
        dic()->mainLastTime = 0;
        // Cleared together with the field above, so that neither the value in memory nor the
        // stored one starts the next hub in a cool-down.
        UserDefault::getInstance()->removeKey("main_time");
        MainLayer* hub = showHubWithAds(c.params);
        EXPECT_EQ(hub->getVideoButton()->isVisible(), c.offered);
        EXPECT_EQ(hub->getVideoButton()->isEnabled(), c.offered);
        // Just over one second lets a tick pass, which must leave the button as it was on entry.
        advance(1.05);
        EXPECT_EQ(hub->getVideoButton()->isEnabled(), c.offered);
        // callsOf counts since the last clear, so the 0 or 1 expected below belongs to this tap
        // alone.
        TestHost::clearRecordedCalls();
        tap(videoButtonCentre());
        EXPECT_EQ(TestHost::callsOf("callMethod showVideo,1"), c.offered ? 1 : 0);
    }
}

TEST_F(HubHostTest, AfterAVideoClaimAReturnToTheHubOffersNoSecondVideo)
{
    TestHost::setAnswer("c2d_getCDTime", "600");
    MainLayer* hub = showHubWithAds("PS=0");
    ASSERT_TRUE(hub->getVideoButton()->isEnabled());
    tap(videoButtonCentre());
    ASSERT_EQ(TestHost::callsOf("callMethod showVideo,1"), 1);
    // Plays the part of the host reporting the video as watched; the 1 is the same number the
    // showVideo call carried.
    dic()->videoCallBack(1);
    advance(0.6);
    std::string first = hub->getRewardGarmentId();
    ASSERT_FALSE(first.empty());
    tap(frame(320, 480));  // closes the garment card
    advance(1.05);
    // Closing the card restarted the cool-down; the tick shows what is left.
    std::set<std::string> shown = {"00:10:00", "00:09:59", "00:09:58"};
    // 600 s reads 00:10:00. The set also accepts 599 and 598, so the check does not depend on
    // where within a second the restart fell.
    EXPECT_EQ(shown.count(hub->getVideoLabel()->getString()), 1u) << hub->getVideoLabel()->getString();

    // The task list was opened and closed again.
    hub->onExit();
    hub->onEnter();
    EXPECT_TRUE(hub->getVideoButton()->isVisible());
    EXPECT_FALSE(hub->getVideoButton()->isEnabled());
    tap(videoButtonCentre());
    // The record has not been cleared since the first tap, so a total of 1 means that this tap
    // added nothing.
    EXPECT_EQ(TestHost::callsOf("callMethod showVideo,1"), 1) << "no second video";

    advance(600);
    EXPECT_TRUE(hub->getVideoButton()->isEnabled());
    EXPECT_FALSE(hub->getVideoLabel()->isVisible());
}

TEST_F(HubHostTest, WhileTheCoolDownRunsTheButtonStaysDisabledFromTheFirstFrameOfAnEntry)
{
    TestHost::setAnswer("c2d_getCDTime", "4");
    // Starts the timer before the hub exists, so its very first state already has to respect the
    // cool-down.
    dic()->setMainLastTime();
    MainLayer* hub = showHubWithAds("PS=0");
    EXPECT_TRUE(hub->getVideoButton()->isVisible());
    EXPECT_FALSE(hub->getVideoButton()->isEnabled()) << "at launch";
    tap(videoButtonCentre());
    EXPECT_EQ(TestHost::callsOf("callMethod showVideo,1"), 0);

    // The ticks count the label down from the 4 s it showed at the start.
    advance(2.05);
    EXPECT_TRUE(hub->getVideoLabel()->isVisible());
    std::set<std::string> counted = {"00:00:02", "00:00:03"};
    // Two ticks from 4 leave 2; 3 is accepted too, for a tick that falls just across a second's
    // boundary.
    EXPECT_EQ(counted.count(hub->getVideoLabel()->getString()), 1u) << hub->getVideoLabel()->getString();

    // Back from another screen: disabled before the next tick, too.
    hub->onExit();
    hub->onEnter();
    EXPECT_FALSE(hub->getVideoButton()->isEnabled()) << "on re-entry";
    tap(videoButtonCentre());
    EXPECT_EQ(TestHost::callsOf("callMethod showVideo,1"), 0);

    // With the 2.05 s above this makes 6.05 s, well past the period of 4 s.
    advance(4);
    EXPECT_TRUE(hub->getVideoButton()->isEnabled()) << "the count reached 0";
    EXPECT_FALSE(hub->getVideoLabel()->isVisible());
    EXPECT_EQ(hub->getVideoLabel()->getString(), "--:--:--");
}

TEST_F(HubHostTest, AClockTurnedBackADayWhileTheGameRunsLocksTheVideoForThePeriodOnly)
{
    TestHost::setAnswer("c2d_getCDTime", "600");
    MainLayer* hub = showHubWithAds("PS=0");
    tap(videoButtonCentre());
    ASSERT_EQ(TestHost::callsOf("callMethod showVideo,1"), 1);
    advance(1.05);
    ASSERT_FALSE(hub->getVideoButton()->isEnabled());

    // The watch time now lies almost a day in the future. Taking the elapsed time from the period
    // would give about 600 + 86400 = 87000 s of waiting, while the label must show no more than
    // the 600 s period.
    Clock::set(Clock::now() - 86400);
    advance(1.05);
    std::set<std::string> shown = {"00:10:00", "00:09:59", "00:09:58"};
    EXPECT_EQ(shown.count(hub->getVideoLabel()->getString()), 1u) << hub->getVideoLabel()->getString();
    advance(600);
    EXPECT_TRUE(hub->getVideoButton()->isEnabled()) << "free again after the period";
    EXPECT_FALSE(hub->getVideoLabel()->isVisible());
}

TEST_F(HubHostTest, AVideoNeverWatchedIsOfferedWhateverTheHostsPeriod)
{
    // The largest signed 32-bit value, some 68 years in seconds. No cool-down that long can run
    // out here, so the offer has to come from the video never having been watched.
    TestHost::setAnswer("c2d_getCDTime", "2147483647");
    MainLayer* hub = showHubWithAds("PS=0");
    advance(1.05);
    EXPECT_TRUE(hub->getVideoButton()->isEnabled());
    EXPECT_FALSE(hub->getVideoLabel()->isVisible());
}

TEST_F(HubHostTest, TheMoreGamesButtonShowsOnlyWhenTheHostAllowsIt)
{
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        TestHost::setAnswer("c2d_canshowMore", allowed ? "true" : "false");
        MenuItem* button = moreGamesButton(showHub());
        // The button must be found in both rounds: a refusal by the host hides and disables it but
        // does not remove it from the menu.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), allowed);
        EXPECT_EQ(button->isEnabled(), allowed);
    }
}

TEST_F(HubHostTest, TheMoreGamesViewOpensASecondAfterTheSignInBoard)
{
    // Makes the sign-in board come up with the hub, as the assertion below confirms.
    dic()->loginRewardChecked = false;
    MainLayer* hub = showHubWithAds("Moregames=1");
    ASSERT_NE(hub->getChildByTag(MainLayer::kSignBoardTag), nullptr);
    // The two steps bracket the one-second delay: nothing at 0.9 s, exactly one call by 1.1 s.
    advance(0.9);
    EXPECT_EQ(TestHost::callsOf("callMethod showNewMoreGames"), 0);
    advance(0.2);
    EXPECT_EQ(TestHost::callsOf("callMethod showNewMoreGames"), 1);
}
