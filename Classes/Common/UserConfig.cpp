/*
 * Maps each player setting to a fixed key of the engine's stored settings. A getter passes the
 * default to use while nothing is stored, and a setter flushes so that the value survives a sudden
 * end of the app.
 */
#include "Common/UserConfig.h"

#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// Fetched at each use; nothing is cached here.
UserDefault* settings()
{
    return UserDefault::getInstance();
}

}  // namespace

UserConfig* UserConfig::getInstance()
{
    static UserConfig instance;
    return &instance;
}

bool UserConfig::isTried()
{
    return settings()->getBoolForKey("tried", false);
}

void UserConfig::setTried()
{
    // The flag is only ever set to true here; no method of this class clears it.
    settings()->setBoolForKey("tried", true);
    settings()->flush();
}

int UserConfig::getLanguageId(int defaultValue)
{
    return settings()->getIntegerForKey("lang", defaultValue);
}

void UserConfig::setLanguageId(int language)
{
    settings()->setIntegerForKey("lang", language);
    settings()->flush();
}

std::string UserConfig::getIdfa(const char* defaultValue)
{
    return settings()->getStringForKey("id", defaultValue ? defaultValue : "");
}

void UserConfig::setIdfa(const char* idfa)
{
    // Null is stored as "", which SysUtils::getDeviceId treats as no install id.
    settings()->setStringForKey("id", idfa ? idfa : "");
    settings()->flush();
}

bool UserConfig::getMusicStatus()
{
    return settings()->getBoolForKey("music", true);
}

void UserConfig::setMusicStatus(bool on)
{
    settings()->setBoolForKey("music", on);
    settings()->flush();
}

bool UserConfig::getSoundStatus()
{
    return settings()->getBoolForKey("sound", true);
}

void UserConfig::setSoundStatus(bool on)
{
    settings()->setBoolForKey("sound", on);
    settings()->flush();
}
