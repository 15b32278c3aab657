// The login-day check across runs: the first reward day's coins are paid
// once whatever the runs, a stored count outside the table opens no board,
// and the new-goal notice of the first entry lies above the board, where
// the player sees what the first tap closes.
#include <fstream>
#include <string>
#include <vector>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Dressup/MainLayer.h"
#include "Dressup/NewAchievenmentLayer.h"
#include "Story/SignRewardLayer.h"
#include "Widgets/StatusBar.h"
#include "engine/base/Array.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/prize/PrizeTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

DicManager* dic() { return DicManager::shareDicManager(); }
UserDefault* settings() { return UserDefault::getInstance(); }

// The money as stored on disk, not as held in memory.
std::string storedMoney()
{
    UserDefault::purge();
    return settings()->getStringForKey("money", "");
}

}  // namespace

TEST_F(PrizeTest, RunsOnTheFirstRewardDayEndedWithTheBoardUpPayTheCoinsOnce)
{
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        restartOnDay(0);
        MainLayer* hub = showHub();
        ASSERT_NE(signBoard(hub), nullptr) << "the reward is still offered";
        EXPECT_EQ(storedMoney(), "700");
    }
    // A later calendar day with the reward still not taken: the same reward
    // day, nothing more to pay.
    restartOnDay(1);
    MainLayer* hub = showHub();
    ASSERT_NE(signBoard(hub), nullptr);
    EXPECT_EQ(storedMoney(), "700");
    tapNode(signBoardButton(signBoard(hub)));
    advance(2.5);
    EXPECT_EQ(storedMoney(), "700");
    EXPECT_EQ(settings()->getIntegerForKey("Login_Times_qpw", 0), 1);
}

TEST_F(PrizeTest, AStoredLoginCountOutsideTheTableOpensNoBoard)
{
    for (int count : {-1, -100, 7, 99}) {
        SCOPED_TRACE(count);
        settings()->setIntegerForKey("Login_Times_qpw", count);
        settings()->setStringForKey("Last_Login_Date_qpw", "");
        restartOnDay(3);
        std::string money = dic()->getMoney();
        MainLayer* hub = showHub();
        EXPECT_EQ(signBoard(hub), nullptr);
        EXPECT_EQ(dic()->getMoney(), money);
        EXPECT_EQ(dic()->getMainLayerStatus(), 0);
    }
}

TEST_F(PrizeTest, TheFirstEntrysNewGoalNoticeLiesAboveTheBoardAndTakesTheFirstTap)
{
    // Shown directly: the fixture's showHub would tap the notices away.
    Scene* scene = MainLayer::scene();
    runScene(scene);
    MainLayer* hub = test::find<MainLayer>(scene);
    SignRewardLayer* board = signBoard(hub);
    ASSERT_NE(board, nullptr);
    std::vector<NewAchievenmentLayer*> notices = test::findAll<NewAchievenmentLayer>(hub);
    ASSERT_FALSE(notices.empty()) << "a new game reaches a goal at once";
    for (NewAchievenmentLayer* notice : notices) EXPECT_GT(notice->getZOrder(), board->getZOrder());
    EXPECT_EQ(board->getZOrder(), 100);

    for (size_t i = 0; i < notices.size(); ++i) {
        tapNode(signBoardButton(board));
        frames(1);
    }
    EXPECT_TRUE(test::findAll<NewAchievenmentLayer>(hub).empty());
    EXPECT_EQ(settings()->getIntegerForKey("Login_Times_qpw", 0), 0) << "the taps went to the notices";
    tapNode(signBoardButton(board));
    frames(1);
    EXPECT_EQ(settings()->getIntegerForKey("Login_Times_qpw", 0), 1);
}

TEST_F(PrizeTest, ALoginDayNoticeFillsItsTextWithoutReadingItAsAFormat)
{
    // A translation holding conversions the notice does not fill.
    std::ofstream(tempDir().file("Strings_09.xml"))
        << "<Strings><String id=\"2004\" value=\"Day %d %n%s %x%s\"/>"
           "<String id=\"202\" value=\"dress\"/></Strings>";
    std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    paths.insert(paths.begin(), tempDir().path());
    FileUtils::getInstance()->setSearchPaths(paths);
    ASSERT_TRUE(StringManager::getInstance()->initialize(9));
    settings()->setIntegerForKey("Login_Times_qpw", 1);
    restartOnDay(1);
    MainLayer* hub = showHub();
    ASSERT_NE(signBoard(hub), nullptr);
    tapNode(signBoardButton(signBoard(hub)));
    advance(2.1);
    ASSERT_NE(dic()->statusBar, nullptr);
    EXPECT_EQ(dic()->statusBar->getMessage(), "Day 2 %ndress %x%s");
}
