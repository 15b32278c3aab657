// WardrobeTest runs the wardrobe screens headless over a freshly loaded game
// state (configuration, string table, ad policy, saved files seeded from the
// sample pack). The screens are pushed over a plain scene, as the hub would
// push them, so their back buttons have somewhere to pop to. A part of the
// catalogue can be restocked with a few made-up garments, so a test sets
// exactly how many garments a page holds and at which prices.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/game/GameStateTest.h"

class ClothespressLayer;
class ClothespressMenuLayer;

namespace engine {
class Node;
class Scene;
}  // namespace engine

class WardrobeTest : public test::GameStateTest {
protected:
    // A made-up garment: its id, its price text, whether the catalogue marks
    // it new.
    struct Garment {
        std::string id;
        std::string price;
        bool isNew = false;
    };


    // Replaces the part's (0 … 7) garments in the catalogue with these.
    static void stockPart(int part, const std::vector<Garment>& garments);
    // `count` garments of part 1 ("2901", "2902", ...) priced 100, 110, ...,
    // none owned, listed in the order given.
    static std::vector<Garment> dresses(int count);

    // Pushes the screen over a plain scene and lets it settle.
    ClothespressMenuLayer* openWardrobe();
    ClothespressLayer* openShop(int part);
    // The wardrobe layer of the running scene, or null.
    static ClothespressLayer* runningShop();
    static ClothespressMenuLayer* runningWardrobe();

    // The centre of the hanger hanging at slot (0 … 11) of a rack.
    static engine::Point hangerCentre(int slot);
    // The picture file a hanger shows now.
    static std::string hangerPicture(engine::Node* hanger);

    static void setCoins(int coins);
    static int coins();

    engine::Scene* base_ = nullptr;
};
