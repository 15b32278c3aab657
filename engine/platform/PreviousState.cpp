/*
 * Keeps an earlier state of the saved files in a numbered folder beside them, and goes back to it
 * as a whole when one of them is damaged. keep builds the next folder under a temporary name,
 * renames it into place and then removes the one before; restoreIfDamaged reads the newest. keep
 * has to run before the changed files are replaced, because it links to the bytes they hold at
 * that moment. Directory paths must end in a slash, since names are appended straight to them.
 */
#include "engine/platform/PreviousState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/SaxParser.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

const char* const kPrefix = "previous.";

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The number of a finished folder "previous.N", or 0.
unsigned long folderNumber(const std::string& name)
{
    const std::string prefix = kPrefix;
    // At least one digit and at most 12 may follow the prefix.
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 12)
        return 0;
    std::string digits = name.substr(prefix.size());
    // "previous.12" gives 12, while "previous.12.tmp", a folder still being built, gives 0 and is
    // never taken for a finished one.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoul(digits);
}

// The saved files of a folder, by name, with their bytes.
std::map<std::string, std::string> savedFilesOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        // Subfolders are passed over, so the kept folders themselves are not read as saved files.
        if (!entry.is_regular_file(error) || !PreviousState::isSavedFile(name)) continue;
        std::string bytes;
        if (FileUtils::readDiskFile(entry.path().string(), bytes)) files[name] = std::move(bytes);
    }
    return files;
}

// A copy of the bytes that reaches the disk (its folder is synced later).
bool writeCopy(const std::string& path, const std::string& bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool written = done == bytes.size() && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is closed even when writing or
    // syncing failed.
    return ::close(fd) == 0 && written;
}

// The unchanged file `name` in the new folder: from the last folder when
// that holds the same bytes (a copy of its own since the file was last
// replaced), else a copy.
bool keepUnchanged(const std::string& last, const std::string& name,
                   const std::string& bytes, const std::string& into)
{
    std::string kept = last.empty() ? "" : last + name;
    std::string lastBytes;
    // The bytes are compared because the live file may differ from the kept one; when they differ,
    // or the link cannot be made, a fresh copy is written. Linking to the live file instead would
    // let damage to it in place reach the kept state too.
    if (!kept.empty() && FileUtils::readDiskFile(kept, lastBytes) && lastBytes == bytes &&
        ::link(kept.c_str(), into.c_str()) == 0) {
        return true;
    }
    return writeCopy(into, bytes);
}

void removeFolder(const std::string& folder)
{
    // With an error code given, a folder that cannot be removed does not throw, and one that does
    // not exist is no error.
    std::error_code error;
    fs::remove_all(folder, error);
}

// Every damaged saved file of the directory, by name.
std::set<std::string> damagedFiles(const std::map<std::string, std::string>& files)
{
    std::set<std::string> damaged;
    for (const auto& [name, bytes] : files) {
        if (!PreviousState::isIntact(name, bytes)) damaged.insert(name);
    }
    return damaged;
}

std::string namesOf(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Makes the directory hold exactly the saved files of `state`.
void putBack(const std::string& directory, const std::map<std::string, std::string>& current,
             const std::map<std::string, std::string>& state)
{
    FileUtils* files = FileUtils::getInstance();
    // Files that came after the kept state are deleted, as the files of one state belong together.
    for (const auto& [name, bytes] : current) {
        if (!state.count(name)) ::unlink((directory + name).c_str());
    }
    for (const auto& [name, bytes] : state) {
        auto now = current.find(name);
        // Files that already hold the right bytes are left alone. Damaged ones were taken out of
        // `current` by the caller, so they count as absent and are written again.
        if (now == current.end() || now->second != bytes) files->replaceFile(directory + name, bytes, false);
    }
    FileUtils::syncDirectoryOf(directory);
}

}  // namespace

bool PreviousState::isSavedFile(const std::string& name)
{
    // Names left out here are neither kept nor checked, nor deleted when a state is put back, so
    // the journal, its lock and files set aside as .corrupt stay where they are.
    return !name.empty() && name != SaveJournal::fileName() && name != SaveJournal::lockName() &&
           !endsWith(name, ".corrupt") && !endsWith(name, ".bak") && name.find(".tmp.") == std::string::npos &&
           name.compare(0, std::strlen(kPrefix), kPrefix) != 0;
}

bool PreviousState::isIntact(const std::string& name, const std::string& bytes)
{
    if (endsWith(name, ".plist")) return PropertyList::holdsDictionary(bytes);
    // Without callbacks the parser just tells whether the document is well formed. Files with
    // other endings count as intact whatever they hold.
    if (endsWith(name, ".xml")) return parseXml(bytes, XmlCallbacks{nullptr, nullptr, nullptr, nullptr});
    return true;
}

std::string PreviousState::newestFolder(const std::string& directory)
{
    unsigned long newest = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        unsigned long number = folderNumber(entry.path().filename().string());
        // Two finished folders can exist when a run ended before the older was removed; the higher
        // number wins.
        if (number > newest && entry.is_directory(error)) newest = number;
    }
    return newest == 0 ? "" : directory + kPrefix + std::to_string(newest) + "/";
}

bool PreviousState::keep(const std::string& directory, const std::set<std::string>& changed)
{
    std::string last = newestFolder(directory);
    // The path ends in a slash, so parent_path strips that before the name is taken:
    // ".../previous.7/" gives 7, and the new folder is number 8. The first folder ever is number
    // 1.
    unsigned long number = last.empty() ? 1 : folderNumber(fs::path(last).parent_path().filename().string()) + 1;
    std::string folder = directory + kPrefix + std::to_string(number);
    std::string building = folder + ".tmp";
    // A folder left half built by an earlier run would make mkdir fail.
    removeFolder(building);
    bool kept = ::mkdir(building.c_str(), 0755) == 0;
    for (const auto& [name, bytes] : savedFilesOf(directory)) {
        if (!kept) break;
        std::string into = building + "/" + name;
        // A changed file's copy in use is replaced, never written in place.
        kept = changed.count(name) ? ::link((directory + name).c_str(), into.c_str()) == 0
                                   : keepUnchanged(last, name, bytes, into);
    }
    if (kept) FileUtils::syncDirectoryOf(building + "/");
    // The rename gives the folder its final name in one step, so a finished name stands for a
    // complete set of files.
    if (!kept || ::rename(building.c_str(), folder.c_str()) != 0) {
        log("SaveJournal: the previous saved state is not kept: %s", std::strerror(errno));
        removeFolder(building);
        return false;
    }
    FileUtils::syncDirectoryOf(folder);
    // The older state goes last: until the new folder has its name, the old one is still there to
    // go back to.
    if (!last.empty()) removeFolder(last);
    return true;
}

void PreviousState::restoreIfDamaged(const std::string& directory)
{
    std::map<std::string, std::string> current = savedFilesOf(directory);
    std::set<std::string> damaged = damagedFiles(current);
    if (damaged.empty()) return;
    std::string folder = newestFolder(directory);
    std::map<std::string, std::string> previous = folder.empty() ? current : savedFilesOf(folder);
    // The kept state must be intact in every file, or nothing is touched: a partial return would
    // mix files of two commit points.
    if (folder.empty() || !damagedFiles(previous).empty()) {
        log("SaveJournal: %s damaged and no intact previous state is kept", namesOf(damaged).c_str());
        return;
    }
    for (const std::string& name : damaged) {
        std::string path = directory + name;
        ::rename(path.c_str(), (path + ".corrupt").c_str());
        // Forgetting the name makes putBack treat the file as missing and write its previous
        // bytes. If the kept state has no such file, it stays absent.
        current.erase(name);
    }
    putBack(directory, current, previous);
    log("SaveJournal: %s damaged (kept aside as .corrupt); the whole saved state goes back to its previous "
        "commit point",
        namesOf(damaged).c_str());
}

}  // namespace engine
