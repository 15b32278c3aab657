// Video rewards and timers without a host: the dispatch by tag, the host's
// success and failure calls, the countdown text and the free-chance time.
#include "DataFixture.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// A screen registered for video rewards that records what it was handed.
class RewardScreen : public VideoRewardDelegate {
public:
    // Each call is recorded, so a test can tell one reward from two and see the tag that came with
    // it.
    void getVideoRewards(int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

}  // namespace

// The reward and the timer are checked apart, because one can happen without the other: tag 1
// restarts main_time even when no screen is registered.
TEST_F(DataTest, AFinishedVideoReachesTheScreenRegisteredForItsTag)
{
    struct Case {
        const char* name;
        int tag;
        bool pending;
        bool registered;
        const char* rewarded;  // which screen gets it: 'm'ain, 'c'lothes, 'l'ottery, or none
        const char* restarted; // the timer key restarted, or ""
    };
    const Case cases[] = {
        {"wardrobe panel", 0, false, true, "c", ""},
        {"wardrobe panel closed", 0, false, false, "", ""},
        {"hub", 1, false, true, "m", "main_time"},
        {"hub not yet built", 1, false, false, "", "main_time"},
        {"appraisal pays by itself", 3, true, true, "", ""},
        {"prize board", -1, true, true, "l", "lottery_time"},
        {"prize board, none requested", -1, false, true, "", ""},
        {"prize board closed", -1, true, false, "", ""},
        {"unknown tag", 7, true, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DicManager* manager = restart();
        // A value left by an earlier row would fail the timer check below, since a timer that was
        // not restarted must read as the empty default.
        for (const char* key : {"main_time", "close_time", "lottery_time"}) UserDefault::getInstance()->removeKey(key);
        RewardScreen hub, panel, board;
        if (c.registered) {
            manager->videoMainLayer = &hub;
            manager->videoClothesLayer = &panel;
            manager->videoLotteryLayer = &board;
        }
        // The rows with tag -1 need both this flag and a registered board; with either missing,
        // nothing is rewarded and lottery_time stays absent.
        manager->lotteryVideoPending = c.pending;

        manager->videoCallBack(c.tag);

        std::string who = c.rewarded;
        // All three screens are compared, so a reward sent to the wrong screen or sent twice
        // fails. In the "prize board" row board.tags must be {-1} while the other two stay empty.
        EXPECT_EQ(hub.tags, who == "m" ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(panel.tags, who == "c" ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(board.tags, who == "l" ? std::vector<int>{-1} : std::vector<int>{});
        for (const char* key : {"main_time", "close_time", "lottery_time"}) {
            bool restarted = std::string(c.restarted) == key;
            // A restarted timer holds the time as decimal text. The match is exact, so GetTime()
            // has to give the same value here as during the callback.
            EXPECT_EQ(UserDefault::getInstance()->getStringForKey(key, ""),
                      restarted ? std::to_string(DicManager::GetTime()) : "")
                << key;
        }
    }
}

TEST_F(DataTest, TheHostsVideoCallsClearTheBackgroundFlagAndDispatchTheStoredTag)
{
    DicManager* manager = start();
    RewardScreen hub;
    manager->videoMainLayer = &hub;
    UserDefault::getInstance()->setBoolForKey("EnterBackground", true);
    UserDefault::getInstance()->setIntegerForKey("vedioTag", 1);

    DicManager::SPShowSucc();

    // The default is true, so only a stored false passes; a missing key would fail.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("EnterBackground", true));
    EXPECT_EQ(hub.tags, std::vector<int>{1});

    UserDefault::getInstance()->setBoolForKey("EnterBackground", true);
    DicManager::SPShowFail();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("EnterBackground", true));
    // The failure call hands out nothing: the single entry is still the one from the success call.
    EXPECT_EQ(hub.tags, std::vector<int>{1});
}

// Hours run on past 24: 25 * 3600 + 61 seconds gives 25:01:01. Smaller parts are padded to two
// digits, as in 3725 = 3600 + 2 * 60 + 5, which gives 01:02:05.
TEST(ResetString, IsHoursMinutesAndSecondsWithoutWrapping)
{
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3725, "01:02:05"},
                          Case{25 * 3600 + 61, "25:01:01"}, Case{100 * 3600, "100:00:00"}}) {
        EXPECT_EQ(DicManager::getResetString(c.seconds), c.text) << c.seconds;
    }
}

// The result is 0 with no chance on offer, 1 with one on offer and 2 once it is taken. The taken
// text is the day followed by the hour and both must match: at hour 19, today with 12 or an older
// day with 19 still gives 1.
TEST_F(DataTest, FreeChanceTimeNeedsAnOfferedHourNotYetTaken)
{
    struct Case {
        const char* name;
        int hour;
        bool loggedIn;
        std::string taken;
        int expected;
    };
    const Case cases[] = {
        {"no login", 0, false, "", 0},
        {"hour 19, not taken", 19, true, "", 1},
        {"hour 19, taken today", 19, true, today() + "19", 2},
        {"hour 19, taken at 12", 19, true, today() + "12", 1},
        {"hour 19, taken another day", 19, true, "2000010119", 1},
        {"hour 13", 13, true, "", 0},
        {"hour 20 without the hour list", 20, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DicManager* manager = restart();
        UserDefault::getInstance()->setStringForKey("ov_qd_az_fc", c.taken);
        manager->loginServerHour = c.hour;
        if (c.loggedIn) manager->OrvexLogin();
        EXPECT_EQ(DicManager::isAtFreeChanceTime(), c.expected);
    }
}

// The timers are read straight after being started, so any period above zero would show up here as
// a remaining wait.
TEST_F(DataTest, WithoutAHostPeriodEveryTimerHasElapsed)
{
    DicManager* manager = start();
    manager->setMainLastTime();
    manager->setClothesLastTime();
    manager->setLotteryLastTime();
    EXPECT_EQ(manager->getMainResetTime(), 0);
    EXPECT_EQ(manager->getClothesResetTime(), 0);
    EXPECT_EQ(manager->getLotteryResetTime(), 0);
}

// The stored start has twenty digits and lies below the int64_t minimum of about -9.2e18. If it
// wrapped round to a future time, the timers would report a wait instead of 0.
TEST_F(DataTest, ADamagedStartFarInThePastReadsAsElapsed)
{
    DicManager* manager = start();
    for (const char* key : {"main_time", "close_time", "lottery_time"}) {
        UserDefault::getInstance()->setStringForKey(key, "-99999999999999999999");
    }
    EXPECT_EQ(manager->getMainResetTime(), 0);
    EXPECT_EQ(manager->getClothesResetTime(), 0);
    EXPECT_EQ(manager->getLotteryResetTime(), 0);
}
