/*
 * Implements a test fixture that watches the game from outside. One Observer is both the target of
 * the buttons placed under test points and the listener for "newClothes" posts, so touches that
 * fall through and garments that are granted end up in the same object. SetUp registers it after
 * the base fixture is ready, the tests read its totals through the accessors, and TearDown
 * unregisters it before releasing it. The render backend is made only when a screenshot is wanted.
 */
#include "tests/game/cards/CardsTest.h"

#include <cstdlib>

#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "tests/game/ButtonScene.h"
#include "tests/game/NewClothesNotice.h"

using namespace engine;

// Counts the taps of the buttons under test points and records every
// "newClothes" post.
class CardsTest::Observer : public Ref {
public:
    void tapped(Ref*) { ++taps; }
    void newClothes(Ref* object)
    {
        std::string joined;
        for (const std::string& id : test::newClothesIds(object)) joined += (joined.empty() ? "" : ",") + id;
        posts.push_back(joined);
    }
    int taps = 0;
    std::vector<std::string> posts;
};

void CardsTest::SetUp()
{
    GameStateTest::SetUp();
    observer_ = new Observer();
    NotificationCenter::getInstance()->addObserver(observer_, callfuncO_selector(Observer::newClothes), "newClothes",
                                                   nullptr);
}

void CardsTest::TearDown()
{
    GameStateTest::TearDown();
    // The observer has to leave the notification center before its last reference goes, or a later
    // post could reach a dead object.
    NotificationCenter::getInstance()->removeAllObservers(observer_);
    safeRelease(observer_);
    TextureCache::getInstance()->removeAllTextures();
    backend_.reset();
}

Scene* CardsTest::runSceneWithButtonsAt(std::initializer_list<Point> points)
{
    Scene* scene = test::sceneWithButtonsAt(points, observer_, menu_selector(Observer::tapped));
    runScene(scene);
    return scene;
}

int CardsTest::buttonTaps() const
{
    // The total runs through the whole test, across scenes, so tests with several cases compare it
    // with an earlier reading.
    return observer_->taps;
}

Point CardsTest::centreOf(Node* node)
{
    Size size = node->getContentSize();
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

const std::vector<std::string>& CardsTest::announced() const
{
    return observer_->posts;
}

int CardsTest::effectsPlayed(const std::string& file)
{
    return effectCount(file);
}

bool CardsTest::sentCommand(const std::string& command)
{
    // Matches part of the captured log, so a longer command that starts with the same text counts
    // too.
    return logs().contains("你调用了" + command);
}

void CardsTest::keepScreenshot(const std::string& name)
{
    const char* folder = std::getenv("TOVA_SCREENSHOTS");
    if (!folder || !*folder) return;
    if (!backend_) backend_ = SdlRenderBackend::createHeadless(640, 960);
    ASSERT_TRUE(backend_);
    backend_->drawScene(Director::getInstance()->getRunningScene());
    backend_->saveScreenshot(std::string(folder) + "/" + name);
}
