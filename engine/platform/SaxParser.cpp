/*
 * Reads XML through expat and escapes text for writing it. SaxParser::parse hands parseXml a
 * context and three callbacks: character data is gathered in the context and passed to the
 * delegate just before the next element start or end, which keeps text and elements in document
 * order. parseXml itself knows nothing of delegates, so other readers can give it their own
 * callbacks. The escaping half copies runs of harmless bytes whole and stops only at those that
 * need an entity or a replacement.
 */
#include "engine/platform/SaxParser.h"

#include <expat.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The state of one parse, handed to expat's callbacks.
struct ParseContext {
    SaxDelegate* delegate;
    std::string text;  // character data not yet forwarded

    void flushText()
    {
        if (text.empty()) return;
        // Cleared, not swapped away, so the buffer is reused for the next run.
        if (delegate) delegate->textHandler(text);
        text.clear();
    }
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* context = static_cast<ParseContext*>(data);
    context->flushText();
    if (!context->delegate) return;
    // One shared empty map, so a delegate that declines attributes costs no map per element.
    static const std::map<std::string, std::string> none;
    if (!context->delegate->wantsAttributes()) {
        context->delegate->startElement(name, none);
        return;
    }
    std::map<std::string, std::string> map;
    // expat passes names and values alternately, ended by a null: {"key", "a", null} becomes the
    // one pair key and a.
    for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) map[attributes[i]] = attributes[i + 1];
    context->delegate->startElement(name, map);
}

void XMLCALL onEnd(void* data, const XML_Char* name)
{
    auto* context = static_cast<ParseContext*>(data);
    context->flushText();
    if (context->delegate) context->delegate->endElement(name);
}

// expat may split one run of text over several calls, so "a &amp; b" can arrive in three pieces;
// joined here, it reaches the delegate as "a & b" at the next tag.
void XMLCALL onText(void* data, const XML_Char* text, int length)
{
    static_cast<ParseContext*>(data)->text.append(text, static_cast<size_t>(length));
}

}  // namespace

bool parseXml(const std::string& xml, const XmlCallbacks& callbacks)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) {
        log("SaxParser: cannot create a parser");
        return false;
    }
    XML_SetUserData(parser, callbacks.userData);
    XML_SetElementHandler(parser, callbacks.start, callbacks.end);
    XML_SetCharacterDataHandler(parser, callbacks.text);

    // expat takes an int length: feed large documents in pieces.
    const size_t piece = 1 << 20;
    bool ok = true;
    size_t offset = 0;
    // The body runs at least once, so an empty document still reaches expat as a final piece of
    // length 0 and is reported as an error. A document of 2,500,000 bytes goes in as 1,048,576,
    // 1,048,576 and 402,848 bytes, with `last` true for the third alone.
    do {
        size_t length = std::min(piece, xml.size() - offset);
        bool last = offset + length == xml.size();
        if (XML_Parse(parser, xml.data() + offset, static_cast<int>(length), last) == XML_STATUS_ERROR) {
            ok = false;
            break;
        }
        offset += length;
    } while (offset < xml.size());

    // The line and the error text are read from the parser, so this must come before it is freed.
    if (!ok) {
        log("SaxParser: XML error at line %lu: %s", static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
            XML_ErrorString(XML_GetErrorCode(parser)));
    }
    XML_ParserFree(parser);
    return ok;
}

bool SaxParser::parse(const std::string& xml)
{
    // The delegate may be null: the callbacks check for it, and the parse then only tells whether
    // the document is well formed.
    ParseContext context{delegate_, {}};
    bool ok = parseXml(xml, XmlCallbacks{&context, onStart, onEnd, onText});
    // Text is flushed only at tags, so after an error the piece since the last tag is still held
    // here. After a good parse the end of the root element has already flushed it.
    if (!ok) context.flushText();
    return ok;
}

bool SaxParser::parseFile(const std::string& path)
{
    std::string data;
    if (!FileUtils::getInstance()->getFileData(path, data)) {
        log("SaxParser: cannot read \"%s\"", path.c_str());
        return false;
    }
    return parse(data);
}

namespace {


// The whitespace entries matter because a parser turns a literal tab or line feed in an attribute
// into a space, and a literal carriage return in content into a line feed; written as references
// they come back unchanged.
const char* entityFor(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return nullptr;
    }
}

}  // namespace

std::string xmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    appendXmlEscaped(out, text);
    return out;
}

void appendXmlEscaped(std::string& out, const std::string& text)
{
    bool replaced = false;
    size_t plain = 0;  // start of the run of bytes copied as they are
    auto flushPlain = [&](size_t end) { out.append(text, plain, end - plain); };
    // For "a<b" the scan passes "a", stops at "<", appends "a" and then the entity, and sets
    // `plain` to 2; the flush after the loop appends "b".
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool plainAscii = c >= 0x20 && c < 0x80 && !entityFor(text[i]);
        if (plainAscii) {
            ++i;
            continue;
        }
        size_t length = xmlCharacterLength(text, i);
        if (length == 0) {
            flushPlain(i);
            out += "\xEF\xBF\xBD";
            replaced = true;
            // Only one byte is skipped, so a good character right after a stray byte is kept; one
            // bad sequence may therefore give several replacements.
            plain = ++i;
        } else if (const char* entity = entityFor(text[i])) {
            flushPlain(i);
            out += entity;
            plain = ++i;
        } else {
            i += length;
        }
    }
    flushPlain(text.size());
    if (replaced) log("xmlEscape: bytes XML cannot hold were replaced by U+FFFD");
}

bool isXmlCharacter(char32_t code)
{
    // The gaps left out are the other control characters below 0x20, the surrogates 0xD800 to
    // 0xDFFF, and 0xFFFE and 0xFFFF.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

size_t xmlCharacterLength(const std::string& text, size_t pos)
{
    Utf8Char decoded = decodeUtf8(text, pos);
    return decoded.valid && isXmlCharacter(decoded.code) ? decoded.length : 0;
}

}  // namespace engine
