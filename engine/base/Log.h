// The engine log: one line per call, printf-style. Two channels, as on the
// phone: the engine's own log (the game's "log" lines) and the platform log,
// whose lines carry a level and a tag (assertions write error-level lines).
//
// Lines go to standard output by default; a test or the host may install a
// sink that receives every line instead (see LogCapture in tests/support).
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string tag;   // "" for the engine log
    std::string text;  // without the trailing line feed
};

using LogSink = std::function<void(const LogLine&)>;

// The engine log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The platform log with a level and a tag.
void platformLog(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The line as standard output shows it: the text, or "L/tag: text" with
// the level's letter (D, I, W, E).
std::string formatLogLine(const LogLine& line);

// Replaces the sink; an empty function restores standard output. Answers
// the sink that was installed before.
LogSink setLogSink(LogSink sink);

// Logs "Assert failed: <message>" on the engine log and
// "<file> function:<function> line:<line>" as an error under the tag
// "engine-assert" on the platform log.
void logAssert(const char* message, const char* file, const char* function, int line);

}  // namespace engine
