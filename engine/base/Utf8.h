// Decoding and encoding of one UTF-8 character, shared by the code that converts or
// checks text byte by byte (Java strings, XML escaping).
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct Utf8Char {
    // Bytes the sequence spans; 0 when the bytes at the position start no
    // sequence (a stray continuation byte, a bad lead byte, a sequence cut
    // off or broken by a byte that does not continue it).
    size_t length = 0;
    char32_t code = 0;
    // False for a complete sequence that holds no character: an overlong
    // form, a surrogate or a code point above U+10FFFF.
    bool valid = false;
};

Utf8Char decodeUtf8(const std::string& text, size_t pos);

// Writes the UTF-8 form of a code point (at most U+10FFFF) into `out`, which
// has room for four bytes; answers how many it wrote.
size_t encodeUtf8(char32_t code, char* out);

}  // namespace engine
