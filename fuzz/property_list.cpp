// Feeds arbitrary bytes to the property-list reader and the SAX reader:
// neither may crash, leak or hang on any input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaxParser.h"

namespace {

class IgnoreEvents : public engine::SaxDelegate {
public:
    void startElement(const std::string&, const std::map<std::string, std::string>&) override {}
    void endElement(const std::string&) override {}
    void textHandler(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        engine::setLogSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    std::string input(reinterpret_cast<const char*>(data), size);
    engine::PropertyList::readData(input);
    IgnoreEvents events;
    engine::SaxParser(&events).parse(input);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
