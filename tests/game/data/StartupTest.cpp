// The start-up load on the built sample pack: a first start, a restart that
// keeps progress, damaged saves, and writes cut short by a killed process.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "Common/Config/StringManager.h"
#include "Data/NTask.h"
#include "DataFixture.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// The i-th garment id the writer gains: not in the sample pack's default list.
std::string gainedId(int i)
{
    // Padded to three digits: step 1 gives "9001" and step 42 gives "9042". From step 1000 on the
    // id grows longer, so ids never repeat.
    return format("9%03d", i);
}

// The writer: makes changes one after another until it is killed. Task i is
// accepted and garment i owned in step i, so any complete file shows a
// prefix of the steps.
[[noreturn]] void writeUntilKilled(DicManager* manager)
{
    for (int step = 1;; ++step) {
        // Steps 1 to 101 accept tasks 1 to 101. Step 102 comes back to task 1, which is accepted
        // already, so from there on the task file shows no further progress.
        manager->setTaskState(TaskStateAccepted, (step - 1) % 101 + 1);
        manager->setClotheBuyed(gainedId(step).c_str());
        manager->setAchieveMentType(step % 3, step % 32 + 1);
        // This loop never returns to a frame that would empty the pool, so temporary objects would
        // pile up without the drain.
        AutoreleasePool::instance().drain();
    }
}

// How many steps a saved file shows, or -1 when it is not a prefix of them.
int stepsInTasks(Dictionary* tasks, int count)
{
    // Counts the accepted tasks from 1 up to the first that is not, then looks for accepted ones
    // behind it. Tasks 1 to 5 accepted give 5; tasks 1 to 5 and 7 give -1, because step 7 cannot
    // be on disk without step 6.
    int accepted = 0;
    for (int i = 1; i <= count; ++i) {
        auto* entry = static_cast<Dictionary*>(tasks->objectForKey(DicManager::getAllTaskKeyNameByIndex(i)));
        if (!entry) return -1;
        if (entry->valueForKey("state")->intValue() != TaskStateAccepted) break;
        ++accepted;
    }
    for (int i = accepted + 1; i <= count; ++i) {
        auto* entry = static_cast<Dictionary*>(tasks->objectForKey(DicManager::getAllTaskKeyNameByIndex(i)));
        if (entry->valueForKey("state")->intValue() == TaskStateAccepted) return -1;
    }
    return accepted;
}

// The default ids come first and the gained ones follow in step order. With 12 defaults, a list of
// 15 ids counts as 3 steps only if the last three are 9001, 9002 and 9003. A list shorter than the
// defaults is not a valid state and gives -1.
int stepsInOwned(Dictionary* owned, unsigned defaults)
{
    auto* ids = dynamic_cast<Array*>(owned->objectForKey("buyedArray"));
    if (!ids || ids->count() < defaults) return -1;
    for (unsigned i = defaults; i < ids->count(); ++i) {
        if (static_cast<String*>(ids->objectAtIndex(i))->getString() != gainedId(static_cast<int>(i - defaults) + 1)) {
            return -1;
        }
    }
    return static_cast<int>(ids->count() - defaults);
}

}  // namespace

class StartupTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Has to follow the base set-up and come before a test calls start(), which reads the
        // packaged files.
        useSamplePack();
    }
};

TEST_F(StartupTest, AFirstStartLoadsTheWholeSamplePack)
{
    DicManager* manager = start();

    EXPECT_FALSE(logs.contains("failed!"));
    EXPECT_EQ(manager->taskCount(), 101);
    EXPECT_EQ(manager->getNTaskByIndex(1)->state, TaskStateUnlocked);
    EXPECT_GE(manager->getSaleCount() + static_cast<int>(manager->notSaleClothes->count()), 450);
    for (int i = 1; i <= 101; ++i) {
        ASSERT_NE(manager->getNTaskByIndex(i), nullptr) << i;
        EXPECT_NE(manager->getGradingAtIndex(i), nullptr) << i;
    }
    auto* dialog = static_cast<Array*>(manager->getTaskDictionaryAtIndex(94)->objectForKey("dialog"));
    // Compared with the string table and not with a fixed text, so the check does not depend on
    // the language in use.
    EXPECT_STREQ(static_cast<Dictionary*>(dialog->objectAtIndex(8))->valueForKey("content")->getCString(),
                 StringManager::getInstance()->getString(2001));
    for (const char* file : {"clothesbuyed.plist", "tasks.plist", "notsale.plist", "achievement.plist",
                             "mmsetting.plist"}) {
        EXPECT_NE(saved(file), nullptr) << file;
    }
    EXPECT_FALSE(savedExists("fgrading.plist"));
}

TEST_F(StartupTest, ARestartKeepsProgress)
{
    DicManager* manager = start();
    manager->setTaskState(TaskStateCompleted, 1);
    manager->setTaskRank(TaskRankS, 1);
    manager->setTaskState(TaskStateUnlocked, 2);
    manager->addMoney("55");

    manager = restart();

    EXPECT_EQ(manager->getNTaskByIndex(1)->state, TaskStateCompleted);
    EXPECT_EQ(manager->getNTaskByIndex(1)->rank, TaskRankS);
    EXPECT_EQ(manager->getNTaskByIndex(2)->state, TaskStateUnlocked);
    // The 200 coins of a first start plus the 55 added.
    EXPECT_EQ(manager->getMoney(), "255");
}

// A restart that finds every saved file as it left it writes none of them;
// one that finds task 94's ninth line stale rewrites it.
TEST_F(StartupTest, ARestartWritesTasksOnlyWhenTheTShirtLineIsStale)
{
    const char* const files[] = {"clothesbuyed.plist", "tasks.plist", "notsale.plist", "achievement.plist",
                                 "mmsetting.plist"};
    auto inodes = [&] {
        std::vector<ino_t> found;
        for (const char* file : files) {
            struct stat info {};
            found.push_back(::stat(dir->file(file).c_str(), &info) == 0 ? info.st_ino : 0);
        }
        return found;
    };
    start();
    std::vector<ino_t> before = inodes();
    restart();
    EXPECT_EQ(inodes(), before) << "an atomic write replaces the file, and with it the inode";

    std::string stale = savedText("tasks.plist");
    std::string patched = StringManager::getInstance()->getString(2001);
    size_t at = stale.find(patched);
    ASSERT_NE(at, std::string::npos);
    stale.replace(at, patched.size(), "an old line");
    writeSavedText("tasks.plist", stale);
    restart();
    auto* entry = static_cast<Dictionary*>(saved("tasks.plist")->objectForKey("task94"));
    auto* dialog = static_cast<Array*>(entry->objectForKey("dialog"));
    EXPECT_EQ(static_cast<Dictionary*>(dialog->objectAtIndex(8))->valueForKey("content")->getString(), patched);
}

TEST_F(StartupTest, TruncatedOwnedGarmentsAndTasksStillLoad)
{
    start();
    std::string owned = savedText("clothesbuyed.plist");
    std::string tasks = savedText("tasks.plist");
    // Both cuts lose the closing tags, so each file ends in the middle of its XML. Recovery from
    // that counts as a successful load, which is why no "failed!" may be logged below.
    writeSavedText("clothesbuyed.plist", owned.substr(0, owned.size() / 2));
    writeSavedText("tasks.plist", tasks.substr(0, tasks.size() / 3));

    DicManager* manager = restart();

    EXPECT_FALSE(logs.contains("failed!"));
    EXPECT_EQ(manager->taskCount(), 101);
    EXPECT_EQ(manager->getNTaskByIndex(1)->state, TaskStateUnlocked);
    EXPECT_NE(saved("clothesbuyed.plist"), nullptr);
    EXPECT_TRUE(savedExists("clothesbuyed.plist.corrupt"));
    EXPECT_TRUE(savedExists("tasks.plist.corrupt"));
}

TEST_F(StartupTest, AWriterKilledAtAnyMomentLeavesEveryFileOldOrNew)
{
    DicManager* manager = start();
    const unsigned defaults = static_cast<Array*>(manager->clothesBuyedArchive->objectForKey("buyedArray"))->count();
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMicroseconds(200, 40000);
    int lastSteps = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove(dir->file("tasks.plist"));
        std::filesystem::remove(dir->file("clothesbuyed.plist"));
        manager = restart();
        // The child starts with no write of this process still on its way.
        engine::SaveJournal::getInstance()->flush();
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) writeUntilKilled(manager);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        // As the next start sees it: a change the kill cut off after its
        // journal got in is finished first.
        engine::SaveJournal::purge();

        Dictionary* tasks = saved("tasks.plist");
        Dictionary* owned = saved("clothesbuyed.plist");
        ASSERT_NE(tasks, nullptr);
        ASSERT_NE(owned, nullptr);
        ASSERT_NE(saved("achievement.plist"), nullptr);
        int taskSteps = stepsInTasks(tasks, 101);
        int ownedSteps = stepsInOwned(owned, defaults);
        EXPECT_GE(taskSteps, 0);
        EXPECT_GE(ownedSteps, 0);
        // Tasks are written before garments in every step.
        if (taskSteps < 101) {
            EXPECT_TRUE(ownedSteps == taskSteps || ownedSteps + 1 == taskSteps);
        }
        lastSteps = std::max(lastSteps, ownedSteps);
        AutoreleasePool::instance().drain();
    }
    EXPECT_GT(lastSteps, 0);
}
