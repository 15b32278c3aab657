// The small helpers: split, randi, StringWithFormat, and the player settings.
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/LocalizedText.h"
#include "Common/StringWithFormat.h"
#include "Common/UserConfig.h"
#include "Common/Utils.h"
#include "FoundationEnv.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/UserDefault.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(UtilsTest, SplitKeepsMiddleEmptyPiecesAndDropsATrailingOne)
{
    struct Case {
        const char* source;
        const char* separator;
        Pieces expected;
    };
    // An empty piece is kept before or between separators, but the text after the last one is
    // dropped when it is empty: "a,,b," gives "a", "" and "b", and "," gives one empty piece
    // rather than none.
    const Case cases[] = {
        {"AD=3", "=", {"AD", "3"}},
        {"AD=", "=", {"AD"}},
        {"=3", "=", {"", "3"}},
        {"a=b=c", "=", {"a", "b", "c"}},
        {"a,,b,", ",", {"a", "", "b"}},
        {"", ",", {}},
        {",", ",", {""}},
        {"no separator", ";", {"no separator"}},
        {"x::y", "::", {"x", "y"}},
        // No separator to cut at: the text is one piece.
        {"a,b", "", {"a,b"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Utils::split(c.source, c.separator), c.expected);
    }
}

TEST(UtilsTest, RandiStaysInsideItsRange)
{
    // With a fixed seed the run repeats. 2000 draws over 10 values give about 200 each, so a count
    // of 0 means that a value cannot be reached, not bad luck.
    std::srand(7);
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 2000; ++i) {
        int value = Utils::randi(0, 9);
        // ASSERT rather than EXPECT, because a value outside 0..9 would index past the ends of
        // seen.
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9);
        ++seen[value];
    }
    for (int count : seen) EXPECT_GT(count, 0);
    EXPECT_EQ(Utils::randi(5, 5), 5);
    // A reversed range gives its first argument. Its width, 2 - 3 + 1, is 0, which must not become
    // a divisor.
    EXPECT_EQ(Utils::randi(3, 2), 3);
    // Ranges whose width passes the int range draw inside them all the same.
    struct Range {
        int lo;
        int hi;
    };
    // The first width is 2^32, which wraps to 0 in 32 bits; the second, 2147483653, passes
    // INT_MAX. The last two are narrow but touch the ends of int.
    const Range wide[] = {{INT_MIN, INT_MAX}, {-5, INT_MAX}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}};
    for (const Range& r : wide) {
        SCOPED_TRACE(std::to_string(r.lo) + ".." + std::to_string(r.hi));
        for (int i = 0; i < 200; ++i) {
            int value = Utils::randi(r.lo, r.hi);
            ASSERT_GE(value, r.lo);
            ASSERT_LE(value, r.hi);
        }
    }
}

TEST(UtilsTest, StringWithFormatCutsAt1023Characters)
{
    EXPECT_STREQ(StringWithFormat("%d", -5), "-5");
    std::string longText(2000, 'x');
    EXPECT_EQ(std::string(StringWithFormat("%s", longText.c_str())), std::string(1023, 'x'));
    engine::AutoreleasePool::instance().drain();  // the texts live until the frame's drain
}

class UserConfigTest : public FoundationEnv {};

TEST_F(UserConfigTest, FreshInstallDefaults)
{
    UserConfig* config = UserConfig::getInstance();
    EXPECT_FALSE(config->isTried());
    EXPECT_TRUE(config->getMusicStatus());
    EXPECT_TRUE(config->getSoundStatus());
    EXPECT_EQ(config->getLanguageId(0), 0);
    EXPECT_EQ(config->getIdfa("none"), "none");
}

TEST_F(UserConfigTest, SettersAreFlushedAtOnce)
{
    // The same config object is used after the purge, so its getters must look the settings up
    // again. The stored values differ from the defaults, so a lost write would show.
    UserConfig* config = UserConfig::getInstance();
    config->setTried();
    config->setLanguageId(12);
    config->setIdfa("abc");
    config->setMusicStatus(false);
    config->setSoundStatus(false);
    engine::UserDefault::purge();  // read back from the file
    EXPECT_TRUE(config->isTried());
    EXPECT_EQ(config->getLanguageId(0), 12);
    EXPECT_EQ(config->getIdfa(""), "abc");
    EXPECT_FALSE(config->getMusicStatus());
    EXPECT_FALSE(config->getSoundStatus());
}

TEST(LocalizedTextTest, ListFollowsTheDeviceLanguage)
{
    struct Case {
        const char* locale;
        const char* file;
    };
    // The part before "_" or "." picks the list. A language other than zh and en, or an empty
    // locale, gets jp.plist.
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh.plist"}, {"zh", "zh.plist"}, {"en_GB.UTF-8", "en.plist"},
        {"ja_JP", "jp.plist"},       {"fr_FR", "jp.plist"}, {"", "jp.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_STREQ(LocalizedText::fileForLocale(c.locale), c.file);
    }
}

class LocalizedTextFileTest : public FoundationEnv {};

TEST_F(LocalizedTextFileTest, LooksTheKeyUpInTheList)
{
    setenv("LC_ALL", "en_US.UTF-8", 1);
    writeFile("en.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>hello</key><string>Hello</string></dict></plist>");
    EXPECT_EQ(LocalizedText::get("hello"), "Hello");
    EXPECT_EQ(LocalizedText::get("missing"), "");
    // en.plist is still in the folder, so the empty result shows that no other language stands in.
    // An absent key gives an empty string too; the log line is what marks a missing list.
    setenv("LC_ALL", "zh_CN.UTF-8", 1);  // no zh.plist
    EXPECT_EQ(LocalizedText::get("hello"), "");
    EXPECT_TRUE(logs().contains("LocalizedText: no text list '"));
    unsetenv("LC_ALL");
}

}  // namespace
