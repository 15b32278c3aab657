/*
 * Prepares and drives the appraisal screen for its tests. SetUp starts the game state and runs a
 * plain base scene; prepareTask then writes a task's grading, outfit, state, rank and level into
 * the manager, and open pushes the screen that reads them, so prepareTask has to come first. Taps
 * move the screen on, and the readers at the end fetch money, state and rank from the manager's
 * own data, so they still work once the screen has gone. drawNext fixes the next random number and
 * belongs directly before the call that draws it.
 */
#include "tests/game/appraisal/AppraisalFixture.h"

#include <cstdlib>

#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/AppraisalLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

const Pairs AppraisalTest::kOutfitF = {{"toufa", "1001"}};
const Pairs AppraisalTest::kOutfitB = {{"toufa", "1001"}, {"waitao", "3001"}};
const Pairs AppraisalTest::kOutfitA = {{"lianyiqun", "2001"}, {"toufa", "1001"}};
const Pairs AppraisalTest::kOutfitS = {{"lianyiqun", "2001"}, {"toufa", "1001"}, {"waitao", "3001"}};

Dictionary* dictionaryOf(const Pairs& pairs)
{
    Dictionary* dictionary = Dictionary::create();
    for (const auto& [key, value] : pairs) dictionary->setObject(String::create(value), key);
    return dictionary;
}

void AppraisalTest::SetUp()
{
    // Loads the game state first; the manager fetched next is the instance that was loaded.
    GameStateTest::SetUp();
    manager = DicManager::shareDicManager();
    // A new game reaches the fixed goal 31 at its first check; marking it
    // here keeps its new-goal notice from covering the board these tests tap.
    manager->setAchieveMentType(AchieveMentReached, 31);
    base = Scene::create();
    runScene(base);
}

void AppraisalTest::prepareTask(int index, const Pairs& outfit, int rank, int level)
{
    // Hair 1001 A: 30; dress 2001 A: 120; coat 3001 A: 60.
    Dictionary* grading = dictionaryOf({{"1001", "A"}, {"2001", "A"}, {"3001", "A"}});
    manager->gradingConfig->setObject(grading, DicManager::getAllTaskKeyNameByIndex(index));
    manager->setBestMatch(dictionaryOf(outfit), index);
    manager->setTaskState(4, index);
    // Written as text straight into the task's dictionary, the same entry storedRank reads back.
    manager->getTaskDictionaryAtIndex(index)->setObject(String::create(format("%d", rank)), "rank");
    manager->setTaskLevel(level, index);
}

AppraisalLayer* AppraisalTest::open(int index)
{
    Director::getInstance()->pushScene(AppraisalLayer::sceneWithTask(manager->getNTaskByIndex(index)));
    frames(2);
    return test::find<AppraisalLayer>(Director::getInstance()->getRunningScene());
}

void AppraisalTest::tapBoard()
{
    // The middle of the 1280 x 1920 design size.
    tap(Point(640, 960));
    frames(1);
}

void AppraisalTest::tapTimes(int count)
{
    for (int i = 0; i < count; ++i) tapBoard();
}

bool AppraisalTest::backOnBase() const
{
    return Director::getInstance()->getRunningScene() == base;
}

void AppraisalTest::drawNext(int a, int b, int value)
{
    // Tries seeds until the first draw fits: for 98..102 and 98 it needs rand() % 5 to be 0. A
    // value outside a..b matches no seed and fails the test.
    for (unsigned seed = 1; seed < 100000; ++seed) {
        std::srand(seed);
        if (std::rand() % (b - a + 1) + a == value) {
            // The trial used up the number, so the same seed is set again to make it the next one
            // drawn.
            std::srand(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed draws " << value << " from " << a << ".." << b;
}

int AppraisalTest::money() const
{
    return String::create(manager->getMoney())->intValue();
}

int AppraisalTest::storedState(int index) const
{
    return manager->getTaskDictionaryAtIndex(index)->valueForKey("state")->intValue();
}

int AppraisalTest::storedRank(int index) const
{
    return manager->getTaskDictionaryAtIndex(index)->valueForKey("rank")->intValue();
}

std::vector<Sprite*> AppraisalTest::spritesShowing(Node* root, const std::string& picture)
{
    return test::spritesShowing(root, picture);
}
