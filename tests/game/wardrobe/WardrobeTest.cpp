/*
 * Restocks parts of the clothes catalogue and brings the wardrobe screens up for the tests built
 * on this fixture. A test stocks a part first, because the records go into the shared DicManager
 * and the screen is opened afterwards. Opening runs an empty base scene, pushes the screen's scene
 * over it, steps two frames and then searches the running scene for the layer. The other helpers
 * turn a rack slot into a touch point, read a hanger's picture and convert the coin count to and
 * from the text the manager keeps.
 */
#include "tests/game/wardrobe/WardrobeTest.h"

#include <cstdlib>

#include "Data/DicManager.h"
#include "Dressup/ClothespressLayer.h"
#include "Dressup/ClothespressMenuLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// The position in this list is the part number, so part 1 is filed in the catalogue under
// "lianyiqun".
const char* const kPartKeys[8] = {"toufa", "lianyiqun", "waitao", "shangyin", "xiazhuang", "wazi", "xiezi", "shipin"};

}  // namespace

// Builds one record per garment, keyed by its id, and files the whole set under the part's key.
// Garments sharing an id share one key in that set. The flag isNew is written only when set, so an
// ordinary garment has no such key at all.
void WardrobeTest::stockPart(int part, const std::vector<Garment>& garments)
{
    Dictionary* records = Dictionary::create();
    for (const Garment& garment : garments) {
        Dictionary* record = Dictionary::create();
        record->setObject(String::create(garment.price), "price");
        record->setObject(String::create("1"), "parts");
        record->setObject(String::create("1.00"), "scale");
        record->setObject(String::create("300,280"), "desPosition");
        record->setObject(String::create("A made-up garment."), "description");
        if (garment.isNew) record->setObject(String::create("YES"), "isNew");
        records->setObject(record, garment.id);
    }
    DicManager::shareDicManager()->clothesCatalogue->setObject(records, kPartKeys[part]);
}

std::vector<WardrobeTest::Garment> WardrobeTest::dresses(int count)
{
    std::vector<Garment> list;
    // The number in the id starts at 1 while the price counts from i = 0: the 13th garment (i =
    // 12) is "2913" at 100 + 120 = 220.
    for (int i = 0; i < count; ++i) list.push_back({format("29%02d", i + 1), std::to_string(100 + 10 * i)});
    return list;
}

ClothespressMenuLayer* WardrobeTest::openWardrobe()
{
    base_ = Scene::create();
    runScene(base_);
    Director::getInstance()->pushScene(ClothespressMenuLayer::scene());
    frames(2);
    return runningWardrobe();
}

ClothespressLayer* WardrobeTest::openShop(int part)
{
    base_ = Scene::create();
    runScene(base_);
    Director::getInstance()->pushScene(ClothespressLayer::sceneWithTag(part));
    frames(2);
    return runningShop();
}

ClothespressLayer* WardrobeTest::runningShop()
{
    Scene* running = Director::getInstance()->getRunningScene();
    return running ? test::find<ClothespressLayer>(running) : nullptr;
}

ClothespressMenuLayer* WardrobeTest::runningWardrobe()
{
    Scene* running = Director::getInstance()->getRunningScene();
    return running ? test::find<ClothespressMenuLayer>(running) : nullptr;
}

Point WardrobeTest::hangerCentre(int slot)
{
    // Hangers hang by their top-left corner in the panel, whose top-left
    // corner is the screen's: by column, and by row.
    const float left[4] = {11, 160, 309, 457};
    const float top[3] = {72, 329, 588};
    Size size = TextureCache::getInstance()->addImage("W_yijiayuan_zhong-hd.png")->getContentSize();
    // Slots run row by row, four to a row: slot 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so its
    // corner is (160, 329). Half the picture's size is added to reach the centre.
    return frame(left[slot % 4] + size.width / 2, top[slot / 4] + size.height / 2);
}

std::string WardrobeTest::hangerPicture(Node* hanger)
{
    auto* item = dynamic_cast<MenuItemSprite*>(hanger);
    // A null node or one that is no MenuItemSprite gives an empty name, so a test fails on the
    // comparison instead of crashing.
    return item ? test::pictureOf(item->getNormalImage()) : "";
}

void WardrobeTest::setCoins(int coins) { DicManager::shareDicManager()->setMoney(std::to_string(coins).c_str()); }

int WardrobeTest::coins() { return std::atoi(DicManager::shareDicManager()->getMoney().c_str()); }
