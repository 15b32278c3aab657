// The prize board against a real Java host: the analytics events of a spin,
// and the video offer while the host's video cool-down counts down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "Story/LotteryLayer.h"
#include "Widgets/DialogLayer.h"
#include "engine/base/Format.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/game/prize/PrizeTest.h"
#include "tests/jvm/support/JavaVm.h"
#include "tests/support/NodeQuery.h"

using namespace engine;
using tova::test::TestHost;

namespace {

DicManager* dic() { return DicManager::shareDicManager(); }

class LotteryHostTest : public PrizeTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(tova::test::javaEnv(), nullptr);
        TestHost::resetAnswers();
        TestHost::setAnswer("c2d_getCDTime", "600");
        PrizeTest::SetUp();
        AdManager::getInstance()->initialize();
        TestHost::clearRecordedCalls();
    }
    void TearDown() override
    {
        PrizeTest::TearDown();
        TestHost::resetAnswers();
    }

    // The prize-board video was last watched this many seconds ago.
    static void videoWatchedAgo(int seconds)
    {
        UserDefault::getInstance()->setStringForKey("lottery_time", format("%lld",
            static_cast<long long>(DicManager::GetTime() - seconds)));
    }

    // The board at free-chance time with videos on offer.
    LotteryLayer* openBoardAtFreeChanceTime()
    {
        AdManager::getInstance()->onInitialized("Shipin=5");
        setFreeChanceTime(true);
        return openBoard();
    }
};

}  // namespace

TEST_F(LotteryHostTest, AStartTapWithAChanceIsReportedAndSoIsItsPrize)
{
    struct Case {
        int chances;
        int clicks;
    } cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chances);
        dic()->freeLotteryChances = c.chances;
        LotteryLayer* board = openBoard();
        TestHost::clearRecordedCalls();
        tapNode(board->getStartButton());
        finishSpin();
        EXPECT_EQ(TestHost::callsOf("getParam Click_Lottery"), c.clicks);
        EXPECT_EQ(TestHost::callsOf("getParam Click_Lottery_Success"), c.clicks);
    }
}

// While the cool-down runs the board shows it counting, offers the video
// button but not the offer dialog, and keeps the button disabled.
TEST_F(LotteryHostTest, WhileTheCountdownRunsTheVideoIsShownButNotOffered)
{
    videoWatchedAgo(100);
    LotteryLayer* board = openBoardAtFreeChanceTime();
    Label* countdown = board->getCountdownLabel();
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_EQ(countdown->getString(), "00:08:20");
    advance(1.1);
    EXPECT_EQ(countdown->getString(), "00:08:19");
    EXPECT_TRUE(board->getVideoButton()->isVisible());
    EXPECT_FALSE(board->getVideoButton()->isEnabled());
    EXPECT_EQ(test::find<DialogLayer>(Director::getInstance()->getRunningScene()), nullptr);
}

// A countdown that ends during a spin leaves the video button to the end of
// the spin.
TEST_F(LotteryHostTest, ACountdownEndingDuringASpinEnablesTheVideoOnlyAfterIt)
{
    videoWatchedAgo(595);
    dic()->freeLotteryChances = 1;
    LotteryLayer* board = openBoardAtFreeChanceTime();
    advance(1.1);
    ASSERT_FALSE(board->getVideoButton()->isEnabled());
    board->onTurnClicked(nullptr);
    advance(6);
    ASSERT_TRUE(board->isSpinning());
    EXPECT_FALSE(board->getCountdownLabel()->isVisible());
    EXPECT_EQ(board->getCountdownLabel()->getString(), "--:--:--");
    EXPECT_FALSE(board->getVideoButton()->isEnabled());
    finishSpin();
    EXPECT_TRUE(board->getVideoButton()->isEnabled());
}

// The video button asks the host for the prize-board video; its reward
// spins the ring without using a chance and restarts the cool-down.
TEST_F(LotteryHostTest, TheVideoButtonAsksForTheVideoAndItsRewardSpins)
{
    dic()->freeLotteryChances = 3;
    LotteryLayer* board = openBoardAtFreeChanceTime();
    advance(0.5);
    while (DialogLayer* offer = test::find<DialogLayer>(Director::getInstance()->getRunningScene())) {
        offer->removeFromParentAndCleanup(true);
    }
    TestHost::clearRecordedCalls();
    tapNode(board->getVideoButton());
    EXPECT_TRUE(dic()->lotteryVideoPending);
    std::vector<std::string> calls = TestHost::recordedCalls();
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& call) { return call.find("-1") != std::string::npos; }),
              calls.end());
    dic()->videoCallBack(-1);
    EXPECT_TRUE(board->isSpinning());
    EXPECT_EQ(dic()->freeLotteryChances, 3);
    EXPECT_GT(dic()->getLotteryResetTime(), 0);
    finishSpin();
    EXPECT_FALSE(board->getVideoButton()->isEnabled()) << "the cool-down restarted";
}
