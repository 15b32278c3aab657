// Reads the sample pack for the pack's own tests, independently of the
// engine: a small property-list reader (every scalar as text, dictionaries
// in document order), the string-table reader and the pack's paths.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace packtest {

// One property-list value: a text, an array or a dictionary.
struct PlistValue {
    enum Kind { Text, Array, Dict };
    Kind kind = Text;
    std::string text;
    std::vector<PlistValue> items;
    std::vector<std::pair<std::string, PlistValue>> entries;

    // The entry of a dictionary, null when absent or not a dictionary.
    const PlistValue* get(const std::string& key) const;
    // The text of an entry, "" when absent.
    std::string textAt(const std::string& key) const;
    std::vector<std::string> keys() const;
};

// The whole of a file; false when it cannot be read.
bool readFile(const std::string& path, std::string& data);

// The root value of a property list; false with a message when the file is
// missing or malformed.
bool readPlist(const std::string& path, PlistValue& root, std::string& error);

// A string table file: id -> text, the first of an id winning.
bool readStringTable(const std::string& path, std::map<int, std::string>& table,
                     std::string& error);

// One catalogue garment: its id, part index 0..7 and number of doll
// pictures ("parts").
struct Garment {
    std::string id;
    int part = 0;
    int layers = 0;
};
// The garments of "defaultclothes.plist", in catalogue order.
bool readGarments(std::vector<Garment>& garments, std::string& error);

// The built pack (TOVA_RESOURCES) and the source root (TOVA_SOURCE).
std::string packDir();
std::string sourceDir();
std::string packPath(const std::string& name);
bool packHas(const std::string& name);

// Every frame name of the pack's sprite sheets (every .plist with a
// "frames" dictionary).
std::set<std::string> packFrameNames();

}  // namespace packtest
