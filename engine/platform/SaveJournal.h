// SaveJournal makes a change that spans several saved files reach the disk
// whole or not at all. Inside a SavedChange scope the writes of files in the
// writable directory are held; when the outermost scope ends, the held
// versions are first committed together as one journal file (one atomic
// rename), then each file is replaced, and the journal is removed. A
// journal found at the next start is replayed, so a change cut off by a
// crash is finished there; one whose journal never got in left no trace.
//
//     {
//         SavedChange purchase;
//         manager->delMoney(price);        // the stored settings
//         manager->setClotheBuyed(id);     // the owned garments
//     }                                    // both reach the disk, or neither
//
// While a change is not wholly on disk (its journal or one of its files could
// not be written), every later write joins it, so a replay never puts back
// an older version of a file, and reads through FileUtils see the held
// versions. A change that touches one file only is written as a plain write.
//
// The first use of a writable directory in a process replays its journal
// and removes the temporary files that killed writes left behind.
#pragma once

#include <map>
#include <string>

namespace engine {

class SaveJournal {
public:
    static SaveJournal* getInstance();
    // Forgets the held versions and which directory was recovered, as a new
    // process would (tests).
    static void purge();

    // SavedChange calls these; changes nest and the outermost one commits.
    void begin();
    bool end();

    // FileUtils hands every write of a saved file here. Answers false when
    // the journal does not take it (the caller writes it directly); else
    // `written` tells whether it reached the disk (or is held with its
    // change until the change ends).
    bool takeWrite(const std::string& path, const std::string& data, bool& written);
    // The held version of a file not yet wholly on disk, or null.
    const std::string* heldVersion(const std::string& path) const;
    // Replays the journal of the writable directory and removes stale
    // temporary files, once per directory and process.
    void recoverIfNeeded();

    static const char* fileName() { return "save.journal"; }

private:
    SaveJournal() = default;

    // The held file names (directly in `directory_`) with their versions.
    bool commit();
    bool writeHeldFiles();
    void recover(const std::string& directory);
    void removeStaleTemporaries(const std::string& directory);
    std::string journalPath() const { return directory_ + fileName(); }
    // The file name of `path` when it lies directly in the directory.
    std::string nameInDirectory(const std::string& path) const;

    int depth_ = 0;
    std::map<std::string, std::string> held_;
    // The journal on disk names what `held_` holds: until it is removed,
    // every write must go through it.
    bool journalOnDisk_ = false;
    std::string directory_;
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
