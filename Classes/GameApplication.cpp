/*
 * Ties the host's life cycle to the game. Launch runs in a fixed order: configuration, user
 * settings, director and view, then Framework, and a failure in either of the first two stops it
 * with false. Going to the background and coming back starts and stops Framework's quit timer and
 * the music.
 */
#include "GameApplication.h"

#include <cstdlib>

#include "Common/Config/GameConfigs.h"
#include "Common/UserConfig.h"
#include "Framework/Framework.h"
#include "Platform/AdManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

using namespace engine;

GameApplication::GameApplication(GLView* view) : view_(view)
{
    // Balanced by safeRelease in the destructor; the view may be null.
    if (view_) view_->retain();
}

GameApplication::~GameApplication()
{
    safeRelease(view_);
}

bool GameApplication::applicationDidFinishLaunching()
{
    GameConfigs* configs = GameConfigs::getInstance();
    if (!configs->initialize()) {
        logAssert("GameConfigs initialize failed.", __FILE__, __func__, __LINE__);
        return false;
    }
    if (!UserConfig::getInstance()->initialize()) {
        logAssert("UserConfig initialize failed.", __FILE__, __func__, __LINE__);
        return false;
    }

    Director* director = Director::getInstance();
    director->setOpenGLView(view_);
    // ExactFit scales each axis on its own: a 1080 by 1920 surface gives 1080 / 1280 = 0.84375
    // across and 1 down.
    if (view_) view_->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ExactFit);
    bool displayStats = configs->getIntAttr("DisplayStats", 0) == 1;
    director->setDisplayStats(displayStats);
    // The fallback is about 1/60 of a second per frame.
    director->setAnimationInterval(std::atof(configs->getAttr("AnimationInterval", "0.01666667")));

    if (!UserConfig::getInstance()->isTried()) UserConfig::getInstance()->setTried();
    configs->setPlatform("GOOGLE");
    return Framework::getInstance()->initialize(displayStats);
}

void GameApplication::applicationDidEnterBackground()
{
    Framework::getInstance()->pause();
    SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground()
{
    Framework::getInstance()->resume();
    UserDefault* settings = UserDefault::getInstance();
    if (settings->getBoolForKey("EnterBackground", false)) {
        // The flag works once: it skips showChaping for this return and is cleared, so the next
        // return shows it unless the flag is set again.
        settings->setBoolForKey("EnterBackground", false);
    } else {
        AdManager::getInstance()->showChaping();
    }
    if (!settings->getBoolForKey("closeaudio", false)) {
        SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    }
}
