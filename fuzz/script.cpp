// Feeds arbitrary bytes to the desktop program's script reader; a script
// that reads is then played for up to a minute of game time against actions
// that only count, so every command and gesture step runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/native/Script.h"

namespace {

class CountingActions : public host::ScriptActions {
public:
    size_t calls = 0;
    void scriptTouch(Phase, float, float) override { ++calls; }
    void scriptText(const std::string&) override { ++calls; }
    void scriptShot(const std::string&) override { ++calls; }
    void scriptTree(const std::string&) override { ++calls; }
    void scriptBackground() override { ++calls; }
    void scriptForeground() override { ++calls; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<host::ScriptCommand> commands;
    std::string error;
    if (!host::parseScript(std::string(reinterpret_cast<const char*>(data), size), commands, error)) return 0;
    host::Script script(std::move(commands));
    CountingActions actions;
    for (int frame = 0; frame < 3600 && !script.isFinished(frame / 60.0); ++frame) script.step(frame / 60.0, actions);
    return 0;
}
