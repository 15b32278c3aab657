/*
 * Sends event names through the host's getParam method and drops the text answer; null goes as
 * empty text.
 */
#include "Platform/UMengManager.h"

#include <string>

#include "Platform/AndroidHelper.h"
#include "Platform/HostMethod.h"

UMengManager* UMengManager::getInstance()
{
    static UMengManager instance;
    return &instance;
}

bool UMengManager::onEvent(const char* event)
{
    std::string ignored;
    return HostMethod::callTextWithText(kHostClass, "getParam", event ? event : "", ignored);
}
