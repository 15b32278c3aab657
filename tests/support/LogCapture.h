// LogCapture records every engine and platform log line while it lives, so
// a test can check what was logged; it restores the previous sink when it
// goes. Lines are kept instead of printed. Its queries, and its end, first
// wait for the saves on their way, whose failures the writer thread logs.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when some line's text holds `text`.
    bool contains(const std::string& text) const;
    // How many lines hold `text`.
    size_t count(const std::string& text) const;
    std::vector<engine::LogLine> lines() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<engine::LogLine> lines_;
    engine::LogSink previous_;
};

}  // namespace test
