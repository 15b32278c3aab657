#include "host/native/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace host {

namespace {

// The latest time of day --clock takes: the last second of the year 9999,
// which every calendar conversion still handles.
constexpr double kLatestClock = 253402300799.0;

// A finite number of 0 or more; `out` changes only when the text is one.
bool parseDouble(const std::string& text, double& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

bool parseClock(const std::string& text, double& out)
{
    double value = 0;
    if (!parseDouble(text, value) || value > kLatestClock) return false;
    out = value;
    return true;
}

bool parseLong(const std::string& text, long& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && out >= 0;
}

// "WxH" with both sides from 16 to 8192 pixels.
bool parseSize(const std::string& text, int& width, int& height)
{
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseLong(text.substr(0, x), w) || !parseLong(text.substr(x + 1), h))
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

using ValueReader = std::function<bool(Options&, const std::string&)>;

// An option whose value is any non-empty text, kept as it is.
ValueReader textInto(std::string Options::*field)
{
    return [field](Options& o, const std::string& v) {
        o.*field = v;
        return !v.empty();
    };
}

const std::map<std::string, ValueReader>& valueOptions()
{
    static const std::map<std::string, ValueReader> table = {
        {"--data", textInto(&Options::dataDir)},
        {"--resources", textInto(&Options::resourcesDir)},
        {"--size", [](Options& o, const std::string& v) { return parseSize(v, o.width, o.height); }},
        {"--seconds", [](Options& o, const std::string& v) { return parseDouble(v, o.seconds); }},
        {"--frames", [](Options& o, const std::string& v) { return parseLong(v, o.frames); }},
        {"--script", textInto(&Options::scriptFile)},
        {"--screenshot", textInto(&Options::screenshotFile)},
        {"--dump-tree", textInto(&Options::dumpTreeFile)},
        {"--ad-params", [](Options& o, const std::string& v) { o.adParams = v; o.hasAdParams = true; return true; }},
        {"--clock", [](Options& o, const std::string& v) { return parseClock(v, o.clockEpoch); }},
    };
    return table;
}

const std::map<std::string, bool Options::*>& flagOptions()
{
    static const std::map<std::string, bool Options::*> table = {
        {"--headless", &Options::headless},
        {"--no-java", &Options::noJava},
        {"--help", &Options::help},
        {"-h", &Options::help},
    };
    return table;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        auto flag = flagOptions().find(name);
        if (flag != flagOptions().end()) {
            options.*(flag->second) = true;
            continue;
        }
        auto reader = valueOptions().find(name);
        if (reader == valueOptions().end()) {
            error = "unknown option " + name;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (!reader->second(options, value)) {
            error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    return true;
}

const char* usageText()
{
    return "usage: tovatova [options]\n"
           "  --headless           software renderer, no window (chosen when there is no display)\n"
           "  --data DIR           writable directory (default: $XDG_DATA_HOME/tovatova)\n"
           "  --resources DIR      packaged files\n"
           "  --size WxH           window size in pixels (default 640x960)\n"
           "  --seconds S          end after S seconds\n"
           "  --frames N           end after N frames\n"
           "  --script FILE        play commands: wait S, tap X Y, swipe X1 Y1 X2 Y2, text STRING,\n"
           "                       shot FILE, tree FILE, background, foreground (design coordinates)\n"
           "  --screenshot FILE    write a PNG (or .jpg) picture of the screen at the end\n"
           "  --dump-tree FILE     write the running scene's node tree at the end\n"
           "  --ad-params TEXT     the host's ad parameter string\n"
           "  --clock EPOCH        the time of day to start from, in seconds since the epoch\n"
           "  --no-java            run without the Java host\n";
}

std::string defaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tovatova";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tovatova";
    return "tovatova-data";
}

bool displayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace host
