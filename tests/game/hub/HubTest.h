// HubTest runs the hub headless over a freshly loaded game state: the
// configuration, the string table, the ad policy and the saved files seeded
// from the sample pack. The hub's help overlay is marked shown unless a test
// asks otherwise, so taps reach the hub.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "tests/game/GameStateTest.h"

class ClothesCell;
class MainLayer;

namespace engine {
class Dictionary;
}

class HubTest : public test::GameStateTest {
protected:
    void SetUp() override;
    void TearDown() override;
    bool loadsGameState() const override { return false; }

    // Runs a new hub scene and answers its layer.
    MainLayer* showHub();
    // The running hub, or null when another screen runs.
    static MainLayer* runningHub();
    // As a new process would start: the game state is loaded afresh.
    static void restartGame();
    // Loads the game state from the saved files.
    static void startGameState();

    // The centre of a frame element placed by its top-left corner.
    static engine::Point centreOf(float x, float y, const char* picture);

    // A strip row for a garment, tagged with its part, as the strip hands
    // it to the hub; it lives until the test ends.
    ClothesCell* garmentCell(const std::string& id, bool selected);
    // Taps a garment's row on the hub's doll: puts it on or takes it off.
    void wear(const std::string& id, bool on = true);

    // The outfit as "key=id" pieces joined by ",", "" for none.
    static std::string outfitText(engine::Dictionary* outfit);

    MainLayer* hub_ = nullptr;
};
