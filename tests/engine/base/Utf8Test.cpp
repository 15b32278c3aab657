// Decoding of single UTF-8 characters.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Utf8.h"

namespace {

// A result separates shape from meaning. Length 0 means that the bytes form no sequence, while a
// length above 0 with valid false means a complete sequence whose value UTF-8 forbids. For
// example, c0 af has the right shape but spells 0x2F in two bytes instead of one.
TEST(Utf8Test, TellsCharactersFromBrokenAndInvalidSequences)
{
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
        // For a valid character the payload bits are joined: e4 b8 ad gives 0x4000 + 0xE00 + 0x2D
        // = 0x4E2D.
        if (c.valid) {
            EXPECT_EQ(decoded.code, c.code) << c.name;
        }
    }
}

}  // namespace
