// The launch chain and the life cycle: what a launch sets, what a failed one
// leaves, the background quit, and the return to the foreground.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "Dressup/TitleLayer.h"
#include "FoundationEnv.h"
#include "Framework/Framework.h"
#include "GameApplication.h"
#include "Platform/AdManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Array.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

const char* const kStrings = "<Strings><String id=\"1\" value=\"one\"/></Strings>";

// A test writes the packaged files, calls launch(), and then reads the singletons, the stored
// settings and the captured log. The singletons outlive each test, so SetUp and TearDown both put
// them back.
class StartupTest : public FoundationEnv {
protected:
    void SetUp() override
    {
        FoundationEnv::SetUp();
        Director::getInstance()->reset();
        AdManager::getInstance()->reset();
        SimpleAudioEngine::getInstance()->clearHistory();
    }

    void TearDown() override
    {
        // A test may end while still in the background, as BackgroundQuitCountsOnlySchedulerTime
        // does. The framework is a singleton, so it is resumed here rather than left like that for
        // the next test.
        Framework::getInstance()->resume();
        Director::getInstance()->reset();
        app_.reset();
        // Values of an earlier launch must not stay: MissingGameXmlStopsBeforeAnythingIsSet
        // expects an empty platform ID, which a launch before it in the same process would have
        // set to "GOOGLE".
        GameConfigs::getInstance()->finalize();
        StringManager::getInstance()->finalize();
        AdManager::getInstance()->reset();
        FoundationEnv::TearDown();
    }

    // The elements are pasted in unescaped, so they must be well-formed XML. An empty string gives
    // an empty root element: a file that is there but sets nothing, which is not the same case as
    // a missing file.
    void writeGame(const std::string& elements) { writeFile("Game.xml", "<Game>" + elements + "</Game>"); }
    void writeGoodFiles()
    {
        writeGame("<Online value=\"1\"/>");
        writeFile("Strings_00.xml", kStrings);
    }

    // Runs the launch callback as the engine does, on a 640 x 960 surface.
    bool launch()
    {
        view_ = GLView::create();
        view_->setFrameSize(640, 960);
        app_.reset(new GameApplication(view_));
        bool launched = app_->run();
        Director::getInstance()->stepFrame(1.0f / 60);
        return launched;
    }

    bool hasPlatformLine(const std::string& fragment) const
    {
        for (const LogLine& line : logs().lines()) {
            if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // The 1-based line of the source tree's file that holds `text`; 0 when
    // none does.
    static int sourceLineOf(const std::string& file, const std::string& text)
    {
        // Without TOVA_SOURCE the path is taken from the working directory. A file that cannot be
        // opened fails the first getline and gives 0, the same as text that is not found, so the
        // caller has to check for 0.
        const char* root = std::getenv("TOVA_SOURCE");
        std::ifstream in(std::string(root ? root : ".") + "/" + file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find(text) != std::string::npos) return number;
        }
        return 0;
    }

    int countLines(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : engineLines()) count += line == text;
        return count;
    }

    bool audioCalled(const std::string& op) const
    {
        for (const AudioCall& call : SimpleAudioEngine::getInstance()->history()) {
            if (call.op == op) return true;
        }
        return false;
    }

    static UserDefault* settings() { return UserDefault::getInstance(); }

    GLView* view_ = nullptr;
    std::unique_ptr<GameApplication> app_;
};

TEST_F(StartupTest, LaunchRunsTheChainInOrderAndShowsTheTitle)
{
    writeGoodFiles();
    ASSERT_TRUE(launch());
    std::vector<std::string> expected = {
        "Framework::initialize: initialize string manager success.",
        "Framework::initialize: initialize umeng manager success.",
        "Framework::initialize: initialize string manager success.",
    };
    // The list is compared whole, so a missing, extra or reordered step fails. The string
    // manager's text comes first and last, so looking for single lines would not show the order.
    std::vector<std::string> chain;
    for (const std::string& line : engineLines()) {
        if (line.rfind("Framework::initialize:", 0) == 0) chain.push_back(line);
    }
    EXPECT_EQ(chain, expected);

    Director* director = Director::getInstance();
    ASSERT_NE(director->getRunningScene(), nullptr);
    Array* children = director->getRunningScene()->getChildren();
    ASSERT_TRUE(children && children->count() > 0);
    EXPECT_NE(dynamic_cast<TitleLayer*>(children->objectAtIndex(0)), nullptr);
    // The surface is 640 x 960, so 1280 x 1920, twice that each way, shows the design resolution
    // that the launch set and not the frame size.
    EXPECT_EQ(director->getWinSize().width, 1280);
    EXPECT_EQ(director->getWinSize().height, 1920);
    EXPECT_TRUE(settings()->getBoolForKey("tried", false));
    EXPECT_EQ(GameConfigs::getInstance()->getPlatFormID(), "GOOGLE");
    EXPECT_TRUE(AdManager::getInstance()->hasImpl());
    EXPECT_STREQ(StringManager::getInstance()->getString(1), "one");
}

TEST_F(StartupTest, DisplayStatsIsOnOnlyForOne)
{
    struct Case {
        const char* element;
        bool on;
    };
    // The value is read as a number and compared with 1: "01" passes, while "2" and the non-number
    // "true" do not. When the element comes twice the first one counts, so 1 followed by 0 is on.
    const Case cases[] = {
        {"<DisplayStats value=\"1\"/>", true},
        {"<DisplayStats value=\"01\"/>", true},
        {"<DisplayStats value=\"true\"/>", false},
        {"<DisplayStats value=\"2\"/>", false},
        {"", false},
        {"<DisplayStats value=\"1\"/><DisplayStats value=\"0\"/>", true},
    };
    writeFile("Strings_00.xml", kStrings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Keeps the flag of the case before from showing through. The configs are not finalized
        // between cases, so each launch must also replace the values read last time: "true" has to
        // read as off right after "01" was on.
        Director::getInstance()->reset();
        writeGame(c.element);
        ASSERT_TRUE(launch());
        EXPECT_EQ(Director::getInstance()->isDisplayStats(), c.on);
        EXPECT_EQ(Framework::getInstance()->isDisplayStats(), c.on);
    }
}

TEST_F(StartupTest, AnimationIntervalIsReadLikeAtof)
{
    struct Case {
        const char* element;
        double interval;
    };
    // Parsing stops at the first character that is not part of the number, so "0.05s" gives 0.05.
    // A missing element gives 0.01666667, and the 1e-9 tolerance is tight enough to tell that from
    // 1.0 / 60, which is about 3.3e-9 smaller.
    const Case cases[] = {
        {"", 0.01666667},
        {"<AnimationInterval value=\"0.02\"/>", 0.02},
        {"<AnimationInterval value=\"0.05s\"/>", 0.05},
        {"<AnimationInterval value=\"1\"/>", 1.0},
    };
    writeFile("Strings_00.xml", kStrings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Director::getInstance()->reset();
        writeGame(c.element);
        ASSERT_TRUE(launch());
        EXPECT_NEAR(Director::getInstance()->getAnimationInterval(), c.interval, 1e-9);
    }
}

TEST_F(StartupTest, AnIntervalThatIsNotANumberReadsAsZero)
{
    // The director refuses a frame time of 0 and keeps the one it had.
    writeFile("Strings_00.xml", kStrings);
    writeGame("<AnimationInterval value=\"fast\"/>");
    // 0.04 is neither 0 nor the 0.01666667 used when the element is missing, so finding it after
    // the launch shows that the old value was kept and no default put in.
    Director::getInstance()->setAnimationInterval(0.04);
    ASSERT_TRUE(launch());
    EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 0.04);
    bool handedZero = false;
    for (const std::string& line : engineLines()) handedZero |= line.rfind("Director::setAnimationInterval: 0.000000", 0) == 0;
    EXPECT_TRUE(handedZero);
}

TEST_F(StartupTest, NonFiniteAndOutOfRangeIntervalsKeepTheFrameTime)
{
    writeFile("Strings_00.xml", kStrings);
    // "nan" compares false with any bound and "1e300" is finite, so a check for infinity alone
    // would let both through. The upper bound lies between 1.5, refused here, and 1, which
    // AnimationIntervalIsReadLikeAtof accepts.
    for (const char* value : {"nan", "inf", "-inf", "1e300", "1.5", "-0.5"}) {
        SCOPED_TRACE(value);
        Director::getInstance()->reset();
        Director::getInstance()->setAnimationInterval(0.04);
        writeGame(std::string("<AnimationInterval value=\"") + value + "\"/>");
        ASSERT_TRUE(launch());
        EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 0.04);
        bool refused = false;
        for (const std::string& line : engineLines())
            refused |= line.find("is not a frame time; keeping 0.040000") != std::string::npos;
        EXPECT_TRUE(refused);
    }
}

TEST_F(StartupTest, AnUnknownLanguageFallsBackToLanguageZero)
{
    writeGoodFiles();
    // Only Strings_00.xml exists, so language 99 has no table. The launch still counts as a
    // success, unlike in MissingStringTableStopsAfterTheSettings, where table 0 is missing as
    // well.
    settings()->setIntegerForKey("lang", 99);
    ASSERT_TRUE(launch());
    EXPECT_STREQ(StringManager::getInstance()->getString(1), "one");
    EXPECT_TRUE(logged("Framework::initialize: no string table for language 99; using language 0."));
    EXPECT_TRUE(logged("Framework::initialize: initialize string manager success."));
}

TEST_F(StartupTest, MissingGameXmlStopsBeforeAnythingIsSet)
{
    writeFile("Strings_00.xml", kStrings);
    EXPECT_FALSE(launch());
    EXPECT_TRUE(logged("Assert failed: GameConfigs initialize failed."));
    EXPECT_TRUE(hasPlatformLine("GameApplication.cpp function:applicationDidFinishLaunching line:"));
    EXPECT_FALSE(settings()->hasKey("tried"));
    EXPECT_EQ(GameConfigs::getInstance()->getPlatFormID(), "");
    // 640 is still the frame width from launch(): the design width of 1280 is set only after
    // Game.xml was read.
    EXPECT_EQ(view_->getDesignResolutionSize().width, 640);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(AdManager::getInstance()->hasImpl());
}

TEST_F(StartupTest, MissingStringTableStopsAfterTheSettings)
{
    // With Game.xml in place the launch gets as far as the string table. What comes before the
    // table is therefore set and stays set, while the ads and the title scene, which come after
    // it, are never reached.
    writeGame("<DisplayStats value=\"1\"/>");
    EXPECT_FALSE(launch());
    EXPECT_TRUE(logged("Assert failed: StringManager initialize failed."));
    // The line of the step that failed, not that of a shared helper.
    int line = sourceLineOf("Classes/Framework/Framework.cpp", "\"StringManager initialize failed.\"");
    ASSERT_GT(line, 0);
    EXPECT_TRUE(hasPlatformLine("Framework.cpp function:initialize line:" + std::to_string(line)));
    EXPECT_TRUE(settings()->getBoolForKey("tried", false));
    EXPECT_EQ(GameConfigs::getInstance()->getPlatFormID(), "GOOGLE");
    EXPECT_EQ(view_->getDesignResolutionSize().width, 1280);
    EXPECT_TRUE(Director::getInstance()->isDisplayStats());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(AdManager::getInstance()->hasImpl());
}

TEST_F(StartupTest, TriedIsWrittenOnTheFirstRunOnly)
{
    writeGoodFiles();
    settings()->setBoolForKey("tried", true);
    settings()->flush();
    // Held in memory only: a flush during the launch would write it out.
    settings()->setIntegerForKey("unflushed", 1);
    ASSERT_TRUE(launch());
    // Dropping the instance makes the next read come from the file. "tried" was flushed before the
    // launch and survives; "unflushed" would be there only if the launch had flushed, which is
    // what writing "tried" again does.
    UserDefault::purge();
    EXPECT_TRUE(settings()->getBoolForKey("tried", false));
    EXPECT_FALSE(settings()->hasKey("unflushed"));
}

TEST_F(StartupTest, LanguageIsReadOnceAtLaunch)
{
    writeGame("");
    writeFile("Strings_12.xml", "<Strings><String id=\"1\" value=\"twelve\"/></Strings>");
    settings()->setIntegerForKey("lang", 12);
    ASSERT_TRUE(launch());
    settings()->setIntegerForKey("lang", 0);
    EXPECT_STREQ(StringManager::getInstance()->getString(1), "twelve");
}

// The launch seeds the standard generator with the clock's whole seconds:
// the draws after it are those of that seed, whatever the seed was before.
TEST_F(StartupTest, TheRandomGeneratorIsSeededWithTheClocksWholeSeconds)
{
    // The destructor restores the system clock even when an ASSERT leaves the test early;
    // otherwise the fixed time would reach later tests.
    struct ClockFixed {
        ~ClockFixed() { Clock::useSystem(); }
    } clock;
    auto draws = [] {
        std::vector<int> drawn;
        for (int draw = 0; draw < 4; ++draw) drawn.push_back(std::rand());
        return drawn;
    };
    writeGoodFiles();
    // The fractions tell truncation from rounding: 1700000000.75 must seed with 1700000000, where
    // rounding would give 1700000001.
    for (double now : {1700000000.75, 1700000001.25}) {
        SCOPED_TRACE(now);
        std::srand(1);
        Director::getInstance()->reset();
        Clock::set(now);
        ASSERT_TRUE(launch());
        std::vector<int> afterLaunch = draws();
        std::srand(static_cast<unsigned>(now));
        EXPECT_EQ(afterLaunch, draws());
    }
}

TEST_F(StartupTest, BackgroundQuitCountsOnlySchedulerTime)
{
    writeGoodFiles();
    ASSERT_TRUE(launch());
    Director* director = Director::getInstance();
    app_->enterBackground();
    EXPECT_TRUE(audioCalled("pauseBackgroundMusic"));
    // 599 * 2 steps of half a second make 599 s, one short of the limit. 0.5 is exact in binary,
    // so the sum has no rounding error, and stepped frames stand in for real waiting.
    for (int i = 0; i < 599 * 2; ++i) director->stepFrame(0.5f);
    EXPECT_FALSE(director->isEnded());
    EXPECT_FLOAT_EQ(Framework::getInstance()->getBackgroundSeconds(), 599.0f);

    app_->enterForeground();
    for (int i = 0; i < 10; ++i) director->stepFrame(0.5f);  // not counted any more
    EXPECT_FLOAT_EQ(Framework::getInstance()->getBackgroundSeconds(), 599.0f);

    app_->enterBackground();  // starts again from 0
    EXPECT_FLOAT_EQ(Framework::getInstance()->getBackgroundSeconds(), 0.0f);
    // If the first 599 s had carried over, the second step here would reach 600 and end the
    // director. Counting from 0 takes these 1198 steps and the two after them.
    for (int i = 0; i < 599 * 2; ++i) director->stepFrame(0.5f);
    EXPECT_FALSE(director->isEnded());
    director->stepFrame(0.5f);
    director->stepFrame(0.5f);
    EXPECT_TRUE(director->isEnded());
}

TEST_F(StartupTest, ForegroundReturnMatrix)
{
    struct Case {
        const char* name;
        bool stored;  // false: neither key was ever set
        bool enterBackground;
        bool closeAudio;
        bool interstitial;
        bool musicResumed;
    };
    // Each flag drives one result: EnterBackground suppresses the interstitial and closeaudio the
    // music, whatever the other flag says. With neither key stored both happen, so a missing key
    // reads as false.
    const Case cases[] = {
        {"plain return", true, false, false, true, true},
        {"host set EnterBackground", true, true, false, false, true},
        {"sound switched off", true, false, true, true, false},
        {"both", true, true, true, false, false},
        {"nothing stored", false, false, false, true, true},
    };
    writeGoodFiles();
    ASSERT_TRUE(launch());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"EnterBackground", "closeaudio"}) settings()->removeKey(key);
        if (c.stored) {
            settings()->setBoolForKey("EnterBackground", c.enterBackground);
            settings()->setBoolForKey("closeaudio", c.closeAudio);
        }
        app_->enterBackground();
        // Cleared after going to the background, so that only what the return itself does is
        // counted.
        logs().clear();
        SimpleAudioEngine::getInstance()->clearHistory();
        app_->enterForeground();
        EXPECT_EQ(commandsSent(), c.interstitial ? std::vector<std::string>{"showAdmobChaping"}
                                                 : std::vector<std::string>{});
        // A stored flag is cleared (read with a default of true, it says
        // false); a missing one stays missing.
        EXPECT_FALSE(settings()->getBoolForKey("EnterBackground", c.stored));
        EXPECT_EQ(audioCalled("resumeBackgroundMusic"), c.musicResumed);
    }
    // The next return after a skipped interstitial shows one again.
    settings()->setBoolForKey("closeaudio", false);
    app_->enterBackground();
    logs().clear();
    app_->enterForeground();
    EXPECT_EQ(commandsSent(), std::vector<std::string>{"showAdmobChaping"});
}

}  // namespace
