// FileUtils finds packaged files along search paths, knows the app's
// writable directory, and reads and writes whole files.
//
// The writable directory is set by the host (or the TOVA_DATA environment
// variable, or defaults to the user's data folder, userDataFolder) and
// always ends in "/". The search paths start with the TOVA_RESOURCES
// environment variable when it is set (the test programs get it).
//
// Every write of saved state goes through writeFileAtomically: a temporary
// file in the same folder, checked writes, flush and fsync, then rename
// over the target, so a reader sees the old file or the new one, never a
// mix, and a file once written is never written in place. Writes of saved
// files go through the SaveJournal, which holds them and commits them on
// its writer thread (and keeps the previous saved state).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Packaged files.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // An absolute path is answered as it is when it exists. A relative name is
    // looked up in the search paths, then the writable directory (where a
    // saved file on its way to the disk counts as there). "" when the file
    // is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    // Told every relative name fullPathForFilename finds nowhere (the
    // desktop program names the packaged file a failed launch lacked);
    // an empty function stops it.
    void setMissListener(std::function<void(const std::string&)> listener) { missListener_ = std::move(listener); }

    // The writable directory, ending in "/"; created when set, once the
    // writes on their way to the old one are done (the default one only
    // at its first use).
    std::string getWritablePath() const;
    // The user's data folder for this game: $XDG_DATA_HOME/tovatova when
    // that is an absolute path, else ~/.local/share/tovatova, else
    // ./tovatova-data. The default writable directory unless TOVA_DATA
    // names another.
    static std::string userDataFolder();
    void setWritablePath(const std::string& path);

    bool isFileExist(const std::string& path) const;
    // Reading; a relative name is found as fullPathForFilename finds it.
    // The whole file; false (and `out` empty) when it cannot be read.
    bool getFileData(const std::string& path, std::string& out) const;
    // At most the first `maxBytes` of the file (all of a shorter one), for
    // readers that need only a header; false when it cannot be read.
    bool getFileHead(const std::string& path, size_t maxBytes, std::string& out) const;
    // Writing. A relative path names a file in the writable directory.
    // Atomic replace of `path` with `data`; false, with a log line, on any
    // failure, leaving the old file untouched. The temporary is named
    // `path` + ".tmp.<pid>.<n>", so no reader mistakes it for the file.
    // A saved file directly in the writable directory is handed to the
    // SaveJournal instead: held at once, written behind the frame, and true
    // means it is on its way (or kept for the next write after a failure).
    bool writeFileAtomically(const std::string& path, std::string data) const;
    // The replace itself, past the journal (the journal's own writes).
    // Without `syncDirectory` the rename is durable only once the caller
    // syncs the folder, which it does once for several files.
    bool replaceFile(const std::string& target, const std::string& data, bool syncDirectory = true) const;
    // Makes renames and removals in the file's folder durable.
    static void syncDirectoryOf(const std::string& path);
    // The bytes on disk of an absolute path, past the held versions (any
    // thread); false when it cannot be read.
    static bool readDiskFile(const std::string& path, std::string& out);
    // mkdir -p; answers whether the folder exists afterwards.
    static bool makeDirectories(const std::string& path);
    // Both wait for the writes on their way first, so none lands after.
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;

private:
    std::string inWritable(const std::string& path) const;
    // The version of a saved file (an absolute path in the writable
    // directory) that a change not yet on disk holds, or null.
    const std::string* heldVersion(const std::string& path) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::function<void(const std::string&)> missListener_;
};

}  // namespace engine
