#include "Framework/Framework.h"

#include <cstdlib>

#include "Common/Config/StringManager.h"
#include "Common/UserConfig.h"
#include "Dressup/TitleLayer.h"
#include "Platform/AdManager.h"
#include "Platform/UMengManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

Framework* Framework::getInstance()
{
    static Framework instance;
    return &instance;
}

Framework::~Framework()
{
    finalize();
}

bool Framework::initialize(bool displayStats)
{
    displayStats_ = displayStats;
    std::srand(static_cast<unsigned int>(Clock::nowSeconds()));

    int language = UserConfig::getInstance()->getLanguageId(0);
    if (!StringManager::getInstance()->initialize(language)) {
        logAssert("StringManager initialize failed.", __FILE__, __func__, __LINE__);
        return false;
    }
    log("Framework::initialize: initialize string manager success.");

    if (!UMengManager::getInstance()->initialize()) {
        logAssert("UMengManager initialize failed.", __FILE__, __func__, __LINE__);
        return false;
    }
    log("Framework::initialize: initialize umeng manager success.");

    if (!AdManager::getInstance()->initialize()) {
        logAssert("AdManager initialize failed.", __FILE__, __func__, __LINE__);
        return false;
    }
    log("Framework::initialize: initialize string manager success.");

    Director::getInstance()->runWithScene(TitleLayer::scene());
    return true;
}

void Framework::pause()
{
    backgroundSeconds_ = 0;
    Director::getInstance()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

void Framework::resume()
{
    Director::getInstance()->getScheduler()->unscheduleUpdateForTarget(this);
}

void Framework::update(float dt)
{
    backgroundSeconds_ += dt;
    if (backgroundSeconds_ >= kBackgroundQuitSeconds && !Director::getInstance()->isEnded()) {
        log("Framework: %.0f s in the background, ending the game.", backgroundSeconds_);
        Director::getInstance()->end();
    }
}
