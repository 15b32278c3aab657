// Feeds arbitrary bytes to the ad policy as the host's ad parameter string,
// then asks every rule that reads what it set.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/Config/GameConfigs.h"
#include "Platform/AdManager.h"
#include "fuzz/support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzGame& game = fuzz::FuzzGame::instance();
    game.beginInput();
    AdManager* ads = AdManager::getInstance();
    std::string params(reinterpret_cast<const char*>(data), size);
    ads->onInitialized(params.c_str());
    ads->isPs();
    ads->isOpenSp();
    ads->isOpenJFQ();
    ads->JFQContain("0");
    ads->canShowChaPing();
    ads->canShowTaskChaPing();
    ads->canShowsShiPing();
    ads->canShowMoreGame();
    ads->showTaskChaping();
    ads->showRate(3);
    for (int i = 0; i < 12; ++i) ads->getLotteryOdds(i);
    ads->getLotterySumOdds();
    game.endInput();
    return 0;
}
