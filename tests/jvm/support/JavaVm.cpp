/*
 * Creates the Java VM on first use and drives the recording host class in it through static JNI
 * calls. Each call gets the environment from javaEnv, which makes sure the VM exists, then looks
 * up the class and the method by name and signature. The answers and the record are kept on the
 * Java side, so they last from one test to the next until they are reset.
 */
#include "tests/jvm/support/JavaVm.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>

#include "engine/platform/JniHelper.h"

namespace tova::test {

namespace {

JavaVM* createVm()
{
    // The option array points into this string's buffer, so it has to live until JNI_CreateJavaVM
    // returns.
    std::string classPath = std::string("-Djava.class.path=") + kJvmClassPath;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot create the Java VM\n");
        std::abort();
    }
    // javaEnv reads the environment back through JniHelper, so the VM must be handed over before
    // theVm returns.
    engine::JniHelper::setJavaVM(vm);
    return vm;
}

JavaVM* theVm()
{
    // A function-local static is initialised once, even when threads race for it, so createVm
    // never runs twice.
    static JavaVM* vm = createVm();
    return vm;
}

// A local reference to the host class; aborts when the jar is wrong, since
// no JVM test means anything then.
jclass hostClass(JNIEnv* env)
{
    jclass cls = env->FindClass(TestHost::kClassName);
    if (!cls) {
        env->ExceptionDescribe();
        std::abort();
    }
    return cls;
}

// Reports and clears an exception the test host threw: a broken harness,
// not a test result.
void reportException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
}

// JNI reads as many arguments as the signature names, so the null defaults go unread for "()V".
void callVoid(const char* name, const char* signature, jstring a = nullptr, jstring b = nullptr)
{
    JNIEnv* env = javaEnv();
    jclass cls = hostClass(env);
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    env->CallStaticVoidMethod(cls, method, a, b);
    reportException(env);
    env->DeleteLocalRef(cls);
}

}  // namespace

JNIEnv* javaEnv()
{
    theVm();
    return engine::JniHelper::getEnv();
}

bool registerHostNatives(const JNINativeMethod* methods, int count)
{
    JNIEnv* env = javaEnv();
    jclass cls = hostClass(env);
    bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    // RegisterNatives throws NoSuchMethodError when an entry matches no native method of the
    // class. ExceptionDescribe also clears the exception, so later JNI calls can go ahead.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ok = false;
    }
    env->DeleteLocalRef(cls);
    return ok;
}

std::vector<std::string> TestHost::recordedCalls()
{
    JNIEnv* env = javaEnv();
    jclass cls = hostClass(env);
    jmethodID method = env->GetStaticMethodID(cls, "recorded", "()[Ljava/lang/String;");
    auto lines = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, method));
    reportException(env);
    env->DeleteLocalRef(cls);
    std::vector<std::string> result;
    if (!lines) return result;
    for (jsize i = 0; i < env->GetArrayLength(lines); ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(lines, i));
        result.push_back(engine::JniHelper::jstring2string(line));
        // Freed on each pass, since a long record could otherwise fill the local reference table.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(lines);
    return result;
}

int TestHost::callsOf(const std::string& call)
{
    std::vector<std::string> calls = recordedCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void TestHost::clearRecordedCalls() { callVoid("clearRecorded", "()V"); }

void TestHost::setAnswer(const std::string& method, const std::string& value)
{
    // Comes before the string conversions, which go through JniHelper and need the VM.
    JNIEnv* env = javaEnv();
    jstring name = engine::JniHelper::string2jstring(method.c_str());
    jstring answer = engine::JniHelper::string2jstring(value.c_str());
    callVoid("setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", name, answer);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(answer);
}

void TestHost::resetAnswers() { callVoid("resetAnswers", "()V"); }

}  // namespace tova::test
