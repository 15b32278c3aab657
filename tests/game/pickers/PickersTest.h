// The fixture of the dressing panels' tests: the engine harness with the
// sample pack and a loaded game state, and a stand-in hub that records what
// the panels ask of it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Dressup/ChangeClothesDelegate.h"
#include "engine/base/Geometry.h"
#include "tests/game/GameStateTest.h"

class ChangeClothesLayerDown;
class ChangeClothesLayerRight;
class ClothesCell;

namespace engine {
class Scene;
}

// Records the panels' calls. Like the real hub it keeps the hair on: a hair
// row it is handed stays selected.
class FakeHub : public ChangeClothesDelegate {
public:
    // What a changeClothes call carried, read at the time of the call.
    struct Dressing {
        std::string id;
        int part;
        bool on;
        bool hasRecord;
    };

    void callClothes(engine::Ref* sender) override;
    void changeclothesClicked(engine::Ref* sender) override;
    void changeClothesLayerDownBackgroundTouched() override;
    void changeClothes(ClothesCell* cell) override;
    void clearLayerDown() override;
    void setBG(int index) override;

    std::vector<std::string> calls;
    std::vector<int> openedTags;
    std::vector<Dressing> dressings;
    std::vector<int> backgrounds;
};

class PickersTest : public test::GameStateTest {
protected:
    bool loadsGameState() const override { return false; }

    // Starts the game state, as at launch (startGame), with the saved owned
    // garments exactly those ids.
    void startGameOwning(std::initializer_list<const char*> ids);
    // A new process: settings and game state are read again from disk.
    void restartGame();

    // A running scene with the strip and the right panel talking to the fake
    // hub, as in dressing mode: showStrip has the strip slid in and open
    // (the panel out of the way), showTabs has the panel slid in and the
    // strip off to the right, closed. Touches are on for the strip in both.
    void showStrip();
    void showTabs();
    // Design point of a row's centre at the strip's current scroll.
    engine::Point rowCentre(unsigned int row) const;
    // The rows in view whose in-use mark shows.
    std::vector<unsigned int> markedRows() const;
    // Scrolls the strip so the row is the top one in view.
    void scrollToRow(unsigned int row);
    // The first `count` catalogue ids of a part 1..8.
    static std::vector<std::string> catalogueIds(int part, unsigned int count);

    FakeHub hub;
    engine::Scene* scene = nullptr;
    ChangeClothesLayerDown* strip = nullptr;
    ChangeClothesLayerRight* panel = nullptr;

private:
    void showPanels(bool stripOpen);
};
