/*
 * Stores each element's text as read during the parse and converts it to a number only when a
 * lookup asks for one. The lookups share find, so they agree on what counts as missing.
 */
#include "Common/Config/GameConfigs.h"

#include <cstdlib>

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
    // An element without a "value" attribute is stored as "" and so counts as present.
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
    // atoi takes the leading number: "12px" gives 12, and "abc" gives 0 rather than the default.
    return value ? std::atoi(value->c_str()) : defaultValue;
}

float GameConfigs::getFloatAttr(const char* name, float defaultValue) const
{
    const std::string* value = find(name);
    return value ? static_cast<float>(std::atof(value->c_str())) : defaultValue;
}
