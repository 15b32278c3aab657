// LocalizedText looks a text up by key in the packaged property list of the
// device language: "zh.plist" for Chinese, "en.plist" for English,
// "jp.plist" for any other. Nothing in the game asks for it yet.
#pragma once

#include <string>

class LocalizedText {
public:
    // The text under the key; "" when the list or the key is missing.
    static std::string get(const char* key);
    // The list for a locale name such as "zh_CN.UTF-8" or "en".
    static const char* fileForLocale(const std::string& locale);
    // The device's locale name ("" when unknown).
    static std::string deviceLocale();

    LocalizedText() = delete;
};
