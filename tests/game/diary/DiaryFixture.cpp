/*
 * Opens the diary above a plain base scene and gives its tests taps, swipes and reads of the
 * stored state. open() remembers the diary it finds in the running scene, and the slot, page and
 * popup helpers work through that pointer, so it has to be called first. Positions go through
 * frame(), and each gesture is followed by a frame so that its effect can be read at once.
 */
#include "tests/game/diary/DiaryFixture.h"

#include "Data/DicManager.h"
#include "Story/DiaryLayer.h"
#include "engine/base/String.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

void DiaryTest::SetUp()
{
    GameStateTest::SetUp();
    manager = DicManager::shareDicManager();
    base = Scene::create();
    runScene(base);
}

DiaryLayer* DiaryTest::open()
{
    Director::getInstance()->pushScene(DiaryLayer::scene());
    frames(2);
    diary = test::find<DiaryLayer>(Director::getInstance()->getRunningScene());
    return diary;
}

namespace {

Point centreOf(const Node* node)
{
    Rect box = node->boundingBox();
    return Point(box.getMidX(), box.getMidY());
}

}  // namespace

Point DiaryTest::badgeCentre(int slot) const { return centreOf(diary->slotAt(slot).badge); }

Point DiaryTest::backCentre() const
{
    // The back button stands by its top-left corner at (14, 835).
    Size size = TextureCache::getInstance()->addImage("fanhui-hd.png")->getContentSize();
    return frame(14 + size.width / 2, 835 + size.height / 2);
}

void DiaryTest::tapEmpty()
{
    tap(frame(320, 480));
    frames(1);
}

void DiaryTest::swipeLeft()
{
    swipe(frame(500, 480), frame(200, 480));
    frames(1);
}

void DiaryTest::swipeRight()
{
    swipe(frame(200, 480), frame(500, 480));
    frames(1);
}

// A left swipe leads to a higher page and a right swipe to a lower one. Each loop ends only when
// the page is reached, so the page must be one the diary has.
void DiaryTest::goToPage(int page)
{
    while (diary->getCurrentPage() < page) swipeLeft();
    while (diary->getCurrentPage() > page) swipeRight();
}

int DiaryTest::money() const { return String::create(manager->getMoney())->intValue(); }

int DiaryTest::storedType(int goal) const { return manager->getAchieveMentTypeWithDiaryIndex(goal); }

// Collects every direct child with the popup tag, so a test can also notice two popups at once.
std::vector<Node*> DiaryTest::popupNodes() const
{
    std::vector<Node*> nodes;
    for (Ref* child : *diary->getChildren()) {
        auto* node = static_cast<Node*>(child);
        if (node->getTag() == DiaryLayer::kPopupTag) nodes.push_back(node);
    }
    return nodes;
}

// An empty name never matches, so a missing picture cannot pass as the expected one.
bool DiaryTest::shows(const Sprite* sprite, const std::string& picture)
{
    return !picture.empty() && test::pictureOf(sprite) == picture;
}
