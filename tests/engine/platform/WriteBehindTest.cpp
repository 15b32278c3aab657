// Saves written behind the frame: a write is held and seen by reads at
// once, reaches the disk through the writer thread in whole snapshots, the
// newest one waiting first, and stays held until it is there; the places
// where the process may end, or a file may be moved, wait for the disk.
// holdWrites() keeps the writer from starting, so what is on disk before a
// flush is known.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PreviousState.h"
#include "engine/platform/SaveJournal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// The file as the disk has it now, without waiting for the writer.
std::string onDisk(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool existsOnDisk(const std::string& path)
{
    return std::filesystem::exists(path);
}

class WriteBehindTest : public ::testing::Test {
protected:
    void TearDown() override { SaveJournal::purge(); }

    std::string read(const std::string& name) const
    {
        std::string out;
        return files->getFileData(name, out) ? out : "<unreadable>";
    }

    test::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    SaveJournal* journal = SaveJournal::getInstance();
};

TEST_F(WriteBehindTest, AWriteIsReadAtOnceAndHeldUntilItsSnapshotIsOnDisk)
{
    journal->holdWrites();
    ASSERT_TRUE(files->writeFileAtomically("coins.xml", "120"));
    ASSERT_TRUE(files->writeFileAtomically(dir.file("owned.plist"), "dress"));  // a second snapshot

    EXPECT_FALSE(existsOnDisk(dir.file("coins.xml"))) << "the writer was held";
    // The first snapshot is not on disk: the second commit point keeps it.
    EXPECT_EQ(read("coins.xml"), "120");
    EXPECT_EQ(read(dir.file("coins.xml")), "120");
    EXPECT_TRUE(files->isFileExist("coins.xml"));
    EXPECT_EQ(files->fullPathForFilename("coins.xml"), dir.file("coins.xml"));

    EXPECT_TRUE(journal->flush());
    EXPECT_EQ(onDisk(dir.file("coins.xml")), "120");
    EXPECT_EQ(onDisk(dir.file("owned.plist")), "dress");
    EXPECT_FALSE(existsOnDisk(dir.file(SaveJournal::fileName())));
}

TEST_F(WriteBehindTest, TheNewestSnapshotWaitingIsWrittenAndCarriesEveryFileStillHeld)
{
    journal->holdWrites();
    files->writeFileAtomically("coins.xml", "1");
    files->writeFileAtomically("owned.plist", "dress");
    files->writeFileAtomically("coins.xml", "2");
    files->writeFileAtomically("coins.xml", "3");

    EXPECT_TRUE(journal->flush());
    EXPECT_EQ(onDisk(dir.file("coins.xml")), "3");
    EXPECT_EQ(onDisk(dir.file("owned.plist")), "dress") << "a skipped snapshot's file goes with the newest";
    // One commit of the newest: no older version was written first.
    EXPECT_FALSE(existsOnDisk(PreviousState::newestFolder(files->getWritablePath()) + "coins.xml"));
}

TEST_F(WriteBehindTest, AVersionHandedOverAfterASnapshotStaysWhenThatSnapshotIsConfirmed)
{
    files->writeFileAtomically("coins.xml", "1");
    {
        SavedChange change;
        files->writeFileAtomically("coins.xml", "2");
        files->writeFileAtomically("owned.plist", "dress");
        // The first write's snapshot is confirmed here; the change's
        // versions are newer and stay.
        EXPECT_TRUE(journal->flush());
        EXPECT_EQ(onDisk(dir.file("coins.xml")), "1");
        EXPECT_EQ(read("coins.xml"), "2");
        EXPECT_EQ(read("owned.plist"), "dress");
    }
    EXPECT_TRUE(journal->flush());
    EXPECT_EQ(onDisk(dir.file("coins.xml")), "2");
    EXPECT_EQ(onDisk(dir.file("owned.plist")), "dress");
}

TEST_F(WriteBehindTest, AFailedCommitIsKeptAndWrittenByTheNextCommit)
{
    // A folder in the file's place makes every replace of it fail.
    std::filesystem::create_directories(dir.file("coins.xml") + "/blocked");
    test::LogCapture capture;
    ASSERT_TRUE(files->writeFileAtomically("coins.xml", "120"));
    EXPECT_FALSE(journal->flush());
    EXPECT_TRUE(capture.contains("the old file is kept"));
    EXPECT_EQ(read("coins.xml"), "120") << "kept in memory";

    std::filesystem::remove_all(dir.file("coins.xml"));
    files->writeFileAtomically("other.xml", "x");
    EXPECT_TRUE(journal->flush());
    EXPECT_EQ(onDisk(dir.file("coins.xml")), "120");
    EXPECT_EQ(onDisk(dir.file("other.xml")), "x");
}

TEST_F(WriteBehindTest, FlushReturnsOnceTheDiskHasTheWrite)
{
    journal->holdWrites();
    files->writeFileAtomically("coins.xml", std::string(1 << 20, 'c'));
    EXPECT_TRUE(journal->flush());
    EXPECT_EQ(onDisk(dir.file("coins.xml")).size(), size_t(1) << 20);
}

// Removing or renaming a saved file, changing the writable directory and
// forgetting the journal each wait for the writes on their way first.
// The inode of a file: a replace gives it a new one.
ino_t storageOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(WriteBehindTest, AFileWhoseBytesDidNotChangeIsNotWrittenAgain)
{
    // Plain text files: no reader checks them at the next start.
    auto save = [this](const char* coins, const char* owned) {
        SavedChange change;
        files->writeFileAtomically("coins.txt", coins);
        files->writeFileAtomically("owned.txt", owned);
    };
    save("120", "dress");
    ASSERT_TRUE(journal->flush());
    const ino_t coins = storageOf(dir.file("coins.txt"));
    const ino_t owned = storageOf(dir.file("owned.txt"));
    const std::string previous = PreviousState::newestFolder(dir.path());

    save("120", "dress");
    ASSERT_TRUE(journal->flush());
    SaveJournal::purge();  // a new process knows only the disk
    save("120", "dress");
    ASSERT_TRUE(journal->flush());
    EXPECT_EQ(storageOf(dir.file("coins.txt")), coins);
    EXPECT_EQ(storageOf(dir.file("owned.txt")), owned);
    EXPECT_EQ(PreviousState::newestFolder(dir.path()), previous) << "no commit point: the previous state stays";

    save("150", "dress");
    ASSERT_TRUE(journal->flush());
    EXPECT_NE(storageOf(dir.file("coins.txt")), coins);
    EXPECT_EQ(storageOf(dir.file("owned.txt")), owned) << "only the changed file of a change is written";
    EXPECT_EQ(onDisk(PreviousState::newestFolder(dir.path()) + "coins.txt"), "120");
}

TEST_F(WriteBehindTest, MovingAFileOrChangingTheDirectoryWaitsForTheWritesOnTheirWay)
{
    journal->holdWrites();
    files->writeFileAtomically("gone.xml", "x");
    EXPECT_TRUE(files->removeFile("gone.xml"));
    journal->holdWrites();
    files->writeFileAtomically("from.xml", "y");
    EXPECT_TRUE(files->renameFile("from.xml", "to.xml"));
    EXPECT_TRUE(journal->flush());
    EXPECT_FALSE(existsOnDisk(dir.file("gone.xml"))) << "not written back after its removal";
    EXPECT_FALSE(existsOnDisk(dir.file("from.xml")));
    EXPECT_EQ(onDisk(dir.file("to.xml")), "y");

    journal->holdWrites();
    files->writeFileAtomically("coins.xml", "1");
    {
        test::TempDir other;  // another writable directory
        EXPECT_EQ(onDisk(dir.file("coins.xml")), "1");
    }
    journal->holdWrites();
    files->writeFileAtomically("coins.xml", "2");
    SaveJournal::purge();
    EXPECT_EQ(onDisk(dir.file("coins.xml")), "2");
}

class QuietApplication : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override
    {
        FileUtils::getInstance()->writeFileAtomically("background.xml", "saved on the way out");
    }
    void applicationWillEnterForeground() override {}
};

TEST_F(WriteBehindTest, GoingToTheBackgroundWaitsForTheDisk)
{
    QuietApplication application;
    application.run();
    journal->holdWrites();
    files->writeFileAtomically("coins.xml", "120");

    application.enterBackground();

    EXPECT_EQ(onDisk(dir.file("coins.xml")), "120");
    EXPECT_EQ(onDisk(dir.file("background.xml")), "saved on the way out");
}

TEST_F(WriteBehindTest, TheEndOfTheProgramWaitsForTheDisk)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the start: it writes into this
    // process's directory, handed down through the environment.
    setenv("TOVA_WRITE_BEHIND_DIR", dir.path().c_str(), 0);
    const std::string target = std::getenv("TOVA_WRITE_BEHIND_DIR");
    EXPECT_EXIT(
        {
            std::filesystem::remove_all(dir.path());  // the child's own, left by exit
            files->setWritablePath(target);
            journal->holdWrites();
            files->writeFileAtomically("coins.xml", "120");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("TOVA_WRITE_BEHIND_DIR");
    EXPECT_EQ(onDisk(dir.file("coins.xml")), "120");
}

}  // namespace
