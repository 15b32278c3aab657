// SaveWriter commits snapshots of saved files on a thread of its own, so the
// GL thread only hands them over and never waits for the disk in a frame.
// Snapshots are numbered in the order they are handed over, and each one
// holds every version not yet confirmed on disk, so the writer may skip to
// the newest one waiting: it never writes an older snapshot after a newer.
// The writer only reports which numbers are confirmed; what stays held in
// memory is the GL thread's business (SaveJournal).
//
//     writer.handOver(snapshot);          // returns at once
//     writer.waitFor(snapshot.number);    // true once it is on disk
//
// The writer lives as long as the process: its thread is started at the
// first hand-over (again in a forked child, which has no thread of it) and
// never stopped. A process that forks waits for its writes first, so the
// child does not inherit a commit cut in half.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <sys/types.h>

namespace engine {

// The bytes of one saved file, shared between the held copy and the
// snapshots that carry it, never changed once made.
using SavedBytes = std::shared_ptr<const std::string>;

// Everything that must reach the disk as one unit, by file name.
struct SavedSnapshot {
    uint64_t number = 0;
    std::string directory;  // ends in "/"
    std::map<std::string, SavedBytes> files;
};

class SaveWriter {
public:
    // `commit` writes one snapshot and answers whether all of it is on disk;
    // it runs on the writer's thread.
    using Commit = std::function<bool(const SavedSnapshot&)>;
    explicit SaveWriter(Commit commit) : commit_(std::move(commit)) {}
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the snapshot, replacing the older one waiting, if any; the
    // numbers grow with every hand-over.
    void handOver(SavedSnapshot snapshot);
    // The newest snapshot number confirmed on disk (0 for none).
    uint64_t confirmed() const;
    // Waits until snapshot `number` and every earlier one is on disk or has
    // failed; answers whether `number` (or a later one) is on disk. Ends a
    // hold.
    bool waitFor(uint64_t number);
    // Until the next waitFor, no commit starts: tests hand over several
    // snapshots before any reaches the disk.
    void hold();

private:
    void startIfNeeded();  // with mutex_ held
    void run();

    const Commit commit_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // a snapshot waits, or the hold ended
    std::condition_variable done_;  // a commit ended
    std::optional<SavedSnapshot> waiting_;
    uint64_t finished_ = 0;   // newest snapshot committed or failed
    uint64_t confirmed_ = 0;  // newest snapshot on disk
    bool holding_ = false;
    pid_t runningIn_ = 0;     // the process whose thread is the writer
};

}  // namespace engine
