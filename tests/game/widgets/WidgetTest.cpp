/*
 * Builds the screens, pictures and log checks that the widget tests share. A test puts buttons
 * under chosen points, and each tap that reaches one raises the count in the shared target. For
 * pictures, startDrawing must come first, then drawFrame, and only then pixel or darkPixelsIn,
 * which read the captured surface. The fixture owns that surface and frees it on the next
 * drawFrame or in TearDown.
 */
#include "WidgetTest.h"

#include <SDL.h>

#include <cstdlib>

#include "Common/Config/GameConfigs.h"
#include "Widgets/DialogLayer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/game/ButtonScene.h"

using namespace engine;

PagedScreen* PagedScreen::create()
{
    auto* screen = new PagedScreen();
    screen->init();
    screen->autorelease();
    return screen;
}

bool PagedScreen::init()
{
    if (!GestureLayer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(-129);
    setTouchEnabled(true);
    return true;
}

class WidgetTest::ButtonTarget : public Ref {
public:
    void tapped(Ref*) { ++taps; }
    int taps = 0;
};

void WidgetTest::SetUp()
{
    GameStateTest::SetUp();
    // A static flag outlives the test, so it is cleared both here and in TearDown; otherwise one
    // test's notice would carry into the next.
    DialogLayer::offlineNoticeShown = false;
    target_ = new ButtonTarget();
}

void WidgetTest::TearDown()
{
    if (frame_) SDL_FreeSurface(frame_);
    GameStateTest::TearDown();
    TextureCache::getInstance()->removeAllTextures();
    backend_.reset();
    safeRelease(target_);
    DialogLayer::offlineNoticeShown = false;
}

void WidgetTest::useOnline(int online)
{
    useGameXml("<Game><Online value=\"" + std::to_string(online) + "\"/></Game>");
}

Scene* WidgetTest::runSceneWithButtonsAt(std::initializer_list<Point> points)
{
    Scene* scene = test::sceneWithButtonsAt(points, target_, menu_selector(ButtonTarget::tapped));
    runScene(scene);
    return scene;
}

int WidgetTest::buttonTaps() const
{
    return target_->taps;
}

bool WidgetTest::sentCommand(const std::string& command)
{
    return logs().contains("你调用了" + command);
}

void WidgetTest::startDrawing()
{
    backend_ = SdlRenderBackend::createHeadless(640, 960);
    ASSERT_TRUE(backend_);
    Director::getInstance()->setRenderBackend(backend_.get());
}

void WidgetTest::drawFrame()
{
    ASSERT_TRUE(backend_);
    backend_->drawScene(Director::getInstance()->getRunningScene());
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = backend_->capture();
    ASSERT_NE(frame_, nullptr);
}

Color3B WidgetTest::pixel(const Point& at) const
{
    // One pixel covers two design units, and y is flipped because surface rows run downwards: y
    // 1920 gives row 0, while y 0 gives 960 and is clamped to 959.
    int x = std::min(639, std::max(0, int(at.x / 2)));
    int y = std::min(959, std::max(0, int((1920 - at.y) / 2)));
    // The pitch is in bytes, so a quarter of it is the row's length in 32-bit pixels.
    Uint32 value = static_cast<Uint32*>(frame_->pixels)[y * (frame_->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, frame_->format, &r, &g, &b, &a);
    return Color3B(r, g, b);
}

int WidgetTest::darkPixelsIn(const Rect& area) const
{
    int dark = 0;
    // A step of 2 design units visits one pixel at a time.
    for (float y = area.getMinY(); y < area.getMaxY(); y += 2) {
        for (float x = area.getMinX(); x < area.getMaxX(); x += 2) {
            Color3B c = pixel(Point(x, y));
            // The sum must be below 300, so an even grey of 100, 100, 100 is not counted.
            if (c.r + c.g + c.b < 3 * 100) ++dark;
        }
    }
    return dark;
}

void WidgetTest::keepScreenshot(const std::string& name) const
{
    const char* folder = std::getenv("TOVA_SCREENSHOTS");
    if (folder && *folder) backend_->saveScreenshot(std::string(folder) + "/" + name);
}
