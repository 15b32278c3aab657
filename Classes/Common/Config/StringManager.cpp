/*
 * Builds one language's texts in two steps: the start of a "String" element fills pending_ and its
 * end moves that entry into the table. getString then answers from the table.
 */
#include "Common/Config/StringManager.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Format.h"

namespace {
const char* const kStringElement = "String";
}

StringManager* StringManager::getInstance()
{
    static StringManager instance;
    return &instance;
}

std::string StringManager::fileNameForLanguage(int language)
{
    // Language 3 gives "Strings_03.xml".
    return engine::format("Strings_%02d.xml", language);
}

bool StringManager::initialize(int language)
{
    pending_.reset();
    return Configs::initialize(fileNameForLanguage(language).c_str());
}

Config* StringManager::get(int id)
{
    return Configs::get(id);
}

bool StringManager::addElementBegin(const char* name, const AttributeMap& attributes)
{
    if (std::strcmp(name, kStringElement) != 0) return false;
    pending_.reset();
    int id = std::atoi(valueForKey("id", attributes).c_str());
    // atoi gives 0 for a missing or non-numeric id, so 0 cannot be an id; pending_ stays empty and
    // the element's end adds nothing.
    if (id == 0) return false;
    pending_.reset(new Config{id, valueForKey("value", attributes)});
    return true;
}

bool StringManager::addElementEnd(const char* name)
{
    if (std::strcmp(name, kStringElement) != 0) return false;
    if (pending_) {
        int id = pending_->id;
        entries_.emplace(id, std::move(pending_));  // the first entry of an id wins
        pending_.reset();
    }
    return true;
}

const char* StringManager::getString(int id)
{
    if (Config* entry = get(id)) return entry->text.c_str();
    auto it = missingTexts_.find(id);
    if (it == missingTexts_.end()) {
        // Map nodes do not move, so texts handed out earlier survive this insertion.
        it = missingTexts_.emplace(id, engine::format("[%d] is null.", id)).first;
    }
    return it->second.c_str();
}
