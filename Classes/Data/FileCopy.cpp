/*
 * Moves whole files between the package, the writable directory and memory, and turns saved
 * property lists into dictionaries and back. Saved files are named relative to the writable path,
 * which is put in front of the name on each call. Reads and writes of saved files go through
 * FileUtils or PropertyList, so a change still queued for the disk is seen. Failures come back as
 * false or null, and the caller decides whether to seed, keep aside or carry on.
 */
#include "Data/FileCopy.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

using namespace engine;

namespace {

// Reads an open file to its end and closes it; false on a read error.
bool readAndClose(FILE* file, std::string& data)
{
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, got);
    // fread returns 0 both at the end and on an error, so the error flag must be read here, before
    // fclose ends the stream's life.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

}  // namespace

std::string FileCopy::getSaveFilePath()
{
    return FileUtils::getInstance()->getWritablePath();
}

bool FileCopy::isFileExist(const char* fileName)
{
    // Through FileUtils, so a saved file whose change is still on its way to
    // the disk counts as there.
    return fileName && FileUtils::getInstance()->isFileExist(getSaveFilePath() + fileName);
}

// An empty packaged file is still copied, since its buffer is non-null with size 0.
bool FileCopy::CopyFile(const char* source, const char* destination)
{
    if (!source || !destination) return false;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(source);
    size_t size = 0;
    unsigned char* bytes = fullPath.empty() ? nullptr : getFileDataAndroid(fullPath.c_str(), "rb", &size);
    if (!bytes) {
        log("CopyFile: the packaged %s cannot be read; %s is not created", source, destination);
        return false;
    }
    std::string data(reinterpret_cast<char*>(bytes), size);
    delete[] bytes;
    return FileUtils::getInstance()->writeFileAtomically(getSaveFilePath() + destination, data);
}

// The caller owns the result and frees it with delete[]. The size leaves out the added zero byte:
// a 5-byte file gives a 6-byte buffer and size 5.
unsigned char* FileCopy::getFileDataAndroid(const char* path, const char* mode, size_t* size)
{
    if (size) *size = 0;
    if (!path || !*path || !mode) return nullptr;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) fullPath = path;
    std::string data;
    // Only an absolute path is opened directly with the given mode; other paths are left to
    // FileUtils, where the mode plays no part.
    if (fullPath[0] == '/') {
        FILE* file = std::fopen(fullPath.c_str(), mode);
        if (!file) return nullptr;
        if (!readAndClose(file, data)) return nullptr;
    } else if (!FileUtils::getInstance()->getFileData(fullPath, data)) {
        return nullptr;
    }
    auto* bytes = new unsigned char[data.size() + 1];
    std::memcpy(bytes, data.data(), data.size());
    bytes[data.size()] = 0;
    if (size) *size = data.size();
    return bytes;
}

Dictionary* FileCopy::readSavedDictionary(const char* fileName)
{
    if (!fileName) return nullptr;
    // One read both tells whether the file is there and gives its bytes;
    // through FileUtils, so a change still on its way to the disk is seen.
    std::string path = getSaveFilePath() + fileName;
    std::string data;
    if (!FileUtils::getInstance()->getFileData(path, data)) return nullptr;
    Ref* root = PropertyList::readData(data);
    if (!root) log("readSavedDictionary: \"%s\" is not a property list", path.c_str());
    // A list whose root is not a dictionary also gives null, but without a log line.
    return dynamic_cast<Dictionary*>(root);
}

void FileCopy::keepAside(const char* fileName)
{
    std::string path = getSaveFilePath() + fileName;
    std::string aside = path + ".corrupt";
    if (!FileUtils::getInstance()->renameFile(path, aside)) {
        log("keepAside: %s could not be moved to %s", path.c_str(), aside.c_str());
    }
}

bool writeToFile(Dictionary* dictionary, const char* fileName)
{
    if (!dictionary || !fileName) return false;
    if (PropertyList::writeFile(dictionary, FileCopy::getSaveFilePath() + fileName)) return true;
    log("writeToFile: %s was not written; the change is kept in memory", fileName);
    return false;
}

// Keys found only in the destination stay as they are.
void addEntriesFromDictionary(Dictionary* source, Dictionary* destination)
{
    if (!source || !destination) return;
    for (const Dictionary::Entry& entry : source->entries()) destination->setObject(entry.value, entry.key);
}
