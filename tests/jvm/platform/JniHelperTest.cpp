/*
 * Checks JniHelper against a running VM: the environment it finds for a thread, the lookup of
 * static methods, and the conversion of strings in both directions. A successful lookup fills a
 * JniMethodInfo, whose env makes the call and whose classID is a local reference the caller has to
 * delete. Failed lookups are judged by the lines they log, caught by LogLines, and by the absence
 * of a pending Java exception. The fixture resets the test host's answers and record before each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "tests/jvm/support/JavaVm.h"

using engine::JniHelper;
using engine::JniMethodInfo;
using tova::test::TestHost;

namespace {

// Collects the engine log lines written while it lives.
class LogLines {
public:
    LogLines()
    {
        // The sink keeps a pointer to this object, so the object must stay where it is while
        // installed. Lines are collected here and not passed on to the previous sink.
        previous_ = engine::setLogSink([this](const engine::LogLine& line) { lines_.push_back(line.text); });
    }
    // Puts back the sink found at construction, so nested instances have to end in reverse order.
    ~LogLines() { engine::setLogSink(previous_); }
    bool contains(const std::string& part) const
    {
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    engine::LogSink previous_;
    std::vector<std::string> lines_;
};

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = tova::test::javaEnv();
        ASSERT_NE(env, nullptr);
        TestHost::resetAnswers();
        TestHost::clearRecordedCalls();
    }

    JNIEnv* env = nullptr;
};

// How many Java threads are alive in the VM.
int liveJavaThreads(JNIEnv* env)
{
    JniMethodInfo info;
    // activeCount covers the thread group of the calling thread and its subgroups, so the test
    // compares differences and not absolute numbers.
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, "java/lang/Thread", "activeCount", "()I"));
    int count = env->CallStaticIntMethod(info.classID, info.methodID);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(info.classID);
    return count;
}

TEST_F(JniHelperTest, EnvOfTheVmThreadAndOfAnAttachedThread)
{
    EXPECT_EQ(JniHelper::getEnv(), env);
    int threadsBefore = liveJavaThreads(env);
    int threadsDuring = 0;

    bool foundClassOnOtherThread = false;
    JNIEnv* otherEnv = nullptr;
    // Joined at once, so the captured locals outlive the thread and can be read without a lock
    // afterwards.
    std::thread([&] {
        otherEnv = JniHelper::getEnv();
        JniMethodInfo info;
        foundClassOnOtherThread = JniHelper::getStaticMethodInfo(info, TestHost::kClassName, "c2d_getCDTime", "()I");
        // Goes through the thread's own env, since an env and its local references belong to one
        // thread.
        if (foundClassOnOtherThread) info.env->DeleteLocalRef(info.classID);
        threadsDuring = liveJavaThreads(otherEnv);
    }).join();
    // The attached thread became a Java thread and left the VM when it ended.
    EXPECT_EQ(threadsDuring, threadsBefore + 1);
    EXPECT_EQ(liveJavaThreads(env), threadsBefore);
    EXPECT_NE(otherEnv, nullptr);
    // Compared as a pointer only. Its thread has ended, so no call may go through it any more.
    EXPECT_NE(otherEnv, env);
    EXPECT_TRUE(foundClassOnOtherThread);
}

TEST_F(JniHelperTest, NoVmGivesNoEnv)
{
    // Kept so that it can be put back below: the VM is created once per process, and later tests
    // need it. The checks in between are EXPECTs, so a failure still reaches the line that
    // restores it.
    JavaVM* vm = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);
    LogLines log;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, TestHost::kClassName, "callMethod", "(Ljava/lang/String;)V"));
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
    JniHelper::setJavaVM(vm);
    EXPECT_TRUE(log.contains("no Java VM"));
}

TEST_F(JniHelperTest, FoundStaticMethodsAreCalledWithTheirArgumentsAndAnswers)
{
    TestHost::setAnswer("c2d_getCDTime", "245");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, TestHost::kClassName, "c2d_getCDTime", "()I"));
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID), 245);
    EXPECT_FALSE(info.env->ExceptionCheck());
    // The same info is filled again below, so its first class reference has to be deleted before
    // it is overwritten.
    info.env->DeleteLocalRef(info.classID);

    // The dotted class form is accepted too.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com.velk.fendravoli.TovaTovaAndroid", "callMethod",
                                               "(Ljava/lang/String;)V"));
    jstring command = JniHelper::string2jstring("showVideo,3");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, command);
    EXPECT_FALSE(info.env->ExceptionCheck());
    info.env->DeleteLocalRef(command);
    info.env->DeleteLocalRef(info.classID);

    // Calls are recorded in order, with an argument after a space. Setting an answer leaves no
    // entry.
    EXPECT_EQ(TestHost::recordedCalls(), (std::vector<std::string>{"c2d_getCDTime", "callMethod showVideo,3"}));
}

TEST_F(JniHelperTest, MissingClassesAndMethodsAnswerNotFoundAndLeaveNothingPending)
{
    struct Case {
        const char* name;
        const char* className;
        const char* method;
        const char* signature;
    } cases[] = {
        {"missing class", "com/velk/fendravoli/NoSuchHost", "callMethod", "(Ljava/lang/String;)V"},
        {"missing method", TestHost::kClassName, "noSuchMethod", "()V"},
        {"wrong signature", TestHost::kClassName, "c2d_getCDTime", "()Z"},
        {"instance-less lookup of a non-static name", TestHost::kClassName, "toString", "()Ljava/lang/String;"},
        {"no signature", TestHost::kClassName, "c2d_getCDTime", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
        // A failed JNI lookup raises a Java error. Left pending, it would spoil the next JNI call.
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(info.methodID, nullptr);
        EXPECT_TRUE(log.contains("not found") || log.contains("without class, name or signature"));
    }
}

TEST_F(JniHelperTest, StringsCrossBothWaysAsUtf8)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"empty", "", u""},
        {"ascii", "showVideo,1", u"showVideo,1"},
        {"two- and three-byte", "Gr\xC3\xBC\xC3\x9F \xE4\xBD\xA0\xE8\xB0\x83\xE7\x94\xA8\xE4\xBA\x86", u"Grüß 你调用了"},
        {"outside the basic plane", "dress \xF0\x9F\x91\x97", u"dress \U0001F457"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jstring made = JniHelper::string2jstring(c.utf8.c_str());
        ASSERT_NE(made, nullptr);
        // An ASSERT, because the comparison below reads that many units from the Java buffer and
        // would run past the end of a shorter string. The last row has 6 + 2 = 8 units for 6 + 4 =
        // 10 bytes.
        ASSERT_EQ(env->GetStringLength(made), static_cast<jsize>(c.utf16.size()));
        const jchar* chars = env->GetStringChars(made, nullptr);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(chars), c.utf16.size()), c.utf16);
        env->ReleaseStringChars(made, chars);
        env->DeleteLocalRef(made);

        // Built straight from the UTF-16 units, so this direction does not rely on string2jstring
        // being right.
        jstring fromJava = env->NewString(reinterpret_cast<const jchar*>(c.utf16.data()),
                                          static_cast<jsize>(c.utf16.size()));
        EXPECT_EQ(JniHelper::jstring2string(fromJava), c.utf8);
        env->DeleteLocalRef(fromJava);
    }
}

TEST_F(JniHelperTest, NullAndMalformedStringsBecomeSafeValues)
{
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");

    jstring fromNull = JniHelper::string2jstring(nullptr);
    // Null becomes an empty Java string, not a null reference.
    ASSERT_NE(fromNull, nullptr);
    EXPECT_EQ(env->GetStringLength(fromNull), 0);
    env->DeleteLocalRef(fromNull);

    // A stray continuation byte, a cut-off sequence and an encoded surrogate.
    jstring bad = JniHelper::string2jstring("a\x80" "b\xE4\xBD" "c\xED\xA0\x80");
    ASSERT_NE(bad, nullptr);
    // EF BF BD is U+FFFD, the replacement character. The stray byte gives one, the cut-off
    // sequence one for each of its two bytes, and the encoded surrogate a single one for all
    // three. The literals are split because a following b or c would be read as another hex digit.
    EXPECT_EQ(JniHelper::jstring2string(bad),
              "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD");
    env->DeleteLocalRef(bad);

    // An unpaired surrogate from Java.
    const jchar lone[] = {u'x', 0xD83D};
    // The length is given as 2 units, so the array needs no terminator. The high surrogate has no
    // partner and must come back as U+FFFD.
    jstring half = env->NewString(lone, 2);
    EXPECT_EQ(JniHelper::jstring2string(half), "x\xEF\xBF\xBD");
    env->DeleteLocalRef(half);
}

}  // namespace
