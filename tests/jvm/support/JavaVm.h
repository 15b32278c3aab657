// The Java VM of a JVM test program: one per process (a process can create
// only one), made on first use with the program's jar on its class path and
// handed to JniHelper, so engine and game code find the host class as they
// would on the phone. It is never destroyed; the process exit ends it.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace tova::test {

// The VM's class path, defined by each test program (support/ClassPath.cpp).
extern const char* const kJvmClassPath;

// The calling thread's environment (the VM is created by the first call).
JNIEnv* javaEnv();

// Binds native implementations to the host class's declared natives. A test
// program holds the game's exported functions statically, where the VM's
// library lookup cannot see them, so it registers them by table.
bool registerHostNatives(const JNINativeMethod* methods, int count);

// The recording test host class.
class TestHost {
public:
    static constexpr const char* kClassName = "com/velk/fendravoli/TovaTovaAndroid";

    // Every call made to the host since the last clear, one line each.
    static std::vector<std::string> recordedCalls();
    // How many of those calls are exactly `call`.
    static int callsOf(const std::string& call);
    static void clearRecordedCalls();
    // What a host method answers ("30", "false", any text for getParam).
    static void setAnswer(const std::string& method, const std::string& value);
    static void resetAnswers();
};

}  // namespace tova::test
