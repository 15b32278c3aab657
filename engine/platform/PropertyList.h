// Reading and writing property lists (the XML plist format): dictionaries,
// arrays and scalars. Every scalar element (string, integer, real, date,
// data, true, false) is read as a String holding its text ("true"/"false"
// for the two booleans); dictionaries keep document order. Writing emits
// String as <string>, Integer as <integer>, Double as <real>, Bool as
// <true/>/<false/>, escapes texts, and replaces the file atomically;
// objects that are not values are left out with a log line.
//
// The reader skips what it does not understand (unknown elements, a value
// without a key) with a log line, and refuses documents nested deeper than
// 256 levels. Documents are read by PlistReader, which checks them as it
// builds the tree; those it declines are read by expat, which also words
// the log line of a document that does not parse. File paths are found as FileUtils finds them; a relative path
// to write names a file in the writable directory.
#pragma once

#include <string>

namespace engine {

class Array;
class Dictionary;
class Ref;

class PropertyList {
public:
    // The root object (Dictionary or Array), autoreleased; null when the
    // file is missing or does not parse (with a log line).
    static Ref* readFile(const std::string& path);
    static Ref* readData(const std::string& xml);
    // Whether the document parses to a dictionary root; keeps nothing of
    // what it read (a check, not a read).
    static bool holdsDictionary(const std::string& xml);
    // The root as a dictionary or an array; null when missing, malformed or
    // of the other kind.
    static Dictionary* readDictionary(const std::string& path);
    static Array* readArray(const std::string& path);

    static std::string serialize(const Ref* root);
    // Atomic write; false with a log line on failure.
    static bool writeFile(const Ref* root, const std::string& path);
};

}  // namespace engine
