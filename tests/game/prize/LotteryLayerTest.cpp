// The prize board: how it is built, the weighted pick and the highlight's
// run, the chance label, the video button, and what a finished spin grants.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Dressup/DescriptionLayer.h"
#include "Platform/AdManager.h"
#include "Story/LotteryLayer.h"
#include "Widgets/DialogLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/prize/PrizeTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

DicManager* dic() { return DicManager::shareDicManager(); }

const std::string kFixedPrizes[] = {"1262", "3262", "4262", "5262", "6262", "7262", "8262"};

// Reads the count back from the saved settings, not from the manager's memory. It answers -1 when
// the settings or the entry are absent, so a missing entry differs from a stored 0. The text must
// be a number, since std::stoi throws otherwise.
int storedChances()
{
    Dictionary* stored = DicManager::getMMSettings();
    auto* text = stored ? dynamic_cast<String*>(stored->objectForKey("freelottchance")) : nullptr;
    return text ? std::stoi(text->getString()) : -1;
}

// Counts entries, not distinct ids, so an id added a second time raises the result. The
// double-grant check depends on that.
int ownedCount()
{
    auto* owned = dynamic_cast<Array*>(dic()->clothesBuyedArchive->objectForKey("buyedArray"));
    return owned ? static_cast<int>(owned->count()) : 0;
}

}  // namespace

// The weights {3, 0, 5, 2} give the running sums 3, 3, 8 and 10. A draw of 4 passes both 3s and
// stops at 8, which is entry 2; entry 1 adds nothing to the sum, so no draw can stop there. A draw
// of 11 passes 10 and yields 4, the list's size: callers must treat that as no winner and not as
// an index.
TEST(LotteryPick, TheFirstEntryWhoseRunningSumReachesTheDrawWins)
{
    struct Case {
        const char* name;
        std::vector<float> weights;
        int r;
        int winner;
    } cases[] = {
        {"zero always picks entry 0", {3, 0, 5, 2}, 0, 0},
        {"entry 0 holds w0 + 1 values", {3, 0, 5, 2}, 3, 0},
        {"a zero weight never wins after the first", {3, 0, 5, 2}, 4, 2},
        {"the sum reached exactly wins", {3, 0, 5, 2}, 8, 2},
        {"the last nonzero weight holds one fewer than its weight", {3, 0, 5, 2}, 10, 3},
        {"beyond the total nobody wins", {3, 0, 5, 2}, 11, 4},
        {"all zero: only r = 0 wins entry 0", {0, 0, 0}, 0, 0},
        {"all zero: any other r picks the end", {0, 0, 0}, 17, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(LotteryLayer::pickWinner(c.weights, c.r), c.winner) << c.name;
}

// A run is four laps of 12 cells plus the distance to the winner: 48 + 2 - 5 = 45 steps from cell
// 5 to cell 2. The no-winner index 12 wraps to cell 0: from cell 3 it takes 57 steps, and 60 % 12
// = 0. Waits follow 2 / (n + 2 - k), so step 1 of 45 waits 2/46 s and step 45 waits 2/2 = 1 s,
// while the fades get shorter.
TEST(LotteryPick, TheHighlightRunSlowsToOneSecondOnTheWinner)
{
    EXPECT_EQ(LotteryLayer::stepCount(5, 2), 45);
    EXPECT_EQ((5 + LotteryLayer::stepCount(5, 2)) % 12, 2);
    EXPECT_EQ((3 + LotteryLayer::stepCount(3, 12)) % 12, 0) << "no winner ends on cell 0";
    EXPECT_FLOAT_EQ(LotteryLayer::waitTime(45, 45), 1.0f);
    EXPECT_FLOAT_EQ(LotteryLayer::waitTime(1, 45), 2.0f / 46);
    EXPECT_FLOAT_EQ(LotteryLayer::fadeTime(1), 0.02f);
    EXPECT_LT(LotteryLayer::fadeTime(59), LotteryLayer::fadeTime(1));
}

TEST_F(PrizeTest, TheBoardHoldsTwelveDistinctSaleablePrizesWithTheFixedSeven)
{
    LotteryLayer* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildByTag(LotteryLayer::kLayerTag), board);
    EXPECT_EQ(dic()->videoLotteryLayer, board);

    const std::vector<std::string>& prizes = board->getPrizeList();
    ASSERT_EQ(prizes.size(), 12u);
    EXPECT_EQ(std::set<std::string>(prizes.begin(), prizes.end()).size(), 12u);
    for (const std::string& fixed : kFixedPrizes) {
        EXPECT_NE(std::find(prizes.begin(), prizes.end(), fixed), prizes.end()) << fixed;
    }
    for (const std::string& id : prizes) {
        // The seven fixed prizes are exempt from the sale check; it covers the remaining five
        // cells.
        if (std::count(std::begin(kFixedPrizes), std::end(kFixedPrizes), id)) continue;
        bool notForSale = false;
        for (unsigned i = 0; dic()->notSaleClothes && i < dic()->notSaleClothes->count(); ++i) {
            auto* entry = dynamic_cast<String*>(dic()->notSaleClothes->objectAtIndex(i));
            notForSale = notForSale || (entry && entry->getString() == id);
        }
        EXPECT_FALSE(notForSale) << id;
    }

    const std::vector<TurnEntry>& turns = board->getTurnEntries();
    ASSERT_EQ(turns.size(), 12u);
    int total = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(turns[i].index, i);
        EXPECT_EQ(std::to_string(turns[i].garmentId), prizes[i]) << "cell " << i;
        EXPECT_GE(turns[i].weight, 0);
        EXPECT_LT(turns[i].weight, 50);
        // The sum is cut to an int after each addition, as the board's own total is expected to
        // be. Adding up floats and cutting once at the end could give another number if a weight
        // had a fraction.
        total = static_cast<int>(total + turns[i].weight);
    }
    EXPECT_EQ(board->getTotalWeight(), total);
}

// The ring is the outer edge of the grid, 4 + 3 + 3 + 2 = 12 cells. Cells 0 to 3 run right along
// the top, 4 to 6 down, 7 to 9 left and 10 to 11 up; y grows upwards. The highlight walks by
// index, so this order is what makes it move to a neighbouring cell at each step.
TEST_F(PrizeTest, TheCellsFormAClockwiseRingOnAFourByFourGrid)
{
    LotteryLayer* board = openBoard();
    const std::vector<TurnEntry>& t = board->getTurnEntries();
    auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    for (int i : {1, 2, 3}) EXPECT_TRUE(same(t[i].centre.y, t[0].centre.y) && t[i].centre.x > t[i - 1].centre.x) << i;
    for (int i : {4, 5, 6}) EXPECT_TRUE(same(t[i].centre.x, t[3].centre.x) && t[i].centre.y < t[i - 1].centre.y) << i;
    for (int i : {7, 8, 9}) EXPECT_TRUE(same(t[i].centre.y, t[6].centre.y) && t[i].centre.x < t[i - 1].centre.x) << i;
    for (int i : {10, 11}) EXPECT_TRUE(same(t[i].centre.x, t[0].centre.x) && t[i].centre.y > t[i - 1].centre.y) << i;
    // Cells are 1.1 x 120 = 132 units apart, so cell 11 lies 132 below cell 0 and the step from 11
    // back to 0 is as long as the others.
    EXPECT_TRUE(same(t[11].centre.y + 1.1f * 120, t[0].centre.y)) << "the ring closes one step below cell 0";
    EXPECT_EQ(board->getHighlight()->getPosition(), t[0].centre);
    EXPECT_FALSE(board->getVideoButton()->isVisible());
}

TEST_F(PrizeTest, TheChanceLabelShrinksWithLargerCounts)
{
    LotteryLayer* board = openBoard();
    struct Case {
        int chances;
        const char* text;
        float scale;
    } cases[] = {{0, "0", 2}, {9, "9", 2}, {10, "10", 1.6f}, {99, "99", 1.6f}, {100, "99+", 1.2f}, {150, "99+", 1.2f}};
    for (const Case& c : cases) {
        // The count is written straight to the manager without telling the board; one frame is
        // enough for the label to pick it up.
        dic()->freeLotteryChances = c.chances;
        frames(1);
        EXPECT_EQ(board->getChanceLabel()->getString(), c.text) << c.chances;
        EXPECT_FLOAT_EQ(board->getChanceLabel()->getScale(), c.scale) << c.chances;
    }
}

// The refusal must leave no trace: no action on the highlight and no locked button, because
// without a run nothing would come to unlock the back button again.
TEST_F(PrizeTest, StartWithoutAFreeChanceDoesNothing)
{
    dic()->freeLotteryChances = 0;
    LotteryLayer* board = openBoard();
    tapNode(board->getStartButton());
    frames(2);
    EXPECT_FALSE(board->isBusy());
    EXPECT_EQ(board->getHighlight()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(board->getBackButton()->isEnabled());
}

TEST_F(PrizeTest, ASpinCostsAChanceLocksTheBoardAndGrantsTheCellItStopsOn)
{
    dic()->freeLotteryChances = 2;
    LotteryLayer* board = openBoard();
    tapNode(board->getStartButton());
    frames(1);
    EXPECT_EQ(dic()->freeLotteryChances, 1);
    // The lower count is already on record one frame into the spin, long before the prize is
    // shown, so ending the game during the run does not give the chance back.
    EXPECT_EQ(storedChances(), 1);
    EXPECT_FALSE(board->getStartButton()->isEnabled());
    EXPECT_FALSE(board->getBackButton()->isEnabled());

    // Three seconds in, the highlight is still walking. Both the back tap and the announcement are
    // checked here: the board stays on top and no prize has been announced yet.
    advance(3);
    tapNode(board->getBackButton());
    frames(2);
    EXPECT_EQ(runningBoard(), board) << "the board cannot be left during a spin";
    EXPECT_TRUE(recorder_->ids.empty());

    finishSpin();
    int cell = board->getCurrentIndex();
    ASSERT_GE(cell, 0);
    ASSERT_LT(cell, 12);
    std::string prize = std::to_string(board->getTurnEntries()[cell].garmentId);
    // The cell under the highlight, the garment now owned and the id announced must all be the
    // same prize, since the player judges the result by where the highlight stopped.
    EXPECT_EQ(board->getHighlight()->getPosition(), board->getTurnEntries()[cell].centre);
    EXPECT_TRUE(dic()->hasClotheBuyed(prize.c_str()));
    EXPECT_EQ(recorder_->ids, std::vector<std::string>{prize});
    auto* card = test::find<DescriptionLayer>(board);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getZOrder(), 20);
    EXPECT_TRUE(board->getStartButton()->isEnabled());
    EXPECT_TRUE(board->getBackButton()->isEnabled());
}

TEST_F(PrizeTest, TheSpinLogsTheRunningSumWhereThePickStopped)
{
    dic()->freeLotteryChances = 1;
    LotteryLayer* board = openBoard();
    // The capture has to exist before the start call, because the pick is made and logged inside
    // that call.
    test::LogCapture logs;
    board->onTurnClicked(nullptr);
    int sum = -1, r = -1, start = -1, n = -1;
    for (const LogLine& line : logs.lines()) {
        // sscanf leaves its targets alone when the text does not match, so each line can be tried
        // against both patterns and the -1 start values survive if neither log line appears.
        std::sscanf(line.text.c_str(), "sum odds = %d, rand odds = %d", &sum, &r);
        std::sscanf(line.text.c_str(), "end gift aura index = %d, n = %d", &start, &n);
    }
    ASSERT_GE(n, 0);
    // Undoes the step count n = 48 + winner - start. With start 0 and n = 50 the winner is cell 2,
    // and the logged sum must be the weights of cells 0 to 2.
    int winner = start + n - 48;
    int expected = 0;
    for (int i = 0; i < 12 && i <= winner; ++i) {
        expected = static_cast<int>(expected + board->getTurnEntries()[i].weight);
    }
    EXPECT_EQ(sum, expected) << "winner " << winner << ", r " << r;
    // With winner 12 the loop has added all twelve weights and the draw lies beyond them, so the
    // sum reaches the draw just when a cell won.
    if (winner < 12) {
        EXPECT_GE(sum, r);
    }
    finishSpin();
}

TEST_F(PrizeTest, AnOwnedPrizeIsNotAddedTwiceButStillAnnouncedAndShown)
{
    dic()->freeLotteryChances = 1;
    LotteryLayer* board = openBoard();
    // Every prize on the board is bought beforehand, so whichever cell wins is a duplicate. The
    // owned count is taken after this loop and must then stay put.
    for (const std::string& id : board->getPrizeList()) dic()->setClotheBuyed(id.c_str());
    int owned = ownedCount();
    board->onTurnClicked(nullptr);
    finishSpin();
    EXPECT_EQ(ownedCount(), owned);
    EXPECT_EQ(recorder_->ids.size(), 1u);
    EXPECT_NE(test::find<DescriptionLayer>(board), nullptr);
}

// A watched video pays for its own spin: the free chances stay as they were.
TEST_F(PrizeTest, AVideoSpinSkipsTheChanceCheckAndLeavesTheChances)
{
    dic()->freeLotteryChances = 3;
    LotteryLayer* board = openBoard();
    // Setting freeLotteryChances above changes memory, and the saved value may differ from 3 or be
    // absent (-1). The test therefore compares it with itself before and after instead of with 3.
    int stored = storedChances();
    // Stands in for showVideo, which raises this flag when a video is asked for; the callback then
    // reports that the video has ended.
    dic()->lotteryVideoPending = true;
    dic()->videoCallBack(-1);
    frames(1);
    EXPECT_EQ(dic()->freeLotteryChances, 3);
    EXPECT_FALSE(board->getStartButton()->isEnabled());
    finishSpin();
    EXPECT_EQ(dic()->freeLotteryChances, 3);
    EXPECT_EQ(storedChances(), stored) << "nothing was stored";
    EXPECT_EQ(recorder_->ids.size(), 1u);
}

// The ring runs once at a time: a video that ends during a spin is paid at
// once and spun after it, and the board stays locked until the last run ends.
TEST_F(PrizeTest, AVideoThatEndsDuringASpinIsSpunAfterIt)
{
    LotteryLayer* board = spinWithAVideoArriving();
    std::vector<int> queued = board->getQueuedPrizes();
    ASSERT_EQ(queued.size(), 1u);
    const std::string kept = std::to_string(queued[0]);
    EXPECT_TRUE(dic()->hasClotheBuyed(kept.c_str())) << "granted when the video ends";
    board->onTurnClicked(nullptr);  // nor does a start call mid-spin
    EXPECT_EQ(board->getHighlight()->numberOfRunningActions(), 1u);
    // Of 3 chances the first spin took one. Neither the video nor the refused start call in the
    // middle of the run takes another.
    EXPECT_EQ(dic()->freeLotteryChances, 2);
    EXPECT_FALSE(board->getVideoButton()->isEnabled());

    finishSpin();
    // The kept prize is already owned at this point but not yet announced: ownership comes when
    // the video ends, the announcement and the card when its own run stops. One id and one card
    // are therefore right here.
    EXPECT_EQ(recorder_->ids.size(), 1u);
    EXPECT_EQ(test::findAll<DescriptionLayer>(board).size(), 1u);
    EXPECT_TRUE(board->isSpinning()) << "the kept video spin follows";
    EXPECT_FALSE(board->getStartButton()->isEnabled());
    EXPECT_FALSE(board->getBackButton()->isEnabled());
    EXPECT_FALSE(board->getVideoButton()->isEnabled());

    finishSpin();
    ASSERT_EQ(recorder_->ids.size(), 2u);
    EXPECT_EQ(recorder_->ids[1], kept) << "the kept spin stops on the prize it paid";
    EXPECT_TRUE(board->getQueuedPrizes().empty());
    EXPECT_FALSE(board->isSpinning());
    EXPECT_TRUE(board->getStartButton()->isEnabled());
    EXPECT_TRUE(board->getBackButton()->isEnabled());
    EXPECT_EQ(dic()->freeLotteryChances, 2);
}

TEST_F(PrizeTest, AVideoRewardThatEndsDuringASpinIsKeptWhenTheGameEndsMidSpin)
{
    LotteryLayer* board = spinWithAVideoArriving();
    ASSERT_EQ(board->getQueuedPrizes().size(), 1u);
    // The id is copied out first, because the restart tears down the scene that holds the board
    // and its queue. Finding the garment in the freshly loaded state shows that it was saved when
    // the video ended, not when its spin would have stopped.
    const std::string kept = std::to_string(board->getQueuedPrizes()[0]);
    restartOnDay(0);
    EXPECT_TRUE(dic()->hasClotheBuyed(kept.c_str()));
}

TEST_F(PrizeTest, AtFreeChanceTimeTheBoardOffersAVideoAgainAfterASpin)
{
    AdManager::getInstance()->onInitialized("Shipin=5");
    ASSERT_FALSE(AdManager::getInstance()->isPs());
    setFreeChanceTime(true);
    dic()->freeLotteryChances = 2;
    LotteryLayer* board = openBoard();
    advance(0.5);
    ASSERT_TRUE(board->getVideoButton()->isVisible());
    EXPECT_NE(test::find<DialogLayer>(Director::getInstance()->getRunningScene()), nullptr)
        << "the video offer opens over the board";

    // A direct call starts the spin whatever lies over the board; a tap on the start button could
    // be taken by the offer dialog.
    board->onTurnClicked(nullptr);
    EXPECT_FALSE(board->getVideoButton()->isEnabled());
    finishSpin();
    EXPECT_TRUE(board->getVideoButton()->isEnabled()) << "no countdown runs: the video is offered again";

    board->showVideo(nullptr);
    EXPECT_TRUE(dic()->lotteryVideoPending);
}

// A start tap before the video offer shows the button still leaves the
// button disabled for the whole spin.
TEST_F(PrizeTest, AStartTapBeforeTheVideoOfferShowsKeepsTheVideoOffDuringTheSpin)
{
    AdManager::getInstance()->onInitialized("Shipin=5");
    setFreeChanceTime(true);
    dic()->freeLotteryChances = 1;
    LotteryLayer* board = openBoard();
    // The spin starts before the half second in which the button turns up. Showing the button and
    // enabling it are separate, so the late appearance must not undo the spin's lock.
    board->onTurnClicked(nullptr);
    advance(0.5);
    ASSERT_TRUE(board->getVideoButton()->isVisible());
    EXPECT_FALSE(board->getVideoButton()->isEnabled());
    finishSpin();
    EXPECT_TRUE(board->getVideoButton()->isEnabled());
}

TEST_F(PrizeTest, TheVideoButtonFlashesOnlyWhileEnabled)
{
    LotteryLayer* board = openBoard();
    MenuItemImage* video = board->getVideoButton();
    auto normalPicture = [video]() { return test::pictureOf(video->getNormalImage()); };
    std::vector<std::string> seen;
    // The picture changes every 0.4 s, so sampling at that pace sees each state once.
    for (int tick = 0; tick < 3; ++tick) {
        advance(0.4);
        seen.push_back(normalPicture());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"vide_up.png", "vide_down.png", "vide_up.png"}));
    video->setEnabled(false);
    std::string shown = normalPicture();
    // 1.2 s is three flashes. As three is odd, a button that still flashed would end on the other
    // picture and the comparison would fail.
    advance(1.2);
    EXPECT_EQ(normalPicture(), shown);
}

// The ad policy's switch hides every video offer: the button stays hidden
// and no offer opens, even at free-chance time.
TEST_F(PrizeTest, ThePolicySwitchHidesTheVideoOffer)
{
    AdManager::getInstance()->onInitialized("Shipin=5;PS=1");
    ASSERT_TRUE(AdManager::getInstance()->isPs());
    setFreeChanceTime(true);
    LotteryLayer* board = openBoard();
    advance(0.5);
    EXPECT_TRUE(logs().contains("ad manager ps = true"));
    EXPECT_FALSE(board->getVideoButton()->isVisible());
    EXPECT_EQ(test::find<DialogLayer>(Director::getInstance()->getRunningScene()), nullptr);
    // Shown by force, the button is gone again after one frame: the board keeps applying the rule
    // instead of deciding once on entry.
    board->getVideoButton()->setVisible(true);
    frames(1);
    EXPECT_FALSE(board->getVideoButton()->isVisible());
}

// An old login is renewed on entry, which lists the free-chance hours; each
// hour is listed once however often the board is entered.
TEST_F(PrizeTest, EnteringTheBoardRenewsAnOldLoginOnce)
{
    dic()->freeChanceHours.clear();
    // One hour in either direction is tried, so a login time slightly ahead of the clock does not
    // count as old either.
    for (int hoursAway : {-1, 1}) {
        dic()->loginLocalTime = DicManager::GetTime() + hoursAway * 3600;
        openBoard();
        EXPECT_TRUE(dic()->freeChanceHours.empty()) << "a login " << hoursAway << " h away is not renewed";
        Director::getInstance()->popScene();
        frames(2);
    }

    // Zero puts the login far in the past, which makes the first entry renew it. If each of the
    // three entries listed the hours again, there would be nine values instead of three.
    dic()->loginLocalTime = 0;
    for (int entry = 0; entry < 3; ++entry) {
        openBoard();
        Director::getInstance()->popScene();
        frames(2);
    }
    EXPECT_EQ(dic()->freeChanceHours, (std::vector<int>{12, 19, 20}));
}

TEST_F(PrizeTest, TheVideoOfferIsNotOpenedOnceTheFreeSpinWasTaken)
{
    AdManager::getInstance()->onInitialized("Shipin=5");
    setFreeChanceTime(true);
    // The used free spin holds back the dialog alone. The button still shows, so a player can ask
    // for a video without being prompted.
    dic()->freeLotteryFlag = true;
    LotteryLayer* board = openBoard();
    advance(0.5);
    EXPECT_TRUE(board->getVideoButton()->isVisible());
    EXPECT_EQ(test::find<DialogLayer>(Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(PrizeTest, TheVideoButtonHidesOutsideTheFreeChanceTime)
{
    setFreeChanceTime(false);
    LotteryLayer* board = openBoard();
    advance(0.5);
    EXPECT_FALSE(board->getVideoButton()->isVisible());
    board->getVideoButton()->setVisible(true);
    frames(1);
    EXPECT_FALSE(board->getVideoButton()->isVisible());
}

TEST_F(PrizeTest, BackPopsTheBoardAndItStopsReceivingVideos)
{
    dic()->freeLotteryChances = 5;
    LotteryLayer* board = openBoard();
    tapNode(board->getBackButton());
    frames(2);
    EXPECT_EQ(runningBoard(), nullptr);
    EXPECT_EQ(dic()->videoLotteryLayer, nullptr);
    dic()->lotteryVideoPending = true;
    // With no board registered the callback has nothing to spin, and the count of 5 must come
    // through untouched even though the pending flag was set.
    dic()->videoCallBack(-1);
    EXPECT_EQ(dic()->freeLotteryChances, 5);
}

TEST_F(PrizeTest, ABoardDroppedWithoutItsBackButtonNoLongerReceivesVideos)
{
    openBoard();
    // The scene goes away without the back handler running. The manager's pointer must be cleared
    // on this path too, or the next finished video would call into a destroyed board.
    Director::getInstance()->reset();
    frames(1);
    EXPECT_EQ(dic()->videoLotteryLayer, nullptr);
}

TEST_F(PrizeTest, TheRemoteOddsCanWeightTheRingInPlaceOfItsOwnDraw)
{
    LotteryLayer* board = openBoard();
    // A copy, not a reference, since initTurnList rewrites the board's entries and the old values
    // are needed for comparison.
    std::vector<TurnEntry> before = board->getTurnEntries();
    AdManager::getInstance()->onInitialized("Lottery=1,2");
    EXPECT_FALSE(board->initTurnList()) << "an incomplete set of odds is not used";
    EXPECT_EQ(board->getTurnEntries()[3].weight, before[3].weight);

    AdManager::getInstance()->onInitialized("Lottery=1,2,3,4,5,6,7,8,9,10,11,12");
    ASSERT_TRUE(board->initTurnList());
    // 1 + 2 + ... + 12 = 78. The odds replace the weights and nothing else: garments, positions
    // and indices stay, so the ring on screen still matches what is granted.
    EXPECT_EQ(board->getTotalWeight(), 78);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const TurnEntry& entry = board->getTurnEntries()[i];
        EXPECT_FLOAT_EQ(entry.weight, static_cast<float>(i + 1));
        EXPECT_EQ(entry.garmentId, before[i].garmentId);
        EXPECT_EQ(entry.centre, before[i].centre);
        EXPECT_EQ(entry.index, i);
    }
}

TEST_F(PrizeTest, ResettingTheTurnStopsTheHighlightOnCellZero)
{
    dic()->freeLotteryChances = 1;
    LotteryLayer* board = openBoard();
    board->onTurnClicked(nullptr);
    advance(2);
    board->resetTurn();
    EXPECT_EQ(board->getHighlight()->numberOfRunningActions(), 0u);
    EXPECT_EQ(board->getHighlight()->getPosition(), board->getTurnEntries()[0].centre);
    // Two seconds in, the highlight may be halfway through a fade. Stopping its actions alone
    // would leave it faint, so the reset has to restore full opacity as well.
    EXPECT_EQ(board->getHighlight()->getOpacity(), 255);
    EXPECT_EQ(board->getCurrentIndex(), 0);
}

TEST_F(PrizeTest, TheDailySpinCounterStartsAgainOnANewDay)
{
    UserDefault* settings = UserDefault::getInstance();
    EXPECT_EQ(LotteryLayer::getOverTimes(), 0);
    LotteryLayer::calcOverTimes();
    LotteryLayer::calcOverTimes();
    EXPECT_EQ(LotteryLayer::getOverTimes(), 2);
    EXPECT_EQ(settings->getStringForKey("Last_Lottery_Date", ""), "20260105");
    EXPECT_EQ(settings->getIntegerForKey("Lottery_Times", 0), 2);

    Clock::set(kStartTime + 86400);
    // The stored count is still 2, but it belongs to the day before and reads as 0. The next call
    // then begins at 1 instead of going on to 3.
    EXPECT_EQ(LotteryLayer::getOverTimes(), 0);
    LotteryLayer::calcOverTimes();
    EXPECT_EQ(LotteryLayer::getOverTimes(), 1);
    EXPECT_EQ(settings->getStringForKey("Last_Lottery_Date", ""), "20260106");
}

// After its walk the highlight blinks on the prize, out in 0.1 s, in in
// 0.2 s, out in 0.3 s and in in 0.4 s, and only then the card shows.
TEST_F(PrizeTest, TheSpinEndsWithFourFadesOnThePrizeThenItsCard)
{
    dic()->freeLotteryChances = 1;
    LotteryLayer* board = openBoard();
    test::LogCapture logs;
    board->onTurnClicked(nullptr);
    int start = -1, n = -1;
    for (const LogLine& line : logs.lines()) {
        std::sscanf(line.text.c_str(), "end gift aura index = %d, n = %d", &start, &n);
    }
    ASSERT_GT(n, 0);
    // The walk: per step a fade out and in of (8 / (39 + k)) x 10 x 0.01 s
    // each and a wait of 2 / (n + 2 - k) s.
    float walk = 0;
    // For n = 48 the first step takes 0.02 + 0.02 + 2/49, about 0.08 s, and the last about 0.009 +
    // 0.009 + 1 s, so most of the run's time lies in its final steps.
    for (int k = 1; k <= n; ++k) {
        float fade = (8.0f / static_cast<float>(39 + k)) * 10 * 0.01f;
        walk += fade + 0 + fade + 2.0f / static_cast<float>(n + 2 - k);
    }
    struct Moment {
        float afterWalk;  // seconds
        int opacity;
        bool card;
    };
    // The four fades end 0.1, 0.3, 0.6 and 1.0 s after the walk. 0.45 and 0.8 are the midpoints of
    // the third and fourth, hence 128; at 0.95 the last fade is 0.35 / 0.4 done, which is 223 of
    // 255.
    const Moment moments[] = {
        {0.1f, 0, false},   {0.3f, 255, false}, {0.45f, 128, false},
        {0.6f, 0, false},   {0.8f, 128, false}, {0.95f, 223, false},
        {1.05f, 255, true},
    };
    long framesRun = 0;
    for (const Moment& m : moments) {
        // Each target is counted from the start of the spin and only the difference is run, so
        // rounding to 1/60 s does not add up over the seven moments.
        long target = std::lround((walk + m.afterWalk) * 60);
        frames(static_cast<int>(target - framesRun));
        framesRun = target;
        SCOPED_TRACE(m.afterWalk);
        // One frame moves the opacity by about 14 in the 0.3 s fade and 11 in the 0.4 s one, so a
        // tolerance of 20 forgives a single frame there.
        EXPECT_NEAR(board->getHighlight()->getOpacity(), m.opacity, 20);
        EXPECT_EQ(test::find<DescriptionLayer>(board) != nullptr, m.card);
    }
    EXPECT_EQ(board->getHighlight()->getPosition(), board->getTurnEntries()[board->getCurrentIndex()].centre);
}

// The board claims and swallows every touch ahead of the screens' own menus
// (-128): a button of the board's scene that is not the board's gets none.
TEST_F(PrizeTest, TheBoardSwallowsTouchesAheadOfTheDefaultMenus)
{
    struct Taps : public Ref {
        void tapped(Ref*) { ++count; }
        int count = 0;
    } taps;
    LotteryLayer* board = openBoard();
    const Point at(640, 960);
    Menu* other = Menu::create(MenuItemImage::create("statement.png", "statement.png", &taps,
                                                     menu_selector(Taps::tapped)),
                               nullptr);
    other->setPosition(at);
    // The menu sits above the board in drawing order on purpose: touch priority, not z order,
    // decides who gets the tap.
    board->getParent()->addChild(other, 100);
    frames(1);
    tap(at);
    frames(1);
    EXPECT_EQ(taps.count, 0);
    // The item's target lives on the stack, so the menu is taken out before taps goes out of
    // scope.
    other->removeFromParentAndCleanup(true);
}
