// HostMethod makes one call of a static method of a host class through the
// engine's JNI support. Each call looks the class and method up anew; when
// either is missing (or there is no VM) no call is made and the answer is
// false. An exception the host method throws is logged and cleared, and the
// call then counts as made but answers nothing.
#pragma once

#include <string>

class HostMethod {
public:
    // "(Ljava/lang/String;)V"
    static bool callVoidWithText(const char* className, const char* method, const char* text);
    // "()I"; `out` is left alone unless the host answered.
    static bool callInt(const char* className, const char* method, int& out);
    // "()Z"
    static bool callBool(const char* className, const char* method, bool& out);
    // "(Ljava/lang/String;)Ljava/lang/String;"; a null answer gives "".
    static bool callTextWithText(const char* className, const char* method, const char* text, std::string& out);

    HostMethod() = delete;
};
