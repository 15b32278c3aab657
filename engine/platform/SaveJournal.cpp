#include "engine/platform/SaveJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PreviousState.h"

namespace engine {

namespace {

// The journal: a header line, then per file "file NAME", its size in bytes
// and the bytes, each on a line of its own, then "end". Only a journal that
// reads to its end is replayed.
const char* const kHeader = "tova save journal 1\n";
const char* const kFilePrefix = "file ";
const char* const kEnd = "end\n";

std::string serialize(const std::map<std::string, SavedBytes>& files)
{
    size_t size = std::strlen(kHeader) + std::strlen(kEnd);
    for (const auto& [name, data] : files) size += name.size() + data->size() + 32;
    std::string out;
    out.reserve(size);
    out += kHeader;
    for (const auto& [name, data] : files) {
        out += kFilePrefix;
        out += name;
        out += '\n';
        out += std::to_string(data->size());
        out += '\n';
        out += *data;
        out += '\n';
    }
    return out + kEnd;
}

// A name the journal may write: a plain file name of the directory.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool readLine(std::istream& in, std::string& line)
{
    return static_cast<bool>(std::getline(in, line));
}

// The files of a journal, or false when it is not whole.
bool parse(const std::string& text, std::map<std::string, SavedBytes>& files)
{
    std::istringstream in(text);
    std::string line;
    if (!readLine(in, line) || line + "\n" != kHeader) return false;
    const std::string prefix = kFilePrefix;
    while (readLine(in, line)) {
        if (line + "\n" == kEnd) return in.peek() == std::char_traits<char>::eof();
        if (line.compare(0, prefix.size(), prefix) != 0) return false;
        std::string name = line.substr(prefix.size());
        std::string sizeText;
        if (!isPlainName(name) || !readLine(in, sizeText) || sizeText.empty() ||
            sizeText.find_first_not_of("0123456789") != std::string::npos || sizeText.size() > 12) {
            return false;
        }
        std::string data(std::stoull(sizeText), '\0');
        if (!in.read(data.data(), static_cast<std::streamsize>(data.size())) || in.get() != '\n') return false;
        files[name] = std::make_shared<const std::string>(std::move(data));
    }
    return false;
}

// A commit that failed is tried again this many times within a flush,
// this long apart, so a disk that recovers meanwhile gets the change.
const int kFlushRetries = 3;
const std::chrono::milliseconds kRetryPause(50);

// "NAME.tmp.PID.N": the temporary of a write by a process that is gone.
bool temporaryOfGoneProcess(const std::string& name)
{
    size_t mark = name.rfind(".tmp.");
    if (mark == std::string::npos || mark == 0) return false;
    std::string rest = name.substr(mark + 5);
    size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return false;
    std::string pid = rest.substr(0, dot);
    std::string sequence = rest.substr(dot + 1);
    const char* digits = "0123456789";
    if (pid.find_first_not_of(digits) != std::string::npos || sequence.find_first_not_of(digits) != std::string::npos) {
        return false;
    }
    if (pid == std::to_string(::getpid())) return false;
    if (pid.size() > 9) return true;  // no process has such an id
    return ::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH;
}

}  // namespace

SaveJournal* SaveJournal::getInstance()
{
    // Never destroyed: its writer's thread runs to the end of the process.
    static SaveJournal* instance = new SaveJournal();
    return instance;
}

SaveJournal::SaveJournal() : writer_([this](const SavedSnapshot& snapshot) { return commit(snapshot); })
{
    // The end of the program waits for the writes handed over.
    std::atexit([] { getInstance()->flush(); });
}

void SaveJournal::purge()
{
    SaveJournal* journal = getInstance();
    // No second try: what failed stays for the next start, as after a kill.
    journal->writer_.waitFor(journal->handedOver_);
    journal->depth_ = 0;
    journal->failureNoticed_ = false;
    journal->held_.clear();
    if (journal->lockFd_ >= 0) ::close(journal->lockFd_);  // as the process's end would
    journal->lockFd_ = -1;
    journal->directory_.clear();
}

void SaveJournal::begin()
{
    recoverIfNeeded();
    ++depth_;
}

void SaveJournal::end()
{
    if (depth_ > 0) --depth_;
    if (depth_ == 0) commitPoint();
}

std::string SaveJournal::nameInDirectory(const std::string& path) const
{
    if (directory_.empty() || path.compare(0, directory_.size(), directory_) != 0) return "";
    std::string name = path.substr(directory_.size());
    return isPlainName(name) && name != fileName() ? name : "";
}

bool SaveJournal::takeWrite(const std::string& path, std::string&& data)
{
    recoverIfNeeded();
    std::string name = nameInDirectory(path);
    if (name.empty()) return false;
    held_[name] = Held{std::make_shared<const std::string>(std::move(data)), handedOver_ + 1};
    if (depth_ == 0) commitPoint();
    return true;
}

const std::string* SaveJournal::heldVersion(const std::string& path) const
{
    std::string name = nameInDirectory(path);
    auto found = name.empty() ? held_.end() : held_.find(name);
    return found == held_.end() ? nullptr : found->second.bytes.get();
}

void SaveJournal::commitPoint()
{
    prune();
    if (held_.empty()) return;
    if (!lockProblem_.empty()) {
        noticeFailure();
        return;
    }
    // Everything still held goes, so this snapshot may stand for any
    // earlier one that the writer has not started.
    SavedSnapshot snapshot{++handedOver_, directory_, {}};
    for (const auto& [name, held] : held_) snapshot.files.emplace(name, held.bytes);
    writer_.handOver(std::move(snapshot));
}

void SaveJournal::noticeFailure()
{
    if (failureNoticed_) return;
    failureNoticed_ = true;
    if (failureNotice_) failureNotice_();
}

void SaveJournal::prune()
{
    uint64_t confirmed = writer_.confirmed();
    if (writer_.finished() > confirmed) noticeFailure();
    for (auto it = held_.begin(); it != held_.end();) {
        // A version handed over after the confirmed snapshot stays.
        it = it->second.snapshot <= confirmed ? held_.erase(it) : std::next(it);
    }
}

bool SaveJournal::flush()
{
    bool written = writer_.waitFor(handedOver_);
    // Within a change nothing is handed over before its end.
    for (int retry = 0; !written && lockProblem_.empty() && depth_ == 0 && retry < kFlushRetries; ++retry) {
        std::this_thread::sleep_for(kRetryPause);
        commitPoint();
        written = writer_.waitFor(handedOver_);
    }
    prune();
    std::string missing = namesNotOnDisk();
    if (!missing.empty()) log("SaveJournal: not on disk, kept in memory: %s", missing.c_str());
    return missing.empty();
}

std::string SaveJournal::namesNotOnDisk() const
{
    std::string names;
    for (const auto& [name, held] : held_) {
        if (held.snapshot <= handedOver_ || !lockProblem_.empty()) names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

SavedSnapshot SaveJournal::changedFiles(const SavedSnapshot& snapshot)
{
    SavedSnapshot changed{snapshot.number, snapshot.directory, {}};
    for (const auto& [name, bytes] : snapshot.files) {
        std::string path = snapshot.directory + name;
        auto known = onDisk_.find(path);
        if (known != onDisk_.end() && known->second.lock() == bytes) continue;
        std::string disk;
        if (FileUtils::readDiskFile(path, disk) && disk == *bytes) {
            onDisk_[path] = bytes;
            continue;
        }
        changed.files.emplace(name, bytes);
    }
    return changed;
}

bool SaveJournal::commit(const SavedSnapshot& snapshot)
{
    // A file already holding these bytes is left as it is: no write, no
    // sync, and the previous state stays the one before it.
    SavedSnapshot changed = changedFiles(snapshot);
    if (changed.files.empty()) return true;
    // A journal still on disk is a change cut off by a failed write: the
    // files are not at a commit point, and a replay would put its older
    // versions back; so a new journal, of what is still to write, replaces
    // it even for one file.
    bool finishing = ::access((snapshot.directory + fileName()).c_str(), F_OK) == 0;
    if (!finishing) {
        std::set<std::string> names;
        for (const auto& [name, bytes] : changed.files) names.insert(name);
        PreviousState::keep(changed.directory, names);
    }
    if (!writeSnapshot(changed, finishing)) return false;
    for (const auto& [name, bytes] : changed.files) onDisk_[snapshot.directory + name] = bytes;
    return true;
}

bool SaveJournal::writeSnapshot(const SavedSnapshot& snapshot, bool viaJournal)
{
    FileUtils* files = FileUtils::getInstance();
    if (snapshot.files.size() == 1 && !viaJournal) {
        // One file is already all or nothing on its own; a journal is only
        // ever written for more.
        const auto& [name, bytes] = *snapshot.files.begin();
        return files->replaceFile(snapshot.directory + name, *bytes);
    }
    std::string journal = snapshot.directory + fileName();
    if (!files->replaceFile(journal, serialize(snapshot.files))) {
        log("SaveJournal: the change of %zu files is not saved; it is kept in memory", snapshot.files.size());
        return false;
    }
    return writeFiles(snapshot);
}

bool SaveJournal::writeFiles(const SavedSnapshot& snapshot)
{
    FileUtils* files = FileUtils::getInstance();
    std::string journal = snapshot.directory + fileName();
    bool all = true;
    // The files share the journal's folder: one sync makes all their
    // renames durable, before the journal may go.
    for (const auto& [name, bytes] : snapshot.files) {
        all = files->replaceFile(snapshot.directory + name, *bytes, false) && all;
    }
    FileUtils::syncDirectoryOf(journal);
    if (!all) {
        log("SaveJournal: a file of the change was not written; the journal finishes it later");
        return false;
    }
    // Only once its files are all in does the journal go.
    if (::unlink(journal.c_str()) != 0) {
        log("SaveJournal: cannot remove \"%s\"", journal.c_str());
        return false;
    }
    FileUtils::syncDirectoryOf(journal);
    return true;
}

void SaveJournal::recoverIfNeeded()
{
    std::string directory = FileUtils::getInstance()->getWritablePath();
    if (directory == directory_) return;
    directory_ = directory;
    held_.clear();
    depth_ = 0;
    lockDirectory();
    if (!lockProblem_.empty()) {
        log("SaveJournal: nothing is saved in %s: %s", directory.c_str(), lockProblem_.c_str());
        return;
    }
    recover(directory);
    PreviousState::restoreIfDamaged(directory);
    removeStaleTemporaries(directory);
}

void SaveJournal::lockDirectory()
{
    if (lockFd_ >= 0) ::close(lockFd_);
    FileUtils::makeDirectories(directory_);
    std::string path = directory_ + lockName();
    lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    lockProblem_.clear();
    if (lockFd_ < 0) {
        lockProblem_ = std::string("the folder cannot be written (") + std::strerror(errno) + ")";
    } else if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        lockProblem_ = errno == EWOULDBLOCK ? "another program plays on this data folder"
                                            : std::string("the folder cannot be locked (") + std::strerror(errno) + ")";
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

bool SaveJournal::claimDirectory(std::string* why)
{
    recoverIfNeeded();
    if (why) *why = lockProblem_;
    return lockProblem_.empty();
}

void SaveJournal::recover(const std::string& directory)
{
    std::ifstream in(journalPath(), std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    SavedSnapshot replay{0, directory, {}};
    if (!parse(text.str(), replay.files)) {
        std::string aside = journalPath() + ".corrupt";
        log("SaveJournal: \"%s\" is damaged; not replayed, kept aside as \"%s\"", journalPath().c_str(),
            aside.c_str());
        std::rename(journalPath().c_str(), aside.c_str());
        return;
    }
    log("SaveJournal: finishing a change of %zu files cut off in %s", replay.files.size(), directory.c_str());
    // Here, before anything else reads the files; what does not get in
    // stays held for the next commit.
    if (writeFiles(replay)) return;
    for (const auto& [name, bytes] : replay.files) held_[name] = Held{bytes, handedOver_ + 1};
}

void SaveJournal::removeStaleTemporaries(const std::string& directory)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        if (!temporaryOfGoneProcess(name) || !entry.is_regular_file(error)) continue;
        if (std::filesystem::remove(entry.path(), error)) {
            log("SaveJournal: removed \"%s\", left by an interrupted write", name.c_str());
        }
    }
}

}  // namespace engine
