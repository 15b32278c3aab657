/*
 * Writes a small package of property lists and string tables to a temporary folder, points the
 * file lookup at it and starts the game-state manager on it. A test may swap packaged files after
 * SetUp(), then calls start() or restart(), which replace the manager so that it loads afresh.
 * What the manager saves goes through the save journal into the writable directory, so the helpers
 * that read or overwrite saved files flush the journal first. The manager, clock and search path
 * are shared by the process, which is why SetUp() sets them again for each test.
 */
#include "DataFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Common/Config/StringManager.h"
#include "Platform/AdManager.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

String* str(const std::string& text)
{
    return String::create(text);
}

Dictionary* dialogueLine(int task, int line)
{
    Dictionary* entry = Dictionary::create();
    entry->setObject(str("Mia"), "name");
    entry->setObject(str("1"), "expression");
    entry->setObject(str(format("task %d line %d", task, line)), "content");
    return entry;
}

// The index is a task number as text, or R for the random pool; the rank is the letter the player
// has to reach.
Dictionary* notSale(const char* index, const char* rank)
{
    Dictionary* entry = Dictionary::create();
    entry->setObject(str(index), "index");
    entry->setObject(str(rank), "rank");
    return entry;
}

const char* const kStrings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strings>\n"
    "<String id=\"2001\" value=\"%s\"/>\n<String id=\"2002\" value=\"%s\"/>\n</Strings>\n";

}  // namespace

void DataTest::SetUp()
{
    // mkdtemp() fills in the X characters in place, so it gets the string's own buffer, and
    // pattern then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "tova-pack-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    // The slash is part of the stored path because the writers simply append the file name.
    packageDir = pattern + "/";
    FileUtils::getInstance()->setSearchPaths({packageDir});
    dir = std::make_unique<test::TempDir>();
    // 1798372800 is 20814.5 days of 86400 s, noon in UTC, so the local date is the same in zones
    // up to eleven hours either side.
    Clock::set(1798372800.0);  // a fixed day at noon
    AdManager::getInstance()->reset();
    DicManager::destroyInstance();

    writeCatalogue({{"1001", "10", true}, {"1002", "20"}, {"2001", "9999999"}, {"2002", "30", true},
                    {"4201", "5"}, {"8120", "40"}});
    writePackaged("defaulttasks.plist", makeTasks(101));
    Dictionary* grading = Dictionary::create();
    Dictionary* first = Dictionary::create();
    first->setObject(str("A"), "1001");
    grading->setObject(first, "task01");
    writePackaged("defaultgrading.plist", grading);
    Dictionary* owned = Dictionary::create();
    Array* ids = Array::create();
    ids->addObject(str("1001"));
    owned->setObject(ids, "buyedArray");
    writePackaged("defaultclothesbuyed.plist", owned);
    Dictionary* reserve = Dictionary::create();
    reserve->setObject(notSale("1", "B"), "2001");
    reserve->setObject(notSale("1", "S"), "2003");
    reserve->setObject(notSale("2", "F"), "2004");
    reserve->setObject(notSale("R", "S"), "2005");
    reserve->setObject(notSale("1", "X"), "2006");
    reserve->setObject(notSale("R", "B"), "2007");
    writePackaged("defaultnotsale.plist", reserve);
    Dictionary* goals = Dictionary::create();
    for (int goal = 1; goal <= 32; ++goal) goals->setObject(str("0"), format("%d", goal));
    writePackaged("defaultachievement.plist", goals);
    writePackagedText("Strings_00.xml", format(kStrings, "English line", "Shared: 100 coins"));
    writePackagedText("Strings_01.xml", format(kStrings, "Zweite Sprache", "Geteilt"));
    // Runs after both tables are written, as the strings are loaded from the package.
    StringManager::getInstance()->initialize(0);
    AutoreleasePool::instance().drain();
}

// The manager goes before the directories it works in. remove_all() gets an error code so that a
// failed removal can't throw out of the teardown.
void DataTest::TearDown()
{
    DicManager::destroyInstance();
    AutoreleasePool::instance().drain();
    dir.reset();
    Clock::useSystem();
    std::error_code ignored;
    std::filesystem::remove_all(packageDir, ignored);
}

// A failed write ends this helper and marks the test failed, but the caller carries on with its
// next line.
void DataTest::writePackaged(const std::string& name, Dictionary* root)
{
    ASSERT_TRUE(PropertyList::writeFile(root, packageDir + name)) << name;
}

void DataTest::writePackagedText(const std::string& name, const std::string& text)
{
    std::ofstream(packageDir + name, std::ios::binary) << text;
}

void DataTest::writeCatalogue(const std::vector<Garment>& garments)
{
    const char* const types[] = {"toufa", "lianyiqun", "waitao", "shangyin", "xiazhuang", "wazi", "xiezi", "shipin"};
    Dictionary* catalogue = Dictionary::create();
    for (const Garment& garment : garments) {
        // The first digit picks the part: 8120 gives '8' - '1' = 7, shipin. Ids must begin with 1
        // to 8, as the index isn't checked.
        const char* type = types[garment.id[0] - '1'];
        auto* part = static_cast<Dictionary*>(catalogue->objectForKey(type));
        // A part enters the file with its first garment, so parts without garments are absent from
        // it.
        if (!part) {
            part = Dictionary::create();
            catalogue->setObject(part, type);
        }
        Dictionary* record = Dictionary::create();
        record->setObject(str(garment.price), "price");
        if (garment.isNew) record->setObject(str("YES"), "isNew");
        part->setObject(record, garment.id);
    }
    writePackaged("defaultclothes.plist", catalogue);
}

Dictionary* DataTest::makeTasks(int count)
{
    Dictionary* tasks = Dictionary::create();
    for (int i = 1; i <= count; ++i) {
        Dictionary* entry = Dictionary::create();
        entry->setObject(str(format("%d", i)), "index");
        entry->setObject(str(format("Task %d", i)), "title");
        Array* dialog = Array::create();
        int lines = i == 94 ? 9 : 2;
        for (int line = 0; line < lines; ++line) dialog->addObject(dialogueLine(i, line));
        entry->setObject(dialog, "dialog");
        entry->setObject(str(i == 1 ? "1" : "0"), "state");
        entry->setObject(str("0"), "level");
        entry->setObject(str("100"), "topScore");
        entry->setObject(str("0"), "rank");
        entry->setObject(Dictionary::create(), "bestMatch");
        // The number is padded to two digits and grows beyond them: task01, task94, then task100
        // and task101.
        tasks->setObject(entry, format("task%02d", i));
    }
    return tasks;
}

// Tries TOVA_RESOURCES, then the Resources folder under TOVA_SOURCE, then the source tree; a place
// counts only if it holds defaulttasks.plist. Returns an empty string when none does.
std::string DataTest::samplePackDir()
{
    for (const char* variable : {"TOVA_RESOURCES", "TOVA_SOURCE"}) {
        const char* root = std::getenv(variable);
        if (!root) continue;
        std::string path = std::string(root) + (std::string(variable) == "TOVA_SOURCE" ? "/Resources/" : "/");
        if (std::filesystem::exists(path + "defaulttasks.plist")) return path;
    }
    // The source tree this fixture was built from.
    std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    // Four steps up from tests/game/data/DataFixture.cpp lead to the root of the tree.
    std::string source = (root / "Resources").string() + "/";
    return std::filesystem::exists(source + "defaulttasks.plist") ? source : "";
}

void DataTest::useSamplePack()
{
    std::string pack = samplePackDir();
    ASSERT_FALSE(pack.empty()) << "the sample pack is found through TOVA_RESOURCES or TOVA_SOURCE";
    FileUtils::getInstance()->setSearchPaths({pack});
    // SetUp() has already loaded the small package's strings, so they are read again through the
    // new search path. Call this before start(), or the manager has loaded the small package's
    // data.
    StringManager::getInstance()->initialize(0);
}

DicManager* DataTest::start()
{
    // Pointers from an earlier start() are dead after this.
    DicManager::destroyInstance();
    DicManager* manager = DicManager::shareDicManager();
    manager->manageData();
    // What the start saved is on disk, for the checks that look there.
    SaveJournal::getInstance()->flush();
    return manager;
}

DicManager* DataTest::restart()
{
    DicManager::destroyInstance();
    // The cached settings and the journal are dropped too, so the next start works from what is on
    // disk.
    UserDefault::purge();
    SaveJournal::purge();
    AutoreleasePool::instance().drain();
    return start();
}

Dictionary* DataTest::saved(const std::string& name) const
{
    SaveJournal::getInstance()->flush();
    return PropertyList::readDictionary(dir->file(name));
}

std::string DataTest::savedText(const std::string& name) const
{
    SaveJournal::getInstance()->flush();
    // A file that can't be opened reads as an empty text; savedExists() tells it from an empty
    // file.
    std::ifstream in(dir->file(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool DataTest::savedExists(const std::string& name) const
{
    SaveJournal::getInstance()->flush();
    return std::filesystem::exists(dir->file(name));
}

void DataTest::writeSavedText(const std::string& name, const std::string& text) const
{
    // No save on its way may land over it.
    SaveJournal::getInstance()->flush();
    std::ofstream(dir->file(name), std::ios::binary | std::ios::trunc) << text;
}

std::string DataTest::today()
{
    std::tm day = Clock::localCalendar();
    // tm_year counts from 1900 and tm_mon from 0: 1 January 2000 is held as 100, 0 and 1 and gives
    // 20000101.
    return format("%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
}
