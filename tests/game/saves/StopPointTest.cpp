// A purchase, an appraisal and a task acceptance each change more than one
// saved file. Here each is cut short at every stop point of its saving (as
// by a kill there, or by one failed write after which the game goes on),
// the game is started again as a new process would start it, and the saved
// state must hold all of the change or none of it: no coins lost or paid
// twice, no garment or free turn lost or given twice, no task state without
// its counter.
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Depends/OrvexSDK/OrvexCallback.h"
#include "Depends/OrvexSDK/OrvexListElements.h"
#include "Depends/OrvexSDK/OrvexResponse.h"
#include "Dressup/AppraisalLayer.h"
#include "Dressup/ChangeClothesLayerRight.h"
#include "Dressup/ClothesVideoLayer.h"
#include "Dressup/ClothespressLayer.h"
#include "Dressup/MainLayer.h"
#include "Platform/AdManager.h"
#include "Story/DiaryLayer.h"
#include "Story/GuideLayer.h"
#include "Story/LotteryLayer.h"
#include "Story/TaskMenu.h"
#include "Story/TaskLayer2.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "tests/game/GameStateTest.h"
#include "tests/game/hub/HubTest.h"
#include "tests/game/saves/StopPoints.h"
#include "tests/support/NodeQuery.h"

using namespace engine;
using test::StopPoints;

namespace {

DicManager* dic() { return DicManager::shareDicManager(); }

int money() { return std::atoi(dic()->getMoney().c_str()); }

int stateOf(int task) { return dic()->getNTaskByIndex(task)->state; }

bool inReserve(const std::string& id) { return DicManager::getNotsaleDic()->objectForKey(id) != nullptr; }

// A setting the game writes after a failed write, to show that a later
// write is not undone when the cut-off change is finished.
const char* const kLaterKey = "writtenAfterTheStop";

class NoBack : public TaskLayer2BackDelegate {
public:
    void taskLayer2Back() override {}
};

}  // namespace

// The kill-point runs over a fixture that starts a game (`Base`).
template <typename Base>
class StopPointRun : public Base {
protected:
    // Runs `act` over a game made ready by `prepare`, cut short at every one
    // of its stop points in turn, and calls `check` after the next start.
    void atEveryStopPoint(const std::function<void()>& prepare, const std::function<void()>& act,
                          const std::function<void()>& check)
    {
        freshGame();
        prepareOnDisk(prepare);
        StopPoints::count();
        actToTheDisk(act);
        int points = StopPoints::passed();
        ASSERT_GT(points, 2) << "the change passes no stop point";
        for (bool goesOn : {false, true}) {
            for (int k = 0; k <= points; ++k) {
                SCOPED_TRACE((goesOn ? "only write step " : "stopped at step ") + std::to_string(k) + " of " +
                             std::to_string(points));
                freshGame();
                prepareOnDisk(prepare);
                goesOn ? StopPoints::failOnly(k) : StopPoints::stopAt(k);
                actToTheDisk(act);
                if (goesOn) {
                    UserDefault::getInstance()->setIntegerForKey(kLaterKey, 1);
                    UserDefault::getInstance()->flush();
                }
                startAgain();
                if (goesOn) {
                    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(kLaterKey), 1);
                }
                check();
                if (this->HasFailure()) return;
            }
        }
    }

    // Runs `prepare` and waits until what it saved is on disk, so none of
    // its writes meets a stop point.
    static void prepareOnDisk(const std::function<void()>& prepare)
    {
        prepare();
        SaveJournal::getInstance()->flush();
    }

    // Runs `act` and waits for the writer thread, which commits its saves
    // and so passes their stop points, before the stop points are disarmed.
    // Each commit point of `act` is written as a commit of its own: a change
    // that reaches the disk in two steps is then cut between them at some
    // stop point in every run, however the writer thread is scheduled.
    static void actToTheDisk(const std::function<void()>& act)
    {
        SaveJournal* journal = SaveJournal::getInstance();
        journal->takeEachCommitAtOnce(true);
        act();
        journal->takeEachCommitAtOnce(false);
        journal->flush();
        StopPoints::disarm();
    }

    // A new game in a new writable directory.
    void freshGame()
    {
        this->TearDown();
        this->SetUp();
        this->runScene(Scene::create());
    }

    // As a new process: the screens and everything held in memory are gone.
    void startAgain()
    {
        Director::getInstance()->reset();
        AutoreleasePool::instance().drain();
        UserDefault::purge();
        SaveJournal::purge();
        Base::startGame();
        this->runScene(Scene::create());
    }
};

using StopPointTest = StopPointRun<test::GameStateTest>;

TEST_F(StopPointTest, APurchaseSavesTheCoinsAndTheGarmentTogether)
{
    const int kDresses = 1;
    std::string id;
    int price = 0;
    int before = 0;
    auto prepare = [&] {
        dic()->setMoney("5000");
        before = money();
        ClothespressLayer* shop = nullptr;
        Director::getInstance()->pushScene(ClothespressLayer::sceneWithTag(kDresses));
        frames(2);
        shop = test::find<ClothespressLayer>(Director::getInstance()->getRunningScene());
        ASSERT_NE(shop, nullptr);
        // The first garment of the first page that the new player lacks.
        Array* order = dic()->getFileNamesWithPriceAescAtKeyArrayIndex(kDresses);
        int slot = 0;
        while (slot < 12 && dic()->hasClotheBuyed(static_cast<String*>(order->objectAtIndex(slot))->getCString())) {
            ++slot;
        }
        ASSERT_LT(slot, 12);
        id = static_cast<String*>(order->objectAtIndex(slot))->getString();
        price = dic()->getPriceByFileName(id.c_str())->intValue();
        ASSERT_GT(price, 0);
        shop->buyClothes(shop->getHanger(slot));
    };
    auto act = [] { test::find<ClothespressLayer>(Director::getInstance()->getRunningScene())->clothesActionYES(); };
    auto check = [&] {
        bool owned = dic()->hasClotheBuyed(id.c_str());
        EXPECT_EQ(money(), owned ? before - price : before) << (owned ? "owned" : "not owned");
    };
    atEveryStopPoint(prepare, act, check);
}

TEST_F(StopPointTest, AnAcceptanceSavesTheStateAndTheCountOfTasksInProgressTogether)
{
    NoBack back;
    auto prepare = [&] {
        ASSERT_EQ(stateOf(1), TaskStateUnlocked);
        Director::getInstance()->pushScene(Scene::create());
        frames(1);
        Director::getInstance()->pushScene(TaskLayer2::sceneWithTask(dic()->getNTaskByIndex(1), &back));
        frames(2);
    };
    auto act = [] { test::find<TaskLayer2>(Director::getInstance()->getRunningScene())->taskActionYES(); };
    auto check = [] {
        int state = stateOf(1);
        int tasking = UserDefault::getInstance()->getIntegerForKey("tasking", 0);
        ASSERT_TRUE(state == TaskStateUnlocked || state == TaskStateAccepted) << state;
        EXPECT_EQ(tasking, state == TaskStateAccepted ? 1 : 0) << "state " << state;
        EXPECT_EQ(dic()->getCurrTaskId(), state == TaskStateAccepted ? 1 : 0);
    };
    atEveryStopPoint(prepare, act, check);
}

// Task 3 holds a reserved garment for a B or better; the outfit is the
// task's A garments, one per part.
TEST_F(StopPointTest, AnAppraisalPaysItsCoinsTurnAndGarmentExactlyOnce)
{
    const int kTask = 3;
    const std::string kReserved = "1111";
    int coinsBefore = 0;
    int turnsBefore = 0;
    int awarded = -1;
    int rank = 0;
    auto openAppraisal = [&] {
        Director::getInstance()->pushScene(AppraisalLayer::sceneWithTask(dic()->getNTaskByIndex(kTask)));
        frames(2);
    };
    // Every tap of the appraisal up to the way back: comment, badge, coins,
    // garments.
    auto playAppraisal = [&] {
        openAppraisal();
        auto* layer = test::find<AppraisalLayer>(Director::getInstance()->getRunningScene());
        ASSERT_NE(layer, nullptr);
        for (int tap = 0; tap < 4; ++tap) {
            this->tap(Point(640, 960));
            frames(1);
        }
        awarded = layer->getAwardCoins();
        rank = layer->getTask()->rank;
    };
    auto prepare = [&] {
        Dictionary* outfit = Dictionary::create();
        Dictionary* grading = dic()->getGradingAtIndex(kTask);
        ASSERT_NE(grading, nullptr);
        for (const std::string& garment : grading->keys()) {
            int part = getClothesTypeByName(garment.c_str());
            std::string key = static_cast<String*>(dic()->clothesTypeNames->objectAtIndex(part))->getString();
            if (grading->valueForKey(garment)->getString() == "A" && !outfit->objectForKey(key)) {
                outfit->setObject(String::create(garment), key);
            }
        }
        dic()->setBestMatch(outfit, kTask);
        dic()->setTaskState(TaskStateAppraised, kTask);
        coinsBefore = money();
        turnsBefore = dic()->freeLotteryChances;
        ASSERT_TRUE(inReserve(kReserved));
    };
    auto check = [&] {
        int state = stateOf(kTask);
        ASSERT_TRUE(state == TaskStateAppraised || state == TaskStateCompleted) << state;
        EXPECT_EQ(money(), state == TaskStateCompleted ? coinsBefore + awarded : coinsBefore) << "state " << state;
        EXPECT_NE(inReserve(kReserved), dic()->hasClotheBuyed(kReserved.c_str())) << "lost or kept twice";
        if (state == TaskStateAppraised) {
            // The player opens the appraisal again: it pays once more only
            // what the cut-off one did not.
            int paidBefore = money();
            playAppraisal();
            EXPECT_EQ(stateOf(kTask), TaskStateCompleted);
            EXPECT_EQ(money(), paidBefore + awarded);
        }
        ASSERT_LE(rank, TaskRankB) << "the outfit must earn the reserved garment";
        EXPECT_TRUE(dic()->hasClotheBuyed(kReserved.c_str()));
        EXPECT_FALSE(inReserve(kReserved));
        int turns = std::atoi(DicManager::getMMSettings()->valueForKey("freelottchance")->getCString());
        EXPECT_EQ(turns, turnsBefore + (rank == TaskRankS ? 1 : 0));
    };
    atEveryStopPoint(prepare, playAppraisal, check);
}

TEST_F(StopPointTest, ADiaryAwardSavesTheGoalTakenAndItsCoinsTogether)
{
    int before = 0;
    auto prepare = [&] {
        dic()->setTaskRank(TaskRankB, 1);  // goal 2 reached: 2000 coins
        before = money();
        Director::getInstance()->pushScene(DiaryLayer::scene());
        frames(2);
    };
    auto act = [] {
        auto* diary = test::find<DiaryLayer>(Director::getInstance()->getRunningScene());
        diary->getAward(diary->slotAt(1).badge);
    };
    auto check = [&] {
        bool taken = dic()->getAchieveMentTypeWithDiaryIndex(2) == AchieveMentTaken;
        EXPECT_EQ(money(), taken ? before + 2000 : before) << (taken ? "taken" : "not taken");
    };
    atEveryStopPoint(prepare, act, check);
}

TEST_F(StopPointTest, APrizeBoardTurnSavesTheTurnUsedAndThePrizeTogether)
{
    // The game's clock is the same in every run, and so is the prize won.
    std::string prize;
    std::set<std::string> ownedAtStart;
    auto prepare = [&] {
        dic()->freeLotteryChances = 2;
        dic()->setMMSettings(2);
        Director::getInstance()->pushScene(LotteryLayer::scene());
        frames(2);
        ownedAtStart.clear();
        auto* board = test::find<LotteryLayer>(Director::getInstance()->getRunningScene());
        for (const std::string& id : board->getPrizeList()) {
            if (dic()->hasClotheBuyed(id.c_str())) ownedAtStart.insert(id);
        }
    };
    auto act = [&] {
        auto* board = test::find<LotteryLayer>(Director::getInstance()->getRunningScene());
        board->onTurnClicked(nullptr);
        prize = std::to_string(board->getTurnEntries()[board->getCurrentIndex()].garmentId);
    };
    auto check = [&] {
        ASSERT_EQ(ownedAtStart.count(prize), 0u) << "the turn must win a garment the new player lacks";
        int turns = std::atoi(DicManager::getMMSettings()->valueForKey("freelottchance")->getCString());
        ASSERT_TRUE(turns == 1 || turns == 2) << turns;
        EXPECT_EQ(dic()->hasClotheBuyed(prize.c_str()), turns == 1) << turns << " turns left";
    };
    atEveryStopPoint(prepare, act, check);
}

TEST_F(StopPointTest, ATaskLeftAppraisingIsAppraisedAtStartWithItsCounter)
{
    const int kTask = 3;
    auto prepare = [] {
        dic()->setTaskState(TaskStateAppraising, kTask);
        UserDefault::getInstance()->setIntegerForKey("tasking", 1);
        UserDefault::getInstance()->setIntegerForKey("CurrTaskId", kTask);
        UserDefault::getInstance()->flush();
    };
    auto act = [this] { startAgain(); };
    auto check = [] {
        EXPECT_EQ(stateOf(kTask), TaskStateAppraised);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking", -1), 0);
        EXPECT_EQ(dic()->getCurrTaskId(), 0);
    };
    atEveryStopPoint(prepare, act, check);
}

// The hub's video reward: a garment, and the hub timer restarted with it.
TEST_F(StopPointTest, AVideoRewardSavesTheGarmentAndTheTimerRestartTogether)
{
    class GarmentReward : public VideoRewardDelegate {
    public:
        std::string id;
        void getVideoRewards(int) override { dic()->setClotheBuyed(id.c_str()); }
    } reward;
    auto prepare = [&] {
        for (Ref* object : *dic()->saleClothes) {
            reward.id = static_cast<String*>(object)->getString();
            if (!dic()->hasClotheBuyed(reward.id.c_str())) break;
        }
        ASSERT_FALSE(dic()->hasClotheBuyed(reward.id.c_str()));
        dic()->videoMainLayer = &reward;
    };
    auto act = [] { dic()->videoCallBack(1); };
    auto check = [&] {
        bool restarted = !UserDefault::getInstance()->getStringForKey("main_time", "").empty();
        EXPECT_EQ(dic()->hasClotheBuyed(reward.id.c_str()), restarted) << (restarted ? "restarted" : "not restarted");
    };
    atEveryStopPoint(prepare, act, check);
}

// The wardrobe's video reward: two garments, kept both or neither.
TEST_F(StopPointTest, AWardrobeVideoRewardSavesBothItsGarmentsTogether)
{
    std::vector<std::string> granted;
    auto prepare = [] {
        Array* unowned = Array::create();
        for (Ref* object : *dic()->saleClothes) {
            if (!dic()->hasClotheBuyed(static_cast<String*>(object)->getCString()) && unowned->count() < 2) {
                unowned->addObject(object);
            }
        }
        ASSERT_EQ(unowned->count(), 2u);
        dic()->saleClothes->removeAllObjects();
        dic()->saleClothes->addObjectsFromArray(unowned);
        dic()->saleCount = 2;
        Director::getInstance()->getRunningScene()->addChild(ClothesVideoLayer::create());
    };
    auto act = [&] {
        std::vector<std::string> pool;
        for (Ref* object : *dic()->saleClothes) pool.push_back(static_cast<String*>(object)->getString());
        // A seed whose two draws pick both garments of the pool.
        unsigned seed = 1;
        for (;; ++seed) {
            std::srand(seed);
            int first = std::rand() % 2;
            if (std::rand() % 2 != first) break;
        }
        std::srand(seed);
        dic()->videoCallBack(0);
        granted.clear();
        for (const std::string& id : pool) {
            if (dic()->hasClotheBuyed(id.c_str())) granted.push_back(id);
        }
        ASSERT_EQ(granted.size(), 2u) << "the draws must pick two garments";
    };
    auto check = [&] {
        EXPECT_EQ(dic()->hasClotheBuyed(granted[0].c_str()), dic()->hasClotheBuyed(granted[1].c_str()));
    };
    atEveryStopPoint(prepare, act, check);
    // Two commits close together can reach the writer as one snapshot. Here
    // the game is cut right after the first garment is announced: what was
    // handed to the disk by then is written, and nothing after it.
    class CutAtFirstGarment : public Ref {
    public:
        CutAtFirstGarment()
        {
            NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(CutAtFirstGarment::cut),
                                                           "newClothes", nullptr);
        }
        ~CutAtFirstGarment() override { NotificationCenter::getInstance()->removeAllObservers(this); }
        void cut(Ref*)
        {
            if (done) return;
            done = true;
            SaveJournal::getInstance()->flush();
            StopPoints::stopAt(0);
        }
        bool done = false;
    };
    freshGame();
    prepareOnDisk(prepare);
    {
        CutAtFirstGarment cutter;
        actToTheDisk(act);
    }
    startAgain();
    check();
}

TEST_F(StopPointTest, TheEndOfATasksAppraisalWaitSavesTheVerdictAndTheCounterTogether)
{
    const int kTask = 3;
    TaskMenu* button = nullptr;
    auto prepare = [&] {
        dic()->setTaskState(TaskStateAppraising, kTask);
        dic()->addOneTasking(kTask);
        button = TaskMenu::spriteWithFile("R_renwu_3-hd.png", nullptr, nullptr);
        ASSERT_NE(button, nullptr);
    };
    auto act = [&] { button->tomakesure(dic()->getNTaskByIndex(kTask)); };
    // A task still appraising at the start is appraised then, with its
    // counter: either way it ends appraised with no task in progress.
    auto check = [] {
        EXPECT_EQ(stateOf(kTask), TaskStateAppraised);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking", -1), 0);
        EXPECT_EQ(dic()->getCurrTaskId(), 0);
    };
    atEveryStopPoint(prepare, act, check);
}

// The dressing panel's OK: the outfit stored as the task's best match and
// the task submitted. An outfit stored without its submission would make
// the same outfit, submitted again, count as a repeat.
class StopPointHubTest : public StopPointRun<HubTest> {};

TEST_F(StopPointHubTest, ASubmissionSavesTheOutfitAndTheTaskStateTogether)
{
    auto prepare = [this] {
        dic()->setTaskState(TaskStateAccepted, 1);
        dic()->addOneTasking(1);
        showHub();
        hub_->clothesClicked(nullptr);
        advance(1);
        wear("2001");
    };
    auto act = [this] { hub_->getRightPanel()->changeclothesOKClicked(nullptr); };
    auto check = [] {
        // A submitted task is appraised at the next start.
        int state = stateOf(1);
        ASSERT_TRUE(state == TaskStateAccepted || state == TaskStateAppraised) << state;
        const char* stored = state == TaskStateAppraised ? "toufa=1055,lianyiqun=2001" : "";
        EXPECT_EQ(outfitText(dic()->getBestMatchAtIndex(1)), stored) << "state " << state;
    };
    atEveryStopPoint(prepare, act, check);
}

TEST_F(StopPointTest, AServiceExchangeSavesAllItGrantsTogether)
{
    const std::string kGarment = "3114";
    int before = 0;
    auto prepare = [&] {
        ASSERT_FALSE(dic()->hasClotheBuyed(kGarment.c_str()));
        before = money();
    };
    auto act = [&] {
        ExchangeResponse exchange;
        auto* coins = new ItemInfo();
        coins->kind = "1";
        coins->amount = 40;
        auto* garment = new ItemInfo();
        garment->kind = "2";
        garment->name = kGarment;
        exchange.list = {coins, garment};
        OrvexCallback::getInstance()->onExchange(&exchange);
    };
    auto check = [&] {
        bool owned = dic()->hasClotheBuyed(kGarment.c_str());
        EXPECT_EQ(money(), owned ? before + 40 : before) << (owned ? "owned" : "not owned");
    };
    atEveryStopPoint(prepare, act, check);
}

TEST_F(StopPointTest, TheRateAwardSavesBothItsGarmentsTogether)
{
    auto prepare = [] {
        ASSERT_FALSE(dic()->hasClotheBuyed("8051"));
        ASSERT_FALSE(dic()->hasClotheBuyed("8058"));
    };
    auto act = [] { GuideLayer::awardWithRate(); };
    auto check = [] { EXPECT_EQ(dic()->hasClotheBuyed("8051"), dic()->hasClotheBuyed("8058")); };
    atEveryStopPoint(prepare, act, check);
}

// The second login day gives garment 2116 and counts the day.
TEST_F(StopPointHubTest, ALoginDayRewardSavesTheGarmentAndTheDayCountedTogether)
{
    auto prepare = [this] {
        UserDefault::getInstance()->setIntegerForKey("Login_Times_qpw", 1);
        UserDefault::getInstance()->setStringForKey("Last_Login_Date_qpw", "20000101");
        UserDefault::getInstance()->flush();
        dic()->loginRewardChecked = false;
        ASSERT_FALSE(dic()->hasClotheBuyed("2116"));
        showHub();
    };
    auto act = [this] { hub_->getRewardByLoginDays(); };
    auto check = [] {
        bool counted = UserDefault::getInstance()->getIntegerForKey("Login_Times_qpw", 0) == 2;
        EXPECT_EQ(dic()->hasClotheBuyed("2116"), counted) << (counted ? "counted" : "not counted");
    };
    atEveryStopPoint(prepare, act, check);
}

TEST_F(StopPointTest, AFirstShareSavesTheBonusAndItsFlagTogether)
{
    int before = 0;
    auto prepare = [&] {
        AdManager::getInstance()->reset();
        AdManager::getInstance()->onInitialized("Wechat=1");
        before = money();
    };
    auto act = [] { dic()->addMoneyIfFirstShare(dic()->getNTaskByIndex(12)); };
    auto check = [&] {
        bool claimed = !UserDefault::getInstance()->getBoolForKey("getShareFreeCoins12", true);
        EXPECT_EQ(money(), claimed ? before + 100 : before) << (claimed ? "claimed" : "not claimed");
    };
    atEveryStopPoint(prepare, act, check);
}
