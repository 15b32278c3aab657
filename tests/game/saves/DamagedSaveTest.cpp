// A road play of one task (purchase, acceptance, appraisal, pay, diary
// award, login-day reward) is stopped after each of its commit points; each
// saved file in turn is damaged there and the game starts again. The state
// it starts from must be one the play reached, the last one or the one
// before: no coins paid twice, no garment kept without its price, no price
// paid without its garment. The appraisal's reveal saves at more than one
// tap, so each tap is a step of its own.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/AppraisalLayer.h"
#include "Dressup/ClothespressLayer.h"
#include "Dressup/MainLayer.h"
#include "Story/DiaryLayer.h"
#include "Story/TaskLayer2.h"
#include "Story/TaskMenu.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/hub/HubTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

DicManager* dic() { return DicManager::shareDicManager(); }

const char* const kSavedFiles[] = {"clothesbuyed.plist", "tasks.plist", "notsale.plist", "achievement.plist",
                                   "mmsetting.plist",    "fgrading.plist", "UserDefault.xml"};

class NoBack : public TaskLayer2BackDelegate {
public:
    void taskLayer2Back() override {}
};

// Everything of the saved state a player could tell apart, as one text.
std::string stateText()
{
    std::string text = "coins " + dic()->getMoney() + "; owned";
    auto* owned = dynamic_cast<Array*>(dic()->clothesBuyedArchive->objectForKey("buyedArray"));
    std::vector<std::string> ids;
    for (Ref* id : *owned) ids.push_back(static_cast<String*>(id)->getString());
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) text += " " + id;
    text += "; tasks";
    for (int i = 1; i <= 12; ++i) {
        NTask* task = dic()->getNTaskByIndex(i);
        text += " " + std::to_string(task->state) + "/" + std::to_string(task->rank);
    }
    text += "; diary";
    for (int goal = 1; goal <= 32; ++goal) text += " " + std::to_string(dic()->getAchieveMentTypeWithDiaryIndex(goal));
    text += "; reserve " + std::to_string(DicManager::getNotsaleDic()->count());
    text += "; turns " + DicManager::getMMSettings()->valueForKey("freelottchance")->getString();
    text += "; F " + std::to_string(dic()->fGradingConfig->count());
    UserDefault* settings = UserDefault::getInstance();
    text += "; tasking " + std::to_string(settings->getIntegerForKey("tasking", 0));
    text += "; login " + std::to_string(settings->getIntegerForKey("Login_Times_qpw", 0));
    return text;
}

void copyFolder(const std::string& from, const std::string& to)
{
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace

class DamagedSaveTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        runScene(Scene::create());
    }

    std::string folder() const { return FileUtils::getInstance()->getWritablePath(); }

    // As a new process over the folder as it is now.
    void startAgain()
    {
        Director::getInstance()->reset();
        AutoreleasePool::instance().drain();
        DicManager::destroyInstance();
        UserDefault::purge();
        SaveJournal::purge();
        startGameState();
        runScene(Scene::create());
    }

    // A screen pushed over a plain scene, as from the hub.
    void open(const std::function<Scene*()>& screen)
    {
        runScene(Scene::create());
        frames(1);
        Director::getInstance()->pushScene(screen());
        frames(2);
    }

    void buy()
    {
        const int kDresses = 1;
        open([] { return ClothespressLayer::sceneWithTag(kDresses); });
        auto* shop = test::find<ClothespressLayer>(Director::getInstance()->getRunningScene());
        ASSERT_NE(shop, nullptr);
        Array* order = dic()->getFileNamesWithPriceAescAtKeyArrayIndex(kDresses);
        int slot = 0;
        while (dic()->hasClotheBuyed(static_cast<String*>(order->objectAtIndex(slot))->getCString())) ++slot;
        shop->buyClothes(shop->getHanger(slot));
        shop->clothesActionYES();
    }

    void accept()
    {
        open([this] { return TaskLayer2::sceneWithTask(dic()->getNTaskByIndex(1), &back_); });
        test::find<TaskLayer2>(Director::getInstance()->getRunningScene())->taskActionYES();
        frames(1);
    }

    // The outfit submitted, then the appraisal wait ends.
    void appraise()
    {
        Dictionary* outfit = Dictionary::create();
        outfit->setObject(String::create("2001"), "lianyiqun");
        dic()->setBestMatch(outfit, 1);
        dic()->setTaskState(TaskStateAppraising, 1);
        TaskMenu* button = TaskMenu::spriteWithFile("R_renwu_3-hd.png", nullptr, nullptr);
        button->tomakesure(dic()->getNTaskByIndex(1));
    }

    // The reveal saves at more than one tap: each is a commit point.
    void pay()
    {
        open([] { return AppraisalLayer::sceneWithTask(dic()->getNTaskByIndex(1)); });
        for (int reveal = 0; reveal < 4; ++reveal) {  // comment, badge, coins, garments
            tap(Point(640, 960));
            frames(1);
            commitPoint();
        }
    }

    // Opening the diary marks the goal reached; the award takes it.
    void awardDiary()
    {
        open([] { return DiaryLayer::scene(); });
        commitPoint();
        auto* diary = test::find<DiaryLayer>(Director::getInstance()->getRunningScene());
        ASSERT_NE(diary, nullptr);
        diary->getAward(diary->slotAt(1).badge);
    }

    void loginDayReward()
    {
        UserDefault::getInstance()->setIntegerForKey("Login_Times_qpw", 1);
        UserDefault::getInstance()->setStringForKey("Last_Login_Date_qpw", "20000101");
        UserDefault::getInstance()->flush();
        commitPoint();
        dic()->loginRewardChecked = false;
        showHub();
        hub_->getRewardByLoginDays();
    }

    // A copy of the folder at commit point `n`.
    std::string kept(size_t n) const
    {
        return fs::path(folder()).parent_path().string() + "-kept-" + std::to_string(n);
    }

    // What the play saved so far is on disk: when it changed the state, the
    // folder is kept as it is for the damage afterwards.
    void commitPoint()
    {
        SaveJournal::getInstance()->flush();
        std::string now = stateText();
        if (now == reached_.back()) return;  // nothing saved since the last one
        reached_.push_back(now);
        copyFolder(folder(), kept(reached_.size() - 1));
    }

    // Each saved file of the folder kept at commit point `n`, damaged in
    // turn, and the game started on it.
    void damageEachFileAt(size_t n)
    {
        SCOPED_TRACE("commit point " + std::to_string(n));
        const std::string& before = reached_[n - 1];
        const std::string& now = reached_[n];
        for (const char* file : kSavedFiles) {
            SaveJournal::purge();
            copyFolder(kept(n), folder());
            if (!fs::exists(folder() + file)) continue;
            SCOPED_TRACE(std::string(file) + " damaged");
            // In place, as a bad disk or another program would.
            std::ofstream(folder() + file, std::ios::binary | std::ios::trunc) << "<plist><dict><key>cut";
            test::LogCapture logs;
            startAgain();
            std::string restored = stateText();
            EXPECT_TRUE(restored == before || restored == now)
                << restored << "\nreached before:\n" << before << "\nreached last:\n" << now;
            EXPECT_EQ(logs.count("the whole saved state goes back to its previous commit point"), 1u);
            EXPECT_FALSE(logs.contains("cannot remove"));
        }
        fs::remove_all(kept(n));
    }

    NoBack back_;
    std::vector<std::string> reached_;
};

TEST_F(DamagedSaveTest, AFileDamagedAfterAnyCommitPointOfARoadPlayStartsFromAStateThePlayReached)
{
    const std::function<void()> road[] = {
        [this] { dic()->setMoney("5000"); },
        [this] { buy(); },
        [this] { accept(); },
        [this] { appraise(); },
        [this] { pay(); },
        [this] { awardDiary(); },
        [this] { loginDayReward(); },
    };
    reached_ = {stateText()};
    for (const std::function<void()>& step : road) {
        ASSERT_NO_FATAL_FAILURE(step());
        frames(1);
        commitPoint();
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(reached_.size(), std::size(road) + 3) << "the road saves at every step, the pay, diary and login more";
    for (size_t n = 1; n < reached_.size(); ++n) damageEachFileAt(n);
}
