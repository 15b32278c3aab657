// The saved files: first-run seeding, the fixed-order start-up load, the
// tasks left waiting, the task-94 line patch, damaged files and failed writes.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "Common/Config/StringManager.h"
#include "Data/FileCopy.h"
#include "Data/NTask.h"
#include "DataFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/PreviousState.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// Each pair is a saved file and the packaged default it is copied from at a first start.
// mmsetting.plist and fgrading.plist are not listed because the seeding test checks them by other
// means.
const char* const kSeeded[][2] = {
    {"clothesbuyed.plist", "defaultclothesbuyed.plist"},
    {"tasks.plist", "defaulttasks.plist"},
    {"notsale.plist", "defaultnotsale.plist"},
    {"achievement.plist", "defaultachievement.plist"},
};

// The task must already be loaded: getNTaskByIndex answers null before the first load, and nothing
// here checks for it.
int stateOf(DicManager* manager, int task)
{
    return manager->getNTaskByIndex(task)->state;
}

}  // namespace

TEST_F(DataTest, FirstStartSeedsTheSavedFilesFromTheirDefaults)
{
    DicManager* manager = start();

    for (const auto& seed : kSeeded) {
        Dictionary* copy = saved(seed[0]);
        Dictionary* packaged = PropertyList::readDictionary(packageDir + seed[1]);
        ASSERT_NE(copy, nullptr) << seed[0];
        // Task 94 differs by its patched line, checked on its own below.
        copy->removeObjectForKey("task94");
        packaged->removeObjectForKey("task94");
        // Compares the parsed values, not the text, so a difference in layout between the two
        // files does not matter.
        EXPECT_TRUE(valuesEqual(copy, packaged)) << seed[0];
    }
    EXPECT_EQ(saved("mmsetting.plist")->valueForKey("freelottchance")->getString(), "0");
    // A first start creates no grade file, yet the manager must still hold an empty dictionary,
    // since callers use fGradingConfig without a null check.
    EXPECT_FALSE(savedExists("fgrading.plist"));
    ASSERT_NE(manager->fGradingConfig, nullptr);
    EXPECT_EQ(manager->fGradingConfig->count(), 0u);
    EXPECT_TRUE(manager->getMailTipsState());
    EXPECT_EQ(manager->taskCount(), 101);
    EXPECT_EQ(manager->getSaleCount(), 5);
}

// Every start leaves healthy saved files as they are: none is copied over,
// kept aside or rewritten, so the progress they hold survives start after
// start.
TEST_F(DataTest, RestartKeepsEditedSavesAndCopiesNothing)
{
    const char* const files[] = {"clothesbuyed.plist", "tasks.plist",    "notsale.plist",
                                 "achievement.plist",  "mmsetting.plist", "fgrading.plist"};
    DicManager* manager = start();
    // One edit for each of the six files, so that a fresh default copied over any of them would
    // lose something the checks below look for. fgrading.plist does not even exist until a grade
    // is set.
    manager->setClotheBuyed("4201");
    manager->setTaskState(TaskStateAccepted, 1);
    manager->setMMSettings(3);
    manager->setAchieveMentType(AchieveMentTaken, 5);
    manager->setFGradingConfig("7");
    std::map<std::string, std::string> before;
    for (const char* file : files) before[file] = savedText(file);

    // The second restart works on whatever the first one left, so it catches a start that reads
    // well but spoils the files for the next.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        manager = restart();

        EXPECT_TRUE(manager->hasClotheBuyed("4201"));
        EXPECT_EQ(stateOf(manager, 1), TaskStateAccepted);
        EXPECT_EQ(DicManager::getMMSettings()->valueForKey("freelottchance")->getString(), "3");
        EXPECT_EQ(manager->getAchieveMentTypeWithDiaryIndex(5), AchieveMentTaken);
        EXPECT_TRUE(manager->fGradingConfig->hasKey("7"));
        for (const char* file : files) {
            EXPECT_EQ(savedText(file), before[file]) << file;
            EXPECT_FALSE(savedExists(std::string(file) + ".corrupt")) << file;
        }
    }
}

// The counter starts at 3 and two tasks are found appraising, so 3 - 2 = 1 must be left. Task 7 is
// only accepted: it keeps its state and is the current task after the restart.
TEST_F(DataTest, TasksLeftAppraisingAreAppraisedAtStartAndTheCounterDrops)
{
    DicManager* manager = start();
    // The last task as well as one in the middle.
    const int last = manager->taskCount();
    // Task indexes run from 1 to taskCount() inclusive, so the count itself must be a valid index.
    // A loop that stopped one short would miss this task.
    ASSERT_NE(manager->getNTaskByIndex(last), nullptr);
    manager->setTaskState(TaskStateAppraising, 3);
    manager->setTaskState(TaskStateAppraising, last);
    manager->setTaskState(TaskStateAccepted, 7);
    UserDefault::getInstance()->setIntegerForKey("tasking", 3);
    UserDefault::getInstance()->flush();

    manager = restart();

    EXPECT_EQ(stateOf(manager, 3), TaskStateAppraised);
    EXPECT_EQ(stateOf(manager, last), TaskStateAppraised);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking"), 1);
    EXPECT_EQ(manager->getCurrTaskId(), 7);
    // The new state must reach the disk too, not just the loaded tasks. The file holds states as
    // text, and "4" is TaskStateAppraised.
    Dictionary* onDisk = saved("tasks.plist");
    EXPECT_EQ(static_cast<Dictionary*>(onDisk->objectForKey("task03"))->valueForKey("state")->getString(), "4");
}

TEST_F(DataTest, AnAppraisingTaskWithNoCounterLeftKeepsTheCounterAtZero)
{
    DicManager* manager = start();
    manager->setTaskState(TaskStateAppraising, 4);

    manager = restart();

    EXPECT_EQ(stateOf(manager, 4), TaskStateAppraised);
    // A counter taken below zero would read -1, and so would a missing key through the fallback.
    // Expecting 0 rules out both.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking", -1), 0);
    // Task 4 has left the appraising state and no task is accepted, so there is no current task,
    // which is reported as 0.
    EXPECT_EQ(manager->getCurrTaskId(), 0);
}

TEST_F(DataTest, TheNinthLineOfTask94ShowsTheTextOfTheCurrentLanguage)
{
    struct Case {
        int language;
        const char* expected;
    };
    // Both rounds use the same save folder. The second therefore starts from a tasks.plist that
    // already carries the English line, which shows that the patch replaces earlier patched text
    // and not just the packaged line.
    for (const Case& c : {Case{0, "English line"}, Case{1, "Zweite Sprache"}}) {
        SCOPED_TRACE(c.language);
        // The language has to be set before the restart, because the line is patched while the
        // tasks load.
        StringManager::getInstance()->initialize(c.language);
        DicManager* manager = restart();
        auto* dialog = static_cast<Array*>(manager->getTaskDictionaryAtIndex(94)->objectForKey("dialog"));
        // Positions count from 0, so the ninth line is at index 8.
        EXPECT_EQ(static_cast<Dictionary*>(dialog->objectAtIndex(8))->valueForKey("content")->getString(), c.expected);
        auto* savedDialog = static_cast<Array*>(static_cast<Dictionary*>(saved("tasks.plist")->objectForKey("task94"))
                                                    ->objectForKey("dialog"));
        EXPECT_EQ(static_cast<Dictionary*>(savedDialog->objectAtIndex(8))->valueForKey("content")->getString(),
                  c.expected);
        // The neighbour at index 7 keeps its packaged text, so the patch touches the right
        // position.
        EXPECT_EQ(static_cast<Dictionary*>(dialog->objectAtIndex(7))->valueForKey("content")->getString(),
                  "task 94 line 7");
    }
}

TEST_F(DataTest, Task94WithoutANinthLineIsLeftAloneWithALogLine)
{
    Dictionary* tasks = makeTasks(101);
    // Taking the last of nine lines away leaves indexes 0 to 7, so the index 8 that the patch
    // wants does not exist.
    static_cast<Array*>(static_cast<Dictionary*>(tasks->objectForKey("task94"))->objectForKey("dialog"))
        ->removeLastObject();
    // This must come before start(), which seeds tasks.plist from the packaged default.
    writePackaged("defaulttasks.plist", tasks);

    DicManager* manager = start();

    EXPECT_TRUE(logs.contains("task94 has no ninth dialogue line"));
    auto* dialog = static_cast<Array*>(manager->getTaskDictionaryAtIndex(94)->objectForKey("dialog"));
    // Still eight lines: the patch must not append one to make up for the missing ninth.
    EXPECT_EQ(dialog->count(), 8u);
}

TEST_F(DataTest, ATaskQueryBeforeTheFirstLoadDoesNotHideTheTasks)
{
    // Getting the manager does not load anything; manageData() does. If the early query remembered
    // an empty task list, the count after the load would still be 0.
    DicManager* manager = DicManager::shareDicManager();
    EXPECT_EQ(manager->getNTaskByIndex(1), nullptr);
    EXPECT_EQ(manager->taskCount(), 0);

    manager->manageData();

    ASSERT_EQ(manager->taskCount(), 101);
    EXPECT_EQ(stateOf(manager, 1), TaskStateUnlocked);
}

TEST_F(DataTest, ASaveBeforeTheFirstLoadWritesNothing)
{
    // These values play the part of an earlier session. A new manager has not read them yet, so a
    // save at this point would overwrite them with its own starting values.
    UserDefault::getInstance()->setIntegerForKey("ov_qd_ib", 3);
    UserDefault::getInstance()->setIntegerForKey("ov_qd_sts", 5);
    UserDefault::getInstance()->flush();
    DicManager::destroyInstance();
    DicManager* manager = DicManager::shareDicManager();

    manager->save();

    // Drops the settings held in memory, so the checks read what is really on disk.
    UserDefault::purge();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("ov_qd_ib", -1), 3);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("ov_qd_sts", -1), 5);
    // This key was never set above, so its absence shows that save() wrote nothing. The same key
    // appearing after the load shows that save() works from then on.
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("ov_qd_ct"));
    EXPECT_TRUE(logs.contains("nothing is written"));
    manager->manageData();
    EXPECT_EQ(manager->backgroundIndex, 3);
    manager->save();
    UserDefault::purge();
    EXPECT_TRUE(UserDefault::getInstance()->hasKey("ov_qd_ct")) << "after the load it saves";
}

TEST_F(DataTest, ASecondLoadStopsAtTheFirstLoaderAndChangesNothing)
{
    DicManager* manager = start();
    // Kept to compare the pointer itself later: a second load must not swap the dictionary for an
    // equal new one.
    Dictionary* tasks = manager->allTaskDictionary;
    std::string before = savedText("tasks.plist");
    logs.clear();

    manager->manageData();

    // The load runs as a chain that ends at the first loader to fail. One message from the first
    // loader and none from loadClothesConfig show that the chain went no further.
    EXPECT_EQ(logs.count("manageData:loadClothesBuyedArchive failed!"), 1u);
    EXPECT_FALSE(logs.contains("loadClothesConfig failed"));
    EXPECT_EQ(manager->allTaskDictionary, tasks);
    EXPECT_EQ(savedText("tasks.plist"), before);
}

// With no previous saved state to go back to (it was lost too), a damaged
// file is the only one to give way.
TEST_F(DataTest, ADamagedSavedFileWithNoPreviousStateIsKeptAsideAndReplacedByItsDefaultAlone)
{
    struct Case {
        const char* file;
        const char* damaged;
    };
    // Each file is damaged differently: cut inside an array, empty, plain text, cut after an
    // entry, and a complete list whose root is an array. The last one parses, so being readable is
    // not enough: the root must be a dictionary.
    const Case cases[] = {
        {"clothesbuyed.plist", "<?xml version=\"1.0\"?><plist><dict><key>buyedArray</key><array><string>10"},
        {"tasks.plist", ""},
        {"notsale.plist", "not a property list"},
        {"achievement.plist", "<plist><dict><key>1</key>"},
        {"mmsetting.plist", "<plist><array></array></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DicManager* manager = start();
        manager->setClotheBuyed("4201");
        manager->setTaskState(TaskStateAccepted, 2);
        std::string others[] = {savedText("clothesbuyed.plist"), savedText("tasks.plist")};
        writeSavedText(c.file, c.damaged);
        // Without this the load would find the previous state and take every file back to it, as
        // the next test shows, instead of replacing the damaged file alone.
        std::filesystem::remove_all(PreviousState::newestFolder(dir->path()));
        logs.clear();

        manager = restart();

        EXPECT_TRUE(logs.contains(std::string(c.file) + " is damaged"));
        EXPECT_FALSE(logs.contains("cannot remove")) << "no older copy set aside to remove";
        EXPECT_FALSE(logs.contains("could not be moved"));
        // The copy set aside must hold the damaged text exactly as it was found.
        EXPECT_EQ(savedText(std::string(c.file) + ".corrupt"), c.damaged);
        ASSERT_NE(saved(c.file), nullptr);
        EXPECT_EQ(manager->taskCount(), 101);
        // The garment gained above survives unless its own file was the damaged one, in which case
        // the default takes over and the garment is gone.
        if (std::string(c.file) != "clothesbuyed.plist") {
            EXPECT_EQ(savedText("clothesbuyed.plist"), others[0]);
            EXPECT_TRUE(manager->hasClotheBuyed("4201"));
        } else {
            EXPECT_FALSE(manager->hasClotheBuyed("4201"));
        }
        if (std::string(c.file) != "tasks.plist") {
            EXPECT_EQ(stateOf(manager, 2), TaskStateAccepted);
        }
        // Empties the save folder and drops the settings in memory, so the next round is a real
        // first start with no .corrupt copy left from this one.
        std::filesystem::remove_all(dir->path());
        std::filesystem::create_directories(dir->path());
        UserDefault::purge();
    }
}

TEST_F(DataTest, AFileDamagedAfterAGoodSaveBringsTheWholeStateBackToThePreviousCommitPoint)
{
    auto ids = [](std::initializer_list<const char*> list) {
        Array* array = Array::create();
        for (const char* id : list) array->addObject(String::create(id));
        return array;
    };
    struct Case {
        const char* file;
        std::function<void(DicManager*)> firstSave, secondSave;
        std::function<bool(DicManager*)> holdsFirstOnly;
    };
    // Each case makes two changes to the same file. The check at its end holds only when the first
    // change is there and the second is not, which tells the previous commit point apart from both
    // the newest state and the packaged default.
    const Case cases[] = {
        {"clothesbuyed.plist", [](DicManager* m) { m->setClotheBuyed("4201"); },
         [](DicManager* m) { m->setClotheBuyed("4202"); },
         [](DicManager* m) { return m->hasClotheBuyed("4201") && !m->hasClotheBuyed("4202"); }},
        {"tasks.plist", [](DicManager* m) { m->setTaskState(TaskStateAccepted, 5); },
         [](DicManager* m) { m->setTaskState(TaskStateAccepted, 6); },
         [](DicManager* m) { return stateOf(m, 5) == TaskStateAccepted && stateOf(m, 6) == TaskStateLocked; }},
        {"notsale.plist", [&](DicManager* m) { m->removeKeyArrayFromNotSale(ids({"2001"})); },
         [&](DicManager* m) { m->removeKeyArrayFromNotSale(ids({"2003"})); },
         [](DicManager*) {
             // The changes to this file are removals, so the check is reversed: 2001 stays gone,
             // while 2003 is back in the reserve.
             Dictionary* reserve = DicManager::getNotsaleDic();
             return !reserve->objectForKey("2001") && reserve->objectForKey("2003");
         }},
        {"achievement.plist", [](DicManager* m) { m->setAchieveMentType(AchieveMentTaken, 5); },
         [](DicManager* m) { m->setAchieveMentType(AchieveMentTaken, 6); },
         [](DicManager* m) {
             return m->getAchieveMentTypeWithDiaryIndex(5) == AchieveMentTaken &&
                    m->getAchieveMentTypeWithDiaryIndex(6) == AchieveMentNotReached;
         }},
        {"mmsetting.plist", [](DicManager* m) { m->setMMSettings(3); }, [](DicManager* m) { m->setMMSettings(4); },
         [](DicManager*) { return DicManager::getMMSettings()->valueForKey("freelottchance")->getString() == "3"; }},
        {"fgrading.plist", [](DicManager* m) { m->setFGradingConfig("3"); },
         [](DicManager* m) { m->setFGradingConfig("4"); },
         [](DicManager* m) { return m->fGradingConfig->hasKey("3") && !m->fGradingConfig->hasKey("4"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DicManager* manager = start();
        c.firstSave(manager);
        SaveJournal::getInstance()->flush();  // on disk, so the second save keeps it as the previous
        c.secondSave(manager);
        const std::string damaged = "<plist><dict><key>cut";
        writeSavedText(c.file, damaged);
        logs.clear();

        manager = restart();

        // One message for the whole return, not one per file, because all saved files go back
        // together.
        EXPECT_EQ(logs.count(std::string(c.file) + " damaged (kept aside as .corrupt); the whole saved state goes back "
                             "to its previous commit point"),
                  1u);
        EXPECT_FALSE(logs.contains("cannot remove"));
        EXPECT_EQ(savedText(std::string(c.file) + ".corrupt"), damaged);
        EXPECT_TRUE(c.holdsFirstOnly(manager));
        ASSERT_NE(saved(c.file), nullptr) << "the previous version is back in the file's place";
        std::filesystem::remove_all(dir->path());
        std::filesystem::create_directories(dir->path());
        UserDefault::purge();
    }
}

TEST_F(DataTest, SavesThatFailInPlayTellThePlayerOnceThatProgressIsNotSaved)
{
    useSamplePack();  // its string table
    DicManager* manager = start();
    clearRecordedMessageBoxes();
    // A folder in the file's place: every write of the settings fails.
    std::filesystem::remove(dir->file("UserDefault.xml"));
    // A file cannot be moved over a folder that has something in it, so the writes keep failing
    // until the folder is gone.
    std::filesystem::create_directories(dir->file("UserDefault.xml/blocked"));
    // Three failed saves in a row, then a change to another saved file, must still add up to a
    // single message box.
    for (const char* coins : {"100", "200", "300"}) {
        manager->addMoney(coins);
        SaveJournal::getInstance()->flush();
    }
    manager->setClotheBuyed("4201");
    SaveJournal::getInstance()->flush();

    const std::vector<MessageBoxRecord>& boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, StringManager::getInstance()->getString(5001));
    EXPECT_EQ(boxes[0].title, StringManager::getInstance()->getString(2006));
    EXPECT_NE(boxes[0].text.find("progress is not being saved"), std::string::npos) << boxes[0].text;
    // The sample pack starts the player with 200, and 200 + 100 + 200 + 300 = 800: the failed
    // writes take nothing away from the amount in memory.
    EXPECT_EQ(manager->getMoney(), "800") << "play goes on from memory";
}

TEST_F(DataTest, ADamagedFGradeFileIsKeptAsideAndStartsEmpty)
{
    DicManager* manager = start();
    // The only grade ever saved, so there is no earlier version of this file to return to and the
    // grades start empty.
    manager->setFGradingConfig("3");
    writeSavedText("fgrading.plist", "<plist><dict><key>3</key><string>F");

    manager = restart();

    EXPECT_TRUE(savedExists("fgrading.plist.corrupt"));
    EXPECT_EQ(manager->fGradingConfig->count(), 0u);
    // The damaged grade file must not stop the rest of the load: the tasks are still there.
    EXPECT_NE(manager->getNTaskByIndex(1), nullptr);
}

TEST_F(DataTest, ASeedWhoseDefaultCannotBeReadCreatesNothing)
{
    std::filesystem::remove(packageDir + "defaultnotsale.plist");

    DicManager* manager = start();

    EXPECT_FALSE(savedExists("notsale.plist"));
    EXPECT_TRUE(logs.contains("defaultnotsale.plist cannot be read"));
    // With no reserve loaded the query answers an empty array, not null, so callers can count it
    // directly.
    EXPECT_EQ(manager->getNotsalesKeyArrayByTaskIndex(1, TaskRankS)->count(), 0u);
    EXPECT_EQ(manager->taskCount(), 101);
}

TEST_F(DataTest, AFailedWriteIsKeptAndTheChangeIsWrittenByTheNext)
{
    DicManager* manager = start();
    // A folder in the file's place makes every replace of it fail.
    std::filesystem::remove(dir->file("tasks.plist"));
    std::filesystem::create_directories(dir->file("tasks.plist") + "/blocked");

    // The save is on its way when it returns; the writer finds the failure.
    EXPECT_TRUE(manager->setTaskState(TaskStateAccepted, 5));
    // setTaskState() has already returned true, because it only hands the write over. The failure
    // shows in the result of flush().
    EXPECT_FALSE(SaveJournal::getInstance()->flush());
    EXPECT_TRUE(logs.contains("tasks.plist\": "));
    EXPECT_TRUE(logs.contains("the old file is kept"));
    EXPECT_EQ(stateOf(manager, 5), TaskStateAccepted);

    std::filesystem::remove_all(dir->file("tasks.plist"));
    // The arguments are the level first and then the task, so this gives task 6 level 1.
    EXPECT_TRUE(manager->setTaskLevel(1, 6));
    Dictionary* onDisk = saved("tasks.plist");
    // Task 5 was changed while writes were failing. It reaches the disk now because a save writes
    // the whole task dictionary from memory, not just the latest change; "2" is TaskStateAccepted.
    EXPECT_EQ(static_cast<Dictionary*>(onDisk->objectForKey("task05"))->valueForKey("state")->getString(), "2");
    EXPECT_EQ(static_cast<Dictionary*>(onDisk->objectForKey("task06"))->valueForKey("level")->getString(), "1");
}

TEST_F(DataTest, TheBackgroundChoiceAndCountersSurviveARestart)
{
    DicManager* manager = start();
    manager->freeLotteryFlag = true;
    int value = 1;
    // The fields get the values 1 to 8 in list order. As no two are equal, a pair of fields mixed
    // up between saving and loading would show.
    for (int DicManager::*field : {&DicManager::statCt, &DicManager::backgroundPackOwned,
                                   &DicManager::firstBackgroundOwned, &DicManager::backgroundIndex,
                                   &DicManager::statLts, &DicManager::screenshotCount, &DicManager::statEsbs,
                                   &DicManager::statBbs}) {
        manager->*field = value++;
    }
    manager->save();

    manager = restart();

    EXPECT_TRUE(manager->freeLotteryFlag);
    // backgroundIndex is fourth in the list, so its key must hold 4.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("ov_qd_ib"), 4);
    value = 1;
    // The order must match the list above, since the expected values are counted up again from 1.
    for (int DicManager::*field : {&DicManager::statCt, &DicManager::backgroundPackOwned,
                                   &DicManager::firstBackgroundOwned, &DicManager::backgroundIndex,
                                   &DicManager::statLts, &DicManager::screenshotCount, &DicManager::statEsbs,
                                   &DicManager::statBbs}) {
        EXPECT_EQ(manager->*field, value++);
    }
}

TEST_F(DataTest, TheMailDotIsOffOnADayItWasAlreadyCleared)
{
    DicManager* manager = start();
    // Clearing twice checks that a second call on the same day leaves the dot off and the stored
    // date in place. The restart then finds today's date and must not turn the dot on again.
    manager->setMailTipsState(false);
    manager->setMailTipsState(false);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("Last_Tips_Date"), today());

    manager = restart();

    EXPECT_FALSE(manager->getMailTipsState());
}

TEST_F(DataTest, FileHelpersAnswerSafelyForMissingNames)
{
    EXPECT_FALSE(FileCopy::isFileExist(nullptr));
    EXPECT_FALSE(FileCopy::isFileExist("nothing.plist"));
    // Starts at 7 so that the 0 expected below can only come from a failed call resetting it.
    size_t size = 7;
    EXPECT_EQ(FileCopy::getFileDataAndroid("", "rb", &size), nullptr);
    EXPECT_EQ(FileCopy::getFileDataAndroid("defaulttasks.plist", nullptr, &size), nullptr);
    EXPECT_EQ(FileCopy::getFileDataAndroid("missing.plist", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
    unsigned char* bytes = FileCopy::getFileDataAndroid("defaultgrading.plist", "rb", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_GT(size, 0u);
    // The caller owns the returned bytes and must free them with delete[].
    delete[] bytes;
}
