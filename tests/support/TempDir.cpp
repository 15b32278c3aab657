/*
 * Redirects the engine's writable path to a new directory for an object's lifetime, and reads
 * files back from disk. Each object restores the path it found, so nested ones must end in reverse
 * order.
 */
#include "tests/support/TempDir.h"

#include <fstream>
#include <sstream>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"

namespace test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tova-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards the pattern holds the real name.
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern + "/";
    auto* files = engine::FileUtils::getInstance();
    previousWritablePath_ = files->getWritablePath();
    files->setWritablePath(path_);
    engine::UserDefault::purge();
}

TempDir::~TempDir()
{
    engine::UserDefault::purge();
    engine::FileUtils::getInstance()->setWritablePath(previousWritablePath_);
    // With an error code remove_all reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path)
{
    engine::SaveJournal::getInstance()->flush();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace test
