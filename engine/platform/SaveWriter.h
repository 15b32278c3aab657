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
// first hand-over and never stopped. A forked child has the writer's state
// but not its thread, and the parent's thread may be waiting on a condition
// variable the child copies, which would then never be signalled cleanly: so
// the writer's mutex is held across a fork, and the child starts with fresh
// synchronisation, no thread, and the commit the parent had under way
// waiting again (unless a newer snapshot, which holds all of it, waits).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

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
    explicit SaveWriter(Commit commit);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the snapshot, replacing the older one waiting, if any; the
    // numbers grow with every hand-over.
    void handOver(SavedSnapshot snapshot);
    // The newest snapshot number confirmed on disk (0 for none).
    uint64_t confirmed() const;
    // The newest snapshot number committed or failed; above confirmed()
    // while the last commit failed.
    uint64_t finished() const;
    // Waits until snapshot `number` and every earlier one is on disk or has
    // failed; answers whether `number` (or a later one) is on disk. Ends a
    // hold.
    bool waitFor(uint64_t number);
    // Until the next waitFor, no commit starts: tests hand over several
    // snapshots before any reaches the disk.
    void hold();
    // While on, handOver returns only once the writer has taken the
    // snapshot, so no later one joins it: every commit point is written as
    // a commit of its own, as a fast disk writes them (tests). Not to be
    // combined with hold() or a writer paused by the test's own thread.
    void takeAtOnce(bool on);

private:
    void startIfNeeded();  // with mutex_ held
    void run();
    // The fork handlers of every writer.
    static void beforeFork();
    static void afterForkInParent();
    static void afterForkInChild();
    void startAfresh();

    const Commit commit_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // a snapshot waits, or the hold ended
    std::condition_variable done_;  // a commit ended
    std::optional<SavedSnapshot> waiting_;
    std::optional<SavedSnapshot> committing_;  // the snapshot the thread writes
    uint64_t finished_ = 0;   // newest snapshot committed or failed
    uint64_t confirmed_ = 0;  // newest snapshot on disk
    bool holding_ = false;
    bool takeAtOnce_ = false;
    bool running_ = false;    // this process has the writer's thread
};

}  // namespace engine
