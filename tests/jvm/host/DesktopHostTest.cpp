/*
 * Checks the desktop host's Java class through JNI, with small natives of the test taking the
 * place of the game's callbacks. A test sets Java system properties as the host's settings, sends
 * a command, pumps, and then reads the shared nativeCalls list, because a video's answer arrives
 * during a pump. The VM, its properties and the loop's time outlive a single test, so SetUp clears
 * the settings and the list before each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/JniHelper.h"
#include "tests/jvm/support/JavaVm.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

constexpr const char* kHost = "com/velk/fendravoli/TovaTovaAndroid";

// The natives the desktop host calls, standing in for the game's.
std::vector<std::string> nativeCalls;
// Kept to compare with the test's own thread, since the callback has to come from the thread that
// pumps.
std::thread::id nativeThread;

void JNICALL tvAdCallback(JNIEnv*, jclass, jint tag)
{
    nativeCalls.push_back("tvAdCallback " + std::to_string(tag));
    nativeThread = std::this_thread::get_id();
}

void JNICALL sendContent(JNIEnv*, jclass, jstring params)
{
    // The text is copied into a std::string at once, because the jstring is a local reference that
    // ends with this call.
    nativeCalls.push_back("sendContent " + JniHelper::jstring2string(params));
}

class DesktopHostTest : public ::testing::Test {
protected:
    // One registration serves the whole suite, as it belongs to the Java class and not to a
    // fixture object. The table may be a local array: the VM keeps the function pointers, not the
    // table.
    static void SetUpTestSuite()
    {
        const JNINativeMethod natives[] = {
            {const_cast<char*>("tvAdCallback"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(tvAdCallback)},
            {const_cast<char*>("sendContent"), const_cast<char*>("(Ljava/lang/String;)V"),
             reinterpret_cast<void*>(sendContent)},
        };
        ASSERT_TRUE(tova::test::registerHostNatives(natives, 2));
    }

    void SetUp() override
    {
        env = tova::test::javaEnv();
        for (const char* name : {"tova.videoDelayMs", "tova.videoReady", "tova.cdTime", "tova.interstitialFrequency",
                                 "tova.interstitialReady", "tova.moreGames"}) {
            setProperty(name, nullptr);
        }
        // Lets an answer that an earlier test left due arrive now, so that the clear below removes
        // it; in the opposite order it would land in the new test's list.
        pump();
        nativeCalls.clear();
    }

    // Sets a Java system property, or clears it for a null value.
    void setProperty(const char* name, const char* value)
    {
        JniMethodInfo info;
        // A null value selects clearProperty, which takes the key alone; the extra null argument
        // passed below is then never read.
        bool set = value != nullptr;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "java/lang/System", set ? "setProperty" : "clearProperty",
                                                   set ? "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"
                                                       : "(Ljava/lang/String;)Ljava/lang/String;"));
        jstring key = JniHelper::string2jstring(name);
        jstring text = set ? JniHelper::string2jstring(value) : nullptr;
        jobject old = env->CallStaticObjectMethod(info.classID, info.methodID, key, text);
        ASSERT_FALSE(env->ExceptionCheck());
        // The old value is null when the property was not set, and the text is null when clearing,
        // hence the test before each delete.
        for (jobject ref : {static_cast<jobject>(key), static_cast<jobject>(text), old, static_cast<jobject>(info.classID)}) {
            if (ref) env->DeleteLocalRef(ref);
        }
    }

    void callMethod(const char* command)
    {
        JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kHost, "callMethod", "(Ljava/lang/String;)V"));
        jstring text = JniHelper::string2jstring(command);
        env->CallStaticVoidMethod(info.classID, info.methodID, text);
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(info.classID);
    }

    // Hands the host the main loop's time, moved on by `advanceMillis`: the
    // host's delays run on that time, which only moves on (one VM serves
    // every test of the program).
    void pump(long long advanceMillis = 0)
    {
        // Static, so the time carries on from one test to the next and never goes back; a member
        // would start at 0 again for each fixture object.
        static long long loopMillis = 0;
        loopMillis += advanceMillis;
        JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kHost, "pumpPending", "(J)V"));
        // Milliseconds become the nanoseconds the host expects: 150 turns into 150000000.
        env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jlong>(loopMillis * 1000000LL));
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(info.classID);
    }

    // Answers an int or boolean query of the host as an int.
    int query(const char* method, const char* signature)
    {
        JniMethodInfo info;
        // No table expects -999, so a method that cannot be found shows up as a failed comparison.
        if (!JniHelper::getStaticMethodInfo(info, kHost, method, signature)) return -999;
        // In a signature without parameters, such as "()I", the character at index 2 is the return
        // type. This would not hold for a method that takes arguments.
        int answer = signature[2] == 'I' ? env->CallStaticIntMethod(info.classID, info.methodID)
                                         : env->CallStaticBooleanMethod(info.classID, info.methodID);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(info.classID);
        return answer;
    }

    JNIEnv* env = nullptr;
};

// The delay of 150 runs from the command. Neither a pump that adds nothing nor a real sleep of 200
// ms ends it; 149 is still too early, and one more millisecond reaches 150.
TEST_F(DesktopHostTest, AVideoEndsWithItsTagOnThePumpingThreadAfterTheDelay)
{
    setProperty("tova.videoDelayMs", "150");
    callMethod("showVideo,4");
    pump();
    EXPECT_TRUE(nativeCalls.empty());
    // The delay runs on the loop's time, whatever the wall clock does.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pump(149);
    EXPECT_TRUE(nativeCalls.empty());

    pump(1);
    EXPECT_EQ(nativeCalls, std::vector<std::string>{"tvAdCallback 4"});
    EXPECT_EQ(nativeThread, std::this_thread::get_id());
    // A further pump must not deliver the same video twice.
    pump();
    EXPECT_EQ(nativeCalls.size(), 1u);
}

// A null ready value clears the property, so those rows run with the host's default, under which a
// video is ready. With a delay of 0, the pump answers without any time being added.
TEST_F(DesktopHostTest, OnlyAReadyVideoWithANumericTagIsAnswered)
{
    struct Case {
        const char* name;
        const char* ready;
        const char* command;
        std::vector<std::string> calls;
    } cases[] = {
        {"negative tag", nullptr, "showVideo,-1", {"tvAdCallback -1"}},
        {"no video ready", "false", "showVideo,1", {}},
        {"tag that is not a number", nullptr, "showVideo,x", {}},
        {"other commands are only logged", nullptr, "showAdmobBanner", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, so the list is emptied for each of them.
        nativeCalls.clear();
        setProperty("tova.videoReady", c.ready);
        setProperty("tova.videoDelayMs", "0");
        callMethod(c.command);
        pump();
        EXPECT_EQ(nativeCalls, c.calls);
    }
}

// The rows for one method run in a single VM and still give 30, 45 and 30, so the property is read
// at each query and not remembered. A text that is no number, such as "soon", falls back to the
// default, and "0", "false" and "no" all mean false.
TEST_F(DesktopHostTest, QueriesAnswerFromSettingsWithDefaults)
{
    struct Case {
        const char* method;
        const char* signature;
        const char* property;
        const char* value;
        int expected;
    } cases[] = {
        {"c2d_getCDTime", "()I", "tova.cdTime", nullptr, 30},
        {"c2d_getCDTime", "()I", "tova.cdTime", "45", 45},
        {"c2d_getCDTime", "()I", "tova.cdTime", "soon", 30},
        {"getInterstitialAdFrequency", "()I", "tova.interstitialFrequency", nullptr, 3},
        {"getInterstitialAdFrequency", "()I", "tova.interstitialFrequency", "1", 1},
        {"c2d_canShowChaPing", "()Z", "tova.interstitialReady", nullptr, 1},
        {"c2d_canShowChaPing", "()Z", "tova.interstitialReady", "0", 0},
        {"c2d_canShowShiPing", "()Z", "tova.videoReady", "false", 0},
        {"c2d_canShowShiPing", "()Z", "tova.videoReady", "true", 1},
        {"c2d_canshowMore", "()Z", "tova.moreGames", nullptr, 1},
        {"c2d_canshowMore", "()Z", "tova.moreGames", "no", 0},
    };
    for (const Case& c : cases) {
        // The null test is needed because adding a null char pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string(c.method) + " = " + (c.value ? c.value : "(unset)"));
        setProperty(c.property, c.value);
        EXPECT_EQ(query(c.method, c.signature), c.expected);
    }
}

TEST_F(DesktopHostTest, AnalyticsEventsAnswerAnEmptyText)
{
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kHost, "getParam", "(Ljava/lang/String;)Ljava/lang/String;"));
    jstring event = JniHelper::string2jstring("Click_Lottery");
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(info.classID, info.methodID, event));
    // Checked before the answer is used, since the result of a call that threw has no meaning.
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(JniHelper::jstring2string(answer), "");
    for (jobject ref : {static_cast<jobject>(event), static_cast<jobject>(answer), static_cast<jobject>(info.classID)}) {
        if (ref) env->DeleteLocalRef(ref);
    }
}

}  // namespace
