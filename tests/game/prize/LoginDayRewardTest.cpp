// The hub's login-day rewards and the sign-in board: when the board opens,
// the reward of each reward day, claiming once, and what follows the close.
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/MainLayer.h"
#include "Story/LotteryLayer.h"
#include "Story/SignRewardLayer.h"
#include "Widgets/StatusBar.h"
#include "engine/base/Array.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/game/prize/PrizeTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Fetched at each call, so that no pointer from before a restart is kept.
DicManager* dic() { return DicManager::shareDicManager(); }
UserDefault* settings() { return UserDefault::getInstance(); }

using test::pictureOf;

}  // namespace

class LoginDayTest : public PrizeTest {
protected:
    // Opens the hub on the given day of a new run and claims the reward on
    // the board, if one opened; answers whether it did.
    bool claimOnDay(int day)
    {
        // The day comes before the hub, because the hub checks for a due reward when it is
        // entered.
        restartOnDay(day);
        MainLayer* hub = showHub();
        SignRewardLayer* board = signBoard(hub);
        // No board means that no reward is due; nothing is tapped and no time passes.
        if (!board) return false;
        tapNode(signBoardButton(board));
        // Runs past the 2 s after which the notice appears and the board closes, so a caller finds
        // the reward already given.
        advance(2.5);
        return true;
    }
};

TEST_F(LoginDayTest, ANewPlayerGetsCoinsAtOnceAndTheFirstBackgroundOnTheBoard)
{
    ASSERT_EQ(dic()->getMoney(), "200");
    MainLayer* hub = showHub();
    // The 500 coins are paid as the hub is entered, before anything on the board is tapped.
    EXPECT_EQ(dic()->getMoney(), "700");
    SignRewardLayer* board = signBoard(hub);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getZOrder(), 100);
    EXPECT_EQ(board->getLoginDays(), 0);
    // The status is 1 while the board waits and returns to 0 with the tap, not with the board's
    // closing 2 s later.
    EXPECT_EQ(dic()->getMainLayerStatus(), 1);

    clearRecordedMessageBoxes();
    tapNode(signBoardButton(board));
    // One frame is enough for the claim to be counted and dated. The gift's message is still to
    // come, so a run that ended now would already have the day stored.
    frames(1);
    EXPECT_EQ(dic()->getMainLayerStatus(), 0);
    EXPECT_EQ(settings()->getIntegerForKey("Login_Times_qpw", 0), 1);
    EXPECT_EQ(settings()->getStringForKey("Last_Login_Date_qpw", ""), dic()->getServerDate());
    EXPECT_TRUE(recordedMessageBoxes().empty());

    advance(2.1);
    ASSERT_EQ(recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(recordedMessageBoxes()[0].text, "Day 1 gift: a new background is yours!");
    EXPECT_EQ(recordedMessageBoxes()[0].title, "Gift");
    EXPECT_TRUE(settings()->getBoolForKey("BGFristGeted", false));
    EXPECT_EQ(dic()->firstBackgroundOwned, 1);
    EXPECT_EQ(dic()->getMoney(), "700") << "the first day's table entry pays no more coins";
    EXPECT_EQ(signBoard(hub), nullptr) << "the board closes 2 s after the claim";
    EXPECT_EQ(runningBoard(), nullptr) << "no prize board outside free-chance time";
}

TEST_F(LoginDayTest, EachRewardsNoticeComesTwoSecondsAfterTheClaim)
{
    struct Case {
        int day;
        const char* notice;
    };
    // The first day's background notice is a message box; a garment day's
    // is the garment card.
    for (const Case& c : {Case{0, "message box"}, Case{1, "garment card"}}) {
        SCOPED_TRACE(c.notice);
        restartOnDay(c.day);
        MainLayer* hub = showHub();
        SignRewardLayer* board = signBoard(hub);
        ASSERT_NE(board, nullptr);
        clearRecordedMessageBoxes();
        // Looks up the running scene at each call, because the card may appear after the lambda
        // was made.
        auto shown = [&] {
            return c.day == 0 ? !recordedMessageBoxes().empty()
                              : test::find<DescriptionLayer>(Director::getInstance()->getRunningScene()) != nullptr;
        };
        tapNode(signBoardButton(board));
        // The two waits bracket the 2 s mark: nothing at 1.9 s, shown by 2.1 s.
        advance(1.9);
        EXPECT_FALSE(shown());
        advance(0.2);
        EXPECT_TRUE(shown());
    }
}

TEST_F(LoginDayTest, TheSixLaterRewardDaysGiveTheTableGarmentsInOrderThenNothing)
{
    // Takes the first reward day out of the way, so that the loop starts at the second.
    ASSERT_TRUE(claimOnDay(0));
    const char* garments[] = {"2116", "1113", "3114", "6107", "8122", "7108"};
    // Any later date is a new reward day, consecutive or not.
    int days[] = {1, 2, 5, 6, 9, 30};
    for (int i = 0; i < 6; ++i) {
        // Cleared before each claim, so that the front entry is this day's garment and not an
        // earlier one.
        recorder_->ids.clear();
        ASSERT_TRUE(claimOnDay(days[i])) << "reward day " << i + 2;
        ASSERT_FALSE(recorder_->ids.empty()) << garments[i];
        EXPECT_EQ(recorder_->ids[0], garments[i]);
        EXPECT_TRUE(dic()->hasClotheBuyed(garments[i]));
        EXPECT_NE(test::find<DescriptionLayer>(Director::getInstance()->getRunningScene()), nullptr)
            << "the garment card shows the reward";
        // Counts claims and not calendar days: i = 0 is the second claim, and day 30 is stored as
        // 7.
        EXPECT_EQ(settings()->getIntegerForKey("Login_Times_qpw", 0), i + 2);
        ASSERT_NE(dic()->statusBar, nullptr);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix; the rest of the message is free.
        EXPECT_EQ(dic()->statusBar->getMessage().rfind("Login day " + std::to_string(i + 2) + " gift", 0), 0u)
            << dic()->statusBar->getMessage();
    }
    // Seven claims are stored by now, so a new date alone no longer opens the board.
    restartOnDay(40);
    EXPECT_EQ(signBoard(showHub()), nullptr) << "the eighth reward day opens no board";
}

TEST_F(LoginDayTest, OnlyADifferentDateCountsAsANewDay)
{
    ASSERT_TRUE(claimOnDay(0));
    restartOnDay(0);
    EXPECT_EQ(signBoard(showHub()), nullptr) << "a second run on the same day";
    ASSERT_TRUE(claimOnDay(3));
    // The board opens but is left unclaimed, so the stored date stays that of day 3. The next
    // check depends on this: back on day 3, no reward is due.
    restartOnDay(5);
    EXPECT_NE(signBoard(showHub()), nullptr) << "a later day, left without claiming";
    restartOnDay(3);
    EXPECT_EQ(signBoard(showHub()), nullptr) << "the device date set back to the last reward's";
    // Dates are compared for being different and not for being later, so day 1 counts as new after
    // day 3.
    restartOnDay(1);
    EXPECT_NE(signBoard(showHub()), nullptr) << "an earlier date is still another day";
}

TEST_F(LoginDayTest, TheCheckRunsOncePerRunAndTheBoardHoldsTheMainMenu)
{
    MainLayer* hub = showHub();
    ASSERT_NE(signBoard(hub), nullptr);
    // A bare item with the task button's tag is handed straight to the handler. A tap might be
    // stopped by the board lying on top, and then the test would say nothing about the busy flag.
    MenuItem* probe = MenuItem::create();
    probe->setTag(MainLayer::kTaskButtonTag);
    hub->buttonClicked(probe);
    advance(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), hub->getParent()) << "nothing was pushed";
    EXPECT_EQ(dic()->getMainLayerStatus(), 1) << "the busy flag stays set until the get button";

    std::string money = dic()->getMoney();
    // Leaves and enters the same hub again within one run, as happens when another scene covers
    // it. The check must neither pay again nor add a second board.
    hub->onExit();
    hub->onEnter();
    EXPECT_EQ(dic()->getMoney(), money) << "a second entry pays nothing";
    EXPECT_EQ(test::findAll<SignRewardLayer>(hub).size(), 1u);
}

TEST_F(LoginDayTest, TheBoardDrawsClaimedDaysAndFlipsTodaysCardOnce)
{
    struct Case {
        int days;
    } cases[] = {{0}, {6}};
    for (const Case& c : cases) {
        settings()->setIntegerForKey("Login_Times_qpw", c.days);
        settings()->setStringForKey("Last_Login_Date_qpw", "");
        // Comes after the settings are written, so that the new run starts from the wanted number
        // of claimed days.
        restartOnDay(c.days);
        MainLayer* hub = showHub();
        SignRewardLayer* board = signBoard(hub);
        ASSERT_NE(board, nullptr) << c.days;
        for (int day = 1; day <= 7; ++day) {
            // Claimed days use the picture with the underscore: with 6 days claimed, day 6 expects
            // "sprand_sign6_.png" and day 7 "sprand_sign7.png".
            std::string expected = "sprand_sign" + std::to_string(day) + (day <= c.days ? "_.png" : ".png");
            EXPECT_EQ(pictureOf(board->getBoard()->getChildByTag(day)), expected) << c.days << " day " << day;
        }
        MenuItem* get = signBoardButton(board);
        tapNode(get);
        std::string claimedPicture = "sprand_sign" + std::to_string(c.days + 1) + "_.png";
        std::vector<Sprite*> claimed;
        // The claimed card is a sprite of its own, laid over today's card at the same position.
        // Before the tap nothing on the board shows this picture, so exactly one match means that
        // the tap added it once.
        for (Sprite* sprite : test::findAll<Sprite>(board->getBoard())) {
            if (pictureOf(sprite) == claimedPicture) claimed.push_back(sprite);
        }
        ASSERT_EQ(claimed.size(), 1u) << c.days;
        Node* today = board->getBoard()->getChildByTag(c.days + 1);
        EXPECT_EQ(claimed[0]->getPosition(), today->getPosition());
        advance(0.6);
        // The board is still open 0.6 s after the first tap, so this second tap reaches a day that
        // is already claimed.
        tapNode(get);
        frames(1);
        EXPECT_EQ(settings()->getIntegerForKey("Login_Times_qpw", 0), c.days + 1) << "a second tap does nothing";
        EXPECT_FALSE(today->isVisible()) << c.days;
        // The claimed card waits 0.8 s flat, then opens out over 0.5 s.
        struct Moment {
            double at;  // seconds since the tap
            float scaleX;
        };
        // The 0.6 s waited plus a small allowance for the taps and the frame; the tolerance below
        // takes up the rest.
        double now = 0.65;
        // The card starts at a scale of 0.01 and grows by 0.99 over the 0.5 s. At 1.05 s it is
        // (1.05 - 0.8) / 0.5 = half way, so 0.01 + 0.495 = 0.505. At 0.75 s it has not started,
        // and at 1.35 s it is done.
        for (const Moment& m : {Moment{0.75, 0.01f}, Moment{1.05, 0.505f}, Moment{1.35, 1.0f}}) {
            advance(m.at - now);
            now = m.at;
            EXPECT_NEAR(claimed[0]->getScaleX(), m.scaleX, 0.04) << c.days << " at " << m.at << " s";
        }
        EXPECT_TRUE(claimed[0]->isVisible());
    }
}

TEST_F(LoginDayTest, TheRewardIsPaidOnceWhateverCallsTheGetHandler)
{
    ASSERT_TRUE(claimOnDay(0));
    restartOnDay(1);
    MainLayer* hub = showHub();
    SignRewardLayer* board = signBoard(hub);
    ASSERT_NE(board, nullptr);
    recorder_->ids.clear();
    // Calls the handler directly, so a disabled button cannot be what prevents the second payment;
    // the board itself has to remember the claim.
    board->click(nullptr);
    board->click(nullptr);
    advance(2.5);
    EXPECT_EQ(recorder_->ids, std::vector<std::string>{"2116"});
    EXPECT_EQ(test::findAll<DescriptionLayer>(Director::getInstance()->getRunningScene()).size(), 1u);
    EXPECT_EQ(settings()->getIntegerForKey("Login_Times_qpw", 0), 2);

    // This board has an owner but was never put into a scene, so having an owner is not enough to
    // be paid.
    SignRewardLayer* unshown = SignRewardLayer::create();
    unshown->setOwner(hub);
    unshown->click(nullptr);
    EXPECT_EQ(settings()->getIntegerForKey("Login_Times_qpw", 0), 2) << "a board not yet shown pays nothing";
}

TEST_F(LoginDayTest, AtFreeChanceTimeTheCloseOpensThePrizeBoard)
{
    MainLayer* hub = showHub();
    // Set after the hub was entered, so the prize board can come only from the sign-in board's
    // closing.
    setFreeChanceTime(true);
    tapNode(signBoardButton(signBoard(hub)));
    // Still before the close at 2 s; the next wait brings the total to 2.5 s.
    advance(1.9);
    EXPECT_EQ(runningBoard(), nullptr);
    advance(0.6);
    EXPECT_NE(runningBoard(), nullptr);
}

TEST_F(LoginDayTest, AtFreeChanceTimeWithNoRewardDueThePrizeBoardFollowsTheFirstEntry)
{
    ASSERT_TRUE(claimOnDay(0));
    // The same day again, so no sign-in board opens whose closing could bring up the prize board.
    restartOnDay(0);
    // Set between the restart and the hub's entry, because with no reward due the entry itself
    // leads to the prize board.
    setFreeChanceTime(true);
    showHub();
    advance(0.5);
    EXPECT_NE(runningBoard(), nullptr);
}
