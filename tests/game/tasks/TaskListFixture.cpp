/*
 * Puts a task list over an idle base scene and gives the tests their view of it: which list runs,
 * what state each task has stored, how often an effect played and where to touch. State is read
 * and written through the manager pointer, not through the buttons.
 */
#include "tests/game/tasks/TaskListFixture.h"

#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Story/TaskLayer1.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

void TaskListTest::SetUp()
{
    GameStateTest::SetUp();
    manager = DicManager::shareDicManager();
    base = Scene::create();
    runScene(base);
}

TaskLayer1* TaskListTest::openList()
{
    Scene* scene = TaskLayer1::scene();
    Director::getInstance()->pushScene(scene);
    frames(1);
    return test::find<TaskLayer1>(scene);
}

TaskLayer1* TaskListTest::runningList()
{
    Scene* running = Director::getInstance()->getRunningScene();
    return running ? test::find<TaskLayer1>(running) : nullptr;
}

bool TaskListTest::backOnBase() const
{
    return Director::getInstance()->getRunningScene() == base;
}

// Replaces the manager pointer with the one startGame returns, so later storedState and setTask
// calls go to the freshly loaded state.
void TaskListTest::restartGame()
{
    manager = startGame();
}

int TaskListTest::storedState(int index) const
{
    NTask* task = manager->getNTaskByIndex(index);
    return task ? task->state : -1;
}

void TaskListTest::setTask(int index, int state, int rank)
{
    manager->setTaskState(state, index);
    if (rank >= 0) manager->setTaskRank(rank, index);
}

int TaskListTest::effectsPlayed(const std::string& file)
{
    return effectCount(file);
}

Point TaskListTest::buttonCentre(int i)
{
    // The buttons' pictures are 594 x 120, their top-left corners at x 23
    // and these heights.
    const float tops[] = {73, 202, 331, 461, 591};
    // Button 0 gives (23 + 297, 73 + 60) = (320, 133). The index must be 0 to 4, as nothing checks
    // it.
    return frame(23 + 594 / 2.0f, tops[i] + 120 / 2.0f);
}

std::string TaskListTest::pictureOfSprite(const Sprite* sprite)
{
    return test::pictureOf(sprite);
}
