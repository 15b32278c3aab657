// A SAX XML reader over expat: it forwards element starts with their
// attribute maps, element ends and text to a delegate. Adjacent character
// data (entities decoded) reaches the delegate as one text call, whitespace
// between elements included. On a malformed document it has forwarded
// everything before the error, logs the error with its line, and answers
// false.
//
// xmlEscape is the other half, shared by our XML writers: it makes any text
// safe as element content or an attribute value, so what we write always
// parses again.
#pragma once

#include <map>
#include <string>

namespace engine {

class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;
    virtual void startElement(const std::string& name, const std::map<std::string, std::string>& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    virtual void textHandler(const std::string& text) = 0;
    // A reader that never looks at attributes answers false and is handed an
    // empty map, so large documents cost no attribute copies.
    virtual bool wantsAttributes() const { return true; }
};

// The raw callbacks of a reader that handles expat's events itself, for
// large documents where building a name string and an attribute map per
// element would cost more than the reading.
struct XmlCallbacks {
    void* userData;
    void (*start)(void* userData, const char* name, const char** attributes);
    void (*end)(void* userData, const char* name);
    void (*text)(void* userData, const char* text, int length);
};

// Parses with the given callbacks; on a malformed document it logs the error
// with its line and answers false.
bool parseXml(const std::string& xml, const XmlCallbacks& callbacks);

class SaxParser {
public:
    explicit SaxParser(SaxDelegate* delegate) : delegate_(delegate) {}
    bool parse(const std::string& xml);
    // false when the file cannot be read or does not parse.
    bool parseFile(const std::string& path);

private:
    SaxDelegate* delegate_;
};

// Escapes & < > " ' and tab, line feed and carriage return as entities (so
// the text survives in an attribute too). Bytes that XML
// cannot hold at all (control characters other than tab and line feed,
// malformed UTF-8) are replaced by U+FFFD, with a log line, rather than
// written into a file that would no longer parse.
std::string xmlEscape(const std::string& text);
// The same, appended to `out`: writers build a whole document in one string.
void appendXmlEscaped(std::string& out, const std::string& text);

// Whether XML allows the code point in a document at all.
bool isXmlCharacter(char32_t code);
// The length of the UTF-8 character at `pos` when it is one XML allows,
// else 0 (malformed UTF-8 included); `pos` lies within `text`.
size_t xmlCharacterLength(const std::string& text, size_t pos);

}  // namespace engine
