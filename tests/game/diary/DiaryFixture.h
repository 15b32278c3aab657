// The fixture of the diary screen's tests: the sample pack's game state
// started as the title screen starts it, a plain scene standing in for the
// hub, and the diary pushed over it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/game/GameStateTest.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

class DiaryLayer;
class DicManager;

class DiaryTest : public test::GameStateTest {
protected:
    void SetUp() override;

    // Pushes the diary over the base scene and runs frames until it runs.
    DiaryLayer* open();
    // The centre of a slot's badge and of the back button, on screen.
    engine::Point badgeCentre(int slot) const;
    engine::Point backCentre() const;
    // A tap where no button lies.
    void tapEmpty();
    // Swipes across the page: to the left turns to the next page.
    void swipeLeft();
    void swipeRight();
    // Turns to a page by swipes from the current one.
    void goToPage(int page);

    int money() const;
    int storedType(int goal) const;
    // The layer's children that make up the award popup.
    std::vector<engine::Node*> popupNodes() const;
    // Whether a sprite shows a picture file (by its name).
    static bool shows(const engine::Sprite* sprite, const std::string& picture);

    DicManager* manager = nullptr;
    engine::Scene* base = nullptr;
    DiaryLayer* diary = nullptr;
};
