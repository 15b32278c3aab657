// PlistReader reads the XML property lists the game writes and ships
// straight into a PlistBuilder, checking every byte against XML's rules as
// it goes, in one pass and without a general parser's work (no name or
// attribute copies, no per-event calls for text nobody keeps).
//
// It knows only what property lists use: UTF-8 (with or without a byte
// order mark), an XML declaration of version 1.0 in UTF-8, a document type
// naming its definition outside the document, elements with attributes,
// text with the five predefined entities and character references, CDATA
// sections, comments, processing instructions and whitespace. Anything else
// (another encoding, definitions inside the document, other entities, names
// outside ASCII) and any error make it decline the document, which is then
// left to the general parser to accept or to refuse with its own message:
// so it accepts nothing that parser refuses, and what it accepts becomes the
// same tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistBuilder;

class PlistReader {
public:
    PlistReader(const std::string& xml, PlistBuilder& builder);

    // True when the whole document was checked and built; false when the
    // reader declined it (the builder then holds a partial tree to discard).
    bool read();

private:
    bool prolog();
    bool xmlDeclaration();
    bool documentType();
    bool epilog();
    bool content();
    bool text();
    bool markup();
    bool startTag();
    bool attribute();
    bool endTag();
    bool comment();
    bool processingInstruction();
    bool cdataSection();
    bool reference(bool keepText);

    bool at(std::string_view literal) const;
    bool skip(std::string_view literal);
    bool skipSpace();
    bool equalsSign();
    std::string_view name();
    std::string_view quoted();
    bool skipCharacter();
    bool skipUntil(std::string_view terminator);
    size_t characterLength() const;
    void keep(const char* text, size_t length);

    const std::string& xml_;
    const char* p_;
    const char* end_;
    PlistBuilder& builder_;
    std::vector<std::string_view> open_;        // the elements open, innermost last
    std::vector<std::string_view> attributes_;  // the names in the tag being read
};

}  // namespace engine
