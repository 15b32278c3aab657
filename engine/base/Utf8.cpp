/*
 * Turns one UTF-8 sequence into a code point and back, keeping no state; a caller walks a text by
 * advancing by the returned length, and must choose its own step when that is 0.
 */
#include "engine/base/Utf8.h"

namespace engine {

Utf8Char decodeUtf8(const std::string& text, size_t pos)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(pos);
    Utf8Char c;
    if (lead < 0x80) {
        return Utf8Char{1, lead, true};
    } else if ((lead & 0xE0) == 0xC0) {
        c = Utf8Char{2, lead & 0x1Fu, false};
    } else if ((lead & 0xF0) == 0xE0) {
        c = Utf8Char{3, lead & 0x0Fu, false};
    } else if ((lead & 0xF8) == 0xF0) {
        c = Utf8Char{4, lead & 0x07u, false};
    } else {
        return Utf8Char{};
    }
    if (pos + c.length > text.size()) return Utf8Char{};
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    for (size_t k = 1; k < c.length; ++k) {
        if ((byte(pos + k) & 0xC0) != 0x80) return Utf8Char{};
        c.code = (c.code << 6) | (byte(pos + k) & 0x3F);
    }
    // Smallest code that needs each length, indexed by that length; C0 80 decodes to 0, below
    // 0x80, so it is overlong.
    static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = c.code < minimum[c.length];
    bool surrogate = c.code >= 0xD800 && c.code <= 0xDFFF;
    // The length stays set even when this is false, so the caller can step over the whole
    // sequence.
    c.valid = !overlong && !surrogate && c.code <= 0x10FFFF;
    return c;
}

size_t encodeUtf8(char32_t code, char* out)
{
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

}  // namespace engine
