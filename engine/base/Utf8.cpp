/*
 * Decodes the UTF-8 sequence at a byte position: the lead byte sets the length, continuation bytes
 * add six bits each, and the result is then range-checked.
 */
#include "engine/base/Utf8.h"

namespace engine {

Utf8Char decodeUtf8(const std::string& text, size_t pos)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    // Read before any bounds check, so pos must lie inside the text.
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
    for (size_t k = 1; k < c.length; ++k) {
        if ((byte(pos + k) & 0xC0) != 0x80) return Utf8Char{};
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        c.code = (c.code << 6) | (byte(pos + k) & 0x3F);
    }
    // Indexed by length: C0 80 gives 0, below 0x80, hence overlong.
    static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = c.code < minimum[c.length];
    bool surrogate = c.code >= 0xD800 && c.code <= 0xDFFF;
    c.valid = !overlong && !surrogate && c.code <= 0x10FFFF;
    return c;
}

}  // namespace engine
