// The fixture of the appraisal screen's tests: the sample pack's game state
// started as the title screen starts it, a task prepared in state 4 with a
// chosen outfit, grading, stored rank and level, and the appraisal pushed
// over a plain scene standing in for the task list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/game/GameStateTest.h"

namespace engine {
class Dictionary;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class AppraisalLayer;
class DicManager;

using Pairs = std::vector<std::pair<std::string, std::string>>;

engine::Dictionary* dictionaryOf(const Pairs& pairs);

class AppraisalTest : public test::GameStateTest {
protected:
    // Outfits of known scores with the grading of prepareTask.
    static const Pairs kOutfitF;  // 30
    static const Pairs kOutfitB;  // 90
    static const Pairs kOutfitA;  // 150
    static const Pairs kOutfitS;  // 210

    void SetUp() override;

    // Stores the task's best match, the grading of the outfits above, the
    // stored rank and level, and state 4.
    void prepareTask(int index, const Pairs& outfit, int storedRank = 0, int level = 0);
    // Pushes the appraisal of the stored task over the base scene and runs
    // frames until it is running.
    AppraisalLayer* open(int index);
    // A tap on the board where no button lies.
    void tapBoard();
    void tapTimes(int count);
    // Whether the appraisal scene has gone and the base scene runs again.
    bool backOnBase() const;

    // Seeds the C library's generator so that the screen's next random
    // whole number from a to b is `value`.
    static void drawNext(int a, int b, int value);

    int money() const;
    int storedState(int index) const;
    int storedRank(int index) const;

    // Sprites below `root` showing a picture file (by its name).
    static std::vector<engine::Sprite*> spritesShowing(engine::Node* root, const std::string& picture);

    DicManager* manager = nullptr;
    engine::Scene* base = nullptr;
};
