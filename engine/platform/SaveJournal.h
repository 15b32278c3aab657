// SaveJournal makes every write of a saved file leave the frame without
// losing or reordering a change. A write of a file in the writable
// directory becomes a held version in memory at once (reads through
// FileUtils see it); at each commit point (the end of an outermost
// SavedChange scope, or a write outside any scope) the versions still held
// are handed to the writer thread as one snapshot, which reaches the disk
// whole or not at all: one file as a plain atomic replace, several first as
// one journal file (one atomic rename), then each file, then the journal is
// removed. A journal found at the next start is replayed, so a change cut
// off by a crash is finished there; one whose journal never got in left no
// trace.
//
//     {
//         SavedChange purchase;
//         manager->delMoney(price);        // the stored settings
//         manager->setClotheBuyed(id);     // the owned garments
//     }                                    // both reach the disk, or neither
//
// A held version leaves memory only once a snapshot holding it is
// confirmed on disk and no newer version of its file came since. While a
// change is not on disk (a commit failed), every later snapshot carries it
// too, so a replay never puts back an older version of a file. A file whose
// bytes on disk are already the held ones is not written again. Before a
// commit writes anything, the state on disk is kept as the previous one
// (PreviousState), so a damaged file brings the whole state back to one
// commit point. flush() waits for the disk and tries a failed commit again;
// the application calls it where the process may end.
//
// The first use of a writable directory in a process takes its lock (one
// program per folder: a second one saves nothing there), replays its
// journal, puts the previous state back when a file is damaged, and removes
// the temporary files that killed writes of processes now gone left behind;
// that stays on the calling thread. Everything but the commits runs on the
// GL thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/SaveWriter.h"

namespace engine {

class SaveJournal {
public:
    static SaveJournal* getInstance();
    // Waits for the writes handed over (trying none again), then forgets
    // the held versions, which directory was recovered and its lock, as a
    // new process would (tests).
    static void purge();

    // SavedChange calls these; changes nest and the outermost one commits.
    void begin();
    void end();

    // FileUtils hands every write of a saved file here. Answers false when
    // the journal does not take it (the caller writes it directly); a write
    // it takes is held, on its way to the disk or kept for the next commit.
    bool takeWrite(const std::string& path, std::string&& data);
    // The held version of a file not yet wholly on disk, or null. Valid
    // until the next write, commit point or flush.
    const std::string* heldVersion(const std::string& path) const;
    // Waits until every change handed over is on disk, trying a failed
    // commit again a few times (a failed one stays held for the next
    // commit); answers whether all of it is on disk, and logs what is not.
    bool flush();
    // Takes the writable directory's lock when not taken yet; false, with
    // the reason, when another program holds it or it cannot be made. Then
    // nothing is written or removed there: changes stay in memory.
    bool claimDirectory(std::string* why = nullptr);
    // Called once per process, on the GL thread, the first time a change
    // does not reach the disk (a commit failed, or the folder is another
    // program's).
    void setFailureNotice(std::function<void()> notice) { failureNotice_ = std::move(notice); }
    // Until the next flush the writer starts no commit (tests: several
    // changes handed over before any reaches the disk).
    void holdWrites() { writer_.hold(); }
    // While on, each commit point waits until the writer has taken its
    // snapshot, so two commit points are never written as one (tests: a
    // change split in two always reaches the disk in two).
    void takeEachCommitAtOnce(bool on) { writer_.takeAtOnce(on); }
    // Replays the journal of the writable directory and removes stale
    // temporary files, once per directory and process.
    void recoverIfNeeded();

    static const char* fileName() { return "save.journal"; }
    static const char* lockName() { return "save.lock"; }

private:
    SaveJournal();

    // A held version and the number of the first snapshot that carries it.
    struct Held {
        SavedBytes bytes;
        uint64_t snapshot = 0;
    };

    void commitPoint();
    void noticeFailure();
    void lockDirectory();
    // The held versions handed over but not confirmed on disk, by name.
    std::string namesNotOnDisk() const;
    // Drops the held versions whose snapshot is confirmed on disk.
    void prune();
    // The disk side of a commit, on the writer's thread: the files of the
    // snapshot not yet on disk in these versions, as one unit.
    bool commit(const SavedSnapshot& snapshot);
    // The files of the snapshot whose bytes differ from the disk's.
    SavedSnapshot changedFiles(const SavedSnapshot& snapshot);
    static bool writeSnapshot(const SavedSnapshot& snapshot, bool viaJournal);
    static bool writeFiles(const SavedSnapshot& snapshot);
    void recover(const std::string& directory);
    void removeStaleTemporaries(const std::string& directory);
    std::string journalPath() const { return directory_ + fileName(); }
    // The file name of `path` when it lies directly in the directory.
    std::string nameInDirectory(const std::string& path) const;

    int depth_ = 0;
    std::map<std::string, Held> held_;
    uint64_t handedOver_ = 0;  // the newest snapshot number handed over
    std::string directory_;
    int lockFd_ = -1;
    std::string lockProblem_;  // why the directory is not ours, "" once locked
    bool failureNoticed_ = false;
    std::function<void()> failureNotice_;
    // The versions the writer confirmed on disk, by full path, while
    // anything still holds them (the writer's thread alone uses it).
    std::map<std::string, std::weak_ptr<const std::string>> onDisk_;
    SaveWriter writer_;
};

// A scope whose saved-file writes reach the disk as one change.
class SavedChange {
public:
    SavedChange() { SaveJournal::getInstance()->begin(); }
    ~SavedChange() { SaveJournal::getInstance()->end(); }
    SavedChange(const SavedChange&) = delete;
    SavedChange& operator=(const SavedChange&) = delete;
};

}  // namespace engine
