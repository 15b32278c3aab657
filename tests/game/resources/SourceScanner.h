// Finds what game source asks of the packaged files: the string literals
// that name a packaged file (by extension) and the string-table ids of
// getString(<number>) calls. Comments are skipped, so only code counts.
#pragma once

#include <set>
#include <string>

namespace packtest {

class SourceScanner {
public:
    // Scans one source text.
    void scan(const std::string& code);
    // Scans every .cpp and .h file below a folder.
    void scanFolder(const std::string& folder);

    // Literals ending in .png .jpg .plist .wav .mp3 .ogg .xml, as written.
    const std::set<std::string>& fileNames() const { return fileNames_; }
    const std::set<int>& stringIds() const { return stringIds_; }

private:
    void addLiteral(const std::string& text);
    void addStringIds(const std::string& code);

    std::set<std::string> fileNames_;
    std::set<int> stringIds_;
};

}  // namespace packtest
