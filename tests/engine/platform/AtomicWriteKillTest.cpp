// Saved files survive the writing process being killed at any moment: a
// child rewrites a property list and the stored settings in a loop, the
// test kills it with SIGKILL at random times, and every file it finds must
// parse and hold one whole version, old or new.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

const char* const kSave = "save.plist";
const int kSettingKeys = 200;

// Version 0 and 1 differ in every value and in size, so a mix shows.
Dictionary* saveVersion(int version)
{
    Dictionary* root = Dictionary::create();
    int tasks = version == 0 ? 300 : 340;
    for (int t = 0; t < tasks; ++t) {
        Dictionary* task = Dictionary::create();
        for (int k = 0; k < 8; ++k) {
            task->setObject(String::createWithFormat("v%d-%d-%d & <text>", version, t, k),
                            String::createWithFormat("key%d", k)->getString());
        }
        root->setObject(task, String::createWithFormat("task%03d", t)->getString());
    }
    return root;
}

std::string settingKey(int k)
{
    return "setting" + std::to_string(k);
}

std::string settingValue(int version, int k)
{
    return "v" + std::to_string(version) + "-" + std::to_string(k) + std::string(200, version ? 'b' : 'a');
}

void writeSettings(int version)
{
    UserDefault* settings = UserDefault::getInstance();
    for (int k = 0; k < kSettingKeys; ++k) settings->setStringForKey(settingKey(k).c_str(), settingValue(version, k));
    settings->flush();
}

// Each write waits for the disk before the next, so every version gets
// there however slow the disk is; the kill still lands anywhere in the
// writer's commits.
[[noreturn]] void writeForever(Dictionary* const versions[2], int first)
{
    for (int i = first;; ++i) {
        PropertyList::writeFile(versions[i % 2], kSave);
        SaveJournal::getInstance()->flush();
        writeSettings(i % 2);
        SaveJournal::getInstance()->flush();
    }
}

// The version the settings file holds, or -1 when it is missing, does not
// parse or mixes versions.
int settingsVersion()
{
    UserDefault::purge();
    UserDefault* settings = UserDefault::getInstance();
    std::string first = settings->getStringForKey(settingKey(0).c_str());
    int version = first == settingValue(0, 0) ? 0 : first == settingValue(1, 0) ? 1 : -1;
    for (int k = 1; version >= 0 && k < kSettingKeys; ++k) {
        if (settings->getStringForKey(settingKey(k).c_str()) != settingValue(version, k)) version = -1;
    }
    return version;
}

int saveFileVersion(Dictionary* const versions[2])
{
    Dictionary* read = PropertyList::readDictionary(kSave);
    if (valuesEqual(read, versions[0])) return 0;
    if (valuesEqual(read, versions[1])) return 1;
    return -1;
}

// Only the two files, temporaries with their own names, the folder's lock
// and its previous saved state may be there.
void expectOnlyKnownFiles(const std::string& dir)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename();
        bool known = name == kSave || name == "UserDefault.xml" || name == SaveJournal::lockName() ||
                     (entry.is_directory() && name.rfind("previous.", 0) == 0) ||
                     name.rfind(std::string(kSave) + ".tmp.", 0) == 0 ||
                     name.rfind("UserDefault.xml.tmp.", 0) == 0 ||
                     // Writes still on their way together go through the
                     // journal.
                     name == SaveJournal::fileName() ||
                     name.rfind(std::string(SaveJournal::fileName()) + ".tmp.", 0) == 0;
        EXPECT_TRUE(known) << name;
    }
}

TEST(AtomicWriteKillTest, FilesHoldTheOldOrTheNewVersionWheneverTheWriterDies)
{
    test::TempDir dir;
    Dictionary* versions[2] = {saveVersion(0), saveVersion(1)};
    for (Dictionary* v : versions) v->retain();
    ASSERT_TRUE(PropertyList::writeFile(versions[0], kSave));
    writeSettings(0);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(500, 60000);
    std::set<int> seenSave, seenSettings;
    test::LogCapture capture;  // the child's lines stay out of the test output
    const int runs = 40;
    for (int run = 0; run < runs; ++run) {
        // The child starts with no write of this process still on its way,
        // and the checks below read what the children left on disk.
        SaveJournal::getInstance()->flush();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(versions, run % 2);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;

        int save = saveFileVersion(versions);
        int settings = settingsVersion();
        ASSERT_NE(save, -1) << "run " << run;
        ASSERT_NE(settings, -1) << "run " << run;
        seenSave.insert(save);
        seenSettings.insert(settings);
        AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(seenSave.size(), 2u) << "the writer never finished a write";
    EXPECT_EQ(seenSettings.size(), 2u) << "the writer never finished a flush";
    EXPECT_FALSE(capture.contains("does not parse"));
    expectOnlyKnownFiles(dir.path());
    for (Dictionary* v : versions) v->release();
}

}  // namespace
