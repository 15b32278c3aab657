/*
 * Sets up a headless engine around each test and drives it by hand. frames() steps the clock and
 * the director together, and advance(), runScene(), tap() and swipe() all run their frames through
 * it. The single touch methods only convert a design point and call the view's handler at once,
 * without running a frame. They use view_, which exists between SetUp() and TearDown().
 */
#include "tests/support/GameTest.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace test {

namespace {

// An unset variable adds no path, so with neither set the list is empty.
std::vector<std::string> resourcePaths()
{
    std::vector<std::string> paths;
    if (const char* built = std::getenv("TOVA_RESOURCES")) paths.push_back(std::string(built) + "/");
    if (const char* source = std::getenv("TOVA_SOURCE")) {
        paths.push_back(std::string(source) + "/Resources/");
    }
    return paths;
}

using TouchHandler = void (GLView::*)(int, const int[], const float[], const float[]);

// One finger's touch at a design point, handed to the view in its pixels.
void sendTouch(GLView* view, TouchHandler handler, const Point& design, int id)
{
    Point pixels = view->designToView(design);
    const int ids[] = {id};
    const float xs[] = {pixels.x};
    const float ys[] = {pixels.y};
    (view->*handler)(1, ids, xs, ys);
}

}  // namespace

void GameTest::SetUp()
{
    // Created first and dropped last in TearDown(), so lines logged by the rest of the setup and
    // teardown are captured too.
    logs_ = std::make_unique<LogCapture>();
    tempDir_ = std::make_unique<TempDir>();
    FileUtils::getInstance()->setSearchPaths(resourcePaths());
    Clock::set(kStartTime);
    Director* director = Director::getInstance();
    director->reset();
    view_ = GLView::create("test");
    // The fixture's own reference, given back by safeRelease() in TearDown().
    view_->retain();
    view_->setFrameSize(640, 960);
    // Half a pixel per design unit on both axes (640 / 1280 and 960 / 1920), so a move of 100
    // units is 50 pixels.
    view_->setDesignResolutionSize(1280, 1920, ResolutionPolicy::ExactFit);
    director->setOpenGLView(view_);
}

void GameTest::TearDown()
{
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(nullptr);
    safeRelease(view_);
    // Drained while the temporary directory and the log capture still exist, so destructors run
    // here can still use them.
    AutoreleasePool::instance().drain();
    Clock::useSystem();
    tempDir_.reset();
    logs_.reset();
}

void GameTest::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so code run by the step sees the new frame's time.
        Clock::advance(kFrame);
        Director::getInstance()->stepFrame(kFrame);
    }
}

void GameTest::advance(double seconds)
{
    // Rounds to the nearest whole frame: 0.25 s runs 15, 0.005 s (0.3 of a frame) runs none.
    frames(int(std::lround(seconds * 60)));
}

void GameTest::runScene(Scene* scene)
{
    Director* director = Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    frames(1);
}

void GameTest::touchDown(const Point& at, int id)
{
    sendTouch(view_, &GLView::handleTouchesBegin, at, id);
}

void GameTest::touchMove(const Point& to, int id)
{
    sendTouch(view_, &GLView::handleTouchesMove, to, id);
}

void GameTest::touchUp(const Point& at, int id)
{
    sendTouch(view_, &GLView::handleTouchesEnd, at, id);
}

void GameTest::touchCancel(const Point& at, int id)
{
    sendTouch(view_, &GLView::handleTouchesCancel, at, id);
}

void GameTest::tap(const Point& at, int id)
{
    touchDown(at, id);
    touchUp(at, id);
    frames(1);
}

void GameTest::tapInOneFrame(std::initializer_list<Point> points)
{
    // Every touch is finger 0, so each is lifted before the next goes down.
    for (const Point& at : points) {
        touchDown(at);
        touchUp(at);
    }
    frames(1);
}

void GameTest::swipe(const Point& from, const Point& to, int steps, int id)
{
    touchDown(from, id);
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        // From x = 0 to 60 in 6 steps the moves land on 10, 20 and so on to 60, so the last is
        // already at `to` when the finger lifts. With no steps there is only the down and the up.
        touchMove(from + (to - from) * (float(i) / float(steps)), id);
    }
    touchUp(to, id);
    frames(1);
}

}  // namespace test
