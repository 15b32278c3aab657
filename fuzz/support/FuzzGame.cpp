/*
 * Keeps one game set-up for the whole process and gives each fuzz input a fresh state inside it.
 * The constructor does the lasting work: log sink, search paths, view and packaged tables.
 * beginInput and endInput bracket an input; between them a target loads state, runs a scene, steps
 * frames and sends touches. Within this code, time moves only through frames.
 */
#include "fuzz/support/FuzzGame.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace fuzz {

namespace {

// The built resources come before the source ones; an unset variable adds no path.
std::vector<std::string> resourcePaths()
{
    std::vector<std::string> paths;
    if (const char* built = std::getenv("TOVA_RESOURCES")) paths.push_back(std::string(built) + "/");
    if (const char* source = std::getenv("TOVA_SOURCE")) paths.push_back(std::string(source) + "/Resources/");
    return paths;
}

using TouchHandler = void (GLView::*)(int, const int[], const float[], const float[]);

// The view is half the design size, so the design's middle (640, 960) lands at (320, 480). The id
// is fixed at 0, so down, move and up belong to one finger.
void sendTouch(GLView* view, TouchHandler handler, const Point& design)
{
    Point pixels = view->designToView(design);
    const int ids[] = {0};
    const float xs[] = {pixels.x};
    const float ys[] = {pixels.y};
    (view->*handler)(1, ids, xs, ys);
}

}  // namespace

FuzzGame& FuzzGame::instance()
{
    static FuzzGame game;
    return game;
}

FuzzGame::FuzzGame()
{
    const char* verbose = std::getenv("TOVA_FUZZ_LOG");
    if (!verbose || std::string(verbose) != "1") setLogSink([](const LogLine&) {});
    FileUtils::getInstance()->setSearchPaths(resourcePaths());
    view_ = GLView::create("fuzz");
    // Held for the whole process, since endInput drains the autorelease pool after every input.
    view_->retain();
    view_->setFrameSize(640, 960);
    view_->setDesignResolutionSize(1280, 1920, ResolutionPolicy::ExactFit);
    Director::getInstance()->setOpenGLView(view_);
    // Needs the search paths set above.
    if (!GameConfigs::getInstance()->initialize() || !StringManager::getInstance()->initialize(0)) {
        std::fprintf(stderr, "fuzz: the sample pack is missing (TOVA_RESOURCES)\n");
        std::abort();
    }
}

void FuzzGame::beginInput()
{
    // Clears what an input that returned early may have left.
    endInput();
    dir_ = std::make_unique<test::TempDir>();
    // The same start time for each input keeps runs repeatable.
    Clock::set(kStartTime);
    AdManager::getInstance()->reset();
    AdManager::getInstance()->initialize();
}

void FuzzGame::endInput()
{
    // Scenes and data go first, then the pool frees what they autoreleased, and the folder goes
    // last.
    Director::getInstance()->reset();
    DicManager::destroyInstance();
    AutoreleasePool::instance().drain();
    dir_.reset();
}

void FuzzGame::loadGameState()
{
    // Dropping the old manager makes the next call build a new one, as a fresh start would.
    DicManager::destroyInstance();
    DicManager::shareDicManager()->manageData();
}

void FuzzGame::runScene(Scene* scene)
{
    Director* director = Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    frames(1);
}

void FuzzGame::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so code run by the step sees the frame's new time.
        Clock::advance(kFrame);
        Director::getInstance()->stepFrame(kFrame);
    }
}

void FuzzGame::touchDown(const Point& at) { sendTouch(view_, &GLView::handleTouchesBegin, at); }
void FuzzGame::touchMove(const Point& to) { sendTouch(view_, &GLView::handleTouchesMove, to); }
void FuzzGame::touchUp(const Point& at) { sendTouch(view_, &GLView::handleTouchesEnd, at); }

}  // namespace fuzz
