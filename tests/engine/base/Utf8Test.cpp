// Decoding and encoding of single UTF-8 characters.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Utf8.h"

namespace {

TEST(Utf8Test, TellsCharactersFromBrokenAndInvalidSequences)
{
    // Length and validity are separate answers. A well-formed sequence with a forbidden value
    // keeps its length, so a caller can step over it: c0 af would spell 0x2F in two bytes, ed a0
    // 80 is U+D800 and f4 90 80 80 is 0x110000. A broken sequence has length 0.
    struct Case {
        const char* name;
        std::string bytes;
        size_t length;  // 0: no sequence starts there
        bool valid;
        char32_t code;  // checked only for a valid character
    } cases[] = {
        {"ascii", "A", 1, true, U'A'},
        {"two bytes", "\xc3\xa9", 2, true, 0xE9},
        {"three bytes", "\xe4\xb8\xad", 3, true, 0x4E2D},
        {"four bytes", "\xf0\x9f\x91\x97", 4, true, 0x1F457},
        {"highest code point", "\xf4\x8f\xbf\xbf", 4, true, 0x10FFFF},
        {"stray continuation byte", "\x80", 0, false, 0},
        {"invalid lead byte", "\xff", 0, false, 0},
        {"cut-off sequence", "\xe4\xb8", 0, false, 0},
        {"bad continuation byte", "\xe4\x41\xad", 0, false, 0},
        {"overlong", "\xc0\xaf", 2, false, 0},
        {"surrogate", "\xed\xa0\x80", 3, false, 0},
        {"above U+10FFFF", "\xf4\x90\x80\x80", 4, false, 0},
    };
    for (const Case& c : cases) {
        std::string text = "x" + c.bytes;  // decoded from an offset, not only the start
        engine::Utf8Char decoded = engine::decodeUtf8(text, 1);
        EXPECT_EQ(decoded.length, c.length) << c.name;
        EXPECT_EQ(decoded.valid, c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(decoded.code, c.code) << c.name;
        }
    }
}

TEST(Utf8Test, EncodesEachCodePointInTheShortestFormAtEveryLengthsBounds)
{
    // The bounds come in pairs on either side of a length change: 0x7F and 0x80, 0x7FF and 0x800.
    // 0x10000 is the first code point to need four bytes.
    struct Case {
        char32_t code;
        std::string bytes;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7f"},
        {0x80, "\xc2\x80"},
        {0xE9, "\xc3\xa9"},
        {0x7FF, "\xdf\xbf"},
        {0x800, "\xe0\xa0\x80"},
        {0x4E2D, "\xe4\xb8\xad"},
        {0xFFFD, "\xef\xbf\xbd"},
        {0x10000, "\xf0\x90\x80\x80"},
        {0x1F457, "\xf0\x9f\x91\x97"},
        {0x20000, "\xf0\xa0\x80\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
    };
    for (const Case& c : cases) {
        // Four bytes hold the longest form. No terminator is expected, because the string takes
        // its length from the returned count.
        char out[4];
        // The encoder runs while the arguments are evaluated, so the buffer is filled before the
        // string constructor reads it.
        std::string encoded(out, engine::encodeUtf8(c.code, out));
        EXPECT_EQ(encoded, c.bytes) << std::hex << static_cast<uint32_t>(c.code);
    }
}

}  // namespace
