// Reads arbitrary bytes with the fast property-list reader and with expat:
// whatever the fast reader accepts, expat must accept into the same tree
// with the same notes. Any difference stops the run with both trees.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "tests/support/PlistReaderCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        engine::setLogSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    test::PlistReadings readings = test::readBothWays(std::string(reinterpret_cast<const char*>(data), size));
    if (!readings.mismatch.empty()) {
        std::fprintf(stderr, "the fast reader and expat disagree: %s\n", readings.mismatch.c_str());
        std::abort();
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
