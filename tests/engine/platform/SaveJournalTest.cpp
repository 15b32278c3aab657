// Changes of several saved files: held until the change ends, finished at
// the next start when cut off, a damaged journal left alone, and the
// temporary files of killed writes removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/PreviousState.h"
#include "engine/platform/SaveJournal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

void writeRaw(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class SaveJournalTest : public ::testing::Test {
protected:
    void TearDown() override { SaveJournal::purge(); }

    // Whether the disk has the file, once the saves on their way are done.
    bool exists(const std::string& name) const
    {
        SaveJournal::getInstance()->flush();
        return std::filesystem::exists(dir.file(name));
    }
    // The next start of the game in the same directory.
    void startAgain()
    {
        SaveJournal::purge();
        SaveJournal::getInstance()->recoverIfNeeded();
    }
    // A folder in the file's place makes every replace of it fail.
    void block(const std::string& name) const { std::filesystem::create_directories(dir.file(name) + "/blocked"); }
    void unblock(const std::string& name) const { std::filesystem::remove_all(dir.file(name)); }

    test::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
};

TEST_F(SaveJournalTest, AChangeReachesTheDiskWhenItEndsAndReadsSeeItBefore)
{
    ASSERT_TRUE(files->writeFileAtomically("coins.xml", "200"));
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    {
        SavedChange change;
        EXPECT_TRUE(files->writeFileAtomically("coins.xml", "120"));
        EXPECT_TRUE(files->writeFileAtomically("owned.plist", "dress"));
        EXPECT_EQ(test::readFile(dir.file("coins.xml")), "200");
        EXPECT_FALSE(exists("owned.plist"));
        std::string seen;
        EXPECT_TRUE(files->getFileData(dir.file("coins.xml"), seen));
        EXPECT_EQ(seen, "120");
        EXPECT_TRUE(files->isFileExist(dir.file("owned.plist")));
    }
    EXPECT_EQ(test::readFile(dir.file("coins.xml")), "120");
    EXPECT_EQ(test::readFile(dir.file("owned.plist")), "dress");
    EXPECT_FALSE(exists(SaveJournal::fileName()));
}

TEST_F(SaveJournalTest, AChangeCutOffAfterItsJournalIsFinishedAtTheNextStart)
{
    ASSERT_TRUE(files->writeFileAtomically("coins.xml", "200"));
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    block("owned.plist");
    {
        test::LogCapture capture;
        SavedChange change;
        files->writeFileAtomically("coins.xml", "120");
        files->writeFileAtomically("owned.plist", "dress");
    }
    ASSERT_TRUE(exists(SaveJournal::fileName()));
    // A write made while the change is not on disk joins it, so finishing
    // the change later does not put the older coins back.
    files->writeFileAtomically("coins.xml", "150");
    EXPECT_FALSE(SaveJournal::getInstance()->flush()) << "the joined change fails as well";
    unblock("owned.plist");

    test::LogCapture capture;
    startAgain();

    EXPECT_EQ(test::readFile(dir.file("coins.xml")), "150");
    EXPECT_EQ(test::readFile(dir.file("owned.plist")), "dress");
    EXPECT_FALSE(exists(SaveJournal::fileName()));
    EXPECT_TRUE(capture.contains("finishing a change of"));
}

TEST_F(SaveJournalTest, AChangeWhoseJournalCannotBeWrittenLeavesTheFilesAsTheyWere)
{
    ASSERT_TRUE(files->writeFileAtomically("coins.xml", "200"));
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    block(SaveJournal::fileName());
    {
        test::LogCapture capture;
        SavedChange change;
        files->writeFileAtomically("coins.xml", "120");
        files->writeFileAtomically("owned.plist", "dress");
        // Ending the change fails; both stay held together.
    }
    EXPECT_EQ(test::readFile(dir.file("coins.xml")), "200");
    EXPECT_FALSE(exists("owned.plist"));
    std::string seen;
    EXPECT_TRUE(files->getFileData(dir.file("owned.plist"), seen));
    EXPECT_EQ(seen, "dress");

    // The next write takes the whole change with it once the journal can go in.
    unblock(SaveJournal::fileName());
    EXPECT_TRUE(files->writeFileAtomically("other.xml", "x"));
    EXPECT_EQ(test::readFile(dir.file("coins.xml")), "120");
    EXPECT_EQ(test::readFile(dir.file("owned.plist")), "dress");
    EXPECT_FALSE(exists(SaveJournal::fileName()));
}

TEST_F(SaveJournalTest, ADamagedJournalIsKeptAsideAndNotReplayed)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string whole = "tova save journal 1\nfile coins.xml\n3\n999\nend\n";
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.size() - 4)},
        {"size past the end", "tova save journal 1\nfile coins.xml\n30\n999\nend\n"},
        {"a path outside the directory", "tova save journal 1\nfile ../coins.xml\n3\n999\nend\n"},
        {"unknown header", "journal\nfile coins.xml\n3\n999\nend\n"},
        {"bytes after the end", whole + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(dir.file("coins.xml"), "200");
        writeRaw(dir.file(SaveJournal::fileName()), c.text);
        test::LogCapture capture;

        startAgain();

        EXPECT_EQ(test::readFile(dir.file("coins.xml")), "200");
        EXPECT_FALSE(exists(SaveJournal::fileName()));
        EXPECT_EQ(test::readFile(dir.file(std::string(SaveJournal::fileName()) + ".corrupt")), c.text);
        EXPECT_TRUE(capture.contains("is damaged; not replayed"));
    }
    writeRaw(dir.file(SaveJournal::fileName()), whole);
    startAgain();
    EXPECT_EQ(test::readFile(dir.file("coins.xml")), "999") << "the whole journal of the same shape is replayed";
}

TEST_F(SaveJournalTest, TheFirstUseOfADirectoryRemovesTemporariesOfKilledWritesOnly)
{
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string mine = "tasks.plist.tmp." + std::to_string(::getpid()) + ".4";
    const std::string alive = "tasks.plist.tmp." + std::to_string(::getppid()) + ".2";
    const std::string stale[] = {"tasks.plist.tmp.9999999999.0", "UserDefault.xml.tmp." + std::to_string(gone) + ".7"};
    const std::string kept[] = {"tasks.plist", "notes.tmp.txt", "a.tmp.12.x", "tasks.plist.bak", alive};
    for (const std::string& name : stale) writeRaw(dir.file(name), "half");
    for (const std::string& name : kept) writeRaw(dir.file(name), "keep");
    writeRaw(dir.file(mine), "in progress");

    startAgain();

    for (const std::string& name : stale) EXPECT_FALSE(exists(name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(exists(name)) << name << ": not stale";
    EXPECT_TRUE(exists(mine)) << "this process's own write is not stale";
}

// Another process holds the folder's lock: this one neither replays its
// journal nor removes anything, and what it saves stays in memory.
TEST_F(SaveJournalTest, AFolderLockedByAnotherProgramIsLeftAsItIs)
{
    ASSERT_TRUE(files->writeFileAtomically("coins.txt", "200"));
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    const std::string journal = "tova save journal 1\nfile coins.txt\n3\n120\nend\n";
    writeRaw(dir.file(SaveJournal::fileName()), journal);
    const std::string stale = "coins.txt.tmp.9999999999.1";
    writeRaw(dir.file(stale), "half");
    SaveJournal::purge();  // this process starts again while the other runs
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        int fd = ::open(dir.file(SaveJournal::lockName()).c_str(), O_RDWR);
        bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        (void)!::write(ready[1], locked ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    std::string why;
    EXPECT_FALSE(SaveJournal::getInstance()->claimDirectory(&why));
    EXPECT_EQ(why, "another program plays on this data folder");
    int notices = 0;
    SaveJournal::getInstance()->setFailureNotice([&notices] { ++notices; });
    files->writeFileAtomically("coins.txt", "300");
    files->writeFileAtomically("coins.txt", "310");
    EXPECT_FALSE(SaveJournal::getInstance()->flush());
    SaveJournal::getInstance()->setFailureNotice(nullptr);
    EXPECT_EQ(notices, 1) << "the player is told once";
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);

    EXPECT_EQ(test::readFile(dir.file("coins.txt")), "200");
    EXPECT_EQ(test::readFile(dir.file(SaveJournal::fileName())), journal) << "the other program's journal";
    EXPECT_TRUE(std::filesystem::exists(dir.file(stale)));
    std::string seen;
    ASSERT_TRUE(files->getFileData("coins.txt", seen));
    EXPECT_EQ(seen, "310") << "this program plays on from memory";
    SaveJournal::purge();
    EXPECT_TRUE(SaveJournal::getInstance()->claimDirectory()) << "free once the other ended";
    EXPECT_EQ(test::readFile(dir.file("coins.txt")), "120") << "its journal is replayed then";
    ::close(ready[0]);
    ::close(ready[1]);
}

// A property list holding one version number.
std::string version(int n)
{
    return "<plist><dict><key>v</key><string>" + std::to_string(n) + "</string></dict></plist>";
}

// A change cut off half-way leaves the disk at no commit point: finishing
// it later keeps the state before it as the previous one, so a file damaged
// then brings back both files as they were before the change, not a mix.
TEST_F(SaveJournalTest, APreviousStateIsNeverTakenFromAChangeHalfWayToTheDisk)
{
    ASSERT_TRUE(files->writeFileAtomically("coins.plist", version(0)));
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    block("owned.plist");
    {
        test::LogCapture quiet;
        SavedChange purchase;
        files->writeFileAtomically("coins.plist", version(1));
        files->writeFileAtomically("owned.plist", version(1));
    }
    {
        test::LogCapture quiet;
        EXPECT_FALSE(SaveJournal::getInstance()->flush());
    }
    ASSERT_EQ(test::readFile(dir.file("coins.plist")), version(1)) << "half-way: the coins are in";
    unblock("owned.plist");
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    writeRaw(dir.file("coins.plist"), "<plist><dict>");

    test::LogCapture logs;
    startAgain();

    EXPECT_TRUE(logs.contains("goes back to its previous commit point"));
    EXPECT_EQ(test::readFile(dir.file("coins.plist")), version(0));
    EXPECT_FALSE(exists("owned.plist")) << "not before the purchase";
}

// The folders of the previous saved state in the directory.
int previousFolders(const std::string& directory)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        count += entry.is_directory() && entry.path().filename().string().rfind("previous.", 0) == 0;
    }
    return count;
}

// A file the last change left alone is damaged where it lies, as a bad disk
// or another program would: the previous state holds a copy of its own.
TEST_F(SaveJournalTest, DamageInPlaceOfAnUnchangedFileLeavesThePreviousStateIntact)
{
    auto save = [this](int coins, int owned) {
        SavedChange change;
        files->writeFileAtomically("coins.plist", version(coins));
        files->writeFileAtomically("owned.plist", version(owned));
    };
    writeRaw(dir.file("owned.plist.bak"), "kept by an earlier version of the game");
    save(1, 1);
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    save(2, 1);
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    save(3, 1);
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    EXPECT_EQ(previousFolders(dir.path()), 1) << "only the newest previous state is kept";
    EXPECT_FALSE(std::filesystem::exists(PreviousState::newestFolder(dir.path()) + "owned.plist.bak"));
    std::ofstream(dir.file("owned.plist"), std::ios::trunc) << "<plist><di";

    test::LogCapture logs;
    startAgain();

    EXPECT_EQ(logs.count("SaveJournal: owned.plist damaged (kept aside as .corrupt); the whole saved state goes "
                         "back to its previous commit point"),
              1u);
    EXPECT_EQ(test::readFile(dir.file("coins.plist")), version(2));
    EXPECT_EQ(test::readFile(dir.file("owned.plist")), version(1));
    EXPECT_EQ(test::readFile(dir.file("owned.plist.corrupt")), "<plist><di");
    EXPECT_TRUE(exists("owned.plist.bak")) << "no saved file: left where it is";
}

// When the previous state is damaged too there is nothing whole to go
// back to: the files stay for their readers, which fall back to defaults.
TEST_F(SaveJournalTest, WithThePreviousStateDamagedTooNothingIsPutBack)
{
    ASSERT_TRUE(files->writeFileAtomically("coins.plist", version(1)));
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    ASSERT_TRUE(files->writeFileAtomically("coins.plist", version(2)));
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    const std::string previous = PreviousState::newestFolder(dir.path());
    ASSERT_EQ(test::readFile(previous + "coins.plist"), version(1));
    writeRaw(previous + "coins.plist", "<plist>");
    writeRaw(dir.file("coins.plist"), "<plist><dict>");

    test::LogCapture logs;
    startAgain();

    EXPECT_TRUE(logs.contains("SaveJournal: coins.plist damaged and no intact previous state is kept"));
    EXPECT_FALSE(logs.contains("goes back"));
    EXPECT_EQ(test::readFile(dir.file("coins.plist")), "<plist><dict>");
}

// The journal's replay at start finishes a change whose previous state was
// kept before it began: the replay itself keeps none, so a file damaged
// afterwards goes back to the state before the change, not to its half.
TEST_F(SaveJournalTest, AJournalReplayedAtStartLeavesThePreviousStateAsItWas)
{
    auto save = [this](int n) {
        SavedChange change;
        files->writeFileAtomically("coins.plist", version(n));
        files->writeFileAtomically("owned.plist", version(n));
    };
    save(0);
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    save(1);
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    const std::string previous = PreviousState::newestFolder(dir.path());
    SaveJournal::purge();
    // Cut off after the journal and the coins of version 2 were in.
    writeRaw(dir.file(SaveJournal::fileName()), "tova save journal 1\nfile coins.plist\n" +
                                                    std::to_string(version(2).size()) + "\n" + version(2) +
                                                    "\nfile owned.plist\n" + std::to_string(version(2).size()) +
                                                    "\n" + version(2) + "\nend\n");
    writeRaw(dir.file("coins.plist"), version(2));

    startAgain();

    EXPECT_EQ(test::readFile(dir.file("owned.plist")), version(2)) << "the replay finished the change";
    EXPECT_EQ(PreviousState::newestFolder(dir.path()), previous);
    EXPECT_EQ(test::readFile(previous + "coins.plist"), version(0));
    EXPECT_EQ(test::readFile(previous + "owned.plist"), version(0));
}

}  // namespace
