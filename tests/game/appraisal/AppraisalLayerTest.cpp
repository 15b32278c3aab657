// The appraisal screen over a stand-in task list: what entering it stores,
// the tap-by-tap reveal, the coins and garments it pays, the judged outfit
// it draws, and the way back (or into the rate dialogue).
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Data/NTask.h"
#include "Dressup/AppraisalLayer.h"
#include "Dressup/NewAchievenmentLayer.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "Story/GuideLayer.h"
#include "Widgets/CoinsBar.h"
#include "Widgets/StatusBar.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/appraisal/AppraisalFixture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Counts the notifications of one name and keeps the last object.
class NoteCounter : public Ref {
public:
    explicit NoteCounter(const char* name)
    {
        NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(NoteCounter::onNote), name, nullptr);
    }
    // The observer has to be taken off before the object dies, or a later notification would call
    // into freed memory. Tests create the counter with new and end it with release.
    ~NoteCounter() override
    {
        NotificationCenter::getInstance()->removeAllObservers(this);
        safeRelease(last);
    }
    void onNote(Ref* object)
    {
        ++count;
        // Holding on to the object lets a test read it after the notification is over, such as the
        // garment list of "newClothes". A notification without an object leaves null here.
        safeAssign(last, object);
    }
    int count = 0;
    Ref* last = nullptr;
};

// The comments of a rank letter that can be drawn (every key but "0").
std::set<std::string> drawableComments(const char* letter)
{
    // Read afresh through the search paths, as they stand at the call. The letter must have an
    // entry in the file, since its dictionary is used without a null check.
    Dictionary* all = PropertyList::readDictionary(FileUtils::getInstance()->fullPathForFilename("tucao.plist"));
    std::set<std::string> comments;
    auto* texts = static_cast<Dictionary*>(all->objectForKey(letter));
    for (const std::string& key : texts->keys()) {
        if (key != "0") comments.insert(texts->valueForKey(key)->getString());
    }
    return comments;
}

bool notSaleHolds(const char* id)
{
    // Asks the reserve in memory; whether the change also reached the saved file has to be checked
    // separately.
    return DicManager::getNotsaleDic()->objectForKey(id) != nullptr;
}

}  // namespace

TEST_F(AppraisalTest, EntryStoresTheBetterRankAndOpensTheNextTaskUnlessF)
{
    // `stored` is the better of the earlier rank and `thisRank`, and `firstOrRetry` holds when the
    // earlier rank was none or F. `nextState` belongs to the task after this one, and `fRecorded`
    // tells whether the task got an entry in fGradingConfig.
    struct Case {
        const char* name;
        int task;
        Pairs outfit;
        int storedBefore;
        int stored;
        int thisRank;
        bool firstOrRetry;
        int nextState;
        bool fRecorded;
    };
    // The tasks lie two apart because each case also looks at its neighbour: opening task 4 after
    // task 3 must not disturb the next case, which uses 5 and 6.
    const Case cases[] = {
        {"first B", 3, kOutfitB, TaskRankNone, TaskRankB, TaskRankB, true, TaskStateUnlocked, false},
        {"S kept over a B", 5, kOutfitB, TaskRankS, TaskRankS, TaskRankB, false, TaskStateUnlocked, false},
        {"first F", 7, kOutfitF, TaskRankNone, TaskRankF, TaskRankF, true, TaskStateLocked, true},
        {"A after an F", 9, kOutfitA, TaskRankF, TaskRankA, TaskRankA, true, TaskStateUnlocked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareTask(c.task, c.outfit, c.storedBefore);
        AppraisalLayer* layer = open(c.task);
        ASSERT_NE(layer, nullptr);
        // The screen keeps the rank from before its entry, while the stored one may already have
        // been replaced: in the first case it still answers none although B is stored.
        EXPECT_EQ(layer->getPreviousRank(), c.storedBefore);
        EXPECT_EQ(layer->isFirstOrRetry(), c.firstOrRetry);
        EXPECT_EQ(layer->getTask()->rank, c.thisRank);
        EXPECT_EQ(storedRank(c.task), c.stored);
        EXPECT_EQ(storedState(c.task + 1), c.nextState);
        EXPECT_EQ(manager->fGradingConfig->objectForKey(std::to_string(c.task)) != nullptr, c.fRecorded);
        EXPECT_EQ(storedState(c.task), TaskStateAppraised);
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(AppraisalTest, ANegativeScoreShowsZero)
{
    prepareTask(3, {{"xiazhuang", "5001"}});
    // Has to follow prepareTask, which puts in a new grading holding just 1001, 2001 and 3001. The
    // F makes this garment score below zero.
    manager->getGradingAtIndex(3)->setObject(String::create("F"), "5001");
    AppraisalLayer* layer = open(3);
    EXPECT_FLOAT_EQ(layer->getTotalScore(), -65);
    // The total stays at -65 for the ranking; the shown number alone is held at 0.
    EXPECT_EQ(layer->getShownScore(), 0);
    EXPECT_EQ(layer->getTask()->rank, TaskRankF);
}

TEST_F(AppraisalTest, EntryUndressesTheHubAndCountsTheAppraisalForInterstitials)
{
    // Registered before the screen opens, because the notification is sent during entry and would
    // be missed afterwards.
    NoteCounter* cleaned = new NoteCounter("CleanClothes");
    AdManager::getInstance()->onInitialized("AD=3");
    prepareTask(3, kOutfitF);
    open(3);
    EXPECT_EQ(cleaned->count, 1);
    EXPECT_EQ(cleaned->last, nullptr);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("taskCount", 0), 1);
    cleaned->release();
}

TEST_F(AppraisalTest, TapsRevealCommentBadgeCoinsGarmentsThenGoBack)
{
    NoteCounter* newClothes = new NoteCounter("newClothes");
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    // Read after entry, so the sums below cover just what the taps pay.
    int moneyBefore = money();
    ASSERT_NE(manager->coinsBar, nullptr);
    EXPECT_EQ(manager->coinsBar->getParent(), layer);
    EXPECT_EQ(spritesShowing(layer, "P_tp05-hd.png").size(), 1u);
    EXPECT_EQ(layer->getCommentLabel()->getString(), "");

    tapBoard();
    // The comment is drawn at random, so the test checks that it is one of the B comments and not
    // which one.
    EXPECT_EQ(drawableComments("B").count(layer->getCommentLabel()->getString()), 1u)
        << layer->getCommentLabel()->getString();
    EXPECT_EQ(layer->getBadge(), nullptr);

    tapBoard();
    ASSERT_NE(layer->getBadge(), nullptr);
    EXPECT_EQ(spritesShowing(layer->getBoard(), "P_huizhang02-hd.png").size(), 1u);
    // Places on the board are given from the top of its picture, which is 960 high: 76 from the
    // top is y = 884.
    EXPECT_EQ(layer->getBadge()->getPosition(), Point(214, 960 - 76));
    EXPECT_EQ(money(), moneyBefore);
    EXPECT_EQ(storedState(3), TaskStateAppraised);
    // Task 3 reserves garment 1111 for a B or better.
    ASSERT_TRUE(notSaleHolds("1111"));

    tapBoard();
    // (100 + 90) x 98..102 %, truncated, doubled for an early task's first B.
    EXPECT_GE(layer->getAwardCoins(), 372);
    EXPECT_LE(layer->getAwardCoins(), 386);
    // The third tap pays at once and completes the task. Leaving the screen at this point would
    // lose neither the coins nor the garment.
    EXPECT_EQ(money(), moneyBefore + layer->getAwardCoins());
    EXPECT_EQ(layer->getAwardLabel()->getString(), std::to_string(layer->getAwardCoins()));
    EXPECT_EQ(storedState(3), TaskStateCompleted);
    EXPECT_EQ(spritesShowing(layer->getBoard(), "P_jianglikuang-hd.png").size(), 1u);

    // The garment is granted with the coins and shown at the next tap.
    EXPECT_TRUE(manager->hasClotheBuyed("1111"));
    EXPECT_FALSE(notSaleHolds("1111"));
    // The garment already belongs to the player, but its notification waits for the tap that shows
    // it.
    EXPECT_EQ(newClothes->count, 0);
    tapBoard();
    EXPECT_FALSE(backOnBase());
    ASSERT_EQ(newClothes->count, 1);
    // The notification carries a dictionary whose "fileName" is an array of strings; the casts are
    // unchecked and rely on that shape.
    auto* ids = static_cast<Array*>(static_cast<Dictionary*>(newClothes->last)->objectForKey("fileName"));
    EXPECT_EQ(static_cast<String*>(ids->objectAtIndex(0))->getString(), "1111");
    SpriteFrame* icon = SpriteFrameCache::getInstance()->spriteFrameByName("icon1111.png");
    ASSERT_NE(icon, nullptr);
    bool iconShown = false;
    // The icon comes from a sprite sheet and has no picture file of its own to search by, so the
    // sprites are compared by the frame they show.
    for (Sprite* sprite : test::findAll<Sprite>(layer->getBoard())) {
        if (sprite->isFrameDisplayed(icon)) iconShown = sprite->getPosition() == Point(390, 960 - 388);
    }
    EXPECT_TRUE(iconShown);

    // Kept before the last tap, since that tap ends the scene and the layer goes with it.
    int award = layer->getAwardCoins();
    tapBoard();
    frames(1);
    EXPECT_TRUE(backOnBase());
    // Going back pays nothing more.
    EXPECT_EQ(money(), moneyBefore + award);
    newClothes->release();
}

TEST_F(AppraisalTest, AnFRankShowsItsCatAndBadgeAndGoesBackAtTapFour)
{
    prepareTask(3, kOutfitF);
    AppraisalLayer* layer = open(3);
    // An F shows one of two cats by a random toss, so the two counts together must make exactly
    // one.
    EXPECT_EQ(spritesShowing(layer, "P_tp04-hd.png").size() + spritesShowing(layer, "P_tp01-hd.png").size(), 1u);
    int moneyBefore = money();
    tapTimes(3);
    EXPECT_EQ(spritesShowing(layer->getBoard(), "P_huizhang04-hd.png").size(), 1u);
    EXPECT_GE(layer->getAwardCoins(), 0);
    EXPECT_LE(layer->getAwardCoins(), 50);
    EXPECT_EQ(money(), moneyBefore + layer->getAwardCoins());
    // With no garment to show, the fourth tap already leaves; a garment would have taken that tap
    // and moved the return to the fifth.
    tapBoard();
    frames(1);
    EXPECT_TRUE(backOnBase());
    // The log line proves that the layer was really destroyed, so nothing still holds a reference
    // to it after the return.
    EXPECT_TRUE(logs().contains("deleting AppraisalLayer"));
    EXPECT_TRUE(notSaleHolds("1111"));
}

TEST_F(AppraisalTest, ARepeatedOutfitPaysThirtyPercentAndNoGarment)
{
    // The last argument is the stored level: 1 marks the task as done before, which is what cuts
    // the award, even for an S with no earlier rank.
    prepareTask(3, kOutfitS, TaskRankNone, 1);
    AppraisalLayer* layer = open(3);
    tapTimes(3);
    // (500 + 210) x 98..102 %, truncated, times 0.3, truncated.
    EXPECT_GE(layer->getAwardCoins(), 208);
    EXPECT_LE(layer->getAwardCoins(), 217);
    tapBoard();
    frames(1);
    EXPECT_TRUE(backOnBase());
    // A repeated outfit must not win the reserved garment, although its S is better than the B
    // that 1111 asks for.
    EXPECT_FALSE(manager->hasClotheBuyed("1111"));
    EXPECT_TRUE(notSaleHolds("1111"));
}

TEST_F(AppraisalTest, TheRandomPoolGivesEachGarmentOneChanceInFiftyOne)
{
    // Task 4 reserves nothing; the pool holds the seven "R" garments.
    const char* const pool[] = {"1200", "2200", "2201", "3200", "6200", "7200", "8200"};
    unsigned hit = 0, miss = 0;
    // Looks for one seed whose first draw wins and one whose first draw does not. Seeds start at
    // 1, so 0 can stand for "not found yet".
    for (unsigned seed = 1; (!hit || !miss) && seed < 10000; ++seed) {
        std::srand(seed);
        (std::rand() % 51 < 7 ? hit : miss) = seed;
    }
    ASSERT_TRUE(hit && miss);
    prepareTask(4, kOutfitB);
    AppraisalLayer* layer = open(4);

    // Seeded after the screen is open, because opening draws numbers too and would use up the one
    // prepared here.
    std::srand(miss);
    EXPECT_EQ(layer->getAwardShiPins()->count(), 0u);

    std::srand(hit);
    // The first draw after seeding tells the test which garment to expect; seeding again lets the
    // screen draw the same number.
    int k = std::rand() % 51;
    std::srand(hit);
    Array* won = layer->getAwardShiPins();
    ASSERT_EQ(won->count(), 1u);
    EXPECT_EQ(static_cast<String*>(won->objectAtIndex(0))->getString(), pool[k]);
    EXPECT_FALSE(notSaleHolds(pool[k]));
    // The garment must have left the saved reserve too, or it could be won again after a restart.
    EXPECT_EQ(PropertyList::readDictionary(tempDir().file("notsale.plist"))->objectForKey(pool[k]), nullptr);
}

TEST_F(AppraisalTest, OnlyATasksFirstSEarnsAFreePrizeTurn)
{
    struct Case {
        const char* name;
        int storedBefore;
        Pairs outfit;
        int turnsAdded;
    };
    // What counts is that the task had no S before, so an S over a stored A still earns the turn.
    const Case cases[] = {
        {"first S over an A", TaskRankA, kOutfitS, 1},
        {"S again", TaskRankS, kOutfitS, 0},
        {"an A", TaskRankNone, kOutfitA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareTask(3, c.outfit, c.storedBefore);
        // Read in each case, since a turn earned in one case stays for the next.
        int before = manager->freeLotteryChances;
        open(3);
        tapTimes(2);
        EXPECT_EQ(manager->freeLotteryChances, before + c.turnsAdded);
        // The number is also kept in the settings, and the two have to agree whether or not a turn
        // was added.
        EXPECT_EQ(DicManager::getMMSettings()->valueForKey("freelottchance")->intValue(), manager->freeLotteryChances);
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(AppraisalTest, DoubleCoinsPayTheAwardOnceMore)
{
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    tapTimes(3);
    int award = layer->getAwardCoins();
    int paid = money();
    // Stands in for the button that was tapped: the handler receives it and must hide and disable
    // it, so the award cannot be doubled twice.
    MenuItem* button = MenuItem::create();
    layer->showVideoAd(button);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    // `paid` already holds the award once, so the player ends up with twice the award, the sum the
    // label shows.
    EXPECT_EQ(money(), paid + award);
    EXPECT_EQ(layer->getAwardLabel()->getString(), std::to_string(award * 2));
    tapBoard();
    EXPECT_EQ(layer->getTapCounter(), 5);
}

TEST_F(AppraisalTest, TheJudgedOutfitIsDrawnLayerByLayer)
{
    // 2014 is a dress of three layers; 9998 has no catalogue record.
    prepareTask(3, {{"lianyiqun", "2014"}, {"toufa", "1001"}, {"waitao", "9998"}});
    AppraisalLayer* layer = open(3);
    std::vector<Sprite*> bodies = spritesShowing(layer->getBoard(), "D_tovatova-hd.png");
    ASSERT_EQ(bodies.size(), 1u);
    // Body and clothes share one parent, so their z orders compare directly: positive layers lie
    // over the body, negative ones behind it.
    Node* doll = bodies[0]->getParent();
    EXPECT_FLOAT_EQ(doll->getScaleY(), 0.8f);
    // The frame is stretched by 2 across but 1.84 down, so the doll is made narrower to keep its
    // proportions: 0.736 x 2 = 0.8 x 1.84 = 1.472.
    EXPECT_FLOAT_EQ(doll->getScaleX() * 2, 0.8f * 1.84f);
    struct Layer {
        const char* picture;
        int z;
    };
    const Layer layers[] = {{"2014-1-hd.png", 6}, {"2014-2-hd.png", -6}, {"2014-3-hd.png", -6},
                            {"1001-1-hd.png", 8}, {"1001-2-hd.png", -8}};
    for (const Layer& l : layers) {
        std::vector<Sprite*> found = spritesShowing(doll, l.picture);
        ASSERT_EQ(found.size(), 1u) << l.picture;
        EXPECT_EQ(found[0]->getZOrder(), l.z) << l.picture;
        EXPECT_EQ(found[0]->getAnchorPoint(), Point(1, 1)) << l.picture;
    }
    // The body, three layers of the dress and two of the hair make 6. The garment without a record
    // adds nothing and does not stop the rest.
    EXPECT_EQ(doll->getChildrenCount(), 6u);
}

TEST_F(AppraisalTest, AMissingCommentFileLeavesTheCommentEmpty)
{
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    // Emptied after the screen has opened and restored straight after the tap, so that the comment
    // file is what goes missing and the screen's pictures are not.
    FileUtils::getInstance()->setSearchPaths({});
    tapBoard();
    FileUtils::getInstance()->setSearchPaths(paths);
    EXPECT_TRUE(logs().contains("ERROR,cannot find tucao.plist"));
    EXPECT_EQ(layer->getCommentLabel()->getString(), "");
}

TEST_F(AppraisalTest, LettersWithFewCommentsStillGiveOne)
{
    Dictionary* comments = Dictionary::create();
    // Three shapes of entry: "S" has just the key "0", which is then used after all; "A" is empty
    // and gives an empty text; "B" has a second comment, so its "0" is passed over. "F" is left
    // out of the file.
    comments->setObject(dictionaryOf({{"0", "The only one."}}), "S");
    comments->setObject(Dictionary::create(), "A");
    comments->setObject(dictionaryOf({{"0", "never drawn"}, {"1", "Second."}}), "B");
    ASSERT_TRUE(PropertyList::writeFile(comments, tempDir().file("tucao.plist")));
    // The write goes through the save journal, so it is flushed to put the file on disk before the
    // screen looks for it.
    ASSERT_TRUE(SaveJournal::getInstance()->flush());  // searched first, on disk
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    // Put in front so that this file is found before the pack's. This can follow the opening
    // because getTucao reads the file when it is called.
    paths.insert(paths.begin(), tempDir().path());
    FileUtils::getInstance()->setSearchPaths(paths);
    EXPECT_EQ(layer->getTucao(TaskRankS), "The only one.");
    EXPECT_EQ(layer->getTucao(TaskRankA), "");
    EXPECT_EQ(layer->getTucao(TaskRankB), "Second.");
    EXPECT_EQ(layer->getTucao(TaskRankF), "");
    EXPECT_EQ(layer->getTucao(TaskRankNone), "");
}

TEST_F(AppraisalTest, LeavingTaskTenOpensTheRateDialogueOnce)
{
    struct Case {
        const char* name;
        int task;
        bool rateOn;
        bool shownBefore;
        bool dialogue;
    };
    const Case cases[] = {
        {"task 10, never shown", 10, true, false, true},
        {"rate switch off", 10, false, false, false},
        {"already shown", 10, true, true, false},
        {"another task", 11, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the switches of the previous case before this one sets its own.
        AdManager::getInstance()->reset();
        AdManager::getInstance()->onInitialized(c.rateOn ? "Rate=1" : "Rate=0");
        UserDefault::getInstance()->setBoolForKey("GuideLayerTypeRateShowed", c.shownBefore);
        prepareTask(c.task, kOutfitF);
        AppraisalLayer* layer = open(c.task);
        // The test keeps the layer alive past the fourth tap, which may end its scene, so that its
        // children can still be looked at. The release at the end of the loop matches this.
        layer->retain();
        // An F wins no garment, so the fourth tap is the one that leaves the screen or opens the
        // dialogue.
        tapTimes(4);
        frames(1);
        EXPECT_EQ(backOnBase(), !c.dialogue);
        if (c.dialogue) {
            // The dialogue takes the screen's place: all other children are gone, which also
            // leaves it at index 0.
            ASSERT_EQ(layer->getChildrenCount(), 1u);
            auto* guide = dynamic_cast<GuideLayer*>(layer->getChildren()->objectAtIndex(0));
            ASSERT_NE(guide, nullptr);
            EXPECT_EQ(guide->getType(), GuideLayerTypeRate);
            // Marked as shown when it opens, not when it is answered, so closing the game here
            // would not bring it back.
            EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("GuideLayerTypeRateShowed", false));
            tapBoard();
            EXPECT_EQ(guide->getText()->getString(), StringManager::getInstance()->getString(501));
            // One tap has brought the text; eight more keep the dialogue open and the next one,
            // the tenth, closes it and returns to the base scene.
            tapTimes(8);
            EXPECT_FALSE(backOnBase());
            tapBoard();
            frames(1);
            EXPECT_TRUE(backOnBase());
        }
        layer->release();
    }
}

TEST(AppraisalRatePrompt, DueAfterTasks8And20And50UntilRated)
{
    test::TempDir dir;
    const std::pair<int, bool> cases[] = {{8, true}, {20, true}, {50, true}, {10, false}, {1, false}, {0, false}};
    for (const auto& [task, due] : cases) EXPECT_EQ(shouldShowRateAlertWithIndex(task), due) << task;
    // Set after the loop, which needs it unset. Task 8 was due a moment ago, so the rating alone
    // makes the difference.
    UserDefault::getInstance()->setBoolForKey("rated", true);
    EXPECT_FALSE(shouldShowRateAlertWithIndex(8));
}

TEST_F(AppraisalTest, ScoreDigitsByPosition)
{
    prepareTask(3, kOutfitS);
    AppraisalLayer* layer = open(3);
    ASSERT_EQ(layer->getShownScore(), 210);
    // Five places, the highest first and filled with zeros: 210 reads 0 0 2 1 0.
    const int digits[] = {0, 0, 2, 1, 0};
    for (int position = 0; position < 5; ++position) EXPECT_EQ(layer->getNumAtNowScorePos(position), digits[position]);
    // A place outside the five has no digit.
    for (int position : {-1, 5}) EXPECT_EQ(layer->getNumAtNowScorePos(position), 0) << position;
    EXPECT_EQ(layer->pointOfNowBoard(), 210);
    // The screen builds no score board: its hooks add nothing.
    unsigned children = layer->getChildrenCount();
    // Children are counted on the layer and on the board, since a score board could be added to
    // either.
    unsigned onBoard = layer->getBoard()->getChildrenCount();
    layer->createPointBoard();
    layer->turnPoint(0.1f);
    EXPECT_EQ(layer->getChildrenCount(), children);
    EXPECT_EQ(layer->getBoard()->getChildrenCount(), onBoard);
}

TEST_F(AppraisalTest, TheScreenAndItsRevealsSitWhereTheDesignFramePutsThem)
{
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    // The badge appears at the second tap and the award at the third, so by now everything in both
    // tables is on the screen.
    tapTimes(3);
    const float sx = ScreenLayout::sx();
    const float sy = ScreenLayout::sy();
    // The smaller of the two scales, used for both directions, keeps a picture's proportions where
    // sx and sy differ.
    const float sm = std::min(sx, sy);
    const float height = Director::getInstance()->getWinSize().height;
    const Point centre(0.5f, 0.5f), topLeft(0, 1), topRight(1, 1);

    // Screen-level nodes: design (x, y from the top) to (x sx, H - y sy).
    struct OnScreen {
        std::string picture;
        float x, y;
        Point anchor;
        float scaleX, scaleY;
        int z, tag;
    };
    const OnScreen onScreen[] = {
        {manager->CurrBgName(), 0, 0, topLeft, sx, sy, 0, 1},
        {"M_shijianlan-hd.png", 320, 30, centre, sx, sy, 128, 9},
        {"M_hua-hd.png", 30, 20, centre, sm, sm, 128, kNodeTagInvalid},
        {"P_zhezhao-hd.png", 0, 0, topLeft, sx, sy, 0, kNodeTagInvalid},
    };
    for (const OnScreen& e : onScreen) {
        SCOPED_TRACE(e.picture);
        std::vector<Sprite*> found = spritesShowing(layer, e.picture);
        // Exactly one sprite may show each picture, so one drawn twice fails here even if both
        // stand in the right place.
        ASSERT_EQ(found.size(), 1u);
        Sprite* sprite = found[0];
        EXPECT_EQ(sprite->getParent(), layer);
        EXPECT_FLOAT_EQ(sprite->getPosition().x, e.x * sx);
        EXPECT_FLOAT_EQ(sprite->getPosition().y, height - e.y * sy);
        EXPECT_EQ(sprite->getAnchorPoint(), e.anchor);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), e.scaleX);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), e.scaleY);
        EXPECT_EQ(sprite->getZOrder(), e.z);
        EXPECT_EQ(sprite->getTag(), e.tag);
    }
    // The flower is the one node checked for motion: it must have a single action running, not
    // several piled up.
    EXPECT_EQ(spritesShowing(layer, "M_hua-hd.png")[0]->numberOfRunningActions(), 1u);

    // Board nodes: (x, h - y) in the board's own picture.
    Sprite* board = layer->getBoard();
    // Taken from the board itself, as its children are placed in the board's own coordinates and
    // not in the screen's.
    const float h = board->getContentSize().height;
    struct OnBoard {
        const char* picture;
        float x, y;
        Point anchor;
    };
    const OnBoard onBoard[] = {
        {"P_beijing-hd.png", 630, 52, topRight},     {"P_tpspeak-hd.png", 420, 746, topRight},
        {"P_tp05-hd.png", 606, 736, topRight},       {"P_huizhang02-hd.png", 214, 76, topRight},
        {"P_jianglikuang-hd.png", 554, 314, topRight}, {"P_jianglicoin-hd.png", 120, 434, topLeft},
    };
    for (const OnBoard& e : onBoard) {
        SCOPED_TRACE(e.picture);
        std::vector<Sprite*> found = spritesShowing(board, e.picture);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->getParent(), board);
        EXPECT_EQ(found[0]->getPosition(), Point(e.x, h - e.y));
        EXPECT_EQ(found[0]->getAnchorPoint(), e.anchor);
    }

    Label* comment = layer->getCommentLabel();
    EXPECT_EQ(comment->getParent(), board);
    EXPECT_EQ(comment->getPosition(), Point(68, h - 768));
    EXPECT_EQ(comment->getAnchorPoint(), topLeft);
    EXPECT_EQ(comment->getFontName(), DicManager::getFontName());
    EXPECT_FLOAT_EQ(comment->getFontSize(), 26);
    EXPECT_EQ(comment->getDimensions(), Size(300, 158));
    EXPECT_EQ(comment->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(comment->getColor(), Color3B(0, 0, 0));

    Label* award = layer->getAwardLabel();
    EXPECT_EQ(award->getParent(), board);
    EXPECT_EQ(award->getPosition(), Point(174, h - 440));
    EXPECT_EQ(award->getAnchorPoint(), centre);
    EXPECT_EQ(award->getFontName(), "AppleGothic");
    EXPECT_FLOAT_EQ(award->getFontSize(), 24);
    EXPECT_EQ(award->getColor(), Color3B(0, 0, 0));
}

TEST_F(AppraisalTest, EveryAwardedGarmentIsGrantedAndTheFirstTwoTakeTheTwoIconPlaces)
{
    // Task 3 reserves 1111 already; two more of other parts' sheets join it.
    Dictionary* reserve = DicManager::getNotsaleDic();
    // Same task and a B rank, so the outfit used here earns these two along with 1111.
    for (const char* id : {"2115", "6105"}) reserve->setObject(dictionaryOf({{"index", "3"}, {"rank", "B"}}), id);
    // Saved as well, so that the reserve in memory and the one on disk agree before garments are
    // taken out.
    ASSERT_TRUE(PropertyList::writeFile(reserve, tempDir().file("notsale.plist")));
    NoteCounter* newClothes = new NoteCounter("newClothes");
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    tapTimes(4);
    EXPECT_FALSE(backOnBase());
    // One notification for each garment, not one for all three.
    EXPECT_EQ(newClothes->count, 3);
    const float h = layer->getBoard()->getContentSize().height;
    // -1 means that no place is checked: the third garment still gets its grant, its notification
    // and an icon, but there are just two places to hold it to.
    const std::pair<const char*, float> placed[] = {{"1111", 390}, {"2115", 534}, {"6105", -1}};
    for (const auto& [id, x] : placed) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(manager->hasClotheBuyed(id));
        EXPECT_FALSE(notSaleHolds(id));
        SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(std::string("icon") + id + ".png");
        ASSERT_NE(frame, nullptr);
        std::vector<Sprite*> icons;
        for (Sprite* sprite : test::findAll<Sprite>(layer->getBoard())) {
            if (sprite->isFrameDisplayed(frame)) icons.push_back(sprite);
        }
        ASSERT_EQ(icons.size(), 1u);
        if (x > 0) {
            EXPECT_EQ(icons[0]->getPosition(), Point(x, h - 388));
        }
    }
    tapBoard();
    frames(1);
    EXPECT_TRUE(backOnBase());
    newClothes->release();
}

TEST_F(AppraisalTest, AwardDrawsPayBothEndsOfTheirRanges)
{
    // `from` and `to` are the range the screen draws from for this award, and `draw` is the number
    // it is made to draw. An F draws the coins themselves, the other ranks a percentage.
    struct Case {
        const char* name;
        int task;
        Pairs outfit;
        int storedBefore;
        int level;
        int from, to, draw;
        int coins;
    };
    const Case cases[] = {
        {"F, draw 0", 3, kOutfitF, TaskRankNone, 0, 0, 50, 0, 0},
        {"F, draw 50", 3, kOutfitF, TaskRankNone, 0, 0, 50, 50, 50},
        // (100 + 90) x 98 % = 186.2 and x 102 % = 193.8, truncated; doubled
        // for a first B of a task up to 10.
        {"first B at 98 %", 3, kOutfitB, TaskRankNone, 0, 98, 102, 98, 372},
        {"first B at 102 %", 3, kOutfitB, TaskRankNone, 0, 98, 102, 102, 386},
        {"task 10, first B at 98 %", 10, kOutfitB, TaskRankNone, 0, 98, 102, 98, 372},
        {"task 11, first B at 98 %", 11, kOutfitB, TaskRankNone, 0, 98, 102, 98, 186},
        {"B after an F at 102 %", 3, kOutfitB, TaskRankF, 0, 98, 102, 102, 386},
        {"B after a B at 98 %", 3, kOutfitB, TaskRankB, 0, 98, 102, 98, 186},
        {"B after a B at 102 %", 3, kOutfitB, TaskRankB, 0, 98, 102, 102, 193},
        // (500 + 210) x 98 % = 695.8 and x 102 % = 724.2, truncated, times
        // 0.3 and truncated again.
        {"repeated S at 98 %", 3, kOutfitS, TaskRankNone, 1, 98, 102, 98, 208},
        {"repeated S at 102 %", 3, kOutfitS, TaskRankNone, 1, 98, 102, 102, 217},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareTask(c.task, c.outfit, c.storedBefore, c.level);
        AppraisalLayer* layer = open(c.task);
        ASSERT_NE(layer, nullptr);
        // After opening, which draws numbers of its own, and directly before getAward, which makes
        // the draw.
        drawNext(c.from, c.to, c.draw);
        // Asks for the award directly and not through the taps, so no other draw can come between.
        EXPECT_EQ(layer->getAward(), c.coins);
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(AppraisalTest, TheCatFollowsTheRankAndACoinToss)
{
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    struct Case {
        int rank;
        int toss;
        const char* picture;
    };
    const Case cases[] = {
        {TaskRankS, 1, "P_tp02-hd.png"}, {TaskRankS, 2, "P_tp01-hd.png"},    {TaskRankA, 1, "P_tp03-hd.png"},
        {TaskRankA, 2, "P_tp03-hd.png"}, {TaskRankB, 1, "P_tp05-hd.png"},    {TaskRankB, 2, "P_tp05-hd.png"},
        {TaskRankF, 1, "P_tp04-hd.png"}, {TaskRankF, 2, "P_tp01-hd.png"},    {TaskRankNone, 1, "P_tp01-hd.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " toss " + std::to_string(c.toss));
        // The toss is a number from 1 to 2. For A and B both give the same cat, and with no rank
        // the picture is the one S and F show on a 2.
        drawNext(1, 2, c.toss);
        layer->showTarupoWithRank(c.rank);
        std::vector<Sprite*> cats = spritesShowing(layer->getBoard(), c.picture);
        // The screen is not reopened between cases, so a count of 1 also proves that the earlier
        // cat was removed: A shows the same picture twice running, and so does B.
        ASSERT_EQ(cats.size(), 1u);
        EXPECT_EQ(cats[0]->getPosition(), Point(606, layer->getBoard()->getContentSize().height - 736));
    }
}

TEST_F(AppraisalTest, EachRankShowsItsBadgeAtTapTwo)
{
    const std::pair<Pairs, const char*> cases[] = {{kOutfitS, "P_huizhang03-hd.png"},
                                                   {kOutfitA, "P_huizhang01-hd.png"},
                                                   {kOutfitB, "P_huizhang02-hd.png"},
                                                   {kOutfitF, "P_huizhang04-hd.png"}};
    for (const auto& [outfit, badge] : cases) {
        SCOPED_TRACE(badge);
        prepareTask(3, outfit);
        AppraisalLayer* layer = open(3);
        tapBoard();
        EXPECT_EQ(layer->getBadge(), nullptr);
        tapBoard();
        std::vector<Sprite*> found = spritesShowing(layer->getBoard(), badge);
        ASSERT_EQ(found.size(), 1u);
        // The layer must hand out the very sprite that is on the board, not just one with the
        // right picture.
        EXPECT_EQ(layer->getBadge(), found[0]);
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(AppraisalTest, TapTwoShowsTheDiaryGoalsJustReached)
{
    // Goal 31 is reached by any game at its first check.
    manager->setAchieveMentType(AchieveMentNotReached, 31);
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    tapBoard();
    // The goals are not shown at the first tap; they wait for the badge.
    EXPECT_TRUE(test::findAll<NewAchievenmentLayer>(layer).empty());
    tapBoard();
    std::vector<NewAchievenmentLayer*> notices = test::findAll<NewAchievenmentLayer>(layer);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getParent(), layer);
    EXPECT_EQ(notices[0]->getZOrder(), 100);
    // Recorded as reached when the notice appears, so a later check does not announce it again.
    EXPECT_EQ(manager->getAchieveMentDic()->valueForKey("31")->intValue(), AchieveMentReached);
}

TEST_F(AppraisalTest, TheFlashBlinksOnceInFourTenthsThenFadesInHalfASecond)
{
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    layer->flashView();
    std::vector<Sprite*> flashes = spritesShowing(layer, "flash-hd.png");
    ASSERT_EQ(flashes.size(), 1u);
    Sprite* flash = flashes[0];
    EXPECT_EQ(flash->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(flash->getContentSize(), Director::getInstance()->getWinSize());
    struct Moment {
        double at;
        bool visible;
        int minOpacity, maxOpacity;
    };
    // The blink hides the flash for the first 0.2 s and shows it for the next 0.2 s; the fade then
    // runs from 0.4 to 0.9 s. At 0.5 s about four fifths of 255 is left, and the loose bounds
    // leave room for whole frames.
    const Moment moments[] = {
        {0.1, false, 255, 255}, {0.3, true, 255, 255}, {0.5, true, 1, 254}, {0.85, true, 1, 254}, {0.95, true, 0, 0},
    };
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // advance takes a length and the table holds times from the start, so the step is the
        // difference: 0.3 after 0.1 moves on by 0.2.
        advance(m.at - now);
        now = m.at;
        EXPECT_EQ(flash->isVisible(), m.visible);
        EXPECT_GE(flash->getOpacity(), m.minOpacity);
        EXPECT_LE(flash->getOpacity(), m.maxOpacity);
    }
}

TEST_F(AppraisalTest, ShareMessagesComeFromTheTableByRank)
{
    StringManager* strings = StringManager::getInstance();
    struct Case {
        const Pairs* outfit;
        int from, to, draw;
        int message;
    };
    // B and S draw 0..2 and add it to 101, so a 2 gives 103. F draws 0..1 and adds it to 104, so
    // the two groups never share a message.
    const Case cases[] = {
        {&kOutfitB, 0, 2, 0, 101}, {&kOutfitS, 0, 2, 2, 103}, {&kOutfitF, 0, 1, 0, 104}, {&kOutfitF, 0, 1, 1, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        prepareTask(3, *c.outfit);
        AppraisalLayer* layer = open(3);
        // Placed between opening and sharing so that the message takes the prepared number.
        drawNext(c.from, c.to, c.draw);
        layer->shareImage(tempDir().file("screenshot.jpg"));
        ASSERT_NE(manager->statusBar, nullptr);
        EXPECT_EQ(manager->statusBar->getMessage(), strings->getString(c.message));
        EXPECT_TRUE(manager->statusBar->isAutoHide());
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(AppraisalTest, AFinishedVideoBringsNothingMore)
{
    prepareTask(3, kOutfitB);
    AppraisalLayer* layer = open(3);
    tapTimes(3);
    int paid = money();
    layer->getVideoRewards(3);
    // The same result is reported a second way, through the manager, and must pay nothing either.
    DicManager::shareDicManager()->videoCallBack(3);
    EXPECT_EQ(money(), paid);
    EXPECT_EQ(layer->getAwardLabel()->getString(), std::to_string(layer->getAwardCoins()));
}

TEST_F(AppraisalTest, ThePoolDrawGivesThePoolsGarmentsAndNothingPastThem)
{
    // Task 4 reserves nothing; the pool holds the seven "R" garments.
    struct Case {
        int draw;
        const char* won;
    };
    // In this order, so a garment drawn (and taken out of the pool) is the
    // last one first: the pool keeps its first six in place.
    const Case cases[] = {{7, nullptr}, {50, nullptr}, {6, "8200"}, {0, "1200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        prepareTask(4, kOutfitB);
        AppraisalLayer* layer = open(4);
        // The draw covers 0..50, and its number is used directly as the place in the pool.
        drawNext(0, 50, c.draw);
        Array* won = layer->getAwardShiPins();
        ASSERT_EQ(won->count(), c.won ? 1u : 0u);
        if (c.won) {
            EXPECT_EQ(static_cast<String*>(won->objectAtIndex(0))->getString(), c.won);
            EXPECT_FALSE(notSaleHolds(c.won));
        }
        Director::getInstance()->popScene();
        frames(2);
    }
}
