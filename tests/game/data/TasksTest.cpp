// The task store: keys, records, better-only ranks, best matches, F grades
// and the counters of tasks in progress.
#include <climits>

#include "Data/NTask.h"
#include "DataFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// Reads the rank as it stands in a loaded plist, not through a record. The index must have an
// entry there, because the looked-up object is used at once.
std::string savedRank(Dictionary* tasks, int index)
{
    return static_cast<Dictionary*>(tasks->objectForKey(DicManager::getAllTaskKeyNameByIndex(index)))
        ->valueForKey("rank")
        ->getString();
}

// Writes both counters straight to the user defaults, past the manager, so a test can begin from
// values such as -2 that counting up would not give.
void setCounters(int tasking, int current)
{
    UserDefault::getInstance()->setIntegerForKey("tasking", tasking);
    UserDefault::getInstance()->setIntegerForKey("CurrTaskId", current);
}

}  // namespace

TEST(TaskKeys, AreTaskAndTheIndexInTwoDigitsAtLeast)
{
    // The index is padded to two digits and never cut: 5 gives "task05", while 100 keeps all three
    // digits.
    EXPECT_EQ(DicManager::getAllTaskKeyNameByIndex(5), "task05");
    EXPECT_EQ(DicManager::getAllTaskKeyNameByIndex(94), "task94");
    EXPECT_EQ(DicManager::getAllTaskKeyNameByIndex(100), "task100");
    EXPECT_EQ(DicManager::getTaskCount(), 101);
    EXPECT_EQ(DicManager::getPages(), 21);
}

TEST_F(DataTest, RecordsAreSnapshotsOfTheirEntries)
{
    DicManager* manager = start();
    NTask* task = manager->getNTaskByIndex(100);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->getIndexValue(), 100);
    EXPECT_EQ(task->title->getString(), "Task 100");
    EXPECT_EQ(task->state, TaskStateLocked);
    EXPECT_EQ(task->topScore->getValue(), 100);
    EXPECT_EQ(task->grading->count(), 0u);
    EXPECT_EQ(task->dialog->count(), 2u);
    // With a count of 101, the indexes 0 and 102 lie just outside the range on either side. Both
    // give null, so callers have to check the result.
    EXPECT_EQ(manager->getNTaskByIndex(0), nullptr);
    EXPECT_EQ(manager->getNTaskByIndex(102), nullptr);
    EXPECT_EQ(manager->getTaskDictionaryAtIndex(102), nullptr);

    Dictionary* outfit = Dictionary::create();
    outfit->setObject(String::create("1001"), "toufa");
    manager->setBestMatch(outfit, 100);
    // The record was taken before the best match was set, so it still holds the empty one. Only a
    // record fetched afterwards shows "1001"; code that keeps a record across a change has to
    // fetch it again.
    EXPECT_EQ(task->bestMatch->count(), 0u);
    EXPECT_EQ(manager->getNTaskByIndex(100)->bestMatch->valueForKey("toufa")->getString(), "1001");
}

TEST_F(DataTest, ARecordFromAGetMatchDictionaryEqualsOneFromTheEntry)
{
    DicManager* manager = start();
    manager->setTaskRank(TaskRankA, 1);
    NTask* fromTexts = manager->getNTaskByIndex(1);
    Dictionary* notification = fromTexts->revertToDictionary();
    // The dictionary carries the state as an Integer object, where the first record was built from
    // the entry's texts. The second record therefore has to accept numbers as well as texts.
    EXPECT_NE(dynamic_cast<Integer*>(notification->objectForKey("state")), nullptr);
    // Comparing with a vector fixes the order of the keys, not just their names.
    EXPECT_EQ(notification->keys(), (std::vector<std::string>{"index", "title", "dialog", "state", "level", "grading",
                                                              "topScore", "rank", "bestMatch"}));

    NTask* fromIntegers = NTask::create()->initWithDictionary(notification);

    // Both sides are compared in dictionary form, so every key listed above has to survive the
    // trip from record to dictionary and back.
    EXPECT_TRUE(valuesEqual(fromIntegers->revertToDictionary(), notification));
    EXPECT_EQ(fromIntegers->rank, TaskRankA);
    EXPECT_EQ(fromIntegers->state, TaskStateUnlocked);
}

TEST_F(DataTest, GetIntegerReadsTextsAndKeepsIntegers)
{
    Integer* seven = Integer::create(7);
    // This compares pointers: an Integer comes back as the same object, not as a copy.
    EXPECT_EQ(getInteger(seven), seven);
    EXPECT_EQ(getInteger(String::create("42"))->getValue(), 42);
    EXPECT_EQ(getInteger(String::create("x"))->getValue(), 0);
    // An unreadable text still gives an Integer of 0, but null and objects of another kind give
    // null. A caller can thus tell a bad text from a missing number.
    EXPECT_EQ(getInteger(nullptr), nullptr);
    EXPECT_EQ(getInteger(Array::create()), nullptr);
}

TEST_F(DataTest, OnlyABetterRankIsStored)
{
    DicManager* manager = start();
    struct Step {
        int rank;
        const char* stored;
    };
    // A lower number is a better rank. F stores "4" first, B lowers it to "3", the second F leaves
    // "3" in place, S lowers it to "1", and A can't replace that.
    const Step steps[] = {{TaskRankF, "4"}, {TaskRankB, "3"}, {TaskRankB, "3"}, {TaskRankF, "3"}, {TaskRankS, "1"},
                          {TaskRankA, "1"}};
    for (const Step& step : steps) {
        // True means that the task has an entry, not that the rank was stored: the repeated B and
        // the late F return true as well. Only task 500, which has no entry, returns false.
        EXPECT_TRUE(manager->setTaskRank(step.rank, 12));
        EXPECT_EQ(savedRank(saved("tasks.plist"), 12), step.stored) << "after rank " << step.rank;
    }
    EXPECT_FALSE(manager->setTaskRank(TaskRankS, 500));
}

TEST_F(DataTest, RemovingOneTaskingFollowsTheFirstAcceptedTask)
{
    struct Case {
        const char* name;
        int tasking;
        int current;
        std::vector<std::pair<int, int>> states;  // task, state
        int taskingAfter;
        int currentAfter;
    };
    // With 2 in progress, the count falls to 1 and the current task moves from 3 to 7, since 3 is
    // only appraising. With no accepted task, 3 falls to 2 and the current one stays. A count that
    // is zero or below ends at 0 and clears the current task; INT_MIN is there because subtracting
    // 1 from it would overflow.
    const Case cases[] = {
        {"last one", 1, 9, {}, 0, 0},
        {"another accepted", 2, 3, {{7, TaskStateAccepted}, {3, TaskStateAppraising}}, 1, 7},
        {"none accepted keeps the current", 3, 3, {}, 2, 3},
        {"already zero", 0, 4, {}, 0, 0},
        {"below zero", -2, 4, {}, 0, 0},
        {"the lowest count", INT_MIN, 4, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DicManager* manager = restart();
        for (auto [task, state] : c.states) manager->setTaskState(state, task);
        setCounters(c.tasking, c.current);

        manager->removeOneTasking();
        UserDefault::purge();  // what is on disk

        // The default of -9 sets a missing key apart from a stored 0.
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking", -9), c.taskingAfter);
        EXPECT_EQ(manager->getCurrTaskId(), c.currentAfter);
        // Locks the tasks again so that no accepted task is left for a later case to follow.
        for (auto [task, state] : c.states) manager->setTaskState(TaskStateLocked, task);
    }
}

TEST_F(DataTest, AddingOneTaskingCountsAndFollowsTheTask)
{
    DicManager* manager = start();
    EXPECT_FALSE(manager->isTasking());
    manager->addOneTasking(4);
    manager->addOneTasking(6);
    EXPECT_TRUE(manager->isTasking());
    // The latest task added becomes the current one, while the count covers both.
    EXPECT_EQ(manager->getCurrTaskId(), 6);
    UserDefault::purge();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking"), 2);

    // A damaged count at the top of the range stays there.
    UserDefault::getInstance()->setIntegerForKey("tasking", INT_MAX);
    manager->addOneTasking(8);
    EXPECT_TRUE(manager->isTasking());
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking"), INT_MAX);
}

TEST_F(DataTest, PageDefaultsToTheFirst)
{
    DicManager* manager = start();
    EXPECT_EQ(manager->getPage(), 1);
    // An unset page and a negative one both read as 1; a positive page such as 7 is returned
    // unchanged.
    UserDefault::getInstance()->setIntegerForKey("page", -3);
    EXPECT_EQ(manager->getPage(), 1);
    UserDefault::getInstance()->setIntegerForKey("page", 7);
    EXPECT_EQ(manager->getPage(), 7);
}

TEST_F(DataTest, BestMatchesLevelsAndFGradesAreStored)
{
    DicManager* manager = start();
    // A null outfit is stored as an empty dictionary, so the entry keeps its "bestMatch" key and
    // readers get a count of 0 instead of null.
    manager->setBestMatch(nullptr, 2);
    manager->setTaskLevel(1, 2);
    manager->setFGradingConfig("2");
    // Storing the same grade twice leaves one key, as the saved keys "2" and "9" show.
    manager->setFGradingConfig("2");
    manager->setFGradingConfig("9");

    auto* entry = static_cast<Dictionary*>(saved("tasks.plist")->objectForKey("task02"));
    EXPECT_EQ(static_cast<Dictionary*>(entry->objectForKey("bestMatch"))->count(), 0u);
    EXPECT_EQ(entry->valueForKey("level")->getString(), "1");
    EXPECT_EQ(saved("fgrading.plist")->keys(), (std::vector<std::string>{"2", "9"}));
    EXPECT_EQ(saved("fgrading.plist")->valueForKey("2")->getString(), "F");
    EXPECT_EQ(manager->getBestMatchAtIndex(2)->count(), 0u);
    EXPECT_EQ(manager->getGradingAtIndex(1)->valueForKey("1001")->getString(), "A");
    EXPECT_EQ(manager->getGradingAtIndex(2), nullptr);
}

TEST_F(DataTest, ATaskWithoutAnEntryIsLeftAloneWithALogLine)
{
    DicManager* manager = start();
    // Counted before the failing call, to show that a refused change does not create an entry as a
    // side effect, neither in memory nor in the saved file.
    size_t entries = manager->getAllTaskDictionary()->count();
    EXPECT_FALSE(manager->setTaskState(1, 500));
    EXPECT_TRUE(logs.contains("task 500 has no entry; its state is not changed"));
    EXPECT_EQ(manager->getAllTaskDictionary()->count(), entries);
    EXPECT_EQ(saved("tasks.plist")->objectForKey("task500"), nullptr);
}

TEST_F(DataTest, ScoreWeightsAreByPart)
{
    Dictionary* weights = DicManager::getMod();
    EXPECT_EQ(weights->keys(), (std::vector<std::string>{"toufa", "lianyiqun", "waitao", "shangyin", "xiazhuang",
                                                         "wazi", "xiezi", "shipin"}));
    // Weights are held as texts, so a fraction such as "0.2" reads back just as it was written.
    EXPECT_EQ(weights->valueForKey("lianyiqun")->getString(), "2");
    EXPECT_EQ(weights->valueForKey("shipin")->getString(), "0.2");
}
