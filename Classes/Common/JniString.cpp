/*
 * Calls Java's String.getBytes("utf-8") and copies the bytes, because JNI's own UTF calls use a
 * modified encoding that differs for the null character and for characters beyond 16 bits.
 */
#include "Common/JniString.h"

#include "engine/base/Log.h"

namespace {

// Clears a pending host exception; true when there was one.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

std::string jstringTostring(JNIEnv* env, jstring text)
{
    if (!env || !text) return std::string();
    jclass stringClass = env->GetObjectClass(text);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    // The method id does not depend on this local reference; it stays valid while the class is
    // loaded.
    env->DeleteLocalRef(stringClass);
    // A failed lookup leaves an exception pending, which must be cleared before most further JNI
    // calls.
    if (clearException(env) || !getBytes) {
        engine::log("jstringTostring: String.getBytes is missing.");
        return std::string();
    }
    jstring charset = env->NewStringUTF("utf-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    env->DeleteLocalRef(charset);
    if (clearException(env) || !bytes) {
        engine::log("jstringTostring: the host string could not be converted.");
        return std::string();
    }
    jsize length = env->GetArrayLength(bytes);
    std::string result(static_cast<size_t>(length), '\0');
    if (length > 0) env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(&result[0]));
    env->DeleteLocalRef(bytes);
    return result;
}
