/*
 * Finds files by name, reads them and replaces them whole, with the SaveJournal standing between
 * callers and the disk for saved files. Reads ask heldVersion for bytes not yet written before
 * they go to the disk. writeFileAtomically offers a write to the journal and uses replaceFile when
 * the journal does not take it. Removing, renaming and changing the writable directory flush the
 * journal first. Folders are stored through absoluteFolder, which ends a non-empty one in a slash,
 * so full paths are made by plain joining.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/SaveJournal.h"

namespace engine {

namespace {

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string withSlash(std::string path)
{
    // An empty path stays empty, since a slash alone would name the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// A folder given relative to the working directory, made absolute so that
// the full paths answered later stay valid whatever reads them.
std::string absoluteFolder(const std::string& path)
{
    if (path.empty() || isAbsolute(path)) return withSlash(path);
    // Given a null buffer, getcwd allocates one that fits, which is why it is freed below.
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return withSlash(path);
    std::string full = withSlash(cwd) + path;
    std::free(cwd);
    return withSlash(full);
}

bool isRegularFile(const std::string& path)
{
    // stat follows symbolic links, so a link to a file counts, while a folder does not.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string defaultWritablePath()
{
    if (const char* data = std::getenv("TOVA_DATA"); data && *data) return data;
    return FileUtils::userDataFolder();
}

// write may take only part of the data, or be interrupted before it takes any, so the loop carries
// on from done. If the first call takes 4,096 of 10,000 bytes, the next starts at offset 4,096 and
// asks for 5,904. Empty data succeeds without a call.
bool writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Makes the rename itself durable; failure here loses nothing.
void FileUtils::syncDirectoryOf(const std::string& path)
{
    // A path without a slash lies in the working directory. Otherwise the slash is kept, so that
    // "/a" gives "/" and not an empty name.
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool FileUtils::makeDirectories(const std::string& path)
{
    // The search starts at 1 to skip the leading slash of an absolute path. For "/a/b/c" the loop
    // makes "/a" and "/a/b", and the call after it makes the last folder. The mkdir answers are
    // not looked at, because a folder that already exists also gives an error; the stat below
    // decides.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    }
    ::mkdir(path.c_str(), 0755);
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::readDiskFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    // An empty file sets the fail bit of the string stream, not of the file stream, so it still
    // counts as read.
    return static_cast<bool>(in);
}

std::string FileUtils::userDataFolder()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return withSlash(xdg) + "tovatova";
    if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + ".local/share/tovatova";
    return "tovatova-data";
}

FileUtils* FileUtils::getInstance()
{
    // The set-up runs once even when threads arrive together. The object is never deleted, so code
    // that runs during program exit can still use it.
    static FileUtils* instance = [] {
        auto* utils = new FileUtils();
        if (const char* resources = std::getenv("TOVA_RESOURCES"); resources && *resources) {
            utils->addSearchPath(resources);
        }
        // Made at its first use: a host that names another one leaves no
        // folder behind here.
        utils->writablePath_ = absoluteFolder(defaultWritablePath());
        return utils;
    }();
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const std::string& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path)
{
    searchPaths_.push_back(absoluteFolder(path));
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) return "";
    // An absolute path skips the search paths, the held versions and the miss listener.
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : "";
    // Earlier search paths win, and a file found here hides a saved one of the same name.
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    // A saved file on its way to the disk is there already.
    std::string writable = writablePath_ + filename;
    bool held = SaveJournal::getInstance()->heldVersion(writable) != nullptr;
    if (held || isRegularFile(writable)) return writable;
    // A read or existence check of a missing relative name comes here twice, first by way of
    // heldVersion, so the listener can hear a name again.
    if (missListener_) missListener_(filename);
    return "";
}

std::string FileUtils::getWritablePath() const
{
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path)
{
    if (path.empty()) {
        log("FileUtils: empty writable path ignored");
        return;
    }
    // The writes on their way go to the directory they were made for.
    SaveJournal::getInstance()->flush();
    writablePath_ = absoluteFolder(path);
    if (!makeDirectories(writablePath_.substr(0, writablePath_.size() - 1))) {
        log("FileUtils: cannot create the writable directory \"%s\": %s", writablePath_.c_str(), std::strerror(errno));
    }
}

bool FileUtils::isFileExist(const std::string& path) const
{
    if (heldVersion(path)) return true;
    return !fullPathForFilename(path).empty();
}

bool FileUtils::getFileData(const std::string& path, std::string& out) const
{
    // npos is the largest size_t, so this limit does not shorten the file.
    return getFileHead(path, std::string::npos, out);
}

bool FileUtils::getFileHead(const std::string& path, size_t maxBytes, std::string& out) const
{
    out.clear();
    // This comes before the path lookup because an absolute path is looked up on the disk alone,
    // where a file held for its first write does not exist yet.
    if (const std::string* held = heldVersion(path)) {
        out = *held;
        return true;
    }
    std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    // Opening at the end makes tellg give the size; -1 covers a file that cannot be opened or
    // measured.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size < 0) {
        log("FileUtils: cannot read \"%s\"", full.c_str());
        return false;
    }
    // Read straight into the answer: one copy of the bytes, not three.
    out.resize(std::min(static_cast<size_t>(size), maxBytes));
    in.seekg(0);
    // An empty file or a maxBytes of 0 needs no read and succeeds. A file that shrank after it was
    // measured gives a short read, which counts as a failure.
    if (!out.empty() && !in.read(&out[0], static_cast<std::streamsize>(out.size()))) {
        log("FileUtils: cannot read \"%s\"", full.c_str());
        out.clear();
        return false;
    }
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string data) const
{
    if (path.empty()) {
        log("FileUtils: write to an empty path refused");
        return false;
    }
    std::string target = inWritable(path);
    // takeWrite must leave data as it was when it refuses, because the fallback still writes it.
    if (SaveJournal::getInstance()->takeWrite(target, std::move(data))) return true;
    return replaceFile(target, data);
}

bool FileUtils::replaceFile(const std::string& target, const std::string& data, bool syncDirectory) const
{
    // Unique per process and per write, so two writers never share one.
    static std::atomic<unsigned> sequence{0};
    // The temporary lies beside the target because rename cannot cross file systems.
    std::string temporary = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(sequence++);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot create \"%s\": %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // The data is synced before the rename, so that after a crash the target's name does not lead
    // to bytes that never reached the disk.
    bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    // close may overwrite errno, so the value from a failed write or fsync is kept here.
    int savedErrno = errno;
    // close stands on the left so that the descriptor is released after a failed write too.
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        // If written is still true, the rename is what failed and its errno is the one to report.
        if (written) savedErrno = errno;
        log("FileUtils: cannot write \"%s\": %s; the old file is kept", target.c_str(), std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (syncDirectory) syncDirectoryOf(target);
    return true;
}

std::string FileUtils::inWritable(const std::string& path) const
{
    return isAbsolute(path) ? path : writablePath_ + path;
}

const std::string* FileUtils::heldVersion(const std::string& path) const
{
    // Only saved files are held; a packaged file is found as it is.
    std::string full = isAbsolute(path) ? path : fullPathForFilename(path);
    // The ending slash makes this a test for whole folder names: with "/data/" as the writable
    // directory, "/data/a" passes and "/database/a" does not.
    if (full.empty() || full.compare(0, writablePath_.size(), writablePath_) != 0) return nullptr;
    SaveJournal* journal = SaveJournal::getInstance();
    journal->recoverIfNeeded();
    return journal->heldVersion(full);
}

bool FileUtils::removeFile(const std::string& path) const
{
    // A write of the file still on its way would bring it back.
    SaveJournal::getInstance()->flush();
    if (::unlink(inWritable(path).c_str()) != 0) {
        log("FileUtils: cannot remove \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const
{
    // A write landing after the rename could bring back the old name or replace the file just
    // moved.
    SaveJournal::getInstance()->flush();
    if (::rename(inWritable(from).c_str(), inWritable(to).c_str()) != 0) {
        log("FileUtils: cannot rename \"%s\" to \"%s\": %s", from.c_str(), to.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
