// UserDefault is the stored-settings store shared with the host: typed
// values by key with a default for missing keys, kept in one XML file
// ("UserDefault.xml") in the writable directory. Setters change memory at
// once; flush() writes the file atomically. Values are kept as text; a
// stored text that is not of the type asked for gives the default, with a
// log line. A damaged file brings the whole saved state back to its previous
// commit point (SaveJournal); one that does not parse even so is logged and
// kept aside as "UserDefault.xml.corrupt", and the settings start empty.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets what is in memory, so the next use reads the file again (tests,
    // and a writable directory that changed).
    static void purge();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    void removeKey(const char* key);
    // Writes the file; false (with a log line) when it cannot.
    bool flush();
    std::string filePath() const;

private:
    void load();
    // The stored text, or null when the key is missing.
    const std::string* find(const char* key);
    // The stored text when it starts with a number; null (with a log line
    // when the text is not a number) otherwise.
    const std::string* numberText(const char* key);
    void store(const char* key, std::string text);

    bool loaded_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
