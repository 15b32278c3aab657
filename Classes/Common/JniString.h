// Conversion of a host (Java) string to an owned UTF-8 text.
#pragma once

#include <jni.h>

#include <string>

// The UTF-8 bytes of the host string; "" for a null or empty string, or when
// the host cannot convert it.
std::string jstringTostring(JNIEnv* env, jstring text);
