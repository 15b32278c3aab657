#include "engine/base/Dictionary.h"

#include <utility>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace engine {

namespace {
// The answer of valueForKey for a missing key; lives for the whole run.
const String* emptyString()
{
    static const String* empty = new String("");
    return empty;
}
}  // namespace

Dictionary* Dictionary::create()
{
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

Dictionary::~Dictionary()
{
    removeAllObjects();
}

Dictionary::Entry* Dictionary::find(const std::string& key)
{
    // Reuses the const search; the cast is sound because this object is not const here. The
    // pointer holds only until entries_ next changes.
    return const_cast<Entry*>(std::as_const(*this).find(key));
}

const Dictionary::Entry* Dictionary::find(const std::string& key) const
{
    std::size_t place = placeOf(key);
    return place == kMissing ? nullptr : &entries_[place];
}

std::size_t Dictionary::placeOf(const std::string& key) const
{
    if (slots_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key == key) return i;
        }
        return kMissing;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string>{}(key) & mask;; slot = (slot + 1) & mask) {
        std::uint32_t held = slots_[slot];
        if (held == 0) return kMissing;
        if (entries_[held - 1].key == key) return held - 1;
    }
}

void Dictionary::indexEntry(std::size_t place)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string>{}(entries_[place].key) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(place + 1);
}

void Dictionary::rebuildIndex()
{
    std::size_t size = 32;
    while (size < entries_.size() * 2) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) indexEntry(i);
}

Ref* Dictionary::objectForKey(const std::string& key) const
{
    const Entry* e = find(key);
    return e ? e->value : nullptr;
}

const String* Dictionary::valueForKey(const std::string& key) const
{
    // The cast gives null both for a missing key and for a value of another type, so both get the
    // shared fallback and callers never see null.
    auto* s = dynamic_cast<const String*>(objectForKey(key));
    return s ? s : emptyString();
}

bool Dictionary::hasKey(const std::string& key) const
{
    return find(key) != nullptr;
}

void Dictionary::setObject(Ref* object, const std::string& key)
{
    if (!object) {
        log("Dictionary: null object for key \"%s\" not set", key.c_str());
        return;
    }
    object->retain();
    if (Entry* e = find(key)) {
        Ref* old = e->value;
        e->value = object;
        old->release();
        return;
    }
    // Most dictionaries hold a handful of keys: room for them at once spares
    // the growth by one, two, four.
    if (entries_.empty()) entries_.reserve(kFirstRoom);
    entries_.push_back(Entry{key, object});
    if (entries_.size() * 2 > slots_.size()) {
        if (!slots_.empty() || entries_.size() == kIndexFrom) rebuildIndex();
    } else {
        indexEntry(entries_.size() - 1);
    }
}

void Dictionary::removeObjectForKey(const std::string& key)
{
    const std::size_t place = placeOf(key);
    if (place == kMissing) return;
    Ref* old = entries_[place].value;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(place));
    // The entries after the removed one moved down by one place.
    if (!slots_.empty()) rebuildIndex();
    old->release();
}

void Dictionary::removeAllObjects()
{
    std::vector<Entry> old;
    old.swap(entries_);
    slots_.clear();
    for (Entry& e : old) e.value->release();
}

Array* Dictionary::allKeys() const
{
    Array* keys = Array::createWithCapacity(count());
    for (const Entry& e : entries_) {
        auto* key = new String(e.key);
        keys->addObject(key);
        // The array has retained the key, so this drops the reference from new and leaves the
        // array as sole owner.
        key->release();
    }
    return keys;
}

std::vector<std::string> Dictionary::keys() const
{
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.key);
    return out;
}

}  // namespace engine
