#include "engine/platform/PlistReader.h"

#include <array>
#include <cstdint>

#include "engine/base/Utf8.h"
#include "engine/platform/PlistBuilder.h"
#include "engine/platform/SaxParser.h"

namespace engine {

namespace {

// More attributes than this in one tag are left to the general parser,
// which checks them for repeats without a quadratic cost.
const size_t kMaxAttributes = 32;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The ASCII bytes a name may start with (1) or hold further on (2).
const std::array<uint8_t, 256> kNameBytes = [] {
    std::array<uint8_t, 256> kinds{};
    for (int c = 'a'; c <= 'z'; ++c) kinds[c] = kinds[c - 'a' + 'A'] = 1;
    kinds['_'] = 1;
    for (int c = '0'; c <= '9'; ++c) kinds[c] = 2;
    kinds['.'] = kinds['-'] = 2;
    return kinds;
}();

bool isNameStart(char c)
{
    return kNameBytes[static_cast<unsigned char>(c)] == 1;
}

bool isNameCharacter(char c)
{
    return kNameBytes[static_cast<unsigned char>(c)] != 0;
}

// Bytes of text that can be taken as they are: printable ASCII, tab and line
// feed, other than the markup characters & < and the ] that may start "]]>".
const std::array<bool, 256> kPlainText = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = true;
    plain['\t'] = plain['\n'] = true;
    plain['&'] = plain['<'] = plain[']'] = false;
    return plain;
}();

// The value of a digit of a character reference, or -1.
int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9') return c - '0';
    char lower = static_cast<char>(c | 0x20);
    if (hex && lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

struct PredefinedEntity {
    std::string_view name;
    char text;
};
const PredefinedEntity kEntities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};

}  // namespace

PlistReader::PlistReader(const std::string& xml, PlistBuilder& builder)
    : xml_(xml), p_(xml.data()), end_(xml.data() + xml.size()), builder_(builder)
{
}

bool PlistReader::read()
{
    skip("\xEF\xBB\xBF");
    return prolog() && startTag() && content() && epilog();
}

// ---- around the root -------------------------------------------------------

// Up to the root's "<": the declaration, a document type, comments,
// processing instructions and whitespace.
bool PlistReader::prolog()
{
    if (at("<?xml") && end_ - p_ > 5 && isSpace(p_[5]) && !xmlDeclaration()) return false;
    bool typed = false;
    for (;;) {
        skipSpace();
        if (at("<!--")) {
            if (!comment()) return false;
        } else if (at("<?")) {
            if (!processingInstruction()) return false;
        } else if (at("<!DOCTYPE")) {
            if (typed || !documentType()) return false;
            typed = true;
        } else {
            return at("<");
        }
    }
}

// <?xml version="1.0" encoding="UTF-8"?>, the encoding optional.
bool PlistReader::xmlDeclaration()
{
    p_ += 5;
    if (!skipSpace() || !skip("version") || !equalsSign() || quoted() != "1.0") return false;
    bool spaced = skipSpace();
    if (spaced && skip("encoding")) {
        if (!equalsSign()) return false;
        std::string_view encoding = quoted();
        if (encoding.size() != 5) return false;
        for (size_t i = 0; i < 5; ++i) {
            char c = encoding[i];
            if ((c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) != "UTF-8"[i]) return false;
        }
        skipSpace();
    }
    return skip("?>");
}

// <!DOCTYPE name>, with SYSTEM "uri" or PUBLIC "id" "uri" before the ">",
// but no declarations of its own.
bool PlistReader::documentType()
{
    p_ += 9;
    if (!skipSpace() || name().empty()) return false;
    bool spaced = skipSpace();
    bool isPublic = spaced && at("PUBLIC");
    if (spaced && (isPublic || at("SYSTEM"))) {
        p_ += 6;
        if (!skipSpace()) return false;
        if (isPublic) {
            std::string_view id = quoted();
            if (id.data() == nullptr || !skipSpace()) return false;
            for (char c : id) {
                bool allowed = c == ' ' || isNameCharacter(c) ||
                               std::string_view("'()+,/:=?;!*#@$%").find(c) != std::string_view::npos;
                if (!allowed) return false;
            }
        }
        if (quoted().data() == nullptr) return false;
        skipSpace();
    }
    return skip(">");
}

// After the root: only comments, processing instructions and whitespace.
bool PlistReader::epilog()
{
    for (;;) {
        skipSpace();
        if (p_ == end_) return true;
        if (at("<!--")) {
            if (!comment()) return false;
        } else if (at("<?")) {
            if (!processingInstruction()) return false;
        } else {
            return false;
        }
    }
}

// ---- inside the root -------------------------------------------------------

bool PlistReader::content()
{
    while (!open_.empty()) {
        if (!text() || p_ == end_ || !markup()) return false;
    }
    return true;
}

// Character data up to the next "<" (or the end): checked, line ends
// normalized, references replaced, and handed on when the builder keeps it.
bool PlistReader::text()
{
    while (p_ < end_) {
        const char* run = p_;
        for (;;) {
            while (p_ < end_ && kPlainText[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x80) break;
            size_t length = characterLength();
            if (length == 0) return false;
            p_ += length;
        }
        keep(run, static_cast<size_t>(p_ - run));
        if (p_ == end_) return true;
        switch (*p_) {
        case '<': return true;
        case '&':
            if (!reference(true)) return false;
            break;
        case ']':
            if (at("]]>")) return false;
            keep(p_++, 1);
            break;
        case '\r':
            keep("\n", 1);
            if (++p_ < end_ && *p_ == '\n') ++p_;
            break;
        default: return false;  // a control character
        }
    }
    return true;
}

// At a "<" inside the root.
bool PlistReader::markup()
{
    if (end_ - p_ < 2) return false;
    switch (p_[1]) {
    case '/': return endTag();
    case '?': return processingInstruction();
    case '!':
        if (at("<!--")) return comment();
        return at("<![CDATA[") && cdataSection();
    default: return startTag();
    }
}

bool PlistReader::startTag()
{
    ++p_;
    std::string_view element = name();
    if (element.empty()) return false;
    attributes_.clear();
    for (;;) {
        bool spaced = skipSpace();
        if (skip(">")) {
            builder_.startElement(element);
            open_.push_back(element);
            return true;
        }
        if (skip("/>")) {
            builder_.startElement(element);
            builder_.endElement(element);
            return true;
        }
        if (!spaced || !attribute()) return false;
    }
}

// name = "value", its name not yet given in this tag, its value checked
// and dropped: the tree holds no attributes.
bool PlistReader::attribute()
{
    std::string_view attributeName = name();
    if (attributeName.empty() || attributes_.size() == kMaxAttributes) return false;
    for (std::string_view given : attributes_) {
        if (given == attributeName) return false;
    }
    attributes_.push_back(attributeName);
    if (!equalsSign() || p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
    const char quote = *p_++;
    while (p_ < end_ && *p_ != quote) {
        if (*p_ == '<') return false;
        if (*p_ == '&') {
            if (!reference(false)) return false;
        } else if (!skipCharacter()) {
            return false;
        }
    }
    return skip(std::string_view(&quote, 1));
}

bool PlistReader::endTag()
{
    p_ += 2;
    std::string_view element = name();
    skipSpace();
    if (element.empty() || element != open_.back() || !skip(">")) return false;
    open_.pop_back();
    builder_.endElement(element);
    return true;
}

// <!-- ... --> holding no "--".
bool PlistReader::comment()
{
    p_ += 4;
    while (!at("--")) {
        if (!skipCharacter()) return false;
    }
    return skip("-->");
}

// <?target ...?>, the target not one of the names XML keeps for itself.
bool PlistReader::processingInstruction()
{
    p_ += 2;
    std::string_view target = name();
    if (target.empty()) return false;
    if (target.size() >= 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
        return false;
    if (skip("?>")) return true;
    return skipSpace() && skipUntil("?>");
}

// <![CDATA[ ... ]]>: text taken as it is, line ends normalized.
bool PlistReader::cdataSection()
{
    p_ += 9;
    const char* run = p_;
    while (!at("]]>")) {
        if (p_ < end_ && *p_ == '\r') {
            keep(run, static_cast<size_t>(p_ - run));
            keep("\n", 1);
            if (++p_ < end_ && *p_ == '\n') ++p_;
            run = p_;
        } else if (!skipCharacter()) {
            return false;
        }
    }
    keep(run, static_cast<size_t>(p_ - run));
    p_ += 3;
    return true;
}

// &name; for a predefined entity, &#digits; or &#xhex; for a character XML
// allows; its text handed on when `keepText` is true.
bool PlistReader::reference(bool keepText)
{
    ++p_;
    char decoded[4];
    size_t length = 1;
    if (skip("#")) {
        const bool hex = skip("x");
        uint32_t code = 0;
        size_t digits = 0;
        for (; p_ < end_; ++p_, ++digits) {
            int digit = digitValue(*p_, hex);
            if (digit < 0) break;
            code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
            if (code > 0x10FFFF) return false;
        }
        if (digits == 0 || !isXmlCharacter(code)) return false;
        length = encodeUtf8(code, decoded);
    } else {
        std::string_view entity = name();
        const PredefinedEntity* found = nullptr;
        for (const PredefinedEntity& known : kEntities) {
            if (entity == known.name) found = &known;
        }
        if (!found) return false;
        decoded[0] = found->text;
    }
    if (!skip(";")) return false;
    if (keepText) keep(decoded, length);
    return true;
}

// ---- scanning --------------------------------------------------------------

bool PlistReader::at(std::string_view literal) const
{
    if (static_cast<size_t>(end_ - p_) < literal.size()) return false;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (p_[i] != literal[i]) return false;
    }
    return true;
}

bool PlistReader::skip(std::string_view literal)
{
    if (!at(literal)) return false;
    p_ += literal.size();
    return true;
}

// Answers whether there was any.
bool PlistReader::skipSpace()
{
    const char* from = p_;
    while (p_ < end_ && isSpace(*p_)) ++p_;
    return p_ != from;
}

bool PlistReader::equalsSign()
{
    skipSpace();
    if (!skip("=")) return false;
    skipSpace();
    return true;
}

// An ASCII name; empty when none starts here.
std::string_view PlistReader::name()
{
    const char* from = p_;
    if (p_ == end_ || !isNameStart(*p_)) return {};
    while (++p_ < end_ && isNameCharacter(*p_)) {
    }
    return std::string_view(from, static_cast<size_t>(p_ - from));
}

// A literal in quotes of either kind, its characters checked; a null view
// when there is none.
std::string_view PlistReader::quoted()
{
    if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return {};
    const char quote = *p_++;
    const char* from = p_;
    while (p_ < end_ && *p_ != quote) {
        if (!skipCharacter()) return {};
    }
    if (p_ == end_) return {};
    return std::string_view(from, static_cast<size_t>(p_++ - from));
}

// Steps over one character XML allows; false at the end or on a byte that
// is none.
bool PlistReader::skipCharacter()
{
    size_t length = p_ == end_ ? 0 : characterLength();
    p_ += length;
    return length != 0;
}

bool PlistReader::skipUntil(std::string_view terminator)
{
    while (!at(terminator)) {
        if (!skipCharacter()) return false;
    }
    p_ += terminator.size();
    return true;
}

// The length of the character at p_ when XML allows it, else 0.
size_t PlistReader::characterLength() const
{
    return xmlCharacterLength(xml_, static_cast<size_t>(p_ - xml_.data()));
}

void PlistReader::keep(const char* text, size_t length)
{
    if (length > 0 && builder_.keepsText()) builder_.appendText(text, length);
}

}  // namespace engine
