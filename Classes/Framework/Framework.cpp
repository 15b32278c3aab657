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

namespace {

// Logs how one start-up step went: its success line, or the assertion line
// that names the step's own source line; answers whether it started.
bool reportStep(bool started, const char* failure, int line, const char* success)
{
    if (started) {
        log("%s", success);
    } else {
        logAssert(failure, __FILE__, "initialize", line);
    }
    return started;
}

}  // namespace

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
    // Each step runs only when the one before it started; the third success
    // line repeats the first, as the launch log has always read.
    bool started =
        reportStep(StringManager::getInstance()->initialize(language), "StringManager initialize failed.", __LINE__,
                   "Framework::initialize: initialize string manager success.") &&
        reportStep(UMengManager::getInstance()->initialize(), "UMengManager initialize failed.", __LINE__,
                   "Framework::initialize: initialize umeng manager success.") &&
        reportStep(AdManager::getInstance()->initialize(), "AdManager initialize failed.", __LINE__,
                   "Framework::initialize: initialize string manager success.");
    if (!started) return false;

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
