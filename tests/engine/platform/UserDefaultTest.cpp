// Stored settings: typed values, defaults, the file, and a corrupt file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::UserDefault;

namespace {

// Drives the shared settings object through typed writes, flushes and fresh reads, and checks both
// its answers and the file left on disk. Setters and removeKey() change memory, flush() stores
// that state, and reload() drops it, so the next call on the same pointer loads the file again.
// The file lives in the test's own temporary directory, where some tests plant a damaged one
// before a load. One test also flushes and purges the save journal, because recovery depends on
// which commits have reached the disk.
class UserDefaultTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Fetched once and used again after reload(), so purge() must leave this instance usable and
    // not invalidate the pointer.
    UserDefault* settings = UserDefault::getInstance();

    // Forgets memory, so the next read comes from the file.
    void reload() { UserDefault::purge(); }
};

TEST_F(UserDefaultTest, MissingKeysAnswerTheDefault)
{
    EXPECT_FALSE(settings->getBoolForKey("tried"));
    EXPECT_TRUE(settings->getBoolForKey("tried", true));
    EXPECT_EQ(settings->getIntegerForKey("lang"), 0);
    EXPECT_EQ(settings->getIntegerForKey("lang", 3), 3);
    EXPECT_FLOAT_EQ(settings->getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_DOUBLE_EQ(settings->getDoubleForKey("timer", 1.25), 1.25);
    EXPECT_EQ(settings->getStringForKey("name", "none"), "none");
    // The read just above passed a fallback for this key; a fallback is handed back, not stored.
    EXPECT_FALSE(settings->hasKey("name"));
    EXPECT_FALSE(std::filesystem::exists(settings->filePath()));  // reading writes nothing
}

TEST_F(UserDefaultTest, TypedValuesSurviveAFlushAndAReload)
{
    settings->setBoolForKey("closeaudio", true);
    settings->setBoolForKey("EnterBackground", false);
    // The smallest int, written as a subtraction because 2147483648 does not fit in an int before
    // the minus sign applies.
    settings->setIntegerForKey("money", -2147483647 - 1);
    settings->setIntegerForKey("page", 7);
    settings->setFloatForKey("volume", 0.3f);
    // Ten digits before the point and six after: going through a float, or printing too few
    // digits, would lose the fraction.
    settings->setDoubleForKey("ov_time", 1700000000.123456);
    settings->setStringForKey("ov_qd_az_fc", "2024-05-06 19");
    // Keys are stored as XML attributes, where a parser turns a plain tab or line break into a
    // space, and in element text it turns \r\n into \n. The exact match after the reload holds
    // only if such characters are escaped, as well as the markup ones.
    settings->setStringForKey("odd key <&\"'>\t\n", "line one\nline two & <three>\r\n");
    settings->setStringForKey("empty", "");
    ASSERT_TRUE(settings->flush());
    EXPECT_EQ(settings->filePath(), dir.file("UserDefault.xml"));

    reload();
    EXPECT_TRUE(settings->getBoolForKey("closeaudio"));
    // The opposite default tells a stored false from a missing key.
    EXPECT_FALSE(settings->getBoolForKey("EnterBackground", true));
    EXPECT_EQ(settings->getIntegerForKey("money"), -2147483647 - 1);
    EXPECT_EQ(settings->getIntegerForKey("page"), 7);
    EXPECT_FLOAT_EQ(settings->getFloatForKey("volume"), 0.3f);
    EXPECT_DOUBLE_EQ(settings->getDoubleForKey("ov_time"), 1700000000.123456);
    EXPECT_EQ(settings->getStringForKey("ov_qd_az_fc"), "2024-05-06 19");
    EXPECT_EQ(settings->getStringForKey("odd key <&\"'>\t\n"), "line one\nline two & <three>\r\n");
    EXPECT_TRUE(settings->hasKey("empty"));
    EXPECT_EQ(settings->getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, UnflushedChangesStayInMemoryOnly)
{
    settings->setIntegerForKey("money", 100);
    ASSERT_TRUE(settings->flush());
    settings->setIntegerForKey("money", 250);
    settings->removeKey("absent");
    EXPECT_EQ(settings->getIntegerForKey("money"), 250);
    reload();
    // 250 was never flushed, so dropping memory brings back the 100 in the file.
    EXPECT_EQ(settings->getIntegerForKey("money"), 100);
    settings->removeKey("money");
    EXPECT_FALSE(settings->hasKey("money"));
    ASSERT_TRUE(settings->flush());
    reload();
    // A removal needs a flush as well; -1 could come from neither the stored 100 nor the built-in
    // default 0.
    EXPECT_EQ(settings->getIntegerForKey("money", -1), -1);
}

// Whatever the first use after a start is, the stored file is read before
// it: a change made first is not undone by the read that follows, and a
// flush made first keeps what was stored.
TEST_F(UserDefaultTest, TheFirstUseReadsTheFileFirst)
{
    struct Case {
        const char* name;
        // The one call made on unloaded settings; the lambdas below capture nothing, so they
        // convert to this plain function pointer.
        void (*first)(UserDefault*);
        bool hasMoney;
        int lang;
    };
    const Case cases[] = {
        {"remove", [](UserDefault* s) { s->removeKey("money"); }, false, 2},
        {"set", [](UserDefault* s) { s->setIntegerForKey("money", 7); }, true, 2},
        {"flush", [](UserDefault* s) { EXPECT_TRUE(s->flush()); }, true, 2},
        {"read", [](UserDefault* s) { EXPECT_TRUE(s->hasKey("lang")); }, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reload();
        // Both keys are written afresh on each pass, since the "remove" case leaves the file
        // without money.
        settings->setIntegerForKey("money", 500);
        settings->setIntegerForKey("lang", 2);
        ASSERT_TRUE(settings->flush());
        reload();

        // With "remove", a load that came after the call would bring the 500 back; with "flush",
        // storing before loading would lose both keys.
        c.first(settings);
        EXPECT_EQ(settings->hasKey("money"), c.hasMoney);
        EXPECT_EQ(settings->getIntegerForKey("lang"), c.lang);
        // The second round through the file shows that the result was stored, not just held in
        // memory.
        ASSERT_TRUE(settings->flush());
        reload();
        EXPECT_EQ(settings->hasKey("money"), c.hasMoney);
        EXPECT_EQ(settings->getIntegerForKey("lang"), c.lang);
    }
}

TEST_F(UserDefaultTest, TextsOfTheWrongTypeGiveTheDefaultWithALogLine)
{
    settings->setStringForKey("word", "abc");
    settings->setStringForKey("number", "12.5");
    settings->setStringForKey("huge", "99999999999");
    test::LogCapture capture;
    EXPECT_EQ(settings->getIntegerForKey("word", 9), 9);
    EXPECT_FALSE(settings->getBoolForKey("word", false));
    EXPECT_DOUBLE_EQ(settings->getDoubleForKey("word", 2.0), 2.0);
    // One line for each of the three failed reads above: the complaint is repeated, not limited to
    // once per key.
    EXPECT_EQ(capture.count("\"word\" holds \"abc\""), 3u);
    // The leading whole number is taken, so "12.5" gives 12 and not the default.
    EXPECT_EQ(settings->getIntegerForKey("number"), 12);
    EXPECT_FLOAT_EQ(settings->getFloatForKey("number"), 12.5f);
    // Too large for an int: the value is clamped to the maximum instead of falling back to the
    // default.
    EXPECT_EQ(settings->getIntegerForKey("huge"), 2147483647);
    EXPECT_EQ(settings->getStringForKey("number"), "12.5");
}

TEST_F(UserDefaultTest, CorruptFileIsKeptAsideAndSettingsStartEmpty)
{
    // Cut off inside the second entry. The first one is complete, yet money must read as -1 below:
    // nothing is salvaged from a file that fails to parse.
    const std::string corrupt = "<?xml version=\"1.0\"?>\n<settings>\n\t<entry key=\"money\">500</entry>\n\t<entr";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the first read loads it.
    std::ofstream(settings->filePath()) << corrupt;
    test::LogCapture capture;
    EXPECT_EQ(settings->getIntegerForKey("money", -1), -1);
    EXPECT_TRUE(capture.contains("does not parse"));
    EXPECT_EQ(test::readFile(dir.file("UserDefault.xml.corrupt")), corrupt);
    // The damaged file is moved aside, not copied, which leaves its place free for the next flush.
    EXPECT_FALSE(std::filesystem::exists(settings->filePath()));

    settings->setIntegerForKey("money", 20);
    ASSERT_TRUE(settings->flush());
    reload();
    EXPECT_EQ(settings->getIntegerForKey("money"), 20);
    EXPECT_EQ(test::readFile(dir.file("UserDefault.xml.corrupt")), corrupt);
}

TEST_F(UserDefaultTest, ACorruptFileAtStartBringsBackThePreviousCommitPoint)
{
    settings->setIntegerForKey("money", 100);
    ASSERT_TRUE(settings->flush());
    ASSERT_TRUE(engine::SaveJournal::getInstance()->flush());  // on disk: the next keeps it as the previous
    settings->setIntegerForKey("money", 200);
    ASSERT_TRUE(settings->flush());
    const std::string corrupt = "<settings><entry key=\"money\">2";
    ASSERT_TRUE(engine::SaveJournal::getInstance()->flush());  // nothing lands over the damage
    std::ofstream(settings->filePath()) << corrupt;
    test::LogCapture capture;
    engine::SaveJournal::purge();  // a new process
    reload();

    // The commit of 200 kept 100 as the previous version, and the damage replaced the 200, so 100
    // is the newest value left.
    EXPECT_EQ(settings->getIntegerForKey("money", -1), 100);
    EXPECT_EQ(capture.count("goes back to its previous commit point"), 1u);
    EXPECT_FALSE(capture.contains("cannot remove"));
    EXPECT_EQ(test::readFile(dir.file("UserDefault.xml.corrupt")), corrupt);
    reload();
    EXPECT_EQ(settings->getIntegerForKey("money", -1), 100) << "the previous version is back in the file's place";
}

TEST_F(UserDefaultTest, EmptyFileCountsAsCorruptAndUnknownElementsAreIgnored)
{
    std::ofstream(settings->filePath()) << "";
    {
        test::LogCapture capture;
        EXPECT_FALSE(settings->hasKey("x"));
        EXPECT_TRUE(capture.contains("does not parse"));
    }
    std::ofstream(settings->filePath())
        << "<settings><note>hi</note><entry>no key</entry><entry key=\"lang\">2</entry></settings>";
    // The check above already loaded the settings; without this the new file would not be read.
    reload();
    EXPECT_EQ(settings->getIntegerForKey("lang"), 2);
    EXPECT_FALSE(settings->hasKey(""));
}

}  // namespace
