// Options holds what the desktop program was asked to do on its command
// line, and parseOptions reads them. Sizes and times are checked here, so
// the rest of the program can trust them.
#pragma once

#include <string>
#include <vector>

namespace host {

struct Options {
    bool headless = false;        // software renderer, no window
    std::string dataDir;          // writable directory
    std::string resourcesDir;     // packaged files
    int width = 640;              // window (or headless surface) size in pixels
    int height = 960;
    double seconds = -1;          // end after this much (virtual) time; < 0: no limit
    long frames = -1;             // end after this many frames; < 0: no limit
    std::string scriptFile;       // commands to play, one a line
    std::string screenshotFile;   // PNG or JPEG written at the end
    std::string dumpTreeFile;     // node tree written at the end
    std::string adParams;         // handed to the game as the host's ad parameters
    bool hasAdParams = false;
    double clockEpoch = -1;       // time of day to start from; < 0: the system clock
    bool noJava = false;          // run without the Java host
    bool help = false;
    bool version = false;
};

// Reads argv; false with `error` set on an unknown option or a bad value.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The usage text printed by --help and after an error.
const char* usageText();

// The help's further lines: environment, exit codes, examples.
const char* helpText();

// "tovatova VERSION", printed by --version.
const char* versionText();


// Whether a display is there to open a window on.
bool displayAvailable();

}  // namespace host
