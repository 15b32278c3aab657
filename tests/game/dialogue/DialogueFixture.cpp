#include "tests/game/dialogue/DialogueFixture.h"

#include <cstdlib>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/ClothesCell.h"
#include "Dressup/MainLayer.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

void DialogueTest::SetUp()
{
    GameStateTest::SetUp();
    // Both flags are set before the game starts so that first-visit help does not cover the
    // screens and take the test's taps. A test that wants the help sets its flag back to false.
    UserDefault::getInstance()->setBoolForKey("isMainLayerLoaded", true);
    UserDefault::getInstance()->setBoolForKey("isTaskDialogLoaded", true);
    startGame();
    hub = Scene::create();
    runScene(hub);
    SimpleAudioEngine::getInstance()->clearHistory();
}

std::string DialogueTest::speaker(int id)
{
    return StringManager::getInstance()->getString(id);
}

void DialogueTest::prepareTask(int index, int state, const std::vector<Line>& lines)
{
    Array* dialog = Array::create();
    for (const Line& line : lines) {
        Dictionary* entry = Dictionary::create();
        entry->setObject(String::create(line.name), "name");
        if (!line.expression.empty()) entry->setObject(String::create(line.expression), "expression");
        entry->setObject(String::create(line.content), "content");
        dialog->addObject(entry);
    }
    DicManager* manager = DicManager::shareDicManager();
    // The new list replaces the task's old lines as a whole. An empty vector therefore leaves a
    // task with no lines.
    manager->getTaskDictionaryAtIndex(index)->setObject(dialog, "dialog");
    manager->setTaskState(state, index);
}

MainLayer* DialogueTest::useRealHub()
{
    hub = MainLayer::scene();
    runScene(hub);
    MainLayer* layer = test::find<MainLayer>(hub);
    // A first entry of the day opens the sign-in board; close it.
    if (Node* board = layer->getChildByTag(MainLayer::kSignBoardTag)) board->removeFromParentAndCleanup(true);
    SimpleAudioEngine::getInstance()->clearHistory();
    return layer;
}

TaskLayer2* DialogueTest::open(int index)
{
    list = Scene::create();
    Director::getInstance()->pushScene(list);
    frames(1);
    NTask* task = DicManager::shareDicManager()->getNTaskByIndex(index);
    Director::getInstance()->pushScene(TaskLayer2::sceneWithTask(task, &backs));
    frames(2);
    return test::find<TaskLayer2>(running());
}

void DialogueTest::tapNode(Node* node)
{
    // The bounding box is in the parent's coordinates, so the centre is converted through the
    // parent and not through the node itself.
    Rect box = node->boundingBox();
    Point centre(box.getMidX(), box.getMidY());
    tap(node->getParent()->convertToWorldSpace(centre));
    frames(1);
}

void DialogueTest::tapBoard()
{
    tap(Point(640, 1460));
    frames(1);
}

Scene* DialogueTest::running() const
{
    return Director::getInstance()->getRunningScene();
}

int DialogueTest::storedState(int index) const
{
    Dictionary* entry = DicManager::shareDicManager()->getTaskDictionaryAtIndex(index);
    return std::atoi(entry->valueForKey("state")->getString().c_str());
}

void DialogueTest::wear(MainLayer* layer, const std::string& id)
{
    ClothesCell* cell = ClothesCell::create();
    // The extra reference keeps the cell alive through changeClothes() and is given back
    // afterwards.
    cell->retain();
    cell->setGarment(id, DicManager::shareDicManager()->getFileDicByFileName(id.c_str()));
    // The tag is the first digit of the id, so "2001" gives 2. The id must therefore be non-empty
    // and start with a digit.
    cell->setTag(id[0] - '0');
    cell->setSelected(true);
    layer->changeClothes(cell);
    cell->release();
}

std::vector<std::string> DialogueTest::takeEffects()
{
    std::vector<std::string> files;
    for (const AudioCall& call : SimpleAudioEngine::getInstance()->history()) {
        if (call.op == "playEffect") files.push_back(call.file);
    }
    // The whole history goes, including calls that are not effects, so the next call starts from
    // nothing.
    SimpleAudioEngine::getInstance()->clearHistory();
    return files;
}
