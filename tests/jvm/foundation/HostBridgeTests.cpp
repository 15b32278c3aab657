// The host bridge through a real Java VM: the host's calls of the exported
// callbacks and their effects, the host's static methods with their answers
// and defaults, the command texts the game sends, and host strings.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/JniString.h"
#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "Platform/AndroidHelper.h"
#include "Platform/HostCallbacks.h"
#include "Platform/UMengManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/jvm/support/JavaVm.h"
#include "tests/support/TempDir.h"


using namespace engine;
using tova::test::TestHost;
using Calls = std::vector<std::string>;

namespace {

// Makes one table entry from a bare name: # turns it into the Java method's name and ## completes
// the exported C++ function's name. The casts are there because JNINativeMethod has plain char*
// fields.
#define NATIVE(name, signature) \
    {const_cast<char*>(#name), const_cast<char*>(signature), \
     reinterpret_cast<void*>(&Java_com_velk_fendravoli_TovaTovaAndroid_##name)}

// Each signature must agree with both the Java declaration and the C++ parameters. The VM checks
// only the Java side when it registers them; a wrong C++ parameter list would show up as bad
// arguments at the call.
const JNINativeMethod kNatives[] = {
    NATIVE(sendContent, "(Ljava/lang/String;)V"),
    NATIVE(getChanelID, "(I)V"),
    NATIVE(closeAll, "(II)V"),
    NATIVE(statementAndMoregame, "(III)V"),
    NATIVE(closeMore, "()V"),
    NATIVE(SPShowSucc, "()V"),
    NATIVE(SPShowFail, "()V"),
    NATIVE(tvAdCallback, "(I)V"),
    NATIVE(onJFQConsumeOver, "(I)V"),
    NATIVE(giveCoin, "(I)V"),
};

class HostBridgeTest : public ::testing::Test {
protected:
    // The natives are registered before anything can call them, and the record is cleared after
    // the ad manager is initialized, so that a test comparing the whole list sees its own calls
    // alone.
    void SetUp() override
    {
        ASSERT_TRUE(tova::test::registerHostNatives(kNatives, sizeof kNatives / sizeof kNatives[0]));
        dir_.reset(new test::TempDir());
        FileUtils::getInstance()->setSearchPaths({dir_->path()});
        AdManager::getInstance()->reset();
        AdManager::getInstance()->initialize();
        TestHost::resetAnswers();
        TestHost::clearRecordedCalls();
        SimpleAudioEngine::getInstance()->clearHistory();
    }

    // The pool is drained first, while the DicManager instance and the directory still exist, and
    // the directory goes last.
    void TearDown() override
    {
        AutoreleasePool::instance().drain();
        AdManager::getInstance()->reset();
        DicManager::destroyInstance();
        dir_.reset();
    }

    // Calls one of the host class's natives from the Java side.
    template <typename... Args>
    void callNative(const char* name, const char* signature, Args... args)
    {
        // The call goes into the VM and comes back out through the registered native, as a call
        // from the host does. The arguments travel as C varargs, so their types must fit the
        // signature: an int for I, a jstring for String. A failed ASSERT leaves this helper but
        // not the test that called it.
        JNIEnv* env = tova::test::javaEnv();
        jclass host = env->FindClass(TestHost::kClassName);
        ASSERT_NE(host, nullptr);
        jmethodID method = env->GetStaticMethodID(host, name, signature);
        ASSERT_NE(method, nullptr) << name;
        env->CallStaticVoidMethod(host, method, args...);
        // An exception left pending would make most later JNI calls invalid, so it is checked
        // straight after the call.
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(host);
    }

    void sendContent(const char* params)
    {
        jstring text = tova::test::javaEnv()->NewStringUTF(params);
        callNative("sendContent", "(Ljava/lang/String;)V", text);
        // Local references made outside a native method are not freed by a return to Java, so they
        // are deleted by hand.
        tova::test::javaEnv()->DeleteLocalRef(text);
    }

    static AdManager* ads() { return AdManager::getInstance(); }
    static UserDefault* settings() { return UserDefault::getInstance(); }
    static std::string money() { return DicManager::shareDicManager()->getMoney(); }

    std::unique_ptr<test::TempDir> dir_;
};

TEST_F(HostBridgeTest, AdSwitchCallbacks)
{
    sendContent("AD=3;PS=0;Rate=1;Moregames=1");
    EXPECT_EQ(ads()->getAdFrequency(), 3);
    EXPECT_FALSE(ads()->isPs());
    EXPECT_TRUE(ads()->isRateOn());

    // The channel callback leaves the frequency that sendContent set untouched.
    callNative("getChanelID", "(I)V", 7);
    EXPECT_EQ(ads()->getAdFrequency(), 3);

    callNative("closeAll", "(II)V", 0, 1);
    EXPECT_FALSE(ads()->isAdsAllowed());
    EXPECT_TRUE(ads()->isMoregamesAllowed());
    // This content arrives after closeAll has turned ads off, and none of its three values takes
    // effect: the two switches stay off and the video id stays "0".
    sendContent("Wechat=1;JFQ=YM;Shipin=abc");
    EXPECT_FALSE(ads()->isWechatOn());
    EXPECT_FALSE(ads()->isOpenJFQ());
    EXPECT_EQ(ads()->getSpId(), "0");

    // The first number switches the statement. The login interstitial is on after 1, 0, 2 and off
    // after 0, 1, 0.
    callNative("statementAndMoregame", "(III)V", 1, 0, 2);
    EXPECT_TRUE(ads()->isStatementOn());
    EXPECT_TRUE(ads()->isLoginChapingOn());
    callNative("statementAndMoregame", "(III)V", 0, 1, 0);
    EXPECT_FALSE(ads()->isStatementOn());
    EXPECT_FALSE(ads()->isLoginChapingOn());

    // Three requests give two commands: the second is dropped while the first is still showing,
    // and closeMore opens the way for the third. Comparing the whole list also shows that no
    // callback above sent a command.
    ads()->showMoreGames();
    ads()->showMoreGames();
    callNative("closeMore", "()V");
    EXPECT_FALSE(ads()->isMoregamesShowing());
    ads()->showMoreGames();
    EXPECT_EQ(TestHost::recordedCalls(), (Calls{"callMethod showNewMoreGames", "callMethod showNewMoreGames"}));
}

TEST_F(HostBridgeTest, VideoCallbacksClearEnterBackgroundAndSave)
{
    for (const char* callback : {"SPShowSucc", "SPShowFail"}) {
        SCOPED_TRACE(callback);
        settings()->setBoolForKey("EnterBackground", true);
        callNative(callback, "()V");
        // The default given here is true, so a missing key would fail: the callback has to have
        // stored false.
        EXPECT_FALSE(settings()->getBoolForKey("EnterBackground", true));
    }
    // No screen is registered for the tag; the counters of the loaded game
    // are saved anyway.
    DicManager::shareDicManager()->manageData();
    callNative("tvAdCallback", "(I)V", 3);
    // Drops the settings held in memory, so the two keys below are found only if the callback
    // saved them.
    UserDefault::purge();
    EXPECT_TRUE(settings()->hasKey("ov_qd_ct"));
    EXPECT_TRUE(settings()->hasKey("ov_qd_az_fl"));
}

TEST_F(HostBridgeTest, CoinCallbacks)
{
    // A new game starts with 200 coins; the callbacks take it to 250, leave it there for 0, and
    // bring it to 245 for -5, so a negative gift takes coins away.
    EXPECT_EQ(money(), "200");
    callNative("onJFQConsumeOver", "(I)V", 50);
    EXPECT_EQ(money(), "250");
    callNative("giveCoin", "(I)V", 0);
    EXPECT_EQ(money(), "250");
    callNative("giveCoin", "(I)V", -5);
    EXPECT_EQ(money(), "245");
    // SetUp cleared the audio history, so these are the sounds of the three callbacks above, one
    // of which plays no coin sound.
    int jingles = 0;
    for (const AudioCall& call : SimpleAudioEngine::getInstance()->history()) {
        jingles += call.op == "playEffect" && call.file == "jinbi.wav";
    }
    EXPECT_EQ(jingles, 2);
}

TEST_F(HostBridgeTest, QueriesAnswerWhatTheHostSays)
{
    TestHost::setAnswer("c2d_getCDTime", "45");
    TestHost::setAnswer("getInterstitialAdFrequency", "0");
    EXPECT_EQ(AndroidHelper::getCDTime(), 45);
    EXPECT_EQ(ads()->getResetTime(), 45);
    EXPECT_EQ(AndroidHelper::getInterstitialAdFrequency(), 0);
    // A host frequency of 0 means no interstitial at all, and the manager takes the 0 over as its
    // own frequency.
    EXPECT_FALSE(ads()->canShowTaskChaPing());
    EXPECT_EQ(ads()->getAdFrequency(), 0);

    struct Case {
        const char* method;
        bool (*query)();
    };
    // The last host method is spelled with a small s, c2d_canshowMore, unlike the C++ function
    // that calls it. JNI looks names up by exact case, so the two spellings must stay different.
    const Case cases[] = {
        {"c2d_canShowChaPing", &AndroidHelper::c2d_canShowChaPing},
        {"c2d_canShowShiPing", &AndroidHelper::c2d_canShowShiPing},
        {"c2d_canshowMore", &AndroidHelper::c2d_canShowMore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        for (const char* answer : {"true", "false"}) {
            TestHost::setAnswer(c.method, answer);
            EXPECT_EQ(c.query(), std::string(answer) == "true");
        }
    }
    // With the answers reset, the same three questions asked through the manager come out true.
    TestHost::resetAnswers();
    EXPECT_TRUE(ads()->canShowChaPing());
    EXPECT_TRUE(ads()->canShowsShiPing());
    EXPECT_TRUE(ads()->canShowMoreGame());
    EXPECT_EQ(TestHost::recordedCalls().front(), "c2d_getCDTime");
}

// The count must be a multiple of the host's frequency: 6 is a multiple of 3 and 7 is not. Asking
// also hands the 3 to the manager, as the last check shows.
TEST_F(HostBridgeTest, TaskListTestUsesTheHostFrequency)
{
    TestHost::setAnswer("getInterstitialAdFrequency", "3");
    settings()->setIntegerForKey("taskCount", 6);
    EXPECT_TRUE(ads()->canShowTaskChaPing());
    settings()->setIntegerForKey("taskCount", 7);
    EXPECT_FALSE(ads()->canShowTaskChaPing());
    EXPECT_EQ(ads()->getAdFrequency(), 3);
}

// The host fails to turn this text into a number and throws. The helper has to clear the exception
// before it answers -1, since a pending one would spoil the second call.
TEST_F(HostBridgeTest, AHostMethodThatThrowsAnswersTheDefault)
{
    TestHost::setAnswer("c2d_getCDTime", "not a number");
    EXPECT_EQ(AndroidHelper::getCDTime(), -1);
    EXPECT_FALSE(tova::test::javaEnv()->ExceptionCheck());
    EXPECT_EQ(AndroidHelper::getCDTime(), -1);  // the VM is still usable
}

// Looking up a class that does not exist raises a Java exception, yet the query must still give an
// empty text and the share call must return quietly. Neither may reach the recording host.
TEST_F(HostBridgeTest, MissingDeviceClassGivesDefaults)
{
    // The device-value class is not part of this host.
    EXPECT_EQ(AndroidHelper::getParam("phoneImei"), "");
    AndroidHelper::shareWithJpg("screenshot.jpg");
    EXPECT_TRUE(TestHost::recordedCalls().empty());
}

// Events use the getParam of the host class, not that of the device class which
// AndroidHelper::getParam needs, so they are recorded here. The text that comes back has no
// bearing on the result, which is true for each event.
TEST_F(HostBridgeTest, AnalyticsEventsGoThroughGetParam)
{
    TestHost::setAnswer("getParam", "ignored answer");
    for (const char* event : {"Click_Lottery", "Click_Lottery_Success", "Click_MoreGame", "Click_Call_TovaTova"}) {
        EXPECT_TRUE(UMengManager::getInstance()->onEvent(event));
    }
    EXPECT_EQ(TestHost::recordedCalls(), (Calls{"getParam Click_Lottery", "getParam Click_Lottery_Success",
                                                "getParam Click_MoreGame", "getParam Click_Call_TovaTova"}));
}

TEST_F(HostBridgeTest, CommandTexts)
{
    sendContent("JFQ=YM,DL,YS,WP,DJ,360,4399,DM,tapjoy;Moregames=1");
    ads()->showBanner();
    ads()->showChaping();
    ads()->showAnnounceView();
    // Tags go into the command unchanged, the negative one included.
    for (int tag : {0, 1, 3, -1}) ads()->showSP(tag);
    ads()->showMoreGames();
    ads()->showNewMoreGames();
    // Each index opens the wall at the same place in the JFQ list sent above: 0 is YM, 5 is 360
    // and 8 is tapjoy.
    for (int i = 0; i < 9; ++i) ads()->showJFQ(i);
    ads()->showGuide();
    EXPECT_TRUE(AndroidHelper::callMethod("init360"));
    EXPECT_EQ(TestHost::recordedCalls(),
              (Calls{"callMethod showAdmobBanner", "callMethod showAdmobChaping", "callMethod showNoticeView",
                     "callMethod showVideo,0", "callMethod showVideo,1", "callMethod showVideo,3",
                     "callMethod showVideo,-1", "callMethod showNewMoreGames", "callMethod showNewMoreGames",
                     "callMethod showYMWall", "callMethod showDLWall", "callMethod showYSWall",
                     "callMethod showWPWall", "callMethod showDJWall", "callMethod show360Wall",
                     "callMethod show4399Wall", "callMethod showDMWall", "callMethod showTapjoyWall",
                     "callMethod showGuide", "callMethod init360"}));
}

// U+1F600 is two UTF-16 units but must become one sequence of four UTF-8 bytes, and a zero must
// stay a single zero byte. JNI's own modified UTF-8 would give six bytes for the first and two for
// the second, so these rows tell the encodings apart.
TEST_F(HostBridgeTest, HostStringsBecomeUtf8)
{
    JNIEnv* env = tova::test::javaEnv();
    EXPECT_EQ(jstringTostring(env, nullptr), "");
    struct Case {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {"empty", u"", ""},
        {"ascii", u"AD=3", "AD=3"},
        {"accents and CJK", u"d\u00e9j\u00e0 \u4f60\u597d", "d\xc3\xa9j\xc3\xa0 \xe4\xbd\xa0\xe5\xa5\xbd"},
        {"outside the basic plane", u"\U0001F600", "\xf0\x9f\x98\x80"},
        {"embedded zero", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length is counted in UTF-16 units and passed along, so the text with a zero inside
        // is not cut short.
        jstring text = env->NewString(reinterpret_cast<const jchar*>(c.utf16.data()),
                                      static_cast<jsize>(c.utf16.size()));
        EXPECT_EQ(jstringTostring(env, text), c.utf8);
        env->DeleteLocalRef(text);
    }
}

}  // namespace

TEST_F(HostBridgeTest, AHostFrequencyOfZeroAlsoStopsTheAppraisalCounter)
{
    ads()->onInitialized("AD=3");
    // A count of 2 is one short of the frequency of 3, so if the counter still ran, the next
    // appraisal would move it to 3 and call for an interstitial.
    settings()->setIntegerForKey("taskCount", 2);
    // Saved now, so that the 2 is there to be read again after the purge below.
    settings()->flush();
    TestHost::setAnswer("getInterstitialAdFrequency", "0");
    EXPECT_FALSE(ads()->canShowTaskChaPing());
    // The query itself is recorded by the host, so it is cleared before the call under test.
    TestHost::clearRecordedCalls();

    ads()->showTaskChaping();

    UserDefault::purge();
    EXPECT_EQ(settings()->getIntegerForKey("taskCount", 0), 2) << "the count did not move";
    EXPECT_EQ(TestHost::recordedCalls(), Calls{});
}
