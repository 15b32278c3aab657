// The diary screen: entry, paging, the slots' progress and award display,
// claiming coin and garment awards with their popup, and the back button.
#include <filesystem>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Data/MyIndexPath.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Story/DiaryLayer.h"
#include "Widgets/CoinsBar.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/diary/DiaryFixture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Design heights of each slot's bar, the row the award picture hangs from.
const float kBarY[] = {214, 392, 568, 746};

// Records the garment lists of the "newClothes" notices.
class NoticeRecorder : public Ref {
public:
    // The destructor undoes this registration, so the center is not left calling a recorder that
    // no longer exists. The object is reference counted: the test that creates it ends its life
    // with release, not delete.
    NoticeRecorder()
    {
        NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(NoticeRecorder::received),
                                                       "newClothes", nullptr);
    }
    ~NoticeRecorder() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    // Turns one notice into a plain list of garment ids. A notice that is no Dictionary, or has no
    // Array under "fileName", is still recorded, as an empty list, so the number of entries stays
    // the number of notices and a wrong payload shows up as a wrong list. The elements are cast
    // without a check and must be String objects.
    void received(Ref* object)
    {
        std::vector<std::string> ids;
        auto* notice = dynamic_cast<Dictionary*>(object);
        auto* list = notice ? dynamic_cast<Array*>(notice->objectForKey("fileName")) : nullptr;
        if (list) {
            for (Ref* id : *list) ids.push_back(static_cast<String*>(id)->getString());
        }
        notices.push_back(ids);
    }

    // One entry for each notice, in order of arrival. The garment test clears it before each
    // claim, so that one entry there means one notice for that claim.
    std::vector<std::vector<std::string>> notices;
};

}  // namespace

// The state is read before the diary opens, because opening is what moves goal 31 from not reached
// to reached. Without the first assertion the later check could pass on a state that was already
// stored.
TEST_F(DiaryTest, EnteringMarksReachedGoalsAndShowsThePageOneGoals)
{
    ASSERT_EQ(storedType(31), AchieveMentNotReached);
    ASSERT_NE(open(), nullptr);

    // Goal 31 is complete from the start: entry stores it as reached.
    EXPECT_EQ(storedType(31), AchieveMentReached);
    EXPECT_EQ(diary->getPageString(), "1/8");
    // Page one holds goals 1 to 4, so slot 0 shows rj_1 and slot 3 shows rj_4.
    for (int slot = 0; slot < DiaryLayer::kSlotCount; ++slot) {
        EXPECT_TRUE(shows(diary->slotAt(slot).goalPicture, format("rj_%d-hd.png", slot + 1))) << "slot " << slot;
    }
    // An unreached goal keeps its badge visible but disabled, without the new mark. The claiming
    // test shows the other two states: reached means visible, enabled and marked, taken means
    // badge and mark hidden.
    const DiarySlot& first = diary->slotAt(0);
    EXPECT_EQ(first.progressLabel->getString(), "0/12");
    EXPECT_FLOAT_EQ(first.bar->getPercentage(), 0);
    EXPECT_TRUE(first.badge->isVisible());
    EXPECT_FALSE(first.badge->isEnabled());
    EXPECT_FALSE(first.newMark->isVisible());
    // The coin counter moved here.
    CoinsBar* coins = test::find<CoinsBar>(diary);
    // An assertion, not an expectation, because the next line uses the pointer.
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getParent(), diary);
}

// Each row starts on its own page and swipes once. The rows at pages 1 and 8 pin both ends: the
// page number stays within 1 to 8, yet the swipe is still heard.
TEST_F(DiaryTest, SwipesTurnPagesWithoutWrappingAndAlwaysPlayTheSlideSound)
{
    struct Case {
        const char* name;
        int from;
        bool toTheLeft;
        int expected;
    };
    const Case cases[] = {
        {"left on page 1 turns on", 1, true, 2},
        {"right on page 2 turns back", 2, false, 1},
        {"right on page 1 stays", 1, false, 1},
        {"left on page 8 stays", 8, true, 8},
        {"right on page 8 turns back", 8, false, 7},
    };
    open();
    for (const Case& c : cases) {
        goToPage(c.from);
        // The count is taken after goToPage, since the swipes that reach the starting page play
        // the same sound. Only the one swipe under test may add to it.
        int sounds = effectCount("huadongyin.wav");
        c.toTheLeft ? swipeLeft() : swipeRight();
        EXPECT_EQ(diary->getCurrentPage(), c.expected) << c.name;
        EXPECT_EQ(diary->getPageString(), format("%d/8", c.expected)) << c.name;
        EXPECT_EQ(effectCount("huadongyin.wav"), sounds + 1) << c.name;
        // The first goal of a page follows from four goals a page: page 2 gives (2 - 1) * 4 + 1 =
        // 5, page 7 gives 25. This proves that the slots were redrawn along with the page number.
        int firstGoal = (c.expected - 1) * 4 + 1;
        EXPECT_TRUE(shows(diary->slotAt(0).goalPicture, format("rj_%d-hd.png", firstGoal))) << c.name;
    }
    // getPageString only proves what the layer answers. This search proves that some label in the
    // tree really displays that text, which is "7/8" after the last row.
    const Label* pageLabel = nullptr;
    for (Label* label : test::findAll<Label>(diary)) {
        if (label->getString() == diary->getPageString()) pageLabel = label;
    }
    EXPECT_NE(pageLabel, nullptr) << test::dumpTree(diary);
}

TEST_F(DiaryTest, ProgressCountsNeverExceedTheNeedAndTheBarFollowsThem)
{
    struct Case {
        int goal;
        const char* count;
        float percentage;
    };
    // More garments owned than goal 5 needs; two of goal 22's five.
    for (int id = 1001; id <= 1030; ++id) manager->setClotheBuyed(format("%d", id).c_str());
    // These two are the garments that count for goal 22, so its slot must read 2 of 5 and its bar
    // 40 percent.
    manager->setClotheBuyed("1111");
    manager->setClotheBuyed("2115");
    // Guards the first row: "25/25" shows that the count is capped only if more than 25 garments
    // are really counted.
    ASSERT_GT(manager->getIndexsWithDiaryIndex(5)->have, 25);
    const Case cases[] = {
        {5, "25/25", 100},
        {22, "2/5", 40},
        {30, "0/1", 0},
        {31, "1/1", 100},
    };
    open();
    for (const Case& c : cases) {
        // Goals count from 1, slots from 0. Goal 22 lies on page (22 - 1) / 4 + 1 = 6, in slot (22
        // - 1) % 4 = 1. The other tests use the same sums.
        goToPage((c.goal - 1) / 4 + 1);
        const DiarySlot& slot = diary->slotAt((c.goal - 1) % 4);
        EXPECT_EQ(slot.progressLabel->getString(), c.count) << "goal " << c.goal;
        EXPECT_FLOAT_EQ(slot.bar->getPercentage(), c.percentage) << "goal " << c.goal;
    }
}

// Walks through all 32 goals in order, so that each page is reached by at most one swipe from the
// page before. The amount column also tells the two kinds of goal apart: an empty text marks a
// garment goal, which moves the picture and hides the coin icon.
TEST_F(DiaryTest, EachSlotShowsItsAwardPictureAndCoinGoalsTheirAmount)
{
    struct Case {
        int goal;
        const char* picture;
        const char* amount;  // "" for a garment goal
    };
    const Case cases[] = {
        {1, "jinbi-hd.png", "20000"},    {2, "xiaoxiaojinbi-hd.png", "2000"}, {3, "xiaoxiaojinbi-hd.png", "5000"},
        {4, "xiaojinbi-hd.png", "8000"}, {5, "jinbi-hd.png", "10000"},        {6, "jinbi-hd.png", "12000"},
        {7, "jinbi-hd.png", "15000"},    {8, "jinbi-hd.png", "18000"},        {9, "xiaoyifu-hd.png", ""},
        {10, "xiaoyifu-hd.png", ""},     {11, "xiaoyifu-hd.png", ""},         {12, "zhongyifu-hd.png", ""},
        {13, "xiaoyifu-hd.png", ""},     {14, "xiaoyifu-hd.png", ""},         {15, "dayifu-hd.png", ""},
        {16, "xiaoyifu-hd.png", ""},     {17, "zhongyifu-hd.png", ""},        {18, "zhongyifu-hd.png", ""},
        {19, "dayifu-hd.png", ""},       {20, "xiaoyifu-hd.png", ""},         {21, "zhongyifu-hd.png", ""},
        {22, "dayifu-hd.png", ""},       {23, "jinbi-hd.png", "16000"},       {24, "jinbi-hd.png", "16000"},
        {25, "jinbi-hd.png", "18000"},   {26, "dajinbi-hd.png", "20000"},     {27, "dayifu-hd.png", ""},
        {28, "jinbi-hd.png", "20000"},   {29, "jinbi-hd.png", "20000"},       {30, "dayifu-hd.png", ""},
        {31, "dayifu-hd.png", ""},       {32, "dayifu-hd.png", ""},
    };
    open();
    for (const Case& c : cases) {
        goToPage((c.goal - 1) / 4 + 1);
        int index = (c.goal - 1) % 4;
        const DiarySlot& slot = diary->slotAt(index);
        bool coinGoal = *c.amount != '\0';
        // The scale depends on the picture, not on the kind of goal. Only jinbi-hd.png is drawn at
        // 1.8 both ways; the smaller and larger coins share 2.0 by 1.84 with the garments.
        bool plainCoin = std::string(c.picture) == "jinbi-hd.png";
        EXPECT_TRUE(shows(slot.awardPicture, c.picture)) << "goal " << c.goal;
        EXPECT_FLOAT_EQ(slot.awardPicture->getScaleX(), plainCoin ? 1.8f : 2.0f) << "goal " << c.goal;
        EXPECT_FLOAT_EQ(slot.awardPicture->getScaleY(), plainCoin ? 1.8f : 1.84f) << "goal " << c.goal;
        // A coin goal's picture sits ten units further from the bar's height than a garment's. In
        // slot 0 that gives 214 - 49 = 165 for goal 1 and 214 - 39 = 175 for goal 9.
        Point expected = frame(546, kBarY[index] - (coinGoal ? 49 : 39));
        EXPECT_FLOAT_EQ(slot.awardPicture->getPosition().x, expected.x) << "goal " << c.goal;
        EXPECT_FLOAT_EQ(slot.awardPicture->getPosition().y, expected.y) << "goal " << c.goal;
        // Amount and icon are children of the progress label and are found by tag. Both must exist
        // for garment goals too: there the amount is an empty text and the icon is merely
        // invisible.
        auto* amount = dynamic_cast<Label*>(slot.progressLabel->getChildByTag(DiaryLayer::kAmountLabelTag));
        Node* icon = slot.progressLabel->getChildByTag(DiaryLayer::kCoinIconTag);
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(amount->getString(), c.amount) << "goal " << c.goal;
        EXPECT_EQ(icon->isVisible(), coinGoal) << "goal " << c.goal;
    }
}

// Outside the 32 goals there is no award: no coins and no garments; a coin
// goal has no garments either.
TEST_F(DiaryTest, NumbersOutsideTheGoalsAwardNothing)
{
    // The values 0 and 33 lie directly outside the range 1 to 32; the others are a negative number
    // and one far above it. The coin award is a text, so "no coins" is "0" and not an empty
    // string.
    for (int goal : {-1, 0, 33, 1000}) {
        EXPECT_EQ(DiaryLayer::getAwardByIndex(goal), "0") << goal;
        EXPECT_EQ(DiaryLayer::getAwardShiPinsByIndex(goal)->count(), 0u) << goal;
    }
    // Goal 1 pays 20000 coins, so its garment list must be present but empty.
    EXPECT_EQ(DiaryLayer::getAwardShiPinsByIndex(1)->count(), 0u);
}

// Follows one award through its life: reached, claimed, popup shown, popup closed, then tapped
// again both on the same visit and on a new one. The money is compared with one starting value
// throughout, so a second payment at any step would show.
TEST_F(DiaryTest, AReachedCoinGoalPaysOnceAndItsPopupGoesAtTheNextTouch)
{
    // Must come before open, as entering the diary is what turns a fulfilled goal into a reached
    // one.
    manager->setTaskRank(TaskRankB, 1);  // goal 2 reached
    open();
    ASSERT_EQ(storedType(2), AchieveMentReached);
    const DiarySlot& slot = diary->slotAt(1);
    EXPECT_TRUE(slot.badge->isVisible());
    EXPECT_TRUE(slot.badge->isEnabled());
    EXPECT_TRUE(slot.newMark->isVisible());
    int before = money();

    // Goal 1's badge is not reached: its tap does nothing.
    tap(badgeCentre(0));
    frames(1);
    EXPECT_EQ(money(), before);
    EXPECT_TRUE(popupNodes().empty());

    tap(badgeCentre(1));
    frames(1);
    EXPECT_EQ(money(), before + 2000);
    EXPECT_EQ(storedType(2), AchieveMentTaken);
    EXPECT_FALSE(slot.badge->isVisible());
    EXPECT_FALSE(slot.newMark->isVisible());
    // The popup's nodes come in a fixed order: the frame, the coin picture, then the amount. The
    // size is asserted first because the lines below index into the list.
    std::vector<Node*> popup = popupNodes();
    ASSERT_EQ(popup.size(), 3u) << test::dumpTree(diary);
    EXPECT_TRUE(shows(dynamic_cast<Sprite*>(popup[0]), "P_jianglikuang-hd.png"));
    EXPECT_TRUE(shows(dynamic_cast<Sprite*>(popup[1]), "P_jianglicoin-hd.png"));
    auto* amount = dynamic_cast<Label*>(popup[2]);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "2000");

    tapEmpty();
    EXPECT_TRUE(popupNodes().empty());
    EXPECT_FALSE(diary->isAwardPopupShown());
    // Closing the popup must not bring the badge back.
    EXPECT_FALSE(slot.badge->isVisible());

    // The hidden badge's place pays nothing any more, also on a new visit.
    tap(badgeCentre(1));
    frames(1);
    // The reference taken above belongs to the layer that is popped here. The check after the
    // second visit therefore asks the new diary for its slot.
    Director::getInstance()->popScene();
    frames(2);
    open();
    tap(badgeCentre(1));
    frames(1);
    EXPECT_EQ(money(), before + 2000);
    EXPECT_TRUE(popupNodes().empty());
    EXPECT_FALSE(diary->slotAt(1).badge->isVisible());
}

TEST_F(DiaryTest, ATapThatClosesAPopupCanClaimTheNextAward)
{
    // The states are set directly, so goals 2 and 3 count as reached without their conditions
    // being met. Both lie on page one, in slots 1 and 2, and need no swipe between the taps.
    manager->setAchieveMentType(AchieveMentReached, 2);
    manager->setAchieveMentType(AchieveMentReached, 3);
    open();
    int before = money();
    tap(badgeCentre(1));
    frames(1);
    // No empty tap comes before this one, so a single touch has to close the first popup and claim
    // goal 3 as well.
    tap(badgeCentre(2));
    frames(1);
    EXPECT_EQ(money(), before + 2000 + 5000);
    std::vector<Node*> popup = popupNodes();
    // Three nodes, not six: the first popup is gone before the second is built, and the amount is
    // that of goal 3 alone.
    ASSERT_EQ(popup.size(), 3u);
    EXPECT_EQ(static_cast<Label*>(popup[2])->getString(), "5000");
}

// Every garment goal grants its own garments, in their order, with one
// notice and one icon each on the popup; none pays coins.
TEST_F(DiaryTest, AGarmentGoalGrantsEveryGarmentWithOneNoticeAndAnIconEach)
{
    struct Case {
        int goal;
        std::vector<std::string> garments;
    };
    const Case cases[] = {
        {9, {"8001"}},          {10, {"8007"}},         {11, {"8012"}},
        {12, {"8014", "8047"}}, {13, {"8039"}},         {14, {"8040"}},
        {15, {"2101", "8110", "8114"}},                 {16, {"5107"}},
        {17, {"8021", "8041"}}, {18, {"4109", "8108"}}, {19, {"2110", "4122", "5122"}},
        {20, {"8104"}},         {21, {"1109", "5102"}}, {22, {"8119"}},
        {27, {"8123"}},         {30, {"4214", "1112"}}, {31, {"5128", "8121"}},
        {32, {"6106", "7107"}},
    };
    // All goals are marked before the diary opens, so one visit can claim them one after another.
    for (const Case& c : cases) manager->setAchieveMentType(AchieveMentReached, c.goal);
    // No screen has loaded the icon sheets: the diary loads what it needs.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    NoticeRecorder* recorder = new NoticeRecorder();
    open();
    int before = money();
    // The places of up to three icons, filled from the left. Goals 15 and 19 use all three; a goal
    // with one garment uses only 246.
    const float xs[] = {246, 390, 534};
    for (const Case& c : cases) {
        SCOPED_TRACE("goal " + std::to_string(c.goal));
        goToPage((c.goal - 1) / 4 + 1);
        // Cleared right before the tap, so that the notices counted below come from this claim
        // alone.
        recorder->notices.clear();
        tap(badgeCentre((c.goal - 1) % 4));
        frames(1);

        ASSERT_EQ(recorder->notices.size(), 1u);
        // The comparison includes the order, so the notice must list the garments just as the
        // table does.
        EXPECT_EQ(recorder->notices[0], c.garments);
        for (const std::string& id : c.garments) EXPECT_TRUE(manager->hasClotheBuyed(id.c_str())) << id;
        EXPECT_EQ(storedType(c.goal), AchieveMentTaken);
        EXPECT_EQ(money(), before);

        std::vector<Node*> popup = popupNodes();
        // One node for the frame and one for each garment: goal 15 with three garments gives four
        // nodes, goal 9 with one gives two.
        ASSERT_EQ(popup.size(), c.garments.size() + 1) << test::dumpTree(diary);
        EXPECT_TRUE(shows(dynamic_cast<Sprite*>(popup[0]), "P_jianglikuang-hd.png"));
        for (size_t k = 0; k < c.garments.size(); ++k) {
            Node* icon = popup[k + 1];
            // The anchor is the icon's corner at (1, 1), so the expected points are where that
            // corner lies, not the icon's centre.
            EXPECT_EQ(icon->getAnchorPoint(), Point(1, 1));
            EXPECT_FLOAT_EQ(icon->getPosition().x, frame(xs[k], 388).x) << "icon " << k;
            EXPECT_FLOAT_EQ(icon->getPosition().y, frame(xs[k], 388).y) << "icon " << k;
        }
        // Closes this popup, so that the next goal starts with none on screen.
        tapEmpty();
    }
    recorder->release();
}

TEST_F(DiaryTest, AnAwardWhoseTakenStateCannotBeWrittenIsPaidWithItOnceAndReachesTheDiskWithIt)
{
    manager->setTaskRank(TaskRankB, 1);  // goal 2 reached
    open();
    // Taken while the goal is still readable; the same item is later handed to getAward in place
    // of a tap.
    MenuItem* badge = diary->slotAt(1).badge;
    ASSERT_TRUE(badge->isEnabled());
    // The goal states can no longer be written: a folder stands in the
    // file's place. The badge is tapped through the menu's call-back, as a
    // tap would redraw the slot from the unreadable file first.
    std::filesystem::path file = std::filesystem::path(FileUtils::getInstance()->getWritablePath()) / "achievement.plist";
    SaveJournal::getInstance()->flush();  // no save on its way lands in the folder's place
    std::filesystem::remove(file);
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear it out
    // of the way of the file.
    std::filesystem::create_directories(file / "blocked");
    int before = money();

    // Called twice on purpose: the first call pays, and the second must find the goal taken
    // although that state could not be written to its file.
    diary->getAward(badge);
    diary->getAward(badge);
    // The taken state and the coins are one change: both held until both
    // can be written, so the award is neither lost nor paid again.
    EXPECT_EQ(money(), before + 2000);
    EXPECT_EQ(storedType(2), AchieveMentTaken);
    EXPECT_FALSE(badge->isEnabled());

    // The order matters. The path is freed first, so that the held change can be written; then the
    // instances in memory are dropped, so that the restarted game answers from the disk. The
    // manager is taken anew from startGame for the same reason.
    std::filesystem::remove_all(file);
    UserDefault::purge();
    SaveJournal::purge();
    manager = startGame();
    EXPECT_EQ(money(), before + 2000);
    EXPECT_EQ(storedType(2), AchieveMentTaken);
}

TEST_F(DiaryTest, TheBackButtonPopsToTheHubWithTheButtonSound)
{
    open();
    tap(backCentre());
    // The pop is not judged right after the tap: two frames let the director change scenes first.
    frames(2);
    // Compares pointers: the very scene that lay under the diary must run again, not a new one of
    // the same kind.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), base);
    EXPECT_EQ(effectCount("anjianyin.wav"), 1);
}

// Every entry reports the diary's counters to the game service; with no
// session the report stops at the client's login check, once per entry.
TEST_F(DiaryTest, EveryEntryReportsTheCountersToTheService)
{
    // Opens the service client for this test only. The destructor closes it at the end of the
    // scope, also when a failed assertion leaves the test early.
    struct ClientOpen {
        ClientOpen() { Orvex::getInstance()->initialize(nullptr, true); }
        ~ClientOpen() { Orvex::getInstance()->finalize(); }
    } client;
    const std::string stopped = "acceptCurrency failed: Please login first!";
    for (size_t entry = 1; entry <= 2; ++entry) {
        open();
        // The log is not cleared between visits, so the count is a running total: 1 after the
        // first entry and 2 after the second. A report sent twice in one visit would already give
        // 2 on the first pass.
        EXPECT_EQ(logs().count(stopped), entry);
        Director::getInstance()->popScene();
        frames(2);
    }
}
