// The fixture of the interface kit's tests: the engine harness with the
// sample pack, a game configuration whose "Online" value the test chooses,
// the string table, the ad policy and a loaded game state, all fresh for
// every test.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "Widgets/GestureLayer.h"
#include "engine/render/SdlRenderBackend.h"
#include "tests/game/GameStateTest.h"

struct SDL_Surface;

namespace engine {
class Scene;
}

// A screen registered as the paged screens register their gesture layer:
// targeted at -129, claiming every touch their menus leave.
class PagedScreen : public GestureLayer {
public:
    static PagedScreen* create();
    bool init() override;
};

class WidgetTest : public test::GameStateTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The widgets are tested online: the pack's configuration with "Online" 1.
    void loadConfigs() override { useOnline(1); }

    // Reads a "Game.xml" with this "Online" value instead of the pack's.
    void useOnline(int online);
    // A running scene with a button of the pack under each point (a menu
    // at the screens' default priority); buttonTaps counts their taps.
    engine::Scene* runSceneWithButtonsAt(std::initializer_list<engine::Point> points);
    int buttonTaps() const;
    // Host commands sent since the test began.
    bool sentCommand(const std::string& command);

    // Headless drawing: a software renderer of the view's size installed on
    // the director; drawFrame draws the running scene and keeps the picture.
    void startDrawing();
    void drawFrame();
    // The colour drawn at a design point of the kept picture.
    engine::Color3B pixel(const engine::Point& at) const;
    // How many sampled points of a design rectangle are darker than grey.
    int darkPixelsIn(const engine::Rect& area) const;
    // Writes the kept picture into the folder TOVA_SCREENSHOTS names, if any,
    // so it can be looked at.
    void keepScreenshot(const std::string& name) const;

private:
    class ButtonTarget;
    ButtonTarget* target_ = nullptr;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    SDL_Surface* frame_ = nullptr;
};
