/*
 * Loads "Game.xml" into a name-to-text map and answers typed lookups from it. The base class reads
 * the file and hands each element to addElementBegin; the getters share find, so a null or unknown
 * name gives the caller's default.
 */
#include "Common/Config/GameConfigs.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"

GameConfigs* GameConfigs::getInstance()
{
    static GameConfigs instance;
    return &instance;
}

bool GameConfigs::initialize(const char* /*ignored*/)
{
    return Configs::initialize("Game.xml");
}

void GameConfigs::finalize()
{
    Configs::finalize();
    elements_.clear();
    platform_.clear();
}

bool GameConfigs::addElementBegin(const char* name, const AttributeMap& attributes)
{
    // emplace leaves an existing key alone, which is what makes the first element of a name win.
    // An element without a "value" attribute is stored as empty text and so counts as present.
    elements_.emplace(name, valueForKey("value", attributes));
    return true;
}

bool GameConfigs::addElementEnd(const char* /*name*/)
{
    return true;
}

const std::string* GameConfigs::find(const char* name) const
{
    if (!name) return nullptr;
    auto it = elements_.find(name);
    return it == elements_.end() ? nullptr : &it->second;
}

const char* GameConfigs::getAttr(const char* name, const char* defaultValue) const
{
    const std::string* value = find(name);
    return value ? value->c_str() : defaultValue;
}

int GameConfigs::getIntAttr(const char* name, int defaultValue) const
{
    const std::string* value = find(name);
    return value ? std::atoi(value->c_str()) : defaultValue;
}

float GameConfigs::getFloatAttr(const char* name, float defaultValue) const
{
    const std::string* value = find(name);
    if (!value) return defaultValue;
    // atof reads a leading number: "1.5x" gives 1.5, and "abc" gives 0 rather than the default.
    double number = std::atof(value->c_str());
    // NaN, infinities and numbers beyond a float's range are no setting.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        engine::log("GameConfigs: %s=\"%s\" is not a usable number; using %g", name, value->c_str(),
                    double(defaultValue));
        return defaultValue;
    }
    return static_cast<float>(number);
}
