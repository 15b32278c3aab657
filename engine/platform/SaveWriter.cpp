/*
 * Commits snapshots on one detached background thread, started by the first hand-over. handOver
 * fills a single waiting slot; run moves it to a committing slot, writes it with the mutex
 * released, then publishes the outcome in two counters that waitFor blocks on. The slots, counters
 * and flags change under that one mutex. The fork handlers walk a process-wide list of writers and
 * lock each mutex before a fork, so a child copies a consistent state.
 */
#include "engine/platform/SaveWriter.h"

#include <pthread.h>

#include <algorithm>
#include <new>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Every writer of the process, for the fork handlers.
std::vector<SaveWriter*>& writers()
{
    static std::vector<SaveWriter*> all;
    return all;
}

}  // namespace

SaveWriter::SaveWriter(Commit commit) : commit_(std::move(commit))
{
    // One registration serves the whole process, because the handlers walk the list of writers at
    // the time of the fork.
    static bool registered = pthread_atfork(beforeFork, afterForkInParent, afterForkInChild) == 0;
    (void)registered;
    writers().push_back(this);
}

SaveWriter::~SaveWriter()
{
    auto& all = writers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void SaveWriter::beforeFork()
{
    for (SaveWriter* writer : writers()) writer->mutex_.lock();
}

void SaveWriter::afterForkInParent()
{
    for (SaveWriter* writer : writers()) writer->mutex_.unlock();
}

void SaveWriter::afterForkInChild()
{
    for (SaveWriter* writer : writers()) writer->startAfresh();
}

void SaveWriter::startAfresh()
{
    // The copies stand for the parent's, held or waited on by its thread:
    // new ones take their place (the old are only left, never destroyed).
    new (&mutex_) std::mutex();
    new (&work_) std::condition_variable();
    new (&done_) std::condition_variable();
    running_ = false;
    // If 7 was being written at the fork, it waits again in the child, unless 8 already waits;
    // finished_ is still below 7, so the child commits it itself.
    if (committing_ && !waiting_) waiting_ = std::move(committing_);
    committing_.reset();
}

void SaveWriter::handOver(SavedSnapshot snapshot)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The newer snapshot holds all of the one waiting, which is dropped.
    waiting_ = std::move(snapshot);
    startIfNeeded();
    work_.notify_one();
    // run empties the slot without a signal, so this normally wakes when a commit ends.
    if (takeAtOnce_) done_.wait(lock, [&] { return !waiting_; });
}

uint64_t SaveWriter::confirmed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return confirmed_;
}

uint64_t SaveWriter::finished() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

bool SaveWriter::waitFor(uint64_t number)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (holding_) {
        holding_ = false;
        work_.notify_one();
    }
    // A forked child can have a snapshot waiting but no thread; without this the wait below would
    // never end.
    if (waiting_) startIfNeeded();
    // The number must have been handed over already, or this blocks until a later hand-over
    // reaches it.
    done_.wait(lock, [&] { return finished_ >= number; });
    return confirmed_ >= number;
}

void SaveWriter::hold()
{
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = true;
}

void SaveWriter::takeAtOnce(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    takeAtOnce_ = on;
}

void SaveWriter::startIfNeeded()
{
    if (running_) return;
    running_ = true;
    std::thread([this] { run(); }).detach();
}

void SaveWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return waiting_ && !holding_; });
        committing_ = std::move(waiting_);
        // A moved-from optional still counts as full, so without the reset the loop would take the
        // same slot again.
        waiting_.reset();
        lock.unlock();
        // Written without the lock, so handOver can fill the waiting slot meanwhile.
        bool written = commit_(*committing_);
        lock.lock();
        // The counter may jump: if 5 replaced 4 while 3 was written, it goes from 3 to 5, and
        // waitFor(4) is answered by 5.
        finished_ = committing_->number;
        if (written) confirmed_ = committing_->number;
        committing_.reset();
        done_.notify_all();
    }
}

}  // namespace engine
