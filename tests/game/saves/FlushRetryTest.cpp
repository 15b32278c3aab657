// A commit that fails (one failed sync, rename or removal, as a full or
// flaky disk gives) is tried again by flush, so a disk that recovers before
// the app goes to the background or ends gets the last change; one that
// does not recover leaves the change in memory and a log line naming it.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveJournal.h"
#include "tests/game/saves/StopPoints.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using test::StopPoints;

namespace {

struct Change {
    const char* name;
    void (*save)(int version);
};

void saveCoins(int version)
{
    FileUtils::getInstance()->writeFileAtomically("coins.xml", std::to_string(version));
}

void saveCoinsAndGarment(int version)
{
    SavedChange change;
    saveCoins(version);
    FileUtils::getInstance()->writeFileAtomically("owned.plist", "dress " + std::to_string(version));
}

const Change kChanges[] = {{"one file", saveCoins}, {"two files", saveCoinsAndGarment}};

TEST(FlushRetryTest, AFailedCommitReachesTheDiskAtTheFlushOnceTheDiskRecovers)
{
    for (const Change& change : kChanges) {
        int points = 0;
        {
            test::TempDir dir;
            change.save(1);
            ASSERT_TRUE(SaveJournal::getInstance()->flush());
            StopPoints::count();
            change.save(2);
            SaveJournal::getInstance()->flush();
            points = StopPoints::passed();
            StopPoints::disarm();
        }
        for (int k = 0; k < points; ++k) {
            SCOPED_TRACE(std::string(change.name) + ", write step " + std::to_string(k) + " fails once");
            test::TempDir dir;
            change.save(1);
            ASSERT_TRUE(SaveJournal::getInstance()->flush());
            StopPoints::failOnly(k);
            change.save(2);
            EXPECT_TRUE(SaveJournal::getInstance()->flush());
            StopPoints::disarm();
            EXPECT_EQ(test::readFile(dir.file("coins.xml")), "2");
            SaveJournal::purge();
        }
    }
}

TEST(FlushRetryTest, AChangeThatNeverReachesTheDiskIsNamedAndKeptInMemory)
{
    test::TempDir dir;
    saveCoins(1);
    ASSERT_TRUE(SaveJournal::getInstance()->flush());
    test::LogCapture logs;
    StopPoints::stopAt(0);
    saveCoinsAndGarment(2);
    EXPECT_FALSE(SaveJournal::getInstance()->flush());
    StopPoints::disarm();
    EXPECT_EQ(logs.count("SaveJournal: not on disk, kept in memory: coins.xml, owned.plist"), 1u);
    std::string seen;
    ASSERT_TRUE(FileUtils::getInstance()->getFileData("coins.xml", seen));
    EXPECT_EQ(seen, "2") << "the game plays on from memory";
    EXPECT_TRUE(SaveJournal::getInstance()->flush()) << "a later flush gets it there";
    EXPECT_EQ(test::readFile(dir.file("owned.plist")), "dress 2");
    SaveJournal::purge();
}

}  // namespace
