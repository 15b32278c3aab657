// Reads arbitrary bytes as a property list; whatever reads must write and
// read back to the same values and the same text, since every saved file
// is read, changed and written again this way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        engine::setLogSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    using engine::PropertyList;
    engine::Ref* first = PropertyList::readData(std::string(reinterpret_cast<const char*>(data), size));
    if (first) {
        std::string written = PropertyList::serialize(first);
        engine::Ref* second = PropertyList::readData(written);
        if (!second || !engine::valuesEqual(first, second) || PropertyList::serialize(second) != written) {
            std::fprintf(stderr, "property list does not read back as written:\n%s\n", written.c_str());
            std::abort();
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
