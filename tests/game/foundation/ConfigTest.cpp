// The game configuration and the string table: file rules, first-wins,
// defaults and the missing-id text.
#include <cstring>

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "FoundationEnv.h"

namespace {

// Both tables are single instances, so TearDown finalizes them before the environment goes and
// each test starts with nothing loaded. The two helpers write the file first and then initialize,
// since initialize is what reads it.
class ConfigTest : public FoundationEnv {
protected:
    void TearDown() override
    {
        GameConfigs::getInstance()->finalize();
        StringManager::getInstance()->finalize();
        FoundationEnv::TearDown();
    }

    // Puts the XML declaration before the body, which must bring its own root element. The pointer
    // returned is the shared instance, so one from an earlier call shows the newly loaded values
    // too.
    GameConfigs* loadGame(const std::string& body)
    {
        writeFile("Game.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body);
        EXPECT_TRUE(GameConfigs::getInstance()->initialize());
        return GameConfigs::getInstance();
    }

    // Supplies the root element itself, so the body is only the list of entries. The language
    // chooses both the file written and the file read.
    StringManager* loadStrings(const std::string& body, int language = 0)
    {
        writeFile(StringManager::fileNameForLanguage(language), "<Strings>" + body + "</Strings>");
        EXPECT_TRUE(StringManager::getInstance()->initialize(language));
        return StringManager::getInstance();
    }
};

// The default is 1, so a 0 means that the element was found. An element with any attribute is
// recorded, and a missing, empty or non-numeric value reads as 0. An element without attributes is
// not recorded at all and leaves the default.
TEST_F(ConfigTest, GameElementsAnswerTheirValueOrTheDefault)
{
    struct Case {
        const char* name;
        std::string body;
        int expected;
    };
    const Case cases[] = {
        {"zero value", "<Online value=\"0\"/>", 0},
        {"no value attribute but another", "<Online other=\"x\"/>", 0},
        {"no attributes at all", "<Online/>", 1},
        {"empty value", "<Online value=\"\"/>", 0},
        {"not a number", "<Online value=\"yes\"/>", 0},
        {"first of two wins", "<Online value=\"7\"/><Online value=\"3\"/>", 7},
        {"nested deeper", "<a><b><Online value=\"5\"/></b></a>", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfigs* configs = loadGame("<Config>" + c.body + "</Config>");
        EXPECT_EQ(configs->getIntAttr("Online", 1), c.expected);
    }
}

TEST_F(ConfigTest, GameTextLookups)
{
    GameConfigs* configs = loadGame(
        "<Config version=\"2\"><ServerHost value=\"example.test\"/>"
        "<AnimationInterval value=\"0.02\"/></Config>");
    const char* fallback = "fallback";
    EXPECT_STREQ(configs->getAttr("ServerHost", ""), "example.test");
    // EXPECT_EQ on two char pointers compares addresses, not text, unlike the STREQ checks around
    // it.
    EXPECT_EQ(configs->getAttr("ServerPort", fallback), fallback);  // the default pointer itself
    EXPECT_FLOAT_EQ(configs->getFloatAttr("AnimationInterval", 1.0f), 0.02f);
    EXPECT_FLOAT_EQ(configs->getFloatAttr("Missing", 1.5f), 1.5f);
    // The root element carries an attribute, so it is recorded under its name.
    EXPECT_STREQ(configs->getAttr("Config", "none"), "");
}

// The old file stored 0 for Online, so reading the default 1 afterwards proves that the element is
// gone and was not merely left unchanged.
TEST_F(ConfigTest, ReloadingForgetsTheOldElementsAndThePlatform)
{
    GameConfigs* configs = loadGame("<c><Online value=\"0\"/></c>");
    configs->setPlatform("GOOGLE");
    loadGame("<c><DisplayStats value=\"1\"/></c>");
    EXPECT_EQ(configs->getIntAttr("Online", 1), 1);
    EXPECT_EQ(configs->getIntAttr("DisplayStats", 0), 1);
    EXPECT_EQ(configs->getPlatFormID(), "");
}

TEST_F(ConfigTest, UnreadableFilesFailAndBrokenOnesKeepWhatWasRead)
{
    // No Game.xml has been written yet, so this is the case of the missing file.
    EXPECT_FALSE(GameConfigs::getInstance()->initialize());
    EXPECT_TRUE(logged("Assert failed: Configs get config file failed!"));

    writeFile("Game.xml", "");
    EXPECT_FALSE(GameConfigs::getInstance()->initialize());
    // Only a missing or empty file fails; white space is a document with no
    // elements.
    writeFile("Game.xml", "  \n");
    EXPECT_TRUE(GameConfigs::getInstance()->initialize());
    EXPECT_EQ(GameConfigs::getInstance()->getIntAttr("Online", 1), 1);

    // Broken is never closed, so the document ends in an error. Loading still succeeds, and
    // Online, read before that point, keeps its 4.
    writeFile("Game.xml", "<c><Online value=\"4\"/><Broken value=\"1\"></c>");
    EXPECT_TRUE(GameConfigs::getInstance()->initialize());
    EXPECT_EQ(GameConfigs::getInstance()->getIntAttr("Online", 1), 4);
}

// "007" becomes 7. "abc" converts to 0, and id 0 is never stored, so both of those entries vanish.
// Only elements spelled exactly String count. An entry without a value is stored as an empty text,
// which differs from the message for a missing id.
TEST_F(ConfigTest, StringIdsAreReadLikeAtoiAndTheFirstWins)
{
    StringManager* strings = loadStrings(
        "<String id=\"007\" value=\"seven\"/>"
        "<String id=\"-3\" value=\"minus three\"/>"
        "<String id=\"abc\" value=\"ignored\"/>"
        "<String id=\"0\" value=\"ignored\"/>"
        "<String value=\"no id\"/>"
        "<String/>"
        "<String id=\"5\" value=\"first\"/>"
        "<String id=\"5\" value=\"second\"/>"
        "<String id=\"6\"/>"
        "<string id=\"8\" value=\"lower-case element\"/>"
        "<Other id=\"9\" value=\"other element\"/>"
        "<String id=\"10\" value=\"a &amp; b\">text is ignored</String>");
    struct Case {
        int id;
        const char* expected;
    };
    const Case cases[] = {
        {7, "seven"},
        {-3, "minus three"},
        {5, "first"},
        {6, ""},
        {8, "[8] is null."},
        {9, "[9] is null."},
        {10, "a & b"},
        {0, "[0] is null."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(strings->getString(c.id), c.expected);
    }
}

// Both texts are fetched before either is compared. With one shared buffer the second call would
// overwrite the first text, and both would read 2004.
TEST_F(ConfigTest, MissingIdTextsStayValidWhileHeldTogether)
{
    StringManager* strings = loadStrings("<String id=\"1\" value=\"one\"/>");
    const char* first = strings->getString(999999);
    const char* second = strings->getString(2004);
    EXPECT_STREQ(first, "[999999] is null.");
    EXPECT_STREQ(second, "[2004] is null.");
}

TEST_F(ConfigTest, StringTableFileFollowsTheLanguage)
{
    EXPECT_EQ(StringManager::fileNameForLanguage(0), "Strings_00.xml");
    EXPECT_EQ(StringManager::fileNameForLanguage(12), "Strings_12.xml");
    StringManager* strings = loadStrings("<String id=\"1\" value=\"twelve\"/>", 12);
    EXPECT_STREQ(strings->getString(1), "twelve");
    // No file was written for language 3, so loading fails. The old table is dropped all the same,
    // and id 1 is missing afterwards.
    EXPECT_FALSE(strings->initialize(3));
    EXPECT_STREQ(strings->getString(1), "[1] is null.");
}

}  // namespace
