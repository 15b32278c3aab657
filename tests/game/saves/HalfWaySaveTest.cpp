// Saves handed over while the writer thread is half-way through a commit:
// they follow it whole, and a version the disk already has is not written
// again, so its file's previous version stays the one before it. A process
// forked half-way through a commit finishes that commit itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/PreviousState.h"
#include "engine/platform/SaveJournal.h"
#include "tests/game/saves/StopPoints.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using test::StopPoints;

namespace {

TEST(HalfWaySaveTest, SavesHandedOverDuringACommitFollowItAndWhatIsOnDiskStaysAsItIs)
{
    test::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    SaveJournal* journal = SaveJournal::getInstance();
    ASSERT_TRUE(files->writeFileAtomically("coins.xml", "1"));
    ASSERT_TRUE(journal->flush());

    StopPoints::pauseAt(0);  // the first sync of the next commit
    files->writeFileAtomically("owned.plist", "dress");
    StopPoints::waitUntilPaused();
    // Handed over while "owned.plist" is on its way: the next snapshot
    // carries both.
    files->writeFileAtomically("coins.xml", "2");
    StopPoints::resume();
    EXPECT_TRUE(journal->flush());
    StopPoints::disarm();

    EXPECT_EQ(test::readFile(dir.file("coins.xml")), "2");
    // The second commit wrote the coins alone: the dress was on disk.
    const std::string previous = PreviousState::newestFolder(dir.path());
    EXPECT_EQ(test::readFile(previous + "coins.xml"), "1");
    EXPECT_EQ(test::readFile(previous + "owned.plist"), "dress");
    EXPECT_EQ(test::readFile(dir.file("owned.plist")), "dress");
    std::string seen;
    EXPECT_TRUE(files->getFileData("coins.xml", seen));
    EXPECT_EQ(seen, "2");
    SaveJournal::purge();
}

// Taken at once, two commit points handed over one after the other are two
// commits: stopping every write after the first commit leaves the first
// change on disk and none of the second. Without it the writer may take
// both as one, and the cut would fall elsewhere.
TEST(HalfWaySaveTest, CommitPointsTakenAtOnceReachTheDiskOneByOne)
{
    test::TempDir dir;
    test::LogCapture logs;  // the failed writes say so
    FileUtils* files = FileUtils::getInstance();
    SaveJournal* journal = SaveJournal::getInstance();
    // Counted in the state every run starts from (coins.xml on disk, its
    // previous version kept), since what a commit does depends on it.
    for (const char* coins : {"1", "2"}) {
        ASSERT_TRUE(files->writeFileAtomically("coins.xml", coins));
        ASSERT_TRUE(journal->flush());
    }
    journal->takeEachCommitAtOnce(true);
    StopPoints::count();
    files->writeFileAtomically("coins.xml", "3");
    journal->flush();
    const int oneCommit = StopPoints::passed();
    ASSERT_TRUE(files->writeFileAtomically("coins.xml", "2"));
    ASSERT_TRUE(journal->flush());

    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        StopPoints::stopAt(oneCommit);
        files->writeFileAtomically("coins.xml", "3");
        files->writeFileAtomically("owned.plist", "dress");
        journal->flush();
        // Read while the disk still fails: flush tries a failed commit
        // again, and what it still holds may land once the disk is back.
        EXPECT_EQ(test::readFile(dir.file("coins.xml")), "3");
        EXPECT_FALSE(std::filesystem::exists(dir.file("owned.plist")));
        // Back to the state before the two commit points.
        SaveJournal::purge();
        StopPoints::disarm();
        std::filesystem::remove(dir.file("owned.plist"));
        ASSERT_TRUE(files->writeFileAtomically("coins.xml", "2"));
        ASSERT_TRUE(journal->flush());
        if (::testing::Test::HasFailure()) break;
    }
    journal->takeEachCommitAtOnce(false);
    SaveJournal::purge();
}

TEST(HalfWaySaveTest, AChildForkedDuringACommitWritesThatCommitItself)
{
    test::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    SaveJournal* journal = SaveJournal::getInstance();
    StopPoints::pauseAt(0);
    files->writeFileAtomically("owned.plist", "dress");
    StopPoints::waitUntilPaused();

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The parent's writer thread is not here: the child's own must
        // write what it had under way. A child left waiting is ended.
        alarm(10);
        StopPoints::disarm();
        bool written = journal->flush() && test::readFile(dir.file("owned.plist")) == "dress";
        _exit(written ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    StopPoints::resume();
    EXPECT_TRUE(journal->flush());
    StopPoints::disarm();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not write the commit";
    SaveJournal::purge();
}

}  // namespace
