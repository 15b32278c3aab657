// Dictionary maps text keys to retained objects and keeps the order in which
// keys were first set, so a property list read and written back keeps its
// document order. Setting an existing key replaces the value in place.
// Keys are found through a hash index beside the ordered entries (by a scan
// while the dictionary is small), so building, reading, copying or writing
// a dictionary is linear in its size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Array;
class String;

class Dictionary : public Ref {
public:
    static Dictionary* create();
    ~Dictionary() override;

    unsigned int count() const { return static_cast<unsigned int>(entries_.size()); }
    Ref* objectForKey(const std::string& key) const;  // null when missing
    // The String under the key; an empty String when missing or not a text.
    const String* valueForKey(const std::string& key) const;
    bool hasKey(const std::string& key) const;

    void setObject(Ref* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    // The keys in order, as an autoreleased array of String.
    Array* allKeys() const;
    std::vector<std::string> keys() const;

    // The entries in order, for readers that visit every key and value
    // without copying the keys or looking each up again.
    struct Entry {
        std::string key;
        Ref* value;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    // Below this many entries a scan of the entries is quicker than a hash
    // index, and building one for every small dictionary would cost most.
    static constexpr std::size_t kIndexFrom = 12;
    static constexpr std::size_t kFirstRoom = 8;
    static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

    std::vector<Entry> entries_;  // in order of first setting
    // The hash index: an open-addressed table (a power of two in size, at
    // most half full) of places in entries_ plus one, 0 for a free slot.
    // Empty while the dictionary is small (then the entries are scanned),
    // and kept once built. Flat, so a large dictionary costs no allocation
    // per key.
    std::vector<std::uint32_t> slots_;
    void indexEntry(std::size_t place);
    void rebuildIndex();
    Entry* find(const std::string& key);
    const Entry* find(const std::string& key) const;
    std::size_t placeOf(const std::string& key) const;  // kMissing when absent
};

}  // namespace engine
