// GameStateTest is the fixture of game tests that need the game's singletons
// as the title screen leaves them: the configuration and the texts loaded,
// the ad manager fresh, the audio history empty and, unless a fixture says
// otherwise, the game state loaded from the sample pack. Tear-down drops
// them again so the next test starts clean.
//
// Header-only so the tests/game root adds no test program of its own.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Geometry.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/GameTest.h"

namespace test {

class GameStateTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        loadConfigs();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(StringManager::getInstance()->initialize(0));
        AdManager::getInstance()->reset();
        AdManager::getInstance()->initialize();
        engine::SimpleAudioEngine::getInstance()->clearHistory();
        if (loadsGameState()) startGame();
    }

    void TearDown() override
    {
        GameTest::TearDown();
        DicManager::destroyInstance();
        AdManager::getInstance()->reset();
        GameConfigs::getInstance()->finalize();
    }

    // Loads the game configuration; a fixture overrides it to load its own.
    virtual void loadConfigs() { ASSERT_TRUE(GameConfigs::getInstance()->initialize()); }
    // Whether SetUp loads the game state; fixtures that start it their own
    // way (or let the screen under test start it) answer false.
    virtual bool loadsGameState() const { return true; }

    // Reads this "Game.xml" instead of the pack's: it is written into the
    // test's directory, searched first, and the configuration loaded again.
    void useGameXml(const std::string& xml)
    {
        std::ofstream(tempDir().file("Game.xml")) << xml;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        if (paths.empty() || paths.front() != tempDir().path()) paths.insert(paths.begin(), tempDir().path());
        files->setSearchPaths(paths);
        GameConfigs::getInstance()->finalize();
        ASSERT_TRUE(GameConfigs::getInstance()->initialize());
    }

    // A point of the game's 640 x 960 frame (y from the top) in design
    // coordinates: the screens are laid out in the frame and stretched to
    // the 1280 x 1920 design size.
    static engine::Point frame(float x, float y) { return engine::Point(x * 2, 1920 - y * 1.84f); }

    // How often the sound effect was played since the test began.
    static int effectCount(const std::string& file)
    {
        int count = 0;
        for (const engine::AudioCall& call : engine::SimpleAudioEngine::getInstance()->history()) {
            count += call.op == "playEffect" && call.file == file;
        }
        return count;
    }

    // As a new process would start: the game state is loaded afresh.
    static DicManager* startGame()
    {
        DicManager::destroyInstance();
        DicManager* manager = DicManager::shareDicManager();
        manager->manageData();
        return manager;
    }
};

}  // namespace test
