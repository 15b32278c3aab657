/*
 * Holds the player's progress and answers the screens' questions about it: garments, tasks, money,
 * mail, video timers and diary goals. Small values live in the stored settings, larger ones in
 * saved property lists, and the catalogue and grading tables come from packaged lists. manageData
 * has to run first: it restores the counters, seeds missing files, loads the tables and then
 * settles the tasks. Owned garments, F grades and tasks are kept in memory, edited in place and
 * written back as whole files, while the reserve, the achievements and the free-turn file are read
 * again at each query. The settings-based setters flush at once, but the counters reach the disk
 * through save.
 */
#include "Data/DicManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Common/Config/StringManager.h"
#include "Data/FileCopy.h"
#include "Data/MyIndexPath.h"
#include "Data/NTask.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexListElements.h"
#include "Dressup/NewAchievenmentLayer.h"
#include "Platform/AdManager.h"
#include "Platform/AndroidHelper.h"
#include "Widgets/CoinsBar.h"
#include "Widgets/StatusBar.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

DicManager* g_instance = nullptr;

// Saved property lists in the writable directory.
const char* const kClothesBuyedFile = "clothesbuyed.plist";
const char* const kTasksFile = "tasks.plist";
const char* const kFGradingFile = "fgrading.plist";
const char* const kNotSaleFile = "notsale.plist";
const char* const kAchievementFile = "achievement.plist";
const char* const kMMSettingFile = "mmsetting.plist";

// Read-only packaged lists.
const char* const kCatalogueFile = "defaultclothes.plist";
const char* const kGradingFile = "defaultgrading.plist";

// Compared as text, not as a number, so a catalogue price has to be written exactly like this to
// put a garment on the not-for-sale list.
const char* const kNotForSalePrice = "9999999";
// An "index" of this value in the reserve puts a garment in the random pool instead of tying it to
// one task number.
const char* const kRandomPool = "R";
// The position is the garment type: an id's first digit less one. "4201" gives 3, "shangyin". The
// names are also the catalogue's top-level keys, and kScoreWeights follows the same order, so
// these must not be reordered on their own.
const char* const kTypeNames[ClothesTypeCount] = {"toufa",     "lianyiqun", "waitao", "shangyin",
                                                  "xiazhuang", "wazi",      "xiezi",  "shipin"};
// Has to equal the number of rows in diaryGoals(), because goal numbers are checked against this
// constant and then used to index the rows directly.
const int kDiaryGoalCount = 32;
const int kShownOnTopZ = 255;
const int kNoticeZ = 100;

UserDefault* settings()
{
    return UserDefault::getInstance();
}

std::string text(int value)
{
    return format("%d", value);
}

// Gives null for a null dictionary, an absent key and a value that is not a String alike, so
// callers can chain lookups and test once at the end.
const String* stringIn(const Dictionary* dictionary, const std::string& key)
{
    return dictionary ? dynamic_cast<const String*>(dictionary->objectForKey(key)) : nullptr;
}

// The leading decimal number of a text (0 when it has none), held within
// the int range however long the text is.
int64_t leadingNumber(const char* value)
{
    if (!value) return 0;
    long long number = std::strtoll(value, nullptr, 10);
    // strtoll itself stops at the 64-bit limits, so a text of fifty nines arrives here as the
    // largest long long and leaves as INT_MAX. Two results of this size can be added in 64 bits
    // without overflow, which addMoney relies on.
    return std::clamp<long long>(number, INT_MIN, INT_MAX);
}

int clampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Reads a stored time: a decimal number after optional white space. Empty
// text leaves `value` as it is; text that is not a number gives 0.
void parseStoredTime(const std::string& stored, int64_t& value)
{
    // strtoll skips white space by itself; this search is here to tell "nothing stored", which
    // keeps the caller's value, from text that has to be read as a number.
    size_t start = stored.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string::npos) return;
    value = std::strtoll(stored.c_str() + start, nullptr, 10);
}

// A timer's start up to this value is no watch at all: 0 is the hub's
// start, 120 the other two timers' start before their first restart.
const int64_t kUnwatchedStart = 120;

// max(0, start + period - now) without overflow: a damaged stored start may
// be any 64-bit number, and then the sum saturates.
int64_t secondsLeft(int64_t start, int64_t period, int64_t now)
{
    // With start 1000, period 300 and now 1100, end is 1300 and left is 200. At now 1400 left is
    // -100, which the last line raises to 0.
    int64_t end = 0;
    int64_t left = 0;
    // A sum overflows when both numbers have the same sign, so the sign of start tells the
    // direction: too far ahead gives the longest wait, too far back gives none. The subtraction
    // below reads the sign of end in the same way.
    if (__builtin_add_overflow(start, period, &end)) return start > 0 ? INT64_MAX : 0;
    if (__builtin_sub_overflow(end, now, &left)) return end > 0 ? INT64_MAX : 0;
    return std::max<int64_t>(0, left);
}

// The start-up loaders, in the order they run, with the line that ends the
// load when one fails.
struct LoadStep {
    bool (DicManager::*load)();
    const char* failure;
};
const LoadStep kLoadSteps[] = {
    {&DicManager::loadClothesBuyedArchive, "manageData:loadClothesBuyedArchive failed!"},
    {&DicManager::loadClothesConfig, "manageData:loadClothesConfig failed!"},
    {&DicManager::loadGradingConfig, "manageData:loadGradingConfig failed!"},
    {&DicManager::loadFGradingConfig, "manageData:loadFGradingConfig failed!"},
};

// Saved files seeded from a packaged copy when missing.
struct Seed {
    const char* file;
    const char* defaultFile;
};
// The F-grade file and the free-turn file have no row: the first starts as an empty dictionary in
// its loader, the second is made in code by setMMSettings.
const Seed kSeeds[] = {
    {kClothesBuyedFile, "defaultclothesbuyed.plist"},
    {kTasksFile, "defaulttasks.plist"},
    {kNotSaleFile, "defaultnotsale.plist"},
    {kAchievementFile, "defaultachievement.plist"},
};

// The counters kept in the stored settings, in the order they are saved.
struct SavedCounter {
    const char* key;
    int DicManager::*field;
};
// One table serves both restoreSavedCounters and save, so a row added here is read and written
// alike. The keys are what existing saves contain; a renamed key makes that counter fall back to
// its start value.
const SavedCounter kSavedCounters[] = {
    {"ov_qd_ct", &DicManager::statCt},
    {"ov_qd_cb", &DicManager::backgroundPackOwned},
    {"ov_qd_anbg1", &DicManager::firstBackgroundOwned},
    {"ov_qd_ib", &DicManager::backgroundIndex},
    {"ov_qd_lts", &DicManager::statLts},
    {"ov_qd_sts", &DicManager::screenshotCount},
    {"ov_qd_esbs", &DicManager::statEsbs},
    {"ov_qd_bbs", &DicManager::statBbs},
};
const char* const kFreeLotteryFlagKey = "ov_qd_az_fl";

// Score weights of the appraisal by part.
const char* const kScoreWeights[ClothesTypeCount] = {"0.5", "2", "1", "1", "1", "0.3", "0.4", "0.2"};

// The diary goals' progress rules.
enum class GoalKind { GarmentSet, RankedTasks, OwnedGarments, FGrades, Fixed };
struct DiaryGoal {
    GoalKind kind;
    int first;   // rank letter value, garment count, or fixed `have`
    int second;  // task count, or fixed `need`
    std::vector<const char*> garments;
};
// Goal n is row n - 1, and the goal number is also the key in the achievement file, so a row
// inserted in the middle would attach saved states to other goals. The two Fixed rows ignore
// progress: goal 30 reports 0 of 1 and goal 31 reports 1 of 1.
const std::vector<DiaryGoal>& diaryGoals()
{
    static const std::vector<DiaryGoal> goals = {
        {GoalKind::GarmentSet, 0, 0, {"4201", "4202", "4203", "4204", "4205", "4206", "4207", "4208", "4209", "4210",
                                      "4211", "4212"}},
        {GoalKind::RankedTasks, TaskRankB, 1, {}},
        {GoalKind::RankedTasks, TaskRankB, 5, {}},
        {GoalKind::RankedTasks, TaskRankB, 10, {}},
        {GoalKind::OwnedGarments, 25, 0, {}},
        {GoalKind::RankedTasks, TaskRankA, 10, {}},
        {GoalKind::RankedTasks, TaskRankB, 20, {}},
        {GoalKind::OwnedGarments, 50, 0, {}},
        {GoalKind::RankedTasks, TaskRankB, 50, {}},
        {GoalKind::RankedTasks, TaskRankA, 25, {}},
        {GoalKind::RankedTasks, TaskRankA, 50, {}},
        {GoalKind::RankedTasks, TaskRankB, 90, {}},
        {GoalKind::OwnedGarments, 100, 0, {}},
        {GoalKind::OwnedGarments, 200, 0, {}},
        {GoalKind::OwnedGarments, 420, 0, {}},
        {GoalKind::FGrades, 0, 0, {}},
        {GoalKind::RankedTasks, TaskRankA, 90, {}},
        {GoalKind::RankedTasks, TaskRankA, DicManager::getTaskCount(), {}},
        {GoalKind::RankedTasks, TaskRankS, 90, {}},
        {GoalKind::GarmentSet, 0, 0, {"1035", "3012", "3013", "4034", "5029", "6007", "7048", "8019", "8046"}},
        {GoalKind::GarmentSet, 0, 0, {"1037", "2006", "6023", "7056", "8017", "8018", "8044"}},
        {GoalKind::GarmentSet, 0, 0, {"1111", "2115", "6105", "7106", "8120"}},
        {GoalKind::GarmentSet, 0, 0, {"1110", "4213", "5127", "6104", "7105", "8119"}},
        {GoalKind::GarmentSet, 0, 0, {"1112", "4214", "5128", "6106", "7107", "8121"}},
        {GoalKind::GarmentSet, 0, 0, {"1113", "2116", "3114", "6107", "7108", "8122"}},
        {GoalKind::OwnedGarments, 450, 0, {}},
        {GoalKind::GarmentSet, 0, 0, {"1115", "4216", "5130", "6109", "7110", "8124"}},
        {GoalKind::GarmentSet, 0, 0, {"1114", "3115", "4215", "5129", "6108", "7109", "8123"}},
        {GoalKind::GarmentSet, 0, 0, {"1116", "3117", "4217", "5131", "6110", "7111", "8125"}},
        {GoalKind::Fixed, 0, 1, {}},
        {GoalKind::Fixed, 1, 1, {}},
        {GoalKind::GarmentSet, 0, 0, {"1200", "2200", "3200", "6200", "7200", "8200"}},
    };
    return goals;
}
const int kFGradesNeeded = 20;
// The box that says progress is not being saved.
const int kSavingFailedText = 5001;
const int kNoticeTitle = 2006;

// A read-only packaged dictionary, or null when it is missing or does not
// parse.
Dictionary* readPackagedDictionary(const char* fileName)
{
    return PropertyList::readDictionary(FileUtils::getInstance()->fullPathForFilename(fileName));
}

// The stored flag that keeps a task's first-share bonus from paying twice.
std::string firstShareKey(NTask* task)
{
    return format("getShareFreeCoins%d", task->getIndexValue());
}

// Forgets that the app went to the background for a rewarded video.
void clearEnterBackground()
{
    // The flag is read first so that nothing is written when it is already off.
    if (settings()->getBoolForKey("EnterBackground", false)) settings()->setBoolForKey("EnterBackground", false);
}

// A saved dictionary read at each query; an empty one, with a log line,
// when the file exists but gives none.
Dictionary* readQueriedFile(const char* fileName)
{
    // Changes to the answered dictionary have to be written back with writeToFile to reach the
    // next query, as removeKeyArrayFromNotSale and setAchieveMentType do.
    if (Dictionary* dictionary = FileCopy::readSavedDictionary(fileName)) return dictionary;
    if (FileCopy::isFileExist(fileName)) log("%s gives no dictionary; it reads as empty", fileName);
    return Dictionary::create();
}

}  // namespace

// Takes the type from the first digit alone: "1035" gives 0 and "8120" gives 7. Null, empty or
// non-digit text gives -1, and so does a leading 0. The result is not checked against
// ClothesTypeCount here; getFilesDicAtKeyArrayIndex does that.
int getClothesTypeByName(const char* garmentId)
{
    if (!garmentId || *garmentId < '0' || *garmentId > '9') return -1;
    return *garmentId - '0' - 1;
}

// ---------------------------------------------------------------------------
// The manager object.

DicManager* DicManager::shareDicManager()
{
    if (!g_instance) g_instance = new DicManager();
    return g_instance;
}

void DicManager::destroyInstance()
{
    // Drops the reference that new gave; the destructor then releases everything the manager
    // retained.
    safeRelease(g_instance);
}

DicManager::DicManager()
{
    // A change that cannot reach the disk tells the player once that
    // progress is not being saved; play goes on from memory.
    SaveJournal::getInstance()->setFailureNotice([] {
        // The texts are looked up when a write fails, not when the notice is registered, so the
        // box uses the string table loaded at that moment.
        StringManager* strings = StringManager::getInstance();
        messageBox(strings->getString(kSavingFailedText), strings->getString(kNoticeTitle));
    });
    saleClothes = Array::create();
    // Without this reference the array would go with the autorelease pool at the end of the frame.
    // The destructor gives it back, as it does for the other retained members.
    saleClothes->retain();
    notSaleClothes = Array::create();
    notSaleClothes->retain();
    clothesTypeNames = Array::create();
    clothesTypeNames->retain();
    for (const char* name : kTypeNames) clothesTypeNames->addObject(String::create(name));
}

DicManager::~DicManager()
{
    cleanMailList();
    // The bars leave their parent before the references are dropped: the parent holds a reference
    // of its own, so a release alone would leave them on screen.
    if (coinsBar) coinsBar->removeFromParentAndCleanup(true);
    if (statusBar) statusBar->removeFromParentAndCleanup(true);
    safeRelease(coinsBar);
    safeRelease(statusBar);
    safeRelease(saleClothes);
    safeRelease(notSaleClothes);
    safeRelease(clothesCatalogue);
    safeRelease(gradingConfig);
    safeRelease(fGradingConfig);
    safeRelease(clothesBuyedArchive);
    safeRelease(clothesTypeNames);
    safeRelease(allTaskDictionary);
    safeRelease(checkedFiles_);
}

// ---------------------------------------------------------------------------
// Saved files and the start-up load.

void DicManager::manageData()
{
    // The order matters. Counters come first, so save has real values to write even if a loader
    // fails. Seeding comes before the loaders, which read the seeded files. Each loader answers
    // false when its table is already held, so a repeated call ends at the first step and the
    // tables in memory stay as they are.
    restoreSavedCounters();
    moveDefaultDataToPrivateDocuments();
    for (const LoadStep& step : kLoadSteps) {
        if (!(this->*step.load)()) {
            log("%s", step.failure);
            safeRelease(checkedFiles_);
            return;
        }
    }
    // Called for its effect: it takes the tasks out of checkedFiles_ before that is released on
    // the next line. The two steps after it work on the loaded tasks.
    getAllTaskDictionary();
    safeRelease(checkedFiles_);
    setAppraisingTaskToAppraised();
    checkTshirtUpdate();
    // True unless the stored date is today's, so a dot switched off through setMailTipsState stays
    // off for that day and returns on the first start of another day.
    mailTipsState = getServerDate() != settings()->getStringForKey("Last_Tips_Date", "");
}

void DicManager::restoreSavedCounters()
{
    // Runs once: a second pass would replace counts changed in memory since the last save with the
    // older stored ones.
    if (countersRestored_) return;
    countersRestored_ = true;
    freeLotteryFlag = settings()->getBoolForKey(kFreeLotteryFlagKey, freeLotteryFlag);
    for (const SavedCounter& counter : kSavedCounters) {
        // The member's current value is passed as the default, so a key that was never saved
        // leaves the counter at its start value.
        this->*counter.field = settings()->getIntegerForKey(counter.key, this->*counter.field);
    }
}

// Tells whether the caller must write a default, and prepares for it. A missing file needs one. A
// file that parses is left alone, and its dictionary is kept in checkedFiles_ for readSavedFile. A
// file that exists but does not parse is moved aside first, so the default does not overwrite its
// content.
bool DicManager::needsSeed(const char* fileName)
{
    if (!FileCopy::isFileExist(fileName)) return true;
    if (Dictionary* checked = FileCopy::readSavedDictionary(fileName)) {
        if (!checkedFiles_) safeAssign(checkedFiles_, Dictionary::create());
        checkedFiles_->setObject(checked, fileName);
        return false;
    }
    FileCopy::keepAside(fileName);
    log("%s is damaged: kept aside as %s.corrupt and replaced by its default", fileName, fileName);
    return true;
}

void DicManager::moveDefaultDataToPrivateDocuments()
{
    for (const Seed& seed : kSeeds) {
        if (needsSeed(seed.file)) FileCopy::CopyFile(seed.defaultFile, seed.file);
    }
    // No packaged list stands behind this file: its default is a dictionary written here with zero
    // free turns.
    if (needsSeed(kMMSettingFile)) setMMSettings(0);
}

// Hands out the dictionary parsed during seeding, if there is one, and otherwise reads the file.
// Each parsed copy is given out once; a later call for the same name goes back to the file.
Dictionary* DicManager::readSavedFile(const char* fileName)
{
    auto* checked = checkedFiles_ ? dynamic_cast<Dictionary*>(checkedFiles_->objectForKey(fileName)) : nullptr;
    if (!checked) return FileCopy::readSavedDictionary(fileName);
    // Removing the key drops the reference checkedFiles_ holds. The retain and autorelease pair
    // keeps the dictionary alive across the removal and until the caller has retained it.
    checked->retain();
    checked->autorelease();
    checkedFiles_->removeObjectForKey(fileName);
    return checked;
}

bool DicManager::loadClothesBuyedArchive()
{
    if (clothesBuyedArchive) return false;
    Dictionary* owned = readSavedFile(kClothesBuyedFile);
    // A missing file means that nothing is owned yet. A file that is there but cannot be read
    // fails the load instead, so that no empty list is later saved over it.
    if (!owned && !FileCopy::isFileExist(kClothesBuyedFile)) owned = Dictionary::create();
    if (!owned) return false;
    safeAssign(clothesBuyedArchive, owned);
    return true;
}

bool DicManager::loadGradingConfig()
{
    if (gradingConfig) return false;
    Dictionary* grading = readPackagedDictionary(kGradingFile);
    if (!grading) return false;
    safeAssign(gradingConfig, grading);
    return true;
}

// Answers false just when the grades are already held. A missing or damaged file gives an empty
// dictionary and the start-up load goes on, unlike damage to the owned garments, which ends it.
bool DicManager::loadFGradingConfig()
{
    if (fGradingConfig) return false;
    Dictionary* grades = FileCopy::readSavedDictionary(kFGradingFile);
    if (!grades && FileCopy::isFileExist(kFGradingFile)) {
        FileCopy::keepAside(kFGradingFile);
        log("%s is damaged: kept aside as %s.corrupt; F grades start empty", kFGradingFile, kFGradingFile);
    }
    safeAssign(fGradingConfig, grades ? grades : Dictionary::create());
    return true;
}

// Does not answer null, and the other methods rely on that by using the result directly. The first
// successful call keeps the dictionary; later calls give the same object, so an edit to an entry
// is seen by everyone.
Dictionary* DicManager::getAllTaskDictionary()
{
    if (allTaskDictionary) return allTaskDictionary;
    Dictionary* tasks = readSavedFile(kTasksFile);
    if (!tasks) {
        log("getAllTaskDictionary: %s cannot be read; there are no tasks", kTasksFile);
        // A missing file is not held as empty, so the tasks load once seeded.
        if (!FileCopy::isFileExist(kTasksFile)) return Dictionary::create();
        // A file that exists but cannot be read is held as empty, so it is not read and logged
        // again at every task lookup.
        tasks = Dictionary::create();
    }
    safeAssign(allTaskDictionary, tasks);
    return allTaskDictionary;
}

// A task still being appraised when the game was last closed counts as finished at the next start.
// Its state is changed before removeOneTasking, which chooses the next current task by looking at
// the stored states.
void DicManager::setAppraisingTaskToAppraised()
{
    int count = taskCount();
    // Joins the writes of the loop, to the task file and to the settings, into one saved change,
    // so the states and the "tasking" count cannot part company halfway.
    SavedChange verdictsReady;
    for (int i = 1; i <= count; ++i) {
        NTask* task = getNTaskByIndex(i);
        if (!task || task->state != TaskStateAppraising) continue;
        setTaskState(TaskStateAppraised, i);
        removeOneTasking();
    }
}

// The saved task file carries its own copy of the dialogue, so a text of the string table has to
// be copied into it. The ninth line of task 94 is index 8, and it receives string 2001 of the
// language loaded at this start.
void DicManager::checkTshirtUpdate()
{
    Dictionary* entry = getTaskDictionaryAtIndex(94);
    auto* dialog = entry ? dynamic_cast<Array*>(entry->objectForKey("dialog")) : nullptr;
    auto* line = dialog ? dynamic_cast<Dictionary*>(dialog->objectAtIndex(8)) : nullptr;
    if (!line) {
        log("checkTshirtUpdate: task94 has no ninth dialogue line; nothing to patch");
        return;
    }
    std::string content = StringManager::getInstance()->getString(2001);
    // Most starts find the line already patched: nothing to write then.
    const String* current = stringIn(line, "content");
    if (current && current->getString() == content) return;
    line->setObject(String::create(content), "content");
    saveTasks();
}

Dictionary* DicManager::getMMSettings()
{
    return readQueriedFile(kMMSettingFile);
}

// Writes a fresh dictionary with the one key "freelottchance"; any other key the file had is gone
// afterwards.
bool DicManager::setMMSettings(int turns)
{
    Dictionary* settingsFile = Dictionary::create();
    settingsFile->setObject(String::create(text(turns)), "freelottchance");
    return writeToFile(settingsFile, kMMSettingFile);
}

// ---------------------------------------------------------------------------
// Garment catalogue and owned garments.

bool DicManager::loadClothesConfig()
{
    if (clothesCatalogue) return false;
    Dictionary* catalogue = readPackagedDictionary(kCatalogueFile);
    if (!catalogue) return false;
    safeAssign(clothesCatalogue, catalogue);
    for (const Dictionary::Entry& garment : getClothesDic()->entries()) {
        const String* price = stringIn(dynamic_cast<Dictionary*>(garment.value), "price");
        // A garment without a price fails this test and is therefore listed as for sale, so it
        // counts in saleCount too.
        bool notForSale = price && price->getString() == kNotForSalePrice;
        (notForSale ? notSaleClothes : saleClothes)->addObject(String::create(garment.key));
    }
    saleCount = static_cast<int>(saleClothes->count());
    return true;
}

Dictionary* DicManager::getFilesDicAtKeyArrayIndex(int type)
{
    if (!clothesCatalogue || type < 0 || type >= ClothesTypeCount) return nullptr;
    return dynamic_cast<Dictionary*>(clothesCatalogue->objectForKey(kTypeNames[type]));
}

Dictionary* DicManager::getFileDicByFileName(const char* garmentId)
{
    // The id's first digit chooses the group to search, so a garment filed under another type in
    // the catalogue is not found.
    Dictionary* garments = getFilesDicAtKeyArrayIndex(getClothesTypeByName(garmentId));
    return garments ? dynamic_cast<Dictionary*>(garments->objectForKey(garmentId)) : nullptr;
}

const String* DicManager::getPriceByFileName(const char* garmentId)
{
    return stringIn(getFileDicByFileName(garmentId), "price");
}

Dictionary* DicManager::getClothesDic()
{
    Dictionary* merged = Dictionary::create();
    if (!clothesCatalogue) return merged;
    for (const Dictionary::Entry& type : clothesCatalogue->entries()) {
        addEntriesFromDictionary(dynamic_cast<Dictionary*>(type.value), merged);
    }
    return merged;
}

Array* DicManager::getFileNamesWithPriceAescAtKeyArrayIndex(int type)
{
    Dictionary* garments = getFilesDicAtKeyArrayIndex(type);
    if (!garments) return Array::create();
    Array* ids = garments->allKeys();
    // Runs parallel to ids: prices[k] belongs to the k-th id throughout. A garment without a price
    // counts as 0 and moves to the front.
    std::vector<int> prices;
    for (Ref* id : *ids) {
        auto* record = dynamic_cast<Dictionary*>(garments->objectForKey(static_cast<String*>(id)->getString()));
        const String* price = stringIn(record, "price");
        prices.push_back(price ? price->intValue() : 0);
    }
    // The exchange order decides where equally priced garments end up, and
    // so the order of the wardrobe pages.
    for (size_t i = 0; i + 1 < prices.size(); ++i) {
        for (size_t j = i + 1; j < prices.size(); ++j) {
            // Equal prices are left alone here, yet they can still change order. Ids a, b, c at 5,
            // 5, 3: a and c are exchanged, giving c, b, a, where a stable sort would give c, a, b.
            if (prices[i] <= prices[j]) continue;
            std::swap(prices[i], prices[j]);
            ids->exchangeObjectAtIndex(static_cast<unsigned>(i), static_cast<unsigned>(j));
        }
    }
    return ids;
}

Array* DicManager::ownedGarments()
{
    return clothesBuyedArchive ? dynamic_cast<Array*>(clothesBuyedArchive->objectForKey("buyedArray")) : nullptr;
}

bool DicManager::hasClotheBuyed(const char* garmentId)
{
    Array* owned = ownedGarments();
    if (!garmentId || !owned) return false;
    for (Ref* id : *owned) {
        auto* text = dynamic_cast<String*>(id);
        if (text && text->getString() == garmentId) return true;
    }
    return false;
}

bool DicManager::setClotheBuyed(const char* garmentId)
{
    if (!garmentId) return false;
    return setClothesBuyed({garmentId});
}

// Adds the garments as one write of the file. If the archive is not held, it is loaded first; if
// that fails, nothing is added and the answer is false. The file is written even when all the ids
// were already owned.
bool DicManager::setClothesBuyed(const std::vector<std::string>& garmentIds)
{
    if (!clothesBuyedArchive) loadClothesBuyedArchive();
    if (!clothesBuyedArchive) {
        log("setClotheBuyed: the owned garments are not loaded; %zu garment(s) not added", garmentIds.size());
        return false;
    }
    if (!ownedGarments()) clothesBuyedArchive->setObject(Array::create(), "buyedArray");
    for (const std::string& garmentId : garmentIds) {
        // Ownership is tested again for each id, after the earlier ones were added, so an id
        // listed twice in garmentIds goes in once.
        if (!hasClotheBuyed(garmentId.c_str())) ownedGarments()->addObject(String::create(garmentId));
    }
    return writeToFile(clothesBuyedArchive, kClothesBuyedFile);
}

Array* DicManager::getBuyedArrayByClothesType(int type)
{
    Array* result = Array::create();
    Array* owned = ownedGarments();
    if (!owned) return result;
    for (Ref* id : *owned) {
        auto* text = dynamic_cast<String*>(id);
        if (text && getClothesTypeByName(text->getCString()) == type) result->addObject(text);
    }
    return result;
}

bool DicManager::getClothesTipsState(const char* garmentId)
{
    const String* isNew = stringIn(getFileDicByFileName(garmentId), "isNew");
    // A null id ends here too: getFileDicByFileName finds no record for it, so isNew is null and
    // the text built below has a real id to append.
    if (!isNew || isNew->getString() != "YES" || hasClotheBuyed(garmentId)) return false;
    // The setting holds a date, not a switch: the tip is off on the day stored under "CLCD_" and
    // the id, and on again on any other date.
    return settings()->getStringForKey((std::string("CLCD_") + garmentId).c_str(), "") != getServerDate();
}

// ---------------------------------------------------------------------------
// The not-for-sale reward reserve.

Dictionary* DicManager::getNotsaleDic()
{
    return readQueriedFile(kNotSaleFile);
}

// The callers compare ranks as numbers, and a smaller value is a better rank. Letters are matched
// in upper case; anything else, "a" or an empty text included, gives TaskRankNone, which they
// treat as having no rank.
int DicManager::getTaskRankByRankString(const char* letter)
{
    if (!letter) return TaskRankNone;
    std::string rank(letter);
    if (rank == "A") return TaskRankA;
    if (rank == "B") return TaskRankB;
    if (rank == "F") return TaskRankF;
    if (rank == "S") return TaskRankS;
    return TaskRankNone;
}

Array* DicManager::getNotsalesKeyArrayByTaskIndex(int taskIndex, int achievedRank)
{
    Array* result = Array::create();
    Dictionary* reserve = getNotsaleDic();
    for (const std::string& id : reserve->keys()) {
        auto* entry = dynamic_cast<Dictionary*>(reserve->objectForKey(id));
        if (!entry) continue;
        const String* index = entry->valueForKey("index");
        int required = getTaskRankByRankString(entry->valueForKey("rank")->getCString());
        if (index->getString() == kRandomPool || index->intValue() != taskIndex) continue;
        // The entry's rank is the worst result that still earns the garment: one that asks for B
        // is given for B and for every rank with a smaller value. An entry without a readable rank
        // is not given at all.
        if (required != TaskRankNone && required >= achievedRank) result->addObject(String::create(id));
    }
    return result;
}

Array* DicManager::getNotsalesKeyArrayByRequirmentRandomAndTaskRank(int achievedRank)
{
    Array* result = Array::create();
    // A result worse than B earns nothing from the random pool, so the reserve file is not even
    // read.
    if (achievedRank > TaskRankB) return result;
    Dictionary* reserve = getNotsaleDic();
    for (const std::string& id : reserve->keys()) {
        auto* entry = dynamic_cast<Dictionary*>(reserve->objectForKey(id));
        if (entry && entry->valueForKey("index")->getString() == kRandomPool) result->addObject(String::create(id));
    }
    return result;
}

bool DicManager::removeKeyArrayFromNotSale(Array* garmentIds)
{
    // This is a copy read from the file, so the removals below take effect through the write at
    // the end. Ids that are not in the reserve change nothing.
    Dictionary* reserve = getNotsaleDic();
    if (garmentIds) {
        for (Ref* id : *garmentIds) {
            if (auto* text = dynamic_cast<String*>(id)) reserve->removeObjectForKey(text->getString());
        }
    }
    return writeToFile(reserve, kNotSaleFile);
}

// ---------------------------------------------------------------------------
// Task store.

std::string DicManager::getAllTaskKeyNameByIndex(int index)
{
    // At least two digits: 7 gives "task07", 94 gives "task94" and 100 gives "task100". The same
    // names are the keys of the grading list, so the format has to fit both files.
    return format("task%02d", index);
}

Dictionary* DicManager::getTaskDictionaryAtIndex(int index)
{
    return dynamic_cast<Dictionary*>(getAllTaskDictionary()->objectForKey(getAllTaskKeyNameByIndex(index)));
}

NTask* DicManager::getNTaskByIndex(int index)
{
    // Builds a new NTask from the stored entry at each call. The stored entry itself is changed
    // through setTaskKey and the setters built on it.
    Dictionary* entry = getTaskDictionaryAtIndex(index);
    return entry ? NTask::create()->initWithDictionary(entry) : nullptr;
}

// Counts the entries of the file, whereas getTaskCount is the fixed number. Loops from 1 to this
// count reach every task as long as the keys run from task01 without a gap.
int DicManager::taskCount()
{
    return static_cast<int>(getAllTaskDictionary()->count());
}

int DicManager::getPage()
{
    int page = settings()->getIntegerForKey("page", 0);
    return page > 0 ? page : 1;
}

bool DicManager::saveTasks()
{
    return writeToFile(getAllTaskDictionary(), kTasksFile);
}

// The common write path of the task setters. It edits the entry inside the held dictionary and
// then saves the whole file, so the change is already visible in memory if the write answers
// false. An index without an entry is logged and creates nothing.
bool DicManager::setTaskKey(int index, const char* key, Ref* value)
{
    Dictionary* entry = getTaskDictionaryAtIndex(index);
    if (!entry) {
        log("task %d has no entry; its %s is not changed", index, key);
        return false;
    }
    entry->setObject(value, key);
    return saveTasks();
}

bool DicManager::setTaskState(int state, int index)
{
    return setTaskKey(index, "state", String::create(text(state)));
}

bool DicManager::setTaskLevel(int level, int index)
{
    return setTaskKey(index, "level", String::create(text(level)));
}

// A null outfit is stored as an empty dictionary, which clears an earlier best match.
bool DicManager::setBestMatch(Dictionary* outfit, int index)
{
    return setTaskKey(index, "bestMatch", outfit ? outfit : Dictionary::create());
}

bool DicManager::setTaskRank(int rank, int index)
{
    Dictionary* entry = getTaskDictionaryAtIndex(index);
    int stored = entry ? entry->valueForKey("rank")->intValue() : 0;
    // Keeps the best result: with B stored, a second B or anything worse is dropped. That still
    // answers true, since there is nothing left to save.
    if (stored != TaskRankNone && rank >= stored) return true;
    return setTaskKey(index, "rank", String::create(text(rank)));
}

Dictionary* DicManager::getBestMatchAtIndex(int index)
{
    Dictionary* entry = getTaskDictionaryAtIndex(index);
    return entry ? dynamic_cast<Dictionary*>(entry->objectForKey("bestMatch")) : nullptr;
}

Dictionary* DicManager::getGradingAtIndex(int index)
{
    return gradingConfig ? dynamic_cast<Dictionary*>(gradingConfig->objectForKey(getAllTaskKeyNameByIndex(index)))
                         : nullptr;
}

Dictionary* DicManager::getMod()
{
    Dictionary* weights = Dictionary::create();
    for (int type = 0; type < ClothesTypeCount; ++type) {
        // Both tables are indexed by the garment type, so the last name, "shipin", gets the last
        // weight, "0.2".
        weights->setObject(String::create(kScoreWeights[type]), kTypeNames[type]);
    }
    return weights;
}

bool DicManager::setFGradingConfig(const char* taskIndex)
{
    if (!taskIndex) return false;
    // When no dictionary is held, the loader leaves one in every case, empty if need be, so it can
    // be used without a null test.
    if (!fGradingConfig) loadFGradingConfig();
    // getfGrading counts the keys, so a task that earns F again must not add a second one; the
    // index as key ensures that.
    if (!fGradingConfig->hasKey(taskIndex)) fGradingConfig->setObject(String::create("F"), taskIndex);
    return writeToFile(fGradingConfig, kFGradingFile);
}

// ---------------------------------------------------------------------------
// Tasks in progress.

bool DicManager::isTasking()
{
    return settings()->getIntegerForKey("tasking", 0) > 0;
}

int DicManager::getCurrTaskId()
{
    return settings()->getIntegerForKey("CurrTaskId", 0);
}

void DicManager::addOneTasking(int taskIndex)
{
    // The sum is made in 64 bits and then held to the int range, so a stored count of INT_MAX
    // stays there instead of wrapping to a negative number.
    settings()->setIntegerForKey("tasking", clampToInt(int64_t(settings()->getIntegerForKey("tasking", 0)) + 1));
    settings()->setIntegerForKey("CurrTaskId", taskIndex);
    settings()->flush();
}

// The argument is not used: the next current task is found from the stored states alone. The
// finished task therefore has to lose its accepted state before this is called, or it could be
// chosen again. With two in progress the count drops to 1, and the accepted task with the lowest
// index becomes current; when none is accepted, "CurrTaskId" keeps its value.
void DicManager::removeOneTasking(int)
{
    int left = clampToInt(int64_t(settings()->getIntegerForKey("tasking", 0)) - 1);
    if (left > 0) {
        settings()->setIntegerForKey("tasking", left);
        int count = taskCount();
        for (int i = 1; i <= count; ++i) {
            NTask* task = getNTaskByIndex(i);
            if (task && task->state == TaskStateAccepted) {
                settings()->setIntegerForKey("CurrTaskId", task->getIndexValue());
                break;
            }
        }
    } else {
        // A count of 1, 0 or less ends here, so the stored count does not go negative and no
        // current task remains.
        settings()->setIntegerForKey("CurrTaskId", 0);
        settings()->setIntegerForKey("tasking", 0);
    }
    settings()->flush();
}

// ---------------------------------------------------------------------------
// Money and the first-share bonus.

std::string DicManager::getMoney()
{
    std::string money = settings()->getStringForKey("money", "");
    if (!money.empty()) return money;
    // The first query of a new game writes the starting amount, so this getter can also flush the
    // settings and mark the coin counter for refresh.
    setMoney("200");
    return "200";
}

void DicManager::setMoney(const char* amount)
{
    if (!amount) return;
    settings()->setStringForKey("money", amount);
    settings()->flush();
    refreshCoinsBar();
}

void DicManager::addMoney(const char* amount)
{
    // Both texts count by their leading number: "150" and "100" give 250, while a null or
    // non-numeric amount adds 0. The sum is held to the int range before it is stored.
    int64_t sum = leadingNumber(getMoney().c_str()) + leadingNumber(amount);
    setMoney(text(clampToInt(sum)).c_str());
}

void DicManager::delMoney(int amount)
{
    // The difference is made in 64 bits, so even INT_MIN as amount does not overflow. There is no
    // floor at zero: 50 less 80 is stored as "-30".
    int64_t rest = leadingNumber(getMoney().c_str()) - static_cast<int64_t>(amount);
    setMoney(text(clampToInt(rest)).c_str());
}

bool DicManager::taskFirstShare(NTask* task)
{
    if (!task) return false;
    return settings()->getBoolForKey(firstShareKey(task).c_str(), true);
}

void DicManager::addMoneyIfFirstShare(NTask* task)
{
    // taskFirstShare also answers false for a null task, so firstShareKey below has a real one.
    // While the share switch is off nothing is paid and the flag stays as it is, so the bonus can
    // still be earned later.
    if (!taskFirstShare(task) || !AdManager::getInstance()->isWechatOn()) return;
    // The bonus and its flag are saved together, so it is never paid twice.
    SavedChange bonus;
    addMoney("100");
    showStatusTips(StringManager::getInstance()->getString(2002), true);
    settings()->setBoolForKey(firstShareKey(task).c_str(), false);
    settings()->flush();
}

std::string DicManager::getJFQCount()
{
    // Works like getMoney: the first query stores the starting value, here "0", so a later read
    // finds a number.
    std::string count = settings()->getStringForKey("jfqscount", "");
    if (!count.empty()) return count;
    settings()->setStringForKey("jfqscount", "0");
    settings()->flush();
    return "0";
}

void DicManager::addJFQCount(int n)
{
    int64_t sum = leadingNumber(getJFQCount().c_str()) + n;
    settings()->setStringForKey("jfqscount", text(clampToInt(sum)));
    settings()->flush();
}

// ---------------------------------------------------------------------------
// Dates, saved counters and the mail red dot.

std::string DicManager::getServerDate()
{
    // The date is the device's local one. tm counts years from 1900 and months from 0, so 5 March
    // 2024 arrives as 124, 2, 5 and becomes "20240305". The fixed width lets dates be compared as
    // text. serverDate is refreshed by each call.
    std::tm today = Clock::localCalendar();
    serverDate = format("%04d%02d%02d", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    return serverDate;
}

void DicManager::setServerDate(const char* date)
{
    if (date) serverDate = date;
}

// Switching the dot off stores today's date, which manageData compares at the next start.
// Switching it on changes memory alone, and a call that changes nothing writes nothing.
void DicManager::setMailTipsState(bool state)
{
    if (state == mailTipsState) return;
    if (!state) {
        settings()->setStringForKey("Last_Tips_Date", getServerDate());
        settings()->flush();
    }
    mailTipsState = state;
}

void DicManager::save()
{
    // Before the first load the counters hold their start values; writing
    // them would overwrite what the player has saved.
    if (!countersRestored_) {
        log("DicManager::save: the saved counters are not loaded yet; nothing is written");
        return;
    }
    settings()->setBoolForKey(kFreeLotteryFlagKey, freeLotteryFlag);
    for (const SavedCounter& counter : kSavedCounters) settings()->setIntegerForKey(counter.key, this->*counter.field);
    settings()->flush();
}

// ---------------------------------------------------------------------------
// The mail list.

void DicManager::setMailList(const std::vector<MailInfo*>&)
{
    // The service's records stay with its reply; this platform keeps none.
    cleanMailList();
}

// The list owns its records through plain pointers, so each is deleted before the list is emptied.
// Pointers obtained from getMailByIndex must not be used after this.
void DicManager::cleanMailList()
{
    for (MailInfo* mail : mailList) delete mail;
    mailList.clear();
}

// The record stays owned by the list: the pointer is good until deleteViewMail or cleanMailList
// deletes it. An index outside the list gives null.
MailInfo* DicManager::getMailByIndex(int index) const
{
    if (index < 0 || index >= getMailCount()) return nullptr;
    return mailList[static_cast<size_t>(index)];
}

void DicManager::setViewMailId(const char* id)
{
    viewMailId = id ? id : "";
}

void DicManager::deleteViewMail()
{
    if (viewMailId.empty()) return;
    auto isViewed = [this](MailInfo* mail) { return mail->id == viewMailId; };
    auto found = std::find_if(mailList.begin(), mailList.end(), isViewed);
    if (found == mailList.end()) return;
    // The record goes first, while the iterator still points at it; erase removes just the
    // pointer. viewMailId stays set, so a repeated call finds no match and returns.
    delete *found;
    mailList.erase(found);
}

// ---------------------------------------------------------------------------
// The shared coin counter and message ticker.

void DicManager::showCoinsBar(Node* parent)
{
    Node* target = parent ? parent : Director::getInstance()->getRunningScene();
    if (!target) {
        log("showCoinsBar: there is no scene to show the coin counter on");
        return;
    }
    if (!coinsBar) {
        coinsBar = CoinsBar::create();
        // This reference belongs to the manager and keeps the one counter alive while it has no
        // parent, between one scene and the next.
        coinsBar->retain();
    } else if (coinsBar->getParent()) {
        // A node can have one parent at a time, so it is taken off the old one before being added
        // to the new. Passing false keeps its actions and schedules.
        coinsBar->removeFromParentAndCleanup(false);
    }
    coinsBar->setCoins(getMoney().c_str());
    target->addChild(coinsBar, kShownOnTopZ);
}

void DicManager::refreshCoinsBar()
{
    if (coinsBar) coinsBar->setNeedsRefresh(true);
}

void DicManager::showStatusTips(const char* message, bool autoHide)
{
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("showStatusTips: there is no scene to show \"%s\" on", message ? message : "");
        return;
    }
    // Records whether the ticker was still attached to a parent. If so, its message is exchanged
    // in place; a new or detached ticker starts with showMessage.
    bool moved = false;
    if (!statusBar) {
        statusBar = StatusBar::create();
        statusBar->retain();
    } else if (statusBar->getParent()) {
        statusBar->removeFromParentAndCleanup(false);
        moved = true;
    }
    scene->addChild(statusBar, kShownOnTopZ);
    if (moved) {
        statusBar->changeMessage(message ? message : "", autoHide);
    } else {
        statusBar->showMessage(message ? message : "", autoHide);
    }
}

// ---------------------------------------------------------------------------
// Sound, font, background.

void DicManager::playEffect(const char* file)
{
    // The stored switch has the reverse sense: "closeaudio" true means silence, and a missing
    // setting means sound.
    if (!file || settings()->getBoolForKey("closeaudio", false)) return;
    SimpleAudioEngine::getInstance()->preloadEffect(file);
    SimpleAudioEngine::getInstance()->playEffect(file, false);
}

std::string DicManager::getFontName()
{
    return "GJJZQJW--GB1-0";
}

std::string DicManager::CurrBgName()
{
    // Any index outside 1 to 4 gives the default picture and is also set to 0. The index is one of
    // the saved counters, so a stray 7 becomes 0 on disk as well at the next save.
    if (backgroundIndex >= 1 && backgroundIndex <= 4) return format("sprios_bg%d.png", backgroundIndex);
    backgroundIndex = 0;
    return "M_beijing-hd.png";
}

// ---------------------------------------------------------------------------
// Progress report.

std::vector<std::string> DicManager::getDiaryReport()
{
    // Counts the ranked tasks before the first gap, not all of them: with tasks 1 to 3 and 5
    // ranked and 4 unranked the value is 3. It keeps the full count when there is no gap.
    int leadingRanked = getTaskCount();
    for (int i = 1; i <= getTaskCount(); ++i) {
        NTask* task = getNTaskByIndex(i);
        if (!task || task->rank == TaskRankNone) {
            leadingRanked = i - 1;
            break;
        }
    }
    return {getMoney(),
            text(statLts),
            text(leadingRanked),
            text(getIndexsWithClothesNumber(450)->have),
            text(screenshotCount),
            text(statEsbs),
            text(statBbs),
            text(backgroundPackOwned)};
}

void DicManager::sendAllDiary()
{
    std::vector<std::string> report = getDiaryReport();
    // The eight texts are passed by position, so their order in getDiaryReport is the argument
    // order of this call; a change to one needs the same change in the other.
    Orvex::getInstance()->acceptCurrency(report[0].c_str(), report[1].c_str(), report[2].c_str(), report[3].c_str(),
                                         report[4].c_str(), report[5].c_str(), report[6].c_str(), report[7].c_str());
}

// ---------------------------------------------------------------------------
// Diary goals.

MyIndexPath* DicManager::getIndexsWithDiaryIndex(int goal)
{
    getAllTaskDictionary();
    if (goal < 1 || goal > kDiaryGoalCount) return MyIndexPath::create(0, 0);
    // Goals count from 1 and rows from 0. The range test above guards this index, and a goal
    // outside it reports 0 of 0.
    const DiaryGoal& rule = diaryGoals()[static_cast<size_t>(goal - 1)];
    switch (rule.kind) {
    case GoalKind::RankedTasks:
        return getIndexsReachTaskRank(rule.first, rule.second);
    case GoalKind::OwnedGarments:
        return getIndexsWithClothesNumber(rule.first);
    case GoalKind::FGrades:
        return getfGrading();
    case GoalKind::Fixed:
        return MyIndexPath::create(rule.first, rule.second);
    // The garment sets leave the switch here, because their list has to be built as an Array for
    // getIndexsWithClothes.
    case GoalKind::GarmentSet:
        break;
    }
    Array* garments = Array::create();
    for (const char* id : rule.garments) garments->addObject(String::create(id));
    return getIndexsWithClothes(garments);
}

// The count is the goal's size and also the range examined: goal 3, rank B with 5 tasks, looks at
// tasks 1 to 5 and needs them all. If tasks 1, 2 and 7 have rank B, the answer is 2 of 5, as task
// 7 lies outside. A smaller stored value is a better rank and counts too.
MyIndexPath* DicManager::getIndexsReachTaskRank(int rank, int count)
{
    if (count < 1) return MyIndexPath::create(0, 0);
    int reached = 0;
    for (int i = 1; i <= count; ++i) {
        Dictionary* entry = getTaskDictionaryAtIndex(i);
        int stored = entry ? entry->valueForKey("rank")->intValue() : 0;
        if (stored != TaskRankNone && stored <= rank) ++reached;
    }
    return MyIndexPath::create(reached, count);
}

MyIndexPath* DicManager::getIndexsWithClothesNumber(int count)
{
    Array* owned = ownedGarments();
    return MyIndexPath::create(owned ? static_cast<int>(owned->count()) : 0, count);
}

MyIndexPath* DicManager::getfGrading()
{
    return MyIndexPath::create(fGradingConfig ? static_cast<int>(fGradingConfig->count()) : 0, kFGradesNeeded);
}

MyIndexPath* DicManager::getIndexsWithClothes(Array* garmentIds)
{
    if (!garmentIds) return MyIndexPath::create(0, 0);
    int owned = 0;
    for (Ref* id : *garmentIds) {
        auto* text = dynamic_cast<String*>(id);
        if (text && hasClotheBuyed(text->getCString())) ++owned;
    }
    return MyIndexPath::create(owned, static_cast<int>(garmentIds->count()));
}

Dictionary* DicManager::getAchieveMentDic()
{
    return readQueriedFile(kAchievementFile);
}

int DicManager::getAchieveMentTypeWithDiaryIndex(int goal)
{
    return getAchieveMentDic()->valueForKey(text(goal))->intValue();
}

bool DicManager::setAchieveMentType(int type, int goal)
{
    Dictionary* states = getAchieveMentDic();
    states->setObject(String::create(text(type)), text(goal));
    return writeToFile(states, kAchievementFile);
}

// Records goals that are newly reached and shows a notice for each. states is read once before the
// loop, while setAchieveMentType reads and writes the file anew for every goal; the older copy is
// enough, because each goal is visited once.
void DicManager::checkAchieveMentifReachedWithLayer(Node* layer)
{
    Dictionary* states = getAchieveMentDic();
    for (int goal = 1; goal <= kDiaryGoalCount; ++goal) {
        int stored = states->valueForKey(text(goal))->intValue();
        // Both states mean that the notice has been dealt with, so a goal is announced once
        // however often this check runs.
        if (stored == AchieveMentReached || stored == AchieveMentTaken) continue;
        if (!getIndexsWithDiaryIndex(goal)->isReached()) continue;
        // Without a layer the goal is still recorded as reached, so it will not be announced on a
        // later call either.
        if (layer) layer->addChild(NewAchievenmentLayer::create(), kNoticeZ);
        setAchieveMentType(AchieveMentReached, goal);
    }
}

// Ignores its arguments and changes nothing: it answers whether some goal is reached whose stored
// state is not yet taken. Goals already announced count here, unlike in the other overload, and
// the loop ends at the first one found.
bool DicManager::checkAchieveMentifReachedWithLayer(Node*, const char*)
{
    Dictionary* states = getAchieveMentDic();
    for (int goal = 1; goal <= kDiaryGoalCount; ++goal) {
        if (states->valueForKey(text(goal))->intValue() == AchieveMentTaken) continue;
        if (getIndexsWithDiaryIndex(goal)->isReached()) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Video cool-down timers, rewards and the free-chance time.

int64_t DicManager::GetTime()
{
    return static_cast<int64_t>(Clock::nowSeconds());
}

// Sets the member and the stored key to the same moment, so resetTimeLeft gets one answer from
// either. The time is kept as decimal text, the form parseStoredTime reads.
void DicManager::restartTimer(int64_t& start, const char* key)
{
    start = GetTime();
    settings()->setStringForKey(key, format("%lld", static_cast<long long>(start)));
    settings()->flush();
}

void DicManager::setMainLastTime()
{
    restartTimer(mainLastTime, "main_time");
}

void DicManager::setClothesLastTime()
{
    restartTimer(clothesLastTime, "close_time");
}

void DicManager::setLotteryLastTime()
{
    restartTimer(lotteryLastTime, "lottery_time");
}

// Shared by the three video timers; start refers to the timer's own member, so what is read or
// restarted here stays. With start 1700000000, a period of 300 and now 1700000120, the answer is
// 180 seconds; from 1700000300 on it is 0.
int64_t DicManager::resetTimeLeft(int64_t& start, const char* key, bool followStoredKey, void (DicManager::*restart)())
{
    int64_t now = GetTime();
    int64_t period = AdManager::getInstance()->getResetTime();
    // 0 means that the member has not been set in this run, so the stored time is taken; with
    // nothing stored it remains 0.
    if (start == 0) parseStoredTime(settings()->getStringForKey(key, "0"), start);
    // For the clothes and lottery timers the stored time is read at every query and wins over the
    // member. The empty default leaves start alone when nothing is stored, so a placeholder start
    // survives.
    if (followStoredKey) parseStoredTime(settings()->getStringForKey(key, ""), start);
    // A start later than now means the clock was turned back, before this
    // run or during it: the timer starts again from now rather than waiting
    // out the jump.
    if (now < start) (this->*restart)();
    // No start (0, or the placeholder a timer holds before its first
    // restart) is a video never watched: nothing to wait for.
    if (start <= kUnwatchedStart) return 0;
    // After a restart above, start is the fresh time, since restart writes the member that start
    // refers to; the wait is then about one full period.
    return secondsLeft(start, period, now);
}

int64_t DicManager::getMainResetTime()
{
    return resetTimeLeft(mainLastTime, "main_time", false, &DicManager::setMainLastTime);
}

int64_t DicManager::getClothesResetTime()
{
    return resetTimeLeft(clothesLastTime, "close_time", true, &DicManager::setClothesLastTime);
}

int64_t DicManager::getLotteryResetTime()
{
    return resetTimeLeft(lotteryLastTime, "lottery_time", true, &DicManager::setLotteryLastTime);
}

// 3725 seconds give "01:02:05". Hours are not wrapped into days, so 360000 seconds give
// "100:00:00".
std::string DicManager::getResetString(int64_t seconds)
{
    return format("%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
}

void DicManager::videoCallBack(int tag)
{
    // A reward and the restart of its timer are saved as one change.
    SavedChange reward;
    // The tag names the screen that asked for the video: 0 clothes, 1 main, -1 lottery. The main
    // and lottery cases restart their timer after the reward; the clothes case restarts none here.
    // An unknown tag does nothing.
    switch (tag) {
    case 0:
        if (videoClothesLayer) videoClothesLayer->getVideoRewards(tag);
        break;
    case 1:
        if (videoMainLayer) videoMainLayer->getVideoRewards(tag);
        setMainLastTime();
        break;
    case -1:
        // The lottery pays while its video is marked pending and its layer is present; otherwise
        // neither the reward nor the timer restart takes place.
        if (!lotteryVideoPending || !videoLotteryLayer) break;
        videoLotteryLayer->getVideoRewards(tag);
        setLotteryLastTime();
        break;
    default:
        break;
    }
}

void DicManager::SPShowSucc()
{
    clearEnterBackground();
    shareDicManager()->SPShowSucc2();
}

void DicManager::SPShowSucc2()
{
    // The tag travels through the settings, so it has to be stored before the video reports
    // success. With none stored, 0 is used and the clothes screen gets the reward.
    videoCallBack(settings()->getIntegerForKey("vedioTag", 0));
}

void DicManager::SPShowFail()
{
    clearEnterBackground();
}

// Answers 0 when the login hour is not a free-chance hour, 1 when the chance is open and 2 when it
// has been taken. The hours are filled in by OrvexLogin, so before the first login the list adds
// none and the answer can be 0 at any hour.
int DicManager::isAtFreeChanceTime()
{
    DicManager* manager = shareDicManager();
    const std::vector<int>& hours = manager->freeChanceHours;
    if (std::find(hours.begin(), hours.end(), manager->loginServerHour) == hours.end()) return 0;
    // Date and hour are joined into one mark: 5 March 2024 at 19 gives "2024030519". A chance
    // taken at 12 thus leaves the one at 19 open, and the next day's mark differs again.
    std::string taken = manager->getServerDate() + text(manager->loginServerHour);
    return taken == settings()->getStringForKey("ov_qd_az_fc", "") ? 2 : 1;
}

void DicManager::OrvexLogin()
{
    // Every prize-board entry can renew the login: each hour is listed once.
    for (int hour : {12, 19, 20}) {
        if (std::find(freeChanceHours.begin(), freeChanceHours.end(), hour) == freeChanceHours.end()) {
            freeChanceHours.push_back(hour);
        }
    }
    // Not limited to the first login: each call for which JFQContain answers true runs the host
    // method again.
    if (AdManager::getInstance()->JFQContain("360")) AndroidHelper::callMethod("init360");
}
