// Money and counters: the stored coins and their arithmetic, the first-share
// bonus, dates, the hub background, the progress report and the mail list.
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "Data/NTask.h"
#include "DataFixture.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Depends/OrvexSDK/OrvexListElements.h"
#include "Platform/AdManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Format.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// Drops the cached settings first, so the value comes from disk and not from memory. The word none
// means the key was never written.
std::string storedMoney()
{
    UserDefault::purge();
    return UserDefault::getInstance()->getStringForKey("money", "none");
}

}  // namespace

// The order of the checks matters: starting the manager stores no money, and the first getMoney()
// call both returns 200 and writes it.
TEST_F(DataTest, ANewPlayerStartsWith200Coins)
{
    DicManager* manager = start();
    EXPECT_EQ(storedMoney(), "none");
    EXPECT_EQ(manager->getMoney(), "200");
    EXPECT_EQ(storedMoney(), "200");
}

TEST_F(DataTest, MoneySumsAreStoredAtOnceAndHeldWithinTheIntRange)
{
    struct Case {
        const char* name;
        const char* stored;  // nullptr: never stored
        char operation;      // '+' addMoney, '-' delMoney
        const char* amount;
        const char* expected;
    };
    // Declared before the table and alive as long as it, because the cases hold pointers into
    // these strings.
    const std::string max = format("%d", INT_MAX);
    const std::string min = format("%d", INT_MIN);
    const std::string minPlus10 = format("%d", INT_MIN + 10);
    // Texts count by their leading number: 12abc and 3x make 15, coins is 0. An amount too large
    // for an int is cut to the range before the sum, so the huge debt on 10 coins gives INT_MIN +
    // 10. The sum is held in range too: 0 - INT_MIN would be one more than INT_MAX.
    const Case cases[] = {
        {"from empty", nullptr, '+', "50", "250"},
        {"plain sum", "200", '+', "50", "250"},
        {"spending below zero", "250", '-', "300", "-50"},
        {"a negative amount", "100", '+', "-500", "-400"},
        {"a text that is no number", "100", '+', "coins", "100"},
        {"a stored text that is no number", "abc", '+', "7", "7"},
        {"leading number of a text", "12abc", '+', " 3x", "15"},
        {"sum past the top", max.c_str(), '+', "1", max.c_str()},
        {"huge amount", "10", '+', "99999999999999999999999", max.c_str()},
        {"huge debt", "10", '+', "-99999999999999999999999", minPlus10.c_str()},
        {"spending the lowest int", "0", '-', min.c_str(), max.c_str()},
        {"spending past the bottom", min.c_str(), '-', "1", min.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DicManager* manager = restart();
        // Money stored by the case before would still be on disk, so it is removed; with nothing
        // stored the sum starts from 200.
        UserDefault::getInstance()->removeKey("money");
        if (c.stored) manager->setMoney(c.stored);
        if (c.operation == '+') {
            manager->addMoney(c.amount);
        } else {
            // delMoney() takes an int, and atoi() needs a number that fits one, as the amounts of
            // the '-' cases do.
            manager->delMoney(std::atoi(c.amount));
        }
        EXPECT_EQ(manager->getMoney(), c.expected);
        EXPECT_EQ(storedMoney(), c.expected);
    }
}

TEST_F(DataTest, TheFirstShareOfATaskPaysOnce)
{
    struct Case {
        const char* name;
        bool shareOn;
        int shares;
        const char* money;
        bool stillFirst;
    };
    const Case cases[] = {
        {"switch off", false, 1, "200", true},
        {"first share", true, 1, "300", false},
        {"second share", true, 2, "300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DicManager* manager = restart();
        // The key ends in the task's index. It is cleared because the case before may have used up
        // the bonus of task 12.
        UserDefault::getInstance()->removeKey("getShareFreeCoins12");
        manager->setMoney("200");
        AdManager::getInstance()->reset();
        // The share switch arrives as settings text. While it is off, sharing neither pays nor
        // uses up the first share, as stillFirst shows.
        AdManager::getInstance()->onInitialized(c.shareOn ? "Wechat=1" : "Wechat=0");
        NTask* task = manager->getNTaskByIndex(12);

        // Two shares still give 200 + 100 = 300, and task 13 keeps a first share of its own.
        for (int i = 0; i < c.shares; ++i) manager->addMoneyIfFirstShare(task);
        UserDefault::purge();  // what is on disk

        EXPECT_EQ(manager->getMoney(), c.money);
        EXPECT_EQ(manager->taskFirstShare(task), c.stillFirst);
        EXPECT_TRUE(manager->taskFirstShare(manager->getNTaskByIndex(13)));
    }
    EXPECT_FALSE(DicManager::shareDicManager()->taskFirstShare(nullptr));
}

TEST_F(DataTest, TheBackgroundNameFollowsTheChosenIndex)
{
    DicManager* manager = start();
    struct Case {
        int index;
        const char* name;
        int indexAfter;
    };
    for (const Case& c : {Case{0, "M_beijing-hd.png", 0}, Case{1, "sprios_bg1.png", 1}, Case{3, "sprios_bg3.png", 3},
                          Case{4, "sprios_bg4.png", 4}, Case{5, "M_beijing-hd.png", 0},
                          Case{7, "M_beijing-hd.png", 0}, Case{-1, "M_beijing-hd.png", 0}}) {
        // The field is set directly and read back below, because asking for the name also resets
        // an index with no background of its own, such as 5, 7 or -1, to 0.
        manager->backgroundIndex = c.index;
        EXPECT_EQ(manager->CurrBgName(), c.name) << c.index;
        EXPECT_EQ(manager->backgroundIndex, c.indexAfter) << c.index;
    }
}

TEST_F(DataTest, TheProgressReportCountsTheLeadingRankedTasks)
{
    struct Case {
        int ranked;
        const char* expected;
    };
    for (const Case& c : {Case{0, "0"}, Case{9, "9"}, Case{100, "100"}, Case{101, "101"}}) {
        SCOPED_TRACE(c.ranked);
        // Ranks saved by the case before would add to this one's count, so the saved tasks go
        // before the restart.
        std::filesystem::remove(dir->file("tasks.plist"));
        DicManager* manager = restart();
        for (int i = 1; i <= c.ranked; ++i) {
            // The ranks run from task 1 without a gap. 101 is the whole packaged list, so there
            // the count must stop at its end.
            manager->getTaskDictionaryAtIndex(i)->setObject(String::create("2"), "rank");
        }
        manager->statLts = 5;
        manager->screenshotCount = 6;
        manager->statEsbs = 7;
        manager->statBbs = 8;
        manager->backgroundPackOwned = 1;
        manager->setClotheBuyed("4201");

        std::vector<std::string> report = manager->getDiaryReport();

        // In order: the 200 starting coins, statLts, the ranked tasks, two owned garments (1001
        // from the package and 4201), screenshotCount, statEsbs, statBbs and backgroundPackOwned.
        EXPECT_EQ(report, (std::vector<std::string>{"200", "5", c.expected, "2", "6", "7", "8", "1"}));
    }
}

TEST_F(DataTest, TheProgressReportStopsAtTheClosedSession)
{
    DicManager* manager = start();
    manager->sendAllDiary();
    EXPECT_FALSE(logs.contains("acceptCurrency failed"));

    Orvex::getInstance()->initialize(nullptr, true);
    manager->sendAllDiary();
    // One message, not one for each value: the report gives up at the first call the closed
    // session refuses.
    EXPECT_EQ(logs.count("acceptCurrency failed: Please login first!"), 1u);
}

TEST_F(DataTest, TheOfferWallCounterStartsAtZero)
{
    DicManager* manager = start();
    EXPECT_EQ(DicManager::getJFQCount(), "0");
    manager->addJFQCount(15);
    manager->addJFQCount(-5);
    EXPECT_EQ(DicManager::getJFQCount(), "10");
}

TEST_F(DataTest, DatesAreTheLocalCalendarDay)
{
    DicManager* manager = start();
    EXPECT_EQ(manager->getServerDate(), today());
    EXPECT_EQ(manager->getServerDate().size(), 8u);
    manager->setServerDate("19991231");
    EXPECT_EQ(manager->serverDate, "19991231");
    manager->setServerDate(nullptr);
    EXPECT_EQ(manager->serverDate, "19991231");
    // The stored date isn't what getServerDate() returns: it gives today again, even after
    // 19991231 was set.
    EXPECT_EQ(manager->getServerDate(), today());
}

TEST_F(DataTest, TheMailListStaysEmptyAndHandlesOddIndexes)
{
    DicManager* manager = start();
    MailInfo mail{"42", "system", "Hello"};
    manager->setMailList({&mail});
    // The list handed over isn't taken in, so no pointer to the local mail stays in the manager.
    EXPECT_EQ(manager->getMailCount(), 0);
    EXPECT_EQ(manager->getMailByIndex(0), nullptr);
    EXPECT_EQ(manager->getMailByIndex(-1), nullptr);

    manager->mailList.push_back(new MailInfo{"7", "system", "Kept"});
    manager->mailList.push_back(new MailInfo{"8", "system", "Read"});
    manager->setViewMailId("8");
    // Removes the entry whose id was marked as viewed, here 8, and leaves 7. With the mark set to
    // null below, nothing is removed.
    manager->deleteViewMail();
    ASSERT_EQ(manager->getMailCount(), 1);
    EXPECT_EQ(manager->getMailByIndex(0)->id, "7");
    manager->setViewMailId(nullptr);
    manager->deleteViewMail();
    EXPECT_EQ(manager->getMailCount(), 1);
}

TEST_F(DataTest, SoundEffectsAreSkippedWhileAudioIsOff)
{
    DicManager* manager = start();
    auto* audio = SimpleAudioEngine::getInstance();
    audio->clearHistory();
    manager->playEffect("anjianyin.wav");
    // The setting takes effect at the next call, without a new start: the first effect was played,
    // the second is skipped.
    UserDefault::getInstance()->setBoolForKey("closeaudio", true);
    manager->playEffect("huadongyin.wav");
    manager->playEffect(nullptr);

    int played = 0;
    for (const AudioCall& call : audio->history()) {
        // Other kinds of audio call in the history mustn't be counted as played effects.
        if (call.op != "playEffect") continue;
        ++played;
        EXPECT_EQ(call.file, "anjianyin.wav");
        EXPECT_FALSE(call.loop);
    }
    EXPECT_EQ(played, 1);
    EXPECT_EQ(DicManager::getFontName(), "GJJZQJW--GB1-0");
}
