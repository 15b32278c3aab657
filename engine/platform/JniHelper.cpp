/*
 * Links native code to the Java VM: it finds the calling thread's JNI environment, looks up static
 * methods and converts strings. The VM pointer is shared by the whole process and has to be set
 * first, since the lookup and both string conversions go through getEnv. Text is converted here
 * between UTF-16 and UTF-8 because JNI's own UTF functions use a modified encoding. Exceptions
 * raised by a lookup or a string call are cleared before the failure is answered.
 */
#include "engine/platform/JniHelper.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace {

JavaVM* javaVM = nullptr;

// Detaches, at thread exit, a thread that getEnv attached.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher detacher;

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at `i`, advancing `i`. A broken sequence gives
// U+FFFD and moves on by one byte; a complete sequence that holds no
// character gives one U+FFFD for all its bytes.
char32_t nextCharacter(const std::string& s, size_t& i)
{
    Utf8Char c = decodeUtf8(s, i);
    // A length of 0 still moves on by one byte, or the loop in utf8ToUtf16 would not end.
    i += c.length ? c.length : 1;
    return c.valid ? c.code : kReplacement;
}

std::u16string utf8ToUtf16(const std::string& s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        char32_t code = nextCharacter(s, i);
        // Characters past U+FFFF become a surrogate pair. For U+1F600 the rest is 0xF600: its
        // upper bits, 0x3D, give 0xD83D and its low ten bits, 0x200, give 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const jchar* chars, jsize length)
{
    std::string out;
    for (jsize i = 0; i < length; ++i) {
        char32_t code = chars[i];
        bool high = code >= 0xD800 && code <= 0xDBFF;
        // The bound is tested before the next unit is read, as a high surrogate may be the last
        // one.
        bool lowNext = i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF;
        if (high && lowNext) {
            // The pair 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600. The
            // increment consumes the low half, so the loop does not meet it again.
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;
        }
        char bytes[4];
        out.append(bytes, encodeUtf8(code, bytes));
    }
    return out;
}

// Most JNI calls must not be made while an exception is pending, so failures are cleared here
// before the code goes on.
bool clearPendingException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM = vm; }

JavaVM* JniHelper::getJavaVM() { return javaVM; }

JNIEnv* JniHelper::getEnv()
{
    if (!javaVM) {
        log("JniHelper: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED &&
        javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        // Android's runtime aborts when an attached thread ends without detaching. A thread that
        // was attached already returns earlier, so it is not detached here.
        detacher.vm = javaVM;
        return env;
    }
    log("JniHelper: cannot get the JNI environment of this thread (%d)", static_cast<int>(state));
    return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature)
{
    if (!className || !methodName || !signature) {
        log("JniHelper: static method lookup without class, name or signature");
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env) return false;
    std::string path = className;
    // FindClass wants slashes: "a.b.C" becomes "a/b/C".
    std::replace(path.begin(), path.end(), '.', '/');
    jclass classID = env->FindClass(path.c_str());
    // The exception check stands first so that it also runs, and clears, when the class is null.
    if (clearPendingException(env) || !classID) {
        log("JniHelper: class %s not found", path.c_str());
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (clearPendingException(env) || !methodID) {
        log("JniHelper: static method %s%s of %s not found", methodName, signature, path.c_str());
        // On success the reference passes to the caller; on this path nobody else would delete it.
        env->DeleteLocalRef(classID);
        return false;
    }
    // Filled only after both lookups succeed, so a failure leaves the caller's info unchanged.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

std::string JniHelper::jstring2string(jstring text)
{
    if (!text) return "";
    JNIEnv* env = getEnv();
    if (!env) return "";
    jsize length = env->GetStringLength(text);
    // These units are not zero-terminated, so the length goes with them to utf16ToUtf8.
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearPendingException(env);
        log("JniHelper: cannot read a Java string");
        return "";
    }
    std::string result = utf16ToUtf8(chars, length);
    env->ReleaseStringChars(text, chars);
    return result;
}

jstring JniHelper::string2jstring(const char* text)
{
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    std::u16string chars = utf8ToUtf16(text ? text : "");
    // jchar and char16_t are both 16 bits wide. The size counts units, so a surrogate pair counts
    // as two.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(chars.data()), static_cast<jsize>(chars.size()));
    if (clearPendingException(env)) {
        log("JniHelper: cannot create a Java string");
        return nullptr;
    }
    return result;
}

}  // namespace engine
