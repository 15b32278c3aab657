// The advertising policy: the parameter string, the host switches, the
// interstitial counter, offer walls, more games and the prize weights.
// Without a host the bridge still logs every command it would send, which is
// what these tests read.
#include <climits>
#include <string>
#include <vector>

#include "Common/Config/GameConfigs.h"
#include "FoundationEnv.h"
#include "Platform/AdManager.h"
#include "engine/platform/UserDefault.h"

namespace {

using Commands = std::vector<std::string>;

// AdManager and GameConfigs are single instances that outlive a test. SetUp therefore resets the
// manager before initializing it, and TearDown resets it again and switches off the two
// GameConfigs flags that a parameter string can turn on, so no test inherits another's settings.
class AdManagerTest : public FoundationEnv {
protected:
    void SetUp() override
    {
        FoundationEnv::SetUp();
        ads()->reset();
        ads()->initialize();
    }
    void TearDown() override
    {
        ads()->reset();
        GameConfigs::getInstance()->setWechatOn(false);
        GameConfigs::getInstance()->setMoregamesOn(false);
        FoundationEnv::TearDown();
    }
    static AdManager* ads() { return AdManager::getInstance(); }
    // The default of -99 differs from every count the tests store or expect, so it tells a missing
    // key from a stored number.
    static int taskCount() { return engine::UserDefault::getInstance()->getIntegerForKey("taskCount", -99); }
};

// The values after initialize alone, before any parameter string arrives. The tests below rely on
// them: an entry that is ignored must leave its setting as listed here.
TEST_F(AdManagerTest, StartValues)
{
    EXPECT_TRUE(ads()->isPs());
    EXPECT_FALSE(ads()->isRateOn());
    EXPECT_EQ(ads()->getAdFrequency(), 0);
    EXPECT_TRUE(ads()->isAdsAllowed());
    EXPECT_TRUE(ads()->isMoregamesAllowed());
    EXPECT_FALSE(ads()->isOpenSp());
    EXPECT_FALSE(ads()->isOpenJFQ());
    EXPECT_FLOAT_EQ(ads()->getScaleYForBanner(), 0.92f);
}

// Entries are separated by semicolons, and empty ones are skipped. A repeated key takes its last
// value, so "AD=3;AD=5" gives 5. Keys are case sensitive, and an entry with a second equals sign
// is dropped whole. The flags are not read as numbers or words: "true" and "01" both mean off.
TEST_F(AdManagerTest, ParameterStringEntries)
{
    struct Case {
        const char* params;
        int frequency;
        bool ps;
        bool rate;
    };
    const Case cases[] = {
        {"AD=3;PS=0;Rate=1", 3, false, true},
        {"AD=3;AD=5", 5, true, false},
        {";;AD=2;", 2, true, false},
        {"AD=3=4", 0, true, false},
        {"ad=3", 0, true, false},
        {"AD=", 0, true, false},
        {"=3", 0, true, false},
        {"xyzChaping=1;AD=4", 4, true, false},
        {"AD=4Chaping", 0, true, false},
        {"PS=true;Rate=01", 0, false, false},
        {"AD=-1", -1, true, false},
        {"", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        // Without the reset, a case whose entry is ignored would still show the value of the case
        // before it.
        ads()->reset();
        ads()->onInitialized(c.params);
        EXPECT_EQ(ads()->getAdFrequency(), c.frequency);
        EXPECT_EQ(ads()->isPs(), c.ps);
        EXPECT_EQ(ads()->isRateOn(), c.rate);
    }
    ads()->onInitialized(nullptr);  // a missing string changes nothing
    EXPECT_EQ(ads()->getAdFrequency(), 0);
}

// The host's two permissions decide which keys count. With ads closed, the Wechat and JFQ entries
// are ignored and the video id becomes "0", while Moregames still works. A usable video id also
// switches PS off, but entries act in order, so a PS=1 after it switches PS on again.
TEST_F(AdManagerTest, GuardedKeysFollowTheHostSwitches)
{
    struct Case {
        const char* name;
        bool adsAllowed;
        bool moregamesAllowed;
        const char* params;
        bool wechat;
        bool moregames;
        bool jfq;
        const char* spId;
        bool ps;
    };
    const Case cases[] = {
        {"all allowed", true, true, "Wechat=1;Moregames=1;JFQ=YM;Shipin=abc,def", true, true, true, "abc", false},
        {"ads closed", false, true, "Wechat=1;Moregames=1;JFQ=YM;Shipin=abc", false, true, false, "0", true},
        {"more games closed", true, false, "Moregames=1", false, false, false, "", true},
        {"video id zero", true, true, "PS=0;Shipin=0", false, false, false, "0", true},
        {"video id empty", true, true, "PS=0;Shipin=,x", false, false, false, "", true},
        {"later PS wins", true, true, "Shipin=abc;PS=1", false, false, false, "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads()->reset();
        // These flags live in GameConfigs and are cleared by hand, so that a true value below can
        // only come from this case's string.
        GameConfigs::getInstance()->setWechatOn(false);
        GameConfigs::getInstance()->setMoregamesOn(false);
        // The permissions are set after the reset and before the string is handed over, since they
        // have to be in force while its entries are read.
        ads()->setAdsAllowed(c.adsAllowed);
        ads()->setMoregamesAllowed(c.moregamesAllowed);
        ads()->onInitialized(c.params);
        // Each of these switches is checked in both places, because the manager and GameConfigs
        // must agree on it.
        EXPECT_EQ(ads()->isWechatOn(), c.wechat);
        EXPECT_EQ(GameConfigs::getInstance()->isWechatOn(), c.wechat);
        EXPECT_EQ(ads()->isMoregamesOn(), c.moregames);
        EXPECT_EQ(GameConfigs::getInstance()->isMoregamesOn(), c.moregames);
        EXPECT_EQ(ads()->isOpenJFQ(), c.jfq);
        EXPECT_EQ(ads()->getSpId(), c.spId);
        EXPECT_EQ(ads()->isPs(), c.ps);
    }
}

TEST_F(AdManagerTest, OfferWallsByProviderCode)
{
    // Empty items and "0" are left out of the list, so tapjoy stands at index 1, not 3.
    ads()->onInitialized("JFQ=YM,,0,tapjoy");
    EXPECT_EQ(ads()->getJfqList(), (std::vector<std::string>{"YM", "tapjoy"}));
    EXPECT_TRUE(ads()->JFQContain("tapjoy"));
    EXPECT_FALSE(ads()->JFQContain("0"));
    // Index 1 is tapjoy and index 0 is YM. The indices 2 and -1 lie outside the list of two and
    // must send nothing, which is why only two commands are expected.
    ads()->showJFQ(1);
    ads()->showJFQ(2);
    ads()->showJFQ(-1);
    ads()->showJFQ(0);
    EXPECT_EQ(commandsSent(), (Commands{"showTapjoyWall", "showYMWall"}));

    struct Case {
        const char* code;
        std::vector<std::string> expected;
    };
    // The codes with an empty list are accepted as parameters, but showing them sends no command,
    // just like an unknown code.
    const Case cases[] = {
        {"DL", {"showDLWall"}}, {"YS", {"showYSWall"}},     {"WP", {"showWPWall"}},
        {"DJ", {"showDJWall"}}, {"360", {"show360Wall"}},   {"4399", {"show4399Wall"}},
        {"DM", {"showDMWall"}}, {"DR", {}},                  {"LM", {}},
        {"AW", {}},             {"MX", {}},                  {"unknown", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The commands are read back from the log, so it is emptied to keep the previous case's
        // command out of the comparison.
        logs().clear();
        ads()->onInitialized((std::string("JFQ=") + c.code).c_str());
        // A new JFQ entry replaces the list instead of adding to it. Otherwise index 0 would still
        // be YM from the string at the top.
        ads()->showJFQ(0);
        EXPECT_EQ(commandsSent(), c.expected);
    }
}

// The reset undoes the initialize done in SetUp. The parameter string is still handed over, so the
// offer wall and more games are asked for with their entries present, and only the missing
// initialize can hold the commands back.
TEST_F(AdManagerTest, NothingReachesTheHostBeforeInitialize)
{
    ads()->reset();
    ads()->onInitialized("JFQ=YM;Moregames=1");
    ads()->showBanner();
    ads()->showChaping();
    ads()->showSP(3);
    ads()->showJFQ(0);
    ads()->showMoreGames();
    ads()->showAnnounceView();
    EXPECT_TRUE(commandsSent().empty());
    EXPECT_EQ(ads()->getResetTime(), -1);
    EXPECT_FALSE(ads()->canShowChaPing());
}

TEST_F(AdManagerTest, CommandTexts)
{
    ads()->showBanner();
    ads()->showChaping();
    // The number is passed on as it is, a negative one included.
    ads()->showSP(-1);
    ads()->showSP(3);
    ads()->showAnnounceView();
    ads()->showGuide();
    // Not the method that the counter tests call: showTaskChaPing and showTaskChaping differ only
    // in the case of one letter. This one sends a video command, the other counts appraisals and
    // sends an interstitial.
    ads()->showTaskChaPing();
    EXPECT_EQ(commandsSent(), (Commands{"showAdmobBanner", "showAdmobChaping", "showVideo,-1", "showVideo,3",
                                        "showNoticeView", "showGuide", "showVideo,1"}));
}

// Four commands come from seven calls. The first call finds the feature switched off, and the
// third finds it already showing. After closeMoreGames the next call sends again. showNewMoreGames
// does not look at the showing state, so both of its calls send, with the same command text.
TEST_F(AdManagerTest, MoreGamesOnceUntilClosed)
{
    ads()->showMoreGames();  // switched off: nothing
    ads()->onInitialized("Moregames=1");
    ads()->showMoreGames();
    ads()->showMoreGames();
    EXPECT_TRUE(ads()->isMoregamesShowing());
    ads()->closeMoreGames();
    ads()->showMoreGames();
    ads()->showNewMoreGames();
    ads()->showNewMoreGames();
    EXPECT_EQ(commandsSent(),
              (Commands{"showNewMoreGames", "showNewMoreGames", "showNewMoreGames", "showNewMoreGames"}));
    EXPECT_TRUE(logged("为什么不谈出moregame"));
}

// The count is raised first and tested afterwards. With frequency 3, a stored 5 becomes 6 and
// shows, while a stored 6 becomes 7 and does not. The sign of the frequency is ignored, so -2
// shows at 4. Frequency 0 neither counts nor shows.
TEST_F(AdManagerTest, AppraisalInterstitialCounter)
{
    struct Case {
        const char* name;
        int frequency;
        int storedCount;  // -1: none stored
        int expectedCount;
        bool shows;
    };
    const Case cases[] = {
        {"reaches a multiple", 3, 5, 6, true},
        {"between multiples", 3, 6, 7, false},
        {"first appraisal", 3, -1, 1, false},
        {"frequency zero", 0, 5, 5, false},
        {"negative counts by magnitude", -2, 3, 4, true},
        {"minus one shows always", -1, 8, 9, true},
        // The host shares the key: its largest value is held, not wrapped.
        {"held at the largest count", 1, INT_MAX, INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        // Removed first, so that -1 in the table really means that no count is stored.
        engine::UserDefault::getInstance()->removeKey("taskCount");
        if (c.storedCount >= 0) engine::UserDefault::getInstance()->setIntegerForKey("taskCount", c.storedCount);
        ads()->onInitialized(("AD=" + std::to_string(c.frequency)).c_str());
        ads()->showTaskChaping();
        // With frequency 0 the count is not touched, so a missing key would stay missing and read
        // as -99.
        EXPECT_EQ(taskCount(), c.storedCount < 0 && c.frequency == 0 ? -99 : c.expectedCount);
        EXPECT_EQ(commandsSent(), c.shows ? Commands{"showAdmobChaping"} : Commands{});
    }
}

TEST_F(AdManagerTest, TheAppraisalCountIsOnDiskAfterTheCounter)
{
    ads()->onInitialized("AD=3");
    engine::UserDefault::getInstance()->setIntegerForKey("taskCount", 5);
    // Puts the 5 on disk first, so the step from 5 to 6 is the only change left for
    // showTaskChaping to save.
    engine::UserDefault::getInstance()->flush();
    ads()->showTaskChaping();
    // Drops the values held in memory, so the next read has to come from the file.
    engine::UserDefault::purge();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("taskCount", 0), 6);
}

TEST_F(AdManagerTest, TaskListTestTakesTheHostFrequency)
{
    // Without a host the frequency reads -1, so every count qualifies.
    ads()->onInitialized("AD=3");
    engine::UserDefault::getInstance()->setIntegerForKey("taskCount", 4);
    // The answer depends on the frequency being replaced: 4 is no multiple of the 3 from the
    // string, but it is one of -1. The call also stores the new value, as the next line checks.
    EXPECT_TRUE(ads()->canShowTaskChaPing());
    EXPECT_EQ(ads()->getAdFrequency(), -1);
    // The count is shared with the host: its lowest value must not trap.
    engine::UserDefault::getInstance()->setIntegerForKey("taskCount", -2147483647 - 1);
    EXPECT_TRUE(ads()->canShowTaskChaPing());
}

// A list is taken whole or not at all: exactly twelve weights, each above zero. There is no reset
// between the cases, so the second one also shows that a refused list clears the weights accepted
// before it.
TEST_F(AdManagerTest, LotteryOdds)
{
    struct Case {
        const char* value;
        int sum;
        int last;
        bool sumTooLarge = false;  // refused with a log line that says why
    };
    const Case cases[] = {
        {"1,2,3,4,5,6,7,8,9,10,11,12", 78, 12},
        {"1,2,3,4,5,6,7,8,9,10,11", 0, 0},
        {"1,2,3,4,5,0,7,8,9,10,11,12", 0, 0},
        {"1,2,3,4,5,6,7,8,9,10,11,-4", 0, 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13", 0, 0},
        // The largest sum an int holds, and one more: weights whose sum
        // cannot be told are refused like bad ones.
        {"1,1,1,1,1,1,1,1,1,1,1,2147483636", 2147483647, 2147483636},
        {"1,1,1,1,1,1,1,1,1,1,1,2147483637", 0, 0, true},
        {"2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
         "2147483647,2147483647,2147483647,2147483647",
         0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        logs().clear();
        ads()->onInitialized((std::string("Lottery=") + c.value).c_str());
        // Checked in both directions: the line must appear for a sum that is too large and must
        // not appear for the other refusals.
        EXPECT_EQ(logs().contains("the Lottery weights add up to more than 2147483647; ignored."), c.sumTooLarge);
        EXPECT_EQ(ads()->getLotterySumOdds(), c.sum);
        EXPECT_EQ(ads()->getLotteryOdds(11), c.last);
        // Every accepted list here starts with weight 1, so the first weight is 1 whenever the sum
        // is not zero.
        EXPECT_EQ(ads()->getLotteryOdds(0), c.sum ? 1 : 0);
        // Valid indices run from 0 to 11. Those just outside answer 0 even while a list is loaded.
        EXPECT_EQ(ads()->getLotteryOdds(12), 0);
        EXPECT_EQ(ads()->getLotteryOdds(-1), 0);
    }
}

}  // namespace
