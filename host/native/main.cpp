// The desktop program: plays the game in a window, or headless with a
// script, screenshots and a node tree dump (see --help).
#include <cstdio>
#include <string>
#include <vector>

#include "host/native/DesktopHost.h"
#include "host/native/Options.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    host::Options options;
    std::string error;
    if (!host::parseOptions(args, options, error)) {
        std::fprintf(stderr, "tovatova: %s\n%s", error.c_str(), host::usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(host::usageText(), stdout);
        std::fputs(host::helpText(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(host::versionText(), stdout);
        return 0;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    host::DesktopHost program(std::move(options));
    return program.run();
}
