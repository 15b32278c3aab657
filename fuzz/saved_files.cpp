// Puts arbitrary bytes in place of one saved file (the first byte picks
// which) and starts the game on it, as a new process would after a crash
// or a damaged disk. The start-up load must cope; what the game writes
// afterwards must read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "Data/DicManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "fuzz/support/FuzzGame.h"

namespace {

const char* const kSavedFiles[] = {
    "clothesbuyed.plist", "tasks.plist", "fgrading.plist", "notsale.plist",
    "achievement.plist", "mmsetting.plist", "UserDefault.xml",
};
constexpr size_t kSavedFileCount = sizeof(kSavedFiles) / sizeof(kSavedFiles[0]);

// A few changes that write every saved file.
void playALittle(DicManager* manager)
{
    manager->addMoney("100");
    manager->setClotheBuyed("4201");
    manager->setTaskState(2, 1);
    manager->setAchieveMentType(1, 5);
    manager->setMMSettings(3);
    manager->setFGradingConfig("7");
    manager->save();
}

// Every property list the game left in the writable folder reads back, and
// so do the stored settings (the money is kept there); files set aside as
// damaged are no saved files any more.
void checkWrittenFilesRead(const std::string& folder, const std::string& money)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".plist") continue;
        if (!engine::PropertyList::readFile(entry.path().string())) {
            std::fprintf(stderr, "the saved file %s does not read back\n", entry.path().filename().c_str());
            std::abort();
        }
    }
    engine::UserDefault::purge();
    if (engine::UserDefault::getInstance()->getStringForKey("money", "") != money) {
        std::fprintf(stderr, "the stored money %s did not read back\n", money.c_str());
        std::abort();
    }
}

// The saved files of a first run, by path inside the folder, its previous
// state's folder included; once every save is on disk.
std::map<std::string, std::string> filesOfAFirstRun(fuzz::FuzzGame& game)
{
    namespace fs = std::filesystem;
    game.loadGameState();
    playALittle(DicManager::shareDicManager());
    DicManager::destroyInstance();
    engine::UserDefault::purge();
    engine::SaveJournal::purge();
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game.writablePath())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), game.writablePath()).string()].assign(std::istreambuf_iterator<char>(in),
                                                                               std::istreambuf_iterator<char>());
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz::FuzzGame& game = fuzz::FuzzGame::instance();
    game.beginInput();
    // A first start seeds every file and plays a little; the damage comes
    // between that run and the next. The first run is the same for every
    // input, so its files are made once and copied in.
    static const std::map<std::string, std::string> firstRun = filesOfAFirstRun(game);
    // The folder changes only once the last input's saves are all on disk,
    // and the next start reads it afresh, as a new process would.
    engine::SaveJournal::purge();
    for (const auto& [name, content] : firstRun) {
        std::filesystem::path path = game.writablePath() + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    engine::UserDefault::purge();
    const std::string damaged = game.writablePath() + kSavedFiles[data[0] % kSavedFileCount];
    std::ofstream(damaged, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));

    game.loadGameState();
    DicManager* manager = DicManager::shareDicManager();
    manager->getNTaskByIndex(1);
    manager->hasClotheBuyed("4201");
    playALittle(manager);
    const std::string money = manager->getMoney();
    engine::AutoreleasePool::instance().drain();
    engine::SaveJournal::getInstance()->flush();
    checkWrittenFilesRead(game.writablePath(), money);
    game.endInput();
    return 0;
}
