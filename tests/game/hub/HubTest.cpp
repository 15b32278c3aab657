#include "tests/game/hub/HubTest.h"

#include <vector>

#include "Data/DicManager.h"
#include "Dressup/ClothesCell.h"
#include "Dressup/MainLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

std::vector<ClothesCell*> heldCells;

}  // namespace

void HubTest::SetUp()
{
    GameStateTest::SetUp();
    UserDefault::getInstance()->setBoolForKey("isMainLayerLoaded", true);
    startGameState();
}

void HubTest::TearDown()
{
    GameStateTest::TearDown();
    for (ClothesCell* cell : heldCells) cell->release();
    heldCells.clear();
}

MainLayer* HubTest::showHub()
{
    Scene* scene = MainLayer::scene();
    runScene(scene);
    hub_ = test::find<MainLayer>(scene);
    return hub_;
}

MainLayer* HubTest::runningHub()
{
    Scene* running = Director::getInstance()->getRunningScene();
    return running ? test::find<MainLayer>(running) : nullptr;
}

void HubTest::restartGame()
{
    DicManager::destroyInstance();
    startGameState();
}

void HubTest::startGameState()
{
    DicManager::shareDicManager()->manageData();
    // The login-day reward and its sign-in board have tests of their own;
    // here the run counts as checked so the board does not cover the hub.
    DicManager::shareDicManager()->loginRewardChecked = true;
    // A new game reaches the fixed goal 31 at its first check; marked here so
    // its new-goal notice does not take the first tap of every test.
    DicManager::shareDicManager()->setAchieveMentType(AchieveMentReached, 31);
}

Point HubTest::centreOf(float x, float y, const char* picture)
{
    Size size = TextureCache::getInstance()->addImage(picture)->getContentSize();
    return frame(x + size.width / 2, y + size.height / 2);
}

ClothesCell* HubTest::garmentCell(const std::string& id, bool selected)
{
    ClothesCell* cell = ClothesCell::create();
    cell->retain();
    heldCells.push_back(cell);
    cell->setGarment(id, DicManager::shareDicManager()->getFileDicByFileName(id.c_str()));
    cell->setTag(id[0] - '0');
    cell->setSelected(selected);
    return cell;
}

void HubTest::wear(const std::string& id, bool on) { hub_->changeClothes(garmentCell(id, on)); }

std::string HubTest::outfitText(Dictionary* outfit)
{
    if (!outfit) return "";
    std::string text;
    for (const std::string& key : outfit->keys()) {
        if (!text.empty()) text += ",";
        text += key + "=" + outfit->valueForKey(key)->getString();
    }
    return text;
}
