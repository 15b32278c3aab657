// TempDir is a fresh, empty writable directory for one test: while it lives
// FileUtils writes there and UserDefault starts empty; on leaving it is
// removed with everything in it and the previous writable path comes back.
#pragma once

#include <string>

namespace test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending in "/".
    const std::string& path() const { return path_; }
    // The full path of a file in it.
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
    std::string previousWritablePath_;
};

// The whole of a file as it is on disk (not through the save journal), once
// the saves on their way are done; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace test
