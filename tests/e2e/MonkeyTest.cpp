// Monkey play: the whole game, launched as the host launches it, takes a
// few thousand random script lines (taps and swipes anywhere on the screen,
// typed text, trips to the background and back) from a fixed seed, on
// several clocks and ad parameter strings. Nothing may crash or trip the
// sanitizers, and every file the game saved must read back afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "GameApplication.h"
#include "Platform/AdManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaxParser.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "host/native/Script.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// A small generator of its own, so the lines are the same on every
// standard library.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    uint32_t next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(state_ >> 33);
    }
    int below(int n) { return int(next() % uint32_t(n)); }

private:
    uint64_t state_;
};

// `count` random script lines over the 1280 x 1920 design area.
std::string monkeyScript(uint64_t seed, int count)
{
    static const char* const kTexts[] = {"a", "hello", "\\n", "\\b", "\xe4\xb8\xad\xe6\x96\x87", "1@2@3", "x\\by"};
    Dice dice(seed);
    auto x = [&] { return std::to_string(dice.below(1280)); };
    auto y = [&] { return std::to_string(dice.below(1920)); };
    std::string script;
    for (int i = 0; i < count; ++i) {
        int roll = dice.below(100);
        if (roll < 55) script += "tap " + x() + " " + y();
        else if (roll < 70) script += "swipe " + x() + " " + y() + " " + x() + " " + y();
        else if (roll < 80) script += "wait " + std::to_string(dice.below(150) / 100.0);
        else if (roll < 88) script += std::string("text ") + kTexts[dice.below(7)];
        else if (roll < 94) script += "background";
        else script += "foreground";
        script += "\n";
    }
    return script;
}

// What the desktop program does with a script line, done to the view, the
// keyboard and the application in this process.
class MonkeyActions : public host::ScriptActions {
public:
    MonkeyActions(GLView* view, Application* app) : view_(view), app_(app) {}

    void scriptTouch(Phase phase, float x, float y) override
    {
        if (inBackground_) return;
        Point pixels = view_->designToView(Point(x, y));
        const int ids[] = {0};
        const float xs[] = {pixels.x}, ys[] = {pixels.y};
        if (phase == Phase::Began) view_->handleTouchesBegin(1, ids, xs, ys);
        else if (phase == Phase::Moved) view_->handleTouchesMove(1, ids, xs, ys);
        else view_->handleTouchesEnd(1, ids, xs, ys);
    }
    void scriptText(const std::string& text) override
    {
        IMEDispatcher& ime = IMEDispatcher::instance();
        for (size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, "\\b") == 0) {
                ime.dispatchDeleteBackward();
                ++i;
            } else if (text.compare(i, 2, "\\n") == 0) {
                ime.dispatchInsertText("\n", 1);
                ++i;
            } else {
                ime.dispatchInsertText(text.c_str() + i, 1);
            }
        }
    }
    void scriptShot(const std::string&) override {}
    void scriptTree(const std::string&) override {}
    void scriptBackground() override
    {
        if (inBackground_) return;
        inBackground_ = true;
        view_->cancelAllTouches();
        app_->enterBackground();
    }
    void scriptForeground() override
    {
        if (!inBackground_) return;
        inBackground_ = false;
        app_->enterForeground();
    }

private:
    GLView* view_;
    Application* app_;
    bool inBackground_ = false;
};

class IgnoreEvents : public SaxDelegate {
public:
    void startElement(const std::string&, const std::map<std::string, std::string>&) override {}
    void endElement(const std::string&) override {}
    void textHandler(const std::string&) override {}
};

class MonkeyTest : public test::GameTest {
protected:
    void TearDown() override
    {
        GameTest::TearDown();
        app_.reset();
        DicManager::destroyInstance();
        AdManager::getInstance()->reset();
        GameConfigs::getInstance()->finalize();
        StringManager::getInstance()->finalize();
    }

    // Launches the game, hands it the ad parameters as the host does once
    // it runs, and plays the script to its end (or the game's).
    void play(double clock, const char* adParams, const std::string& script)
    {
        Clock::set(clock);
        app_ = std::make_unique<GameApplication>(view());
        ASSERT_TRUE(app_->run());
        AdManager::getInstance()->onInitialized(adParams);
        std::vector<host::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(host::parseScript(script, commands, error)) << error;
        host::Script player(std::move(commands));
        MonkeyActions actions(view(), app_.get());
        Director* director = Director::getInstance();
        double now = 0;
        while (!player.isFinished(now) && !director->isEnded()) {
            player.step(now, actions);
            frames(1);
            now += kFrame;
        }
        actions.scriptForeground();
        frames(60);
    }

    // Every property list and the stored settings in the writable folder.
    void expectSavedFilesRead()
    {
        namespace fs = std::filesystem;
        int plists = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(tempDir().path())) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".plist") {
                ++plists;
                EXPECT_NE(PropertyList::readFile(entry.path().string()), nullptr) << name;
            } else if (name == "UserDefault.xml") {
                IgnoreEvents events;
                EXPECT_TRUE(SaxParser(&events).parseFile(entry.path().string())) << name;
            }
        }
        EXPECT_GT(plists, 0) << "the game saved nothing";
        AutoreleasePool::instance().drain();
    }

    std::unique_ptr<GameApplication> app_;
};

struct Round {
    const char* name;
    double clock;
    const char* adParams;
};

const Round kRounds[] = {
    {"a Monday noon, videos on", 1767614400.0, "PS=0;Shipin=vid1;AD=1;Rate=1;Wechat=1;Moregames=1;JFQ=a,b"},
    {"seconds before midnight, videos off",
     1767657595.0, "PS=1;Shipin=0;Lottery=1,2,3,4,5,6,7,8,9,10,11,12"},
    {"past 2038, no parameters", 2200000000.0, ""},
    {"the epoch itself, odd parameters", 0.0, "AD=-1;;=;Lottery=1;Shipin=;PS"},
};

TEST_F(MonkeyTest, RandomPlayNeverCrashesAndLeavesReadableSaves)
{
    uint64_t seed = 20260105;
    for (const Round& round : kRounds) {
        SCOPED_TRACE(round.name);
        ASSERT_NO_FATAL_FAILURE(play(round.clock, round.adParams, monkeyScript(seed++, 1500)));
        expectSavedFilesRead();
        // The next round starts the game again on what this one saved.
        Director::getInstance()->reset();
        app_.reset();
        DicManager::destroyInstance();
        AdManager::getInstance()->reset();
    }
}

}  // namespace
