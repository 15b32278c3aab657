#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/Format.h"

namespace engine {

namespace {

// The sink is shared with the HTTP worker thread, which may log too.
std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

char levelLetter(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return 'D';
    case LogLevel::Info: return 'I';
    case LogLevel::Warn: return 'W';
    case LogLevel::Error: return 'E';
    }
    return '?';
}

void writeToStdout(const LogLine& line)
{
    std::fprintf(stdout, "%s\n", formatLogLine(line).c_str());
    std::fflush(stdout);
}

void emit(LogLine line)
{
    while (!line.text.empty() && line.text.back() == '\n') line.text.pop_back();
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        // The copy keeps the callable alive if another thread replaces the sink meanwhile, so a
        // replaced sink can still receive a line already on its way.
        sink = currentSink();
    }
    // Called outside the lock so a sink may log itself.
    if (sink) {
        sink(line);
    } else {
        writeToStdout(line);
    }
}

}  // namespace

std::string formatLogLine(const LogLine& line)
{
    if (line.tag.empty()) return line.text;
    return std::string(1, levelLetter(line.level)) + "/" + line.tag + ": " + line.text;
}

void log(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    emit(LogLine{LogLevel::Info, "", std::move(text)});
}

void platformLog(LogLevel level, const char* tag, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    emit(LogLine{level, tag ? tag : "", std::move(text)});
}

LogSink setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    // Assigned under the same lock, because the moved-from function above is left in an
    // unspecified state.
    currentSink() = std::move(sink);
    return previous;
}

void logAssert(const char* message, const char* file, const char* function, int line)
{
    log("Assert failed: %s", message ? message : "");
    platformLog(LogLevel::Error, "engine-assert", "%s function:%s line:%d", file ? file : "",
                function ? function : "", line);
}

}  // namespace engine
