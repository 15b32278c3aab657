// Utils gathers small free-standing helpers: a bounded random integer drawn
// from the C library's generator (seeded once at start-up) and a text
// splitter.
#pragma once

#include <string>
#include <vector>

class Utils {
public:
    // A random integer in lo..hi, both ends included; lo when hi < lo.
    static int randi(int lo, int hi);

    // The pieces of `source` between occurrences of `separator`. Empty pieces
    // in the middle stay; a trailing empty piece is dropped, so "" gives no
    // piece and "," gives one empty piece. An empty separator gives the whole
    // text as one piece.
    static std::vector<std::string> split(const std::string& source, const std::string& separator);

    Utils() = delete;
};
