/*
 * Ends each message with a newline and flushes it at once, picking standard error or standard
 * output for engine log lines by their tag, text and level; a scoped guard swaps the descriptor
 * beneath stderr and puts it back.
 */
#include "host/native/Console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace host {

namespace {

void writeLine(FILE* stream, const std::string& line)
{
    std::fprintf(stream, "%s\n", line.c_str());
    std::fflush(stream);
}

void writeTo(const char* prefix, const char* format, va_list args)
{
    writeLine(stderr, prefix + engine::vformat(format, args));
}

bool belongsOnStandardError(const engine::LogLine& line)
{
    // A failed assertion writes "Assert failed: ..." on the engine log and
    // its place as an error line: both lines say the same failure.
    static const std::string kAssert = "Assert failed: ";
    // Untagged lines are judged by text alone: "Assert failed: x" goes to standard error, any
    // other to standard output whatever its level.
    if (line.tag.empty()) return line.text.compare(0, kAssert.size(), kAssert) == 0;
    return line.level == engine::LogLevel::Warn || line.level == engine::LogLevel::Error;
}

}  // namespace

void routeLogLines()
{
    engine::setLogSink([](const engine::LogLine& line) {
        writeLine(belongsOnStandardError(line) ? stderr : stdout, engine::formatLogLine(line));
    });
}

void complain(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeTo("", format, args);
    va_end(args);
}

void reportError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeTo("tovatova: error: ", format, args);
    va_end(args);
}

void reportWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeTo("tovatova: warning: ", format, args);
    va_end(args);
}

QuietStandardError::QuietStandardError()
{
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the original was saved, since the destructor could not restore it
    // otherwise; if either call failed, standard error keeps working as before.
    if (saved_ >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    if (quiet >= 0) close(quiet);
}

QuietStandardError::~QuietStandardError()
{
    // Flushed before the restore, so text buffered during the quiet spell does not surface
    // afterwards.
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace host
