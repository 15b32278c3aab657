// The fixture of the dialogue screens' tests: the sample pack's game state
// loaded as at start-up, a bottom scene standing in for the hub (or the real
// hub), a task-list stand-in above it that counts the dialogue's closings,
// and helpers that give a task the lines and state a test needs and push
// its dialogue.
#pragma once

#include <string>
#include <vector>

#include "Story/TaskLayer2.h"
#include "tests/game/GameStateTest.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class MainLayer;

// One dialogue line; an empty expression leaves the key out.
struct Line {
    std::string name;
    std::string expression;
    std::string content;
};

// Counts the dialogue's closings.
class BackCounter : public TaskLayer2BackDelegate {
public:
    void taskLayer2Back() override { ++count; }
    int count = 0;
};

class DialogueTest : public test::GameStateTest {
protected:
    void SetUp() override;
    bool loadsGameState() const override { return false; }

    // The display name of a speaker (string id 106..112).
    static std::string speaker(int id);
    // Stores the lines and the state of a task.
    void prepareTask(int index, int state, const std::vector<Line>& lines);
    // Runs the real hub as the bottom scene instead of the plain one.
    MainLayer* useRealHub();
    // Puts a garment on the real hub's doll, as the garment strip does.
    void wear(MainLayer* layer, const std::string& id);
    // Pushes the task list stand-in, then the task's dialogue, and runs
    // frames until the dialogue runs.
    TaskLayer2* open(int index);

    // Taps the centre of a node's drawn area.
    void tapNode(engine::Node* node);
    // Taps the dialogue where no button lies.
    void tapBoard();
    engine::Scene* running() const;
    int storedState(int index) const;
    // The effect files played since the last call.
    std::vector<std::string> takeEffects();

    engine::Scene* hub = nullptr;
    engine::Scene* list = nullptr;
    BackCounter backs;
};
