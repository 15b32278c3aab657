/*
 * Swaps a collecting sink into the engine's log and puts the previous one back at the end. The
 * sink and the queries share lines_ under one mutex, as lines may arrive from the writer thread.
 */
#include "tests/support/LogCapture.h"

#include "engine/platform/SaveJournal.h"

namespace test {

LogCapture::LogCapture()
{
    previous_ = engine::setLogSink([this](const engine::LogLine& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture()
{
    // The writer thread logs for the saves made while capturing.
    engine::SaveJournal::getInstance()->flush();
    engine::setLogSink(previous_);
}

bool LogCapture::contains(const std::string& text) const
{
    return count(text) > 0;
}

size_t LogCapture::count(const std::string& text) const
{
    // Flushed before locking: the sink takes the same mutex, so waiting for the writer with it
    // held could deadlock.
    engine::SaveJournal::getInstance()->flush();
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const engine::LogLine& line : lines_) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

std::vector<engine::LogLine> LogCapture::lines() const
{
    engine::SaveJournal::getInstance()->flush();
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace test
