// JniHelper is the engine's door to the Java VM that hosts the library. The
// VM arrives through JNI_OnLoad (setJavaVM); the GL thread, and any other
// thread that asks, gets its JNI environment from getEnv, which attaches a
// thread the first time (and detaches it again when the thread ends).
//
// Calls into the host go through getStaticMethodInfo: on success the caller
// makes the call with info.env and deletes the local reference
// info.classID; on failure nothing is pending in the VM and the caller
// answers its default. Strings cross in both directions as standard UTF-8
// on the native side.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // The VM; null until the host hands it over.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when needed;
    // null (with a log line) when there is no VM or attaching fails.
    static JNIEnv* getEnv();

    // Finds a static method by class path ("a/b/C" or "a.b.C"), name and
    // signature. Answers false, logs "not found" and clears the VM's pending
    // exception when the class or the method is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // A Java string as UTF-8; "" for null.
    static std::string jstring2string(jstring text);
    // A new local Java string from UTF-8 text (null counts as ""); invalid
    // bytes become U+FFFD. Null when there is no environment.
    static jstring string2jstring(const char* text);
};

}  // namespace engine
