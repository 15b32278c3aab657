/*
 * Turns the argument list into an Options value by looking each name up in two tables: flags lead
 * to a bool member and take no value, the others lead to a reader that checks the next argument
 * and stores it. Parsing runs left to right and stops at the first argument it refuses, with what
 * came before already stored; an option given twice keeps its last value. The usage and help texts
 * are separate literals, so a new option needs both a table entry and a line of text.
 */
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
    // strtod converts nothing from an empty text and leaves `end` on the terminator, which would
    // pass the test below as a 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod reports a range error through errno but never resets it, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The end test refuses "5s", errno refuses "1e999", and isfinite refuses "inf" and "nan",
    // which strtod accepts as numbers.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

// Reads into a local first, so a refused time leaves `out` as it was; for clockEpoch that is the
// negative value meaning the system clock.
bool parseClock(const std::string& text, double& out)
{
    double value = 0;
    if (!parseDouble(text, value) || value > kLatestClock) return false;
    out = value;
    return true;
}

// A whole decimal number of 0 or more. Unlike parseDouble it writes `out` even when it refuses:
// "12x" stores 12 and answers false, so callers must go by the answer.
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
    // The first 'x' splits the text: "640x960" gives 640 and 960. "640x" fails on its empty second
    // half, and "1x2x3" fails because "2x3" is not a whole number.
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseLong(text.substr(0, x), w) || !parseLong(text.substr(x + 1), h))
        return false;
    // The range is checked while the sides are still long, so the casts to int cannot overflow.
    // Width and height are stored only once both are good.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

using ValueReader = std::function<bool(Options&, const std::string&)>;

// An option whose value is any non-empty text, kept as it is.
ValueReader textInto(std::string Options::*field)
{
    // The reader keeps a copy of the member pointer, so one function serves every plain text
    // option. It stores before it tests: an empty value empties the field and is then refused.
    return [field](Options& o, const std::string& v) {
        o.*field = v;
        return !v.empty();
    };
}

// Options that take a value, with the reader for each. The --ad-params reader accepts an empty
// text too, and hasAdParams is what tells an empty string that was given from none at all.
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

// Options that stand alone. The table holds member pointers, so two spellings can set the same
// field, as -h and --help do.
const std::map<std::string, bool Options::*>& flagOptions()
{
    static const std::map<std::string, bool Options::*> table = {
        {"--headless", &Options::headless},
        {"--no-java", &Options::noJava},
        {"--help", &Options::help},
        {"-h", &Options::help},
        {"--version", &Options::version},
    };
    return table;
}

}  // namespace

// `args` must not hold the program's own name: element 0 is read as an option like the rest and
// would be refused as unknown.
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
        // The next argument is taken as the value whatever it looks like, so "--data --headless"
        // names a folder "--headless" and sets no flag. The increment keeps the loop from reading
        // the value as an option.
        const std::string& value = args[++i];
        if (!reader->second(options, value)) {
            error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    return true;
}

// The size named here repeats the initial values in Options, and the --script lines repeat the
// command names in Script.cpp's table; a change to either has to be made here too.
const char* usageText()
{
    return "usage: tovatova [options]\n"
           "  --headless           software renderer, no window (chosen when there is no display)\n"
           "  --data DIR           writable directory (default: $XDG_DATA_HOME/tovatova)\n"
           "  --resources DIR      packaged files (default: ../Resources beside the program's folder,\n"
           "                       which is build/default/Resources for build/default/bin/tovatova)\n"
           "  --size WxH           window size in pixels (default 640x960)\n"
           "  --seconds S          end after S seconds\n"
           "  --frames N           end after N frames\n"
           "  --script FILE        play commands: wait S, tap X Y, swipe X1 Y1 X2 Y2, text STRING,\n"
           "                       shot FILE, tree FILE, background, foreground (design coordinates)\n"
           "  --screenshot FILE    write a PNG (or .jpg) picture of the screen at the end\n"
           "  --dump-tree FILE     write the running scene's node tree at the end\n"
           "  --ad-params TEXT     the host's ad parameter string\n"
           "  --clock EPOCH        the time of day to start from, in seconds since the epoch\n"
           "  --no-java            run without the Java host\n"
           "  --version            print the version and exit\n"
           "  -h, --help           print this help and exit\n";
}

// Starts with a line feed, so a blank line parts it from the usage text when it is printed right
// after that.
const char* helpText()
{
    return "\n"
           "environment:\n"
           "  DISPLAY, WAYLAND_DISPLAY   where the window opens; neither set, or no display answering: headless\n"
           "  XDG_DATA_HOME, HOME        the default data folder: $XDG_DATA_HOME/tovatova, else\n"
           "                             ~/.local/share/tovatova (a relative XDG_DATA_HOME is ignored)\n"
           "  SDL_AUDIODRIVER            the sound driver (a headless run, or no sound device: dummy)\n"
           "  Java properties of the host class TovaTovaAndroid, else their environment variables\n"
           "  (properties go through JAVA_TOOL_OPTIONS=\"-Dtova.cdTime=5 -Dtova.videoReady=false\"):\n"
           "    tova.adParams, TOVA_AD_PARAMS                            the ad parameter string (PS=0;Shipin=1;Rate=1;Moregames=1;AD=3)\n"
           "    tova.cdTime, TOVA_CD_TIME                                video cool-down, seconds (30)\n"
           "    tova.interstitialFrequency, TOVA_INTERSTITIAL_FREQUENCY  interstitial frequency (3)\n"
           "    tova.videoReady, TOVA_VIDEO_READY                        a rewarded video is ready (true)\n"
           "    tova.interstitialReady, TOVA_INTERSTITIAL_READY          an interstitial may be shown (true)\n"
           "    tova.moreGames, TOVA_MORE_GAMES                          more games may be shown (true)\n"
           "    tova.videoDelayMs, TOVA_VIDEO_DELAY_MS                   game time before a video ends, ms (1500)\n"
           "\n"
           "exit codes:\n"
           "  0        the run ended as asked (a limit, the script's end, the game's end, the window\n"
           "           closed, or an interrupt of a run with no end)\n"
           "  1        the run failed: unusable --resources, a data folder that cannot be written or\n"
           "           that another program plays on, a launch that failed, a script that cannot\n"
           "           be read or parsed, a screenshot or tree dump not written, a window closed\n"
           "           before the script's end\n"
           "  2        a bad command line\n"
           "  128+N    signal N (SIGINT: 130, SIGTERM: 143) stopped a script before its end\n"
           "\n"
           "examples:\n"
           "  tovatova --data /tmp/tova                         play in a window with a fresh save\n"
           "  tovatova --headless --seconds 8 --screenshot /tmp/shot.png\n"
           "                                                    8 s headless, then a picture of the screen\n";
}

// The pieces are joined as adjacent string literals, so TOVA_VERSION has to expand to a quoted
// string.
const char* versionText() { return "tovatova " TOVA_VERSION "\n"; }


bool displayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set. Only the environment is looked at
        // and nothing is connected, so true does not prove that a display will answer.
        if (value && *value) return true;
    }
    return false;
}

}  // namespace host
