#include "engine/platform/SaveWriter.h"

#include <unistd.h>

#include <thread>

namespace engine {

void SaveWriter::handOver(SavedSnapshot snapshot)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The newer snapshot holds all of the one waiting, which is dropped.
        waiting_ = std::move(snapshot);
        startIfNeeded();
    }
    work_.notify_one();
}

uint64_t SaveWriter::confirmed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return confirmed_;
}

bool SaveWriter::waitFor(uint64_t number)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (holding_) {
        holding_ = false;
        work_.notify_one();
    }
    if (waiting_) startIfNeeded();
    done_.wait(lock, [&] { return finished_ >= number; });
    return confirmed_ >= number;
}

void SaveWriter::hold()
{
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = true;
}

void SaveWriter::startIfNeeded()
{
    // A forked child has the writer's state but not its thread.
    pid_t self = ::getpid();
    if (runningIn_ == self) return;
    runningIn_ = self;
    std::thread([this] { run(); }).detach();
}

void SaveWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return waiting_ && !holding_; });
        SavedSnapshot snapshot = std::move(*waiting_);
        waiting_.reset();
        lock.unlock();
        bool written = commit_(snapshot);
        lock.lock();
        finished_ = snapshot.number;
        if (written) confirmed_ = snapshot.number;
        done_.notify_all();
    }
}

}  // namespace engine
