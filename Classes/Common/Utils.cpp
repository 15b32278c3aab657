/*
 * Helpers without state of their own; randi advances the sequence shared by every user of
 * std::rand.
 */
#include "Common/Utils.h"

#include <cstdlib>

int Utils::randi(int lo, int hi)
{
    if (hi < lo) return lo;
    // Widened so a range spanning the whole int domain cannot overflow.
    long long span = static_cast<long long>(hi) - lo + 1;
    // For 3..5 the span is 3, so the remainder 0..2 gives 3, 4 or 5.
    return static_cast<int>(lo + std::rand() % span);
}

std::vector<std::string> Utils::split(const std::string& source, const std::string& separator)
{
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!source.empty()) pieces.push_back(source);
        return pieces;
    }
    size_t pos = 0;
    // "a,b" gives "a" at i = 1, and "b" after the loop.
    for (size_t i = source.find(separator); i != std::string::npos; i = source.find(separator, pos)) {
        pieces.push_back(source.substr(pos, i - pos));
        pos = i + separator.size();
    }
    if (pos < source.size()) pieces.push_back(source.substr(pos));
    return pieces;
}
