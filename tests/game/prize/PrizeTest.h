// PrizeTest runs the prize board and the hub's login-day rewards headless
// over a freshly loaded game state (configuration, string table, ad policy,
// saved files seeded from the sample pack). The hub's help overlay is marked
// shown, so taps reach the screens.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "tests/game/GameStateTest.h"

class LotteryLayer;
class MainLayer;
class SignRewardLayer;

namespace engine {
class MenuItem;
class Node;
}

// Records the garment ids that "newClothes" announces.
class NewClothesRecorder : public engine::Ref {
public:
    NewClothesRecorder();
    ~NewClothesRecorder() override;
    void received(engine::Ref* object);
    std::vector<std::string> ids;
};

class PrizeTest : public test::GameStateTest {
protected:
    void SetUp() override;
    void TearDown() override;
    bool loadsGameState() const override { return false; }

    // Pushes a new prize board over a plain base scene and lets its
    // transition finish; answers the board.
    LotteryLayer* openBoard();
    // Runs a new hub scene, taps away the new-goal notices its entry shows
    // (a fresh player reaches some goals at once), and answers its layer.
    MainLayer* showHub();
    // The running prize board, or null.
    static LotteryLayer* runningBoard();
    // As a new process would start on the given day (0 = the fixture's
    // first day): the game state is loaded afresh and the clock moved.
    void restartOnDay(int day);
    // The free-chance hour has come (or not) and was not yet used.
    static void setFreeChanceTime(bool on);
    // Taps the centre of a node on screen.
    void tapNode(engine::Node* node);
    // The hub's sign-in board, or null; and its get button.
    static SignRewardLayer* signBoard(MainLayer* hub);
    static engine::MenuItem* signBoardButton(SignRewardLayer* board);
    // Opens the board at free-chance time with its video offer taken away,
    // spins from one of 3 chances, and lets a watched video end 2 s into
    // the spin; answers the board.
    LotteryLayer* spinWithAVideoArriving();
    // Runs one whole spin out.
    void finishSpin() { advance(12); }

    NewClothesRecorder* recorder_ = nullptr;
};
