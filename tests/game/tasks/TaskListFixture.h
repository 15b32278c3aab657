// The fixture of the task list's tests: the sample pack's game state loaded
// as the title screen loads it, and the task list pushed over a plain scene
// standing in for the hub, so popping it has somewhere to land.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "tests/game/GameStateTest.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

class DicManager;
class TaskLayer1;

class TaskListTest : public test::GameStateTest {
public:
    // The picture file a sprite shows ("" for none).
    static std::string pictureOfSprite(const engine::Sprite* sprite);

protected:
    void SetUp() override;

    // Pushes a new task list over the base scene and runs a frame.
    TaskLayer1* openList();
    // The running task list, or null when another screen runs.
    static TaskLayer1* runningList();
    // Whether the base scene runs again.
    bool backOnBase() const;
    // As a new process would start: the game state is loaded afresh.
    void restartGame();

    // The stored state of a task.
    int storedState(int index) const;
    // Stores a task's state (and its rank when given).
    void setTask(int index, int state, int rank = -1);
    // The number of "playEffect" calls with the file since the test began.
    static int effectsPlayed(const std::string& file);

    // The middle of task button i (0..4) on screen.
    static engine::Point buttonCentre(int i);

    DicManager* manager = nullptr;
    engine::Scene* base = nullptr;
};
