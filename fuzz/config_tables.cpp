// Feeds arbitrary bytes to the game configuration and the string table as
// their packaged files; the first byte picks which. Loading and every
// lookup the game makes must neither crash nor answer a null text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/support/FuzzGame.h"

namespace {

// The packaged-file name is found through the search paths: the input's
// folder comes first.
void usePackagedFile(const std::string& folder, const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream(folder + name, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), folder);
    files->setSearchPaths(paths);
}

void readConfiguration()
{
    GameConfigs* configs = GameConfigs::getInstance();
    configs->initialize();
    for (const char* key : {"Online", "DisplayStats", "AnimationInterval", "ServerHost", "ServerPort", "ServerDomain"}) {
        if (!configs->getAttr(key, "")) std::abort();
        configs->getIntAttr(key, 1);
        configs->getFloatAttr(key, 1.0f);
    }
}

void readStrings()
{
    StringManager* strings = StringManager::getInstance();
    strings->initialize(0);
    for (int id : {-3, 0, 1, 5, 7, 2001, 2004, 999999}) {
        if (!strings->getString(id)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz::FuzzGame& game = fuzz::FuzzGame::instance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    game.beginInput();
    bool strings = data[0] & 1;
    usePackagedFile(game.writablePath(), strings ? "Strings_00.xml" : "Game.xml", data + 1, size - 1);
    if (strings) readStrings();
    else readConfiguration();
    files->setSearchPaths(paths);
    // The next input (and the other targets) start from the sample pack's tables.
    GameConfigs::getInstance()->initialize();
    StringManager::getInstance()->initialize(0);
    game.endInput();
    return 0;
}
