/*
 * Chooses a property list from the locale in the environment and looks the key up in it, reading
 * the list anew at each call.
 */
#include "Common/LocalizedText.h"

#include <cstdlib>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

using namespace engine;

const char* LocalizedText::fileForLocale(const std::string& locale)
{
    // Only the first two characters count, so "zh_TW.UTF-8" gives "zh.plist"; an empty locale
    // matches neither test.
    if (locale.compare(0, 2, "zh") == 0) return "zh.plist";
    if (locale.compare(0, 2, "en") == 0) return "en.plist";
    return "jp.plist";
}

std::string LocalizedText::deviceLocale()
{
    // This is the POSIX order of precedence; an empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

std::string LocalizedText::get(const char* key)
{
    const char* file = fileForLocale(deviceLocale());
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Dictionary* texts = path.empty() ? nullptr : PropertyList::readDictionary(path);
    if (!texts || !key) {
        log("LocalizedText: no text list '%s'.", file);
        return "";
    }
    return texts->valueForKey(key)->getString();
}
