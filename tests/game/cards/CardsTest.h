// CardsTest runs the garment card, the video-reward panel and the small
// notices headless over a freshly loaded game state (configuration, string
// table, ad policy, saved files seeded from the sample pack), on a plain
// scene with a button under chosen points, so a test can tell whether a
// touch got through to the screen below.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/game/GameStateTest.h"

#include "engine/render/SdlRenderBackend.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class CardsTest : public test::GameStateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A running scene with a button at the screens' menu priority under each
    // point; buttonTaps counts their taps.
    engine::Scene* runSceneWithButtonsAt(std::initializer_list<engine::Point> points);
    int buttonTaps() const;

    // The centre of a node in design (world) coordinates.
    static engine::Point centreOf(engine::Node* node);

    // Garment ids posted with "newClothes" since the test began, one entry
    // per post (all ids of its "fileName" array joined by ",").
    const std::vector<std::string>& announced() const;
    // How often the effect was played since the test began.
    static int effectsPlayed(const std::string& file);
    // Whether the game sent the host this command.
    bool sentCommand(const std::string& command);

    // Draws the running scene headless and writes it into the folder that
    // TOVA_SCREENSHOTS names, if any, so it can be looked at.
    void keepScreenshot(const std::string& name);

private:
    class Observer;
    Observer* observer_ = nullptr;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
};
