// FileCopy holds the file operations of the saved game: where the writable
// directory is, whether a saved file exists, seeding a saved file from its
// packaged default, and reading and writing saved property lists. Every
// write replaces the whole file atomically, so a crash leaves the old file
// or the new one, never a mix.
#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Dictionary;
}

class FileCopy {
public:
    FileCopy() = delete;

    // The writable directory, ending in "/".
    static std::string getSaveFilePath();
    // Whether the named file in the writable directory can be read.
    static bool isFileExist(const char* fileName);
    // Copies a packaged file into the writable directory; false (creating
    // nothing) when the packaged file cannot be read or the copy fails.
    static bool CopyFile(const char* source, const char* destination);
    // The file's bytes (the caller frees them with delete[]) or null.
    static unsigned char* getFileDataAndroid(const char* path, const char* mode, size_t* size);

    // The saved dictionary of the named file, or null when it is missing or
    // does not parse.
    static engine::Dictionary* readSavedDictionary(const char* fileName);
    // Moves a saved file that does not parse out of the way under
    // "<name>.corrupt" (replacing an older one), so its default can take
    // its place. A damaged file gets here only when the engine had no
    // intact previous saved state to go back to.
    static void keepAside(const char* fileName);
};

// Writes the dictionary as the named saved file; false with a log line when
// the write fails (the old file then stays as it was).
bool writeToFile(engine::Dictionary* dictionary, const char* fileName);

// Sets every entry of the source into the destination, in source order.
void addEntriesFromDictionary(engine::Dictionary* source, engine::Dictionary* destination);
