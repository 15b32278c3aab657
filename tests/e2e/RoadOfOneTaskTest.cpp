// Plays the built program headless along the whole road of task 1: title,
// hub, task list, dialogue, dressing, hand-in, the appraisal delay and the
// appraisal's reveal, then reads what the game saved in its data folder.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/PropertyList.h"
#include "tests/e2e/ProgramRunner.h"

namespace {

// The coins the counter in the top-right corner shows in a tree dump: the
// first visible label after the coin picture; -1 when there is none.
int coinsShown(const std::string& dump)
{
    bool afterCoinPicture = false;
    std::regex label("Label .*visible=1 .*text=\"(-?[0-9]+)\"");
    for (const std::string& line : e2e::lines(dump)) {
        if (line.find("picture=Main_Coins-hd.png") != std::string::npos) afterCoinPicture = true;
        std::smatch match;
        if (afterCoinPicture && std::regex_search(line, match, label)) return std::stoi(match[1]);
    }
    return -1;
}

// An integer entry of the stored settings file; -1 when it is missing.
int storedInteger(const std::string& settings, const std::string& key)
{
    std::smatch match;
    std::regex entry("<entry key=\"" + key + "\">(-?[0-9]+)</entry>");
    return std::regex_search(settings, match, entry) ? std::stoi(match[1]) : -1;
}

// A dictionary kept under `key`; null when `from` or the entry is missing.
engine::Dictionary* dictionaryAt(engine::Dictionary* from, const char* key)
{
    return from ? dynamic_cast<engine::Dictionary*>(from->objectForKey(key)) : nullptr;
}

// A text of one task's record; empty when the task or the key is missing.
std::string taskValue(engine::Dictionary* tasks, const char* task, const char* key)
{
    engine::Dictionary* record = dictionaryAt(tasks, task);
    return record ? record->valueForKey(key)->getString() : std::string();
}

// Task 1's first-time pay, from the coins the hub showed to the stored
// money: hair, dress and shoes all graded A score 0.5 x 60 + 2 x 60 +
// 0.4 x 60 = 174; rank S pays (500 + 174) x 98..102 %, doubled on a first
// try among the first ten tasks (a repeat would earn 30 % of it).
void expectFirstTimePay(const test::TempDir& dir)
{
    int before = coinsShown(e2e::readFile(dir.file("hub.txt")));
    ASSERT_GT(before, 0);
    int after = storedInteger(e2e::readFile(dir.file("data/UserDefault.xml")), "money");
    EXPECT_GE(after - before, 1320);
    EXPECT_LE(after - before, 1374);
}

}  // namespace

TEST(RoadOfOneTask, Task1FromTheTitleToItsPaidAppraisal)
{
    test::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(e2e::playScript(dir, "road_of_one_task.script", 20u));

    // The road ends back on the task list, with the coins paid.
    std::string done = e2e::readFile(dir.file("task_list_done.txt"));
    EXPECT_NE(done.find("TaskLayer1"), std::string::npos) << done;
    EXPECT_EQ(done.find("AppraisalLayer"), std::string::npos) << done;

    // Task 1 is completed with rank S and the outfit that earned it; task 2
    // is open.
    engine::Dictionary* tasks = engine::PropertyList::readDictionary(dir.file("data/tasks.plist"));
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(taskValue(tasks, "task01", "state"), "5");
    EXPECT_EQ(taskValue(tasks, "task01", "rank"), "1");
    engine::Dictionary* bestMatch = dictionaryAt(dictionaryAt(tasks, "task01"), "bestMatch");
    ASSERT_NE(bestMatch, nullptr);
    EXPECT_EQ(bestMatch->valueForKey("toufa")->getString(), "1055");
    EXPECT_EQ(bestMatch->valueForKey("lianyiqun")->getString(), "2001");
    EXPECT_EQ(bestMatch->valueForKey("xiezi")->getString(), "7001");
    EXPECT_EQ(taskValue(tasks, "task02", "state"), "1");
    engine::AutoreleasePool::instance().drain();

    expectFirstTimePay(dir);
    EXPECT_EQ(coinsShown(done), storedInteger(e2e::readFile(dir.file("data/UserDefault.xml")), "money"));
}

// Task 1 handed in from its dialogue, declined once at the confirmation and
// then confirmed: the confirmed outfit is a first submission, not a repeat
// of the declined one, and is paid in full.
TEST(RoadOfOneTask, Task1DeclinedOnceThenConfirmedIsPaidAsAFirstSubmission)
{
    test::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(e2e::playScript(dir, "declined_submission.script", 20u));

    // "No" leaves the dialogue open without its confirmation panel.
    std::string declined = e2e::readFile(dir.file("declined.txt"));
    EXPECT_NE(declined.find("TaskLayer2"), std::string::npos) << declined;
    EXPECT_EQ(declined.find("GoAction"), std::string::npos) << declined;

    engine::Dictionary* tasks = engine::PropertyList::readDictionary(dir.file("data/tasks.plist"));
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(taskValue(tasks, "task01", "state"), "5");
    EXPECT_EQ(taskValue(tasks, "task01", "level"), "0");
    engine::Dictionary* bestMatch = dictionaryAt(dictionaryAt(tasks, "task01"), "bestMatch");
    ASSERT_NE(bestMatch, nullptr);
    EXPECT_EQ(bestMatch->valueForKey("lianyiqun")->getString(), "2001");
    engine::AutoreleasePool::instance().drain();

    // The same first-time pay as the road through the dressing panel.
    expectFirstTimePay(dir);
}
