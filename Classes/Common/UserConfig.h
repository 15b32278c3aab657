// UserConfig holds the player settings that belong to the foundation. It has
// no state of its own: every accessor reads or writes the stored settings,
// and every setter flushes at once.
#pragma once

#include <string>

class UserConfig {
public:
    static UserConfig* getInstance();

    bool initialize() { return true; }
    void finalize() {}

    // First-run flag "tried".
    bool isTried();
    void setTried();

    // Language id "lang" of the string table.
    int getLanguageId(int defaultValue);
    void setLanguageId(int language);

    // Install id "id".
    std::string getIdfa(const char* defaultValue);
    void setIdfa(const char* idfa);

    // Music and sound switches ("music", "sound"; on by default).
    bool getMusicStatus();
    void setMusicStatus(bool on);
    bool getSoundStatus();
    void setSoundStatus(bool on);

private:
    UserConfig() = default;
};
