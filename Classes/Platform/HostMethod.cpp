/*
 * Calls static host methods over JNI, one fresh lookup per call. Each public method builds a
 * Lookup with its JNI signature, makes the matching typed call, then asks returnedNormally whether
 * the answer may be used. True means the method was found and called, even when it threw. Local
 * references are released before returning.
 */
#include "Platform/HostMethod.h"

#include "Common/JniString.h"
#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

using namespace engine;

namespace {

// A looked-up static method whose class reference is released at scope end.
class Lookup {
public:
    Lookup(const char* className, const char* method, const char* signature)
        : found_(JniHelper::getStaticMethodInfo(info_, className, method, signature)), method_(method)
    {
    }
    ~Lookup()
    {
        // A failed lookup leaves nothing to release, so the class reference is deleted only after
        // a successful one.
        if (found_ && info_.classID) info_.env->DeleteLocalRef(info_.classID);
    }
    bool found() const { return found_; }
    JNIEnv* env() const { return info_.env; }
    jclass cls() const { return info_.classID; }
    jmethodID id() const { return info_.methodID; }

    // True when the call returned normally.
    bool returnedNormally() const
    {
        // A pending exception has to be cleared before ordinary JNI calls can go on, so the
        // callers run this right after the host call.
        if (!info_.env->ExceptionCheck()) return true;
        info_.env->ExceptionClear();
        log("HostMethod: the host's %s threw an exception.", method_);
        return false;
    }

private:
    // Must stay declared before found_: members initialise in declaration order, and found_'s
    // initialiser fills this one.
    JniMethodInfo info_;
    bool found_;
    const char* method_;
};

}  // namespace

bool HostMethod::callVoidWithText(const char* className, const char* method, const char* text)
{
    Lookup call(className, method, "(Ljava/lang/String;)V");
    if (!call.found()) return false;
    jstring argument = JniHelper::string2jstring(text);
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), argument);
    call.returnedNormally();
    if (argument) call.env()->DeleteLocalRef(argument);
    return true;
}

bool HostMethod::callInt(const char* className, const char* method, int& out)
{
    Lookup call(className, method, "()I");
    if (!call.found()) return false;
    jint answer = call.env()->CallStaticIntMethod(call.cls(), call.id());
    // After an exception the returned number means nothing, so the caller's value stays as it was.
    if (call.returnedNormally()) out = answer;
    return true;
}

bool HostMethod::callBool(const char* className, const char* method, bool& out)
{
    Lookup call(className, method, "()Z");
    if (!call.found()) return false;
    jboolean answer = call.env()->CallStaticBooleanMethod(call.cls(), call.id());
    if (call.returnedNormally()) out = answer == JNI_TRUE;
    return true;
}

bool HostMethod::callTextWithText(const char* className, const char* method, const char* text, std::string& out)
{
    Lookup call(className, method, "(Ljava/lang/String;)Ljava/lang/String;");
    if (!call.found()) return false;
    jstring argument = JniHelper::string2jstring(text);
    auto answer = static_cast<jstring>(call.env()->CallStaticObjectMethod(call.cls(), call.id(), argument));
    // The exception check runs first, because reading the string is itself JNI work; a throw gives
    // an empty text.
    out = call.returnedNormally() ? jstringTostring(call.env(), answer) : std::string();
    if (answer) call.env()->DeleteLocalRef(answer);
    if (argument) call.env()->DeleteLocalRef(argument);
    return true;
}
