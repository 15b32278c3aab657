// The three video cool-down timers against a settable clock, with the
// period answered by a real Java host, and the offer-wall start at login.
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/AdManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "tests/game/data/DataFixture.h"
#include "tests/jvm/support/JavaVm.h"

using namespace engine;
using tova::test::TestHost;

namespace {

// A whole number of seconds, so the cast to int64_t in the expected key texts loses nothing.
const double kStart = 1798372800.0;

class VideoTimerTest : public DataTest {
protected:
    // The cool-down answer is set after resetAnswers, which would otherwise wipe it. Every test
    // here starts with a period of 600 and the clock at kStart.
    void SetUp() override
    {
        DataTest::SetUp();
        ASSERT_NE(tova::test::javaEnv(), nullptr);
        TestHost::resetAnswers();
        TestHost::setAnswer("c2d_getCDTime", "600");
        AdManager::getInstance()->initialize();
        Clock::set(kStart);
    }

    void TearDown() override
    {
        TestHost::resetAnswers();
        DataTest::TearDown();
    }

    // Offsets count from kStart and do not add up: at(100) followed by at(700) stands 700 seconds
    // after kStart, not 800.
    static void at(double offset) { Clock::set(kStart + offset); }
};

}  // namespace

TEST_F(VideoTimerTest, OnAFirstRunEveryTimerHasElapsed)
{
    DicManager* manager = start();
    EXPECT_EQ(manager->getMainResetTime(), 0);
    EXPECT_EQ(manager->getClothesResetTime(), 0);
    EXPECT_EQ(manager->getLotteryResetTime(), 0);
    EXPECT_EQ(manager->mainLastTime, 0);
    // The field reads 120 although the remaining time is 0, so its value alone does not tell
    // whether the timer is running.
    EXPECT_EQ(manager->clothesLastTime, 120);
}

TEST_F(VideoTimerTest, EachTimerCountsDownThePeriodFromItsRestart)
{
    // Pointers to members let one loop run the same steps on the three timers; the key is where
    // the timer's start is stored as text.
    struct Timer {
        const char* name;
        void (DicManager::*restart)();
        int64_t (DicManager::*left)();
        const char* key;
    };
    const Timer timers[] = {
        {"hub", &DicManager::setMainLastTime, &DicManager::getMainResetTime, "main_time"},
        {"wardrobe", &DicManager::setClothesLastTime, &DicManager::getClothesResetTime, "close_time"},
        {"prize board", &DicManager::setLotteryLastTime, &DicManager::getLotteryResetTime, "lottery_time"},
    };
    for (const Timer& timer : timers) {
        SCOPED_TRACE(timer.name);
        at(0);
        DicManager* manager = restart();
        (manager->*timer.restart)();
        EXPECT_EQ(UserDefault::getInstance()->getStringForKey(timer.key), std::to_string(int64_t(kStart)));

        // 600 - 100 leaves 500. At 700 the difference would be -100, and the answer stops at 0.
        at(100);
        EXPECT_EQ((manager->*timer.left)(), 500);
        at(700);
        EXPECT_EQ((manager->*timer.left)(), 0);

        // The start survives a restart of the game.
        at(200);
        // The clock has gone back from 700 to 200, but that is still after the stored start, so
        // the timer is not restarted and 600 - 200 leaves 400.
        manager = restart();
        EXPECT_EQ((manager->*timer.left)(), 400);
    }
}

TEST_F(VideoTimerTest, ThePeriodIsAskedAtEveryQuery)
{
    DicManager* manager = start();
    manager->setMainLastTime();
    at(100);
    EXPECT_EQ(manager->getMainResetTime(), 500);
    // The start stays where it was and only the host's period changes: 300 - 100 leaves 200. A
    // period remembered at the restart would still answer 500.
    TestHost::setAnswer("c2d_getCDTime", "300");
    EXPECT_EQ(manager->getMainResetTime(), 200);
}

TEST_F(VideoTimerTest, TheWardrobeAndPrizeBoardTimersFollowTheirStoredKeys)
{
    DicManager* manager = start();
    manager->setClothesLastTime();
    at(50);
    // Overwriting the key moves the start to 40 while the clock stands at 50, so 10 seconds have
    // passed and 590 are left.
    UserDefault::getInstance()->setStringForKey("close_time", std::to_string(int64_t(kStart) + 40));
    EXPECT_EQ(manager->getClothesResetTime(), 590);
    // Leading blanks are skipped when the text is read: a start of 0 at clock 50 leaves 550. A
    // text without a number counts as a start of 0, which means no wait.
    UserDefault::getInstance()->setStringForKey("lottery_time", "  " + std::to_string(int64_t(kStart)));
    EXPECT_EQ(manager->getLotteryResetTime(), 550);
    UserDefault::getInstance()->setStringForKey("lottery_time", "later");
    EXPECT_EQ(manager->getLotteryResetTime(), 0);
    EXPECT_EQ(manager->lotteryLastTime, 0);

    // The hub timer reads its key once only.
    manager->setMainLastTime();
    // The restart happened at clock 50 and the clock has not moved, so the full 600 remain; had
    // the key been read again, its 0 would have ended the wait.
    UserDefault::getInstance()->setStringForKey("main_time", "0");
    EXPECT_EQ(manager->getMainResetTime(), 600);
}

namespace {

struct Timer {
    const char* name;
    void (DicManager::*restart)();
    int64_t (DicManager::*left)();
    const char* key;
};

const Timer kTimers[] = {
    {"hub", &DicManager::setMainLastTime, &DicManager::getMainResetTime, "main_time"},
    {"wardrobe", &DicManager::setClothesLastTime, &DicManager::getClothesResetTime, "close_time"},
    {"prize board", &DicManager::setLotteryLastTime, &DicManager::getLotteryResetTime, "lottery_time"},
};

}  // namespace

// The stored start is 5000 seconds ahead of the clock. Counting from it would lock the video for
// 5600 seconds; instead the query answers one period, and the key then holds the present time.
TEST_F(VideoTimerTest, AStartInTheFutureRestartsTheTimerRatherThanWaitingOutTheJump)
{
    for (const Timer& timer : kTimers) {
        SCOPED_TRACE(timer.name);
        at(5000);
        DicManager* manager = restart();
        (manager->*timer.restart)();
        at(0);  // the clock was turned back

        manager = restart();

        EXPECT_EQ((manager->*timer.left)(), 600);
        EXPECT_EQ(UserDefault::getInstance()->getStringForKey(timer.key), std::to_string(int64_t(kStart)));
    }
}

// Unlike the test before, there is no restart between the clock change and the query, so the
// running manager has to notice the jump itself. From the old start the wait would be 86300 + 600
// seconds.
TEST_F(VideoTimerTest, AClockTurnedBackWhileTheGameRunsRestartsEveryTimer)
{
    for (const Timer& timer : kTimers) {
        SCOPED_TRACE(timer.name);
        at(86400);
        DicManager* manager = restart();
        (manager->*timer.restart)();
        EXPECT_EQ((manager->*timer.left)(), 600);
        at(100);  // turned back a day, the game still running

        EXPECT_EQ((manager->*timer.left)(), 600) << "locked for the period, not for the day";
        EXPECT_EQ(UserDefault::getInstance()->getStringForKey(timer.key), std::to_string(int64_t(kStart) + 100));
        // The query at 100 moved the start to 100, so the period ends exactly here: 700 - 100 is
        // 600.
        at(700);
        EXPECT_EQ((manager->*timer.left)(), 0);
    }
}

// With so long a period, a start of 0 taken as a real time would still leave 2147483647 -
// 1798372800 = 349110847 seconds. The expected 0 shows that a zero start means the video was never
// watched.
TEST_F(VideoTimerTest, AVideoNeverWatchedHasNoCoolDownWhateverThePeriod)
{
    TestHost::setAnswer("c2d_getCDTime", "2147483647");
    for (const Timer& timer : kTimers) {
        SCOPED_TRACE(timer.name);
        DicManager* manager = restart();
        UserDefault::getInstance()->removeKey(timer.key);
        EXPECT_EQ((manager->*timer.left)(), 0) << "key never written";
        UserDefault::getInstance()->setStringForKey(timer.key, "0");
        manager = restart();
        EXPECT_EQ((manager->*timer.left)(), 0) << "a stored start of 0";

        // A real watch counts the whole period down.
        (manager->*timer.restart)();
        at(1);
        EXPECT_EQ((manager->*timer.left)(), 2147483646);
        // Puts the clock back for the next timer, whose restart must fall at 0 for at(1) to be one
        // second later.
        at(0);
    }
}

TEST_F(VideoTimerTest, LoginOffersTheFreeChanceHoursAndStartsThe360Wall)
{
    struct Case {
        const char* walls;
        bool init360;
    };
    for (const Case& c : {Case{"JFQ=YM,360", true}, Case{"JFQ=YM", false}}) {
        SCOPED_TRACE(c.walls);
        DicManager* manager = restart();
        AdManager::getInstance()->reset();
        AdManager::getInstance()->initialize();
        AdManager::getInstance()->onInitialized(c.walls);
        // The recording outlasts a round of the loop, so without this the two calls of the first
        // case would be counted in the second.
        TestHost::clearRecordedCalls();

        // Two logins show the difference between the effects: the wall is started each time, while
        // the list of hours does not grow.
        manager->OrvexLogin();
        manager->OrvexLogin();

        std::vector<std::string> calls = TestHost::recordedCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "callMethod init360"), c.init360 ? 2 : 0);
        EXPECT_EQ(manager->freeChanceHours, (std::vector<int>{12, 19, 20})) << "each hour is listed once";
    }
}
