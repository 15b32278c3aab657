// Reads one document both ways, with PlistReader and with expat, each into
// its own PlistBuilder, and tells how the two compare. The reader may
// decline any document; what it accepts, expat must accept too, into the
// same tree (same classes, keys, order and texts) with the same notes.
// Shared by the reader's tests and its fuzz target.
#pragma once

#include <string>

namespace test {

struct PlistReadings {
    bool fastAccepted = false;
    bool expatAccepted = false;
    std::string mismatch;  // empty when the two agree
};

PlistReadings readBothWays(const std::string& xml);

}  // namespace test
