/*
 * Keeps a stack of scenes and turns each frame into a fixed sequence of steps. Scene calls only
 * edit the stack and record a pending scene; stepFrame applies that change first, then updates the
 * scheduler, draws and drains the autorelease pool. The stack, the pending scene and the running
 * scene each hold their own reference, so a scene can leave the stack while it is still being
 * shown. Scenes dropped without being the running one wait in a separate list until the change is
 * applied. Ending is deferred too: a flag makes the next frame tear everything down.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {

// The action manager runs before every other scheduled update.
constexpr int kActionManagerPriority = INT_MIN;

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool isTransition(Scene* scene)
{
    return dynamic_cast<TransitionScene*>(scene) != nullptr;
}

}  // namespace

Director* Director::getInstance()
{
    // Never destroyed: objects released at exit may still ask for it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher())
{
    scheduler_->scheduleUpdateForTarget(actionManager_, kActionManagerPriority, false);
}

// ---- scenes ---------------------------------------------------------------

void Director::scheduleChange(Scene* scene, bool cleanup)
{
    // A later request in the same frame replaces this one, so pushing A and then B before a frame
    // enters only B, while A waits on the stack.
    safeAssign(nextScene_, scene);
    sendCleanupToScene_ = cleanup;
}

void Director::runWithScene(Scene* scene)
{
    // The stack is tested as well because a scene pushed before the first frame is not running
    // yet.
    if (runningScene_ || !stack_.empty()) {
        log("Director::runWithScene: a scene is already running; pushing it instead");
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        log("Director::pushScene: no scene given");
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    scheduleChange(scene, false);
}

void Director::popScene()
{
    if (stack_.empty()) {
        log("Director::popScene: no scene to pop");
        return;
    }
    // Must precede pop_back, which only removes the pointer; dropScene settles the stack's
    // reference.
    dropScene(stack_.back());
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    scheduleChange(stack_.back(), true);
}

void Director::popToRootScene()
{
    while (stack_.size() > 1) {
        dropScene(stack_.back());
        stack_.pop_back();
    }
    // With only the root left this requests the scene already running, which setNextScene treats
    // as no change. An empty stack is left alone and does not end the game, unlike in popScene.
    if (!stack_.empty()) scheduleChange(stack_.back(), true);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: no scene given");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // Retained before the old top is dropped, so replacing a scene with itself cannot free it in
    // between.
    scene->retain();
    dropScene(stack_.back());
    stack_.back() = scene;
    scheduleChange(scene, true);
}

// A scene leaving the stack. The running one is dealt with when the change
// takes effect; any other is kept until then and cleaned up.
void Director::dropScene(Scene* scene)
{
    if (scene != runningScene_) {
        // The stack's reference moves into dropped_ and is given up in releaseDropped or reset.
        dropped_.push_back(scene);
    } else {
        // runningScene_ holds a reference of its own, so the scene survives this release.
        scene->release();
    }
}

void Director::releaseDropped()
{
    // The list is taken out first because onExit and cleanup run scene code that may drop further
    // scenes; those land in the emptied member instead of disturbing this loop.
    std::vector<Scene*> dropped = std::move(dropped_);
    dropped_.clear();
    for (Scene* scene : dropped) {
        // A scene that is running or back on the stack only loses the extra reference and is not
        // cleaned up.
        if (scene != runningScene_ &&
            std::find(stack_.begin(), stack_.end(), scene) == stack_.end()) {
            if (scene->isRunning()) scene->onExit();
            scene->cleanup();
        }
        scene->release();
    }
}

void Director::end()
{
    ended_ = true;
}

// Needs a pending scene: stepFrame checks nextScene_ before calling, and next is used here without
// a null test.
void Director::setNextScene()
{
    Scene* next = nextScene_;
    nextScene_ = nullptr;  // the reference moves to runningScene_
    if (next == runningScene_) {
        // Changed back within the frame: the running scene stays as it is.
        next->release();
        releaseDropped();
        return;
    }
    // Read before the release below, which may destroy the transition.
    bool runningIsTransition = isTransition(runningScene_);
    // When the incoming scene is a transition, the outgoing one gets no exit calls or cleanup
    // here.
    if (runningScene_ && !isTransition(next)) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) runningScene_->cleanup();
    }
    if (runningScene_) runningScene_->release();
    runningScene_ = next;
    releaseDropped();
    // A scene that follows a transition, or is already running, is not entered here, which avoids
    // a second onEnter.
    if (!runningIsTransition && runningScene_ && !runningScene_->isRunning()) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

// ---- view -------------------------------------------------------------------

void Director::setOpenGLView(GLView* view)
{
    safeAssign(view_, view);
}

Size Director::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : Size(1280, 1920);
}

Size Director::getVisibleSize() const
{
    return view_ ? view_->getVisibleSize() : getWinSize();
}

Point Director::getVisibleOrigin() const
{
    return view_ ? view_->getVisibleOrigin() : Point();
}

Size Director::getWinSizeInPixels() const
{
    return view_ ? view_->getFrameSize() : getWinSize();
}

Point Director::convertToGL(const Point& viewPoint) const
{
    // Mirrors y within the design height: at a height of 1920, y 100 becomes 1820. convertToUI
    // applies the same formula, so the two undo each other.
    return Point(viewPoint.x, getWinSize().height - viewPoint.y);
}

Point Director::convertToUI(const Point& glPoint) const
{
    return Point(glPoint.x, getWinSize().height - glPoint.y);
}

// ---- frames -------------------------------------------------------------------

void Director::setAnimationInterval(double seconds)
{
    // A frame time must be a positive, finite number of at most a second:
    // anything else would stop game time or overflow the frame sleeps.
    if (!(seconds > 0 && seconds <= kLongestAnimationInterval)) {
        // Comparisons with NaN are false, so the negated range test sends NaN here as well.
        log("Director::setAnimationInterval: %f is not a frame time; keeping %f", seconds,
            animationInterval_);
        return;
    }
    animationInterval_ = seconds;
}

void Director::mainLoop()
{
    double now = steadySeconds();
    // A negative lastFrameTime_ means there is no earlier frame to measure from, at the start or
    // after resume() or reset(), so the nominal interval is used.
    double dt = lastFrameTime_ < 0 ? animationInterval_ : now - lastFrameTime_;
    lastFrameTime_ = now;
    stepFrame(float(std::max(0.0, dt)));
}

void Director::stepFrame(float dt)
{
    if (ended_) {
        reset();
        // reset() clears the flag; setting it again keeps isEnded() true and stops later calls
        // from running a frame.
        ended_ = true;
        return;
    }
    deltaTime_ = dt;
    bool sceneChanged = nextScene_ != nullptr;
    // Changing before the update lets the new scene be ticked and drawn in this same frame.
    if (sceneChanged) setNextScene();
    if (!paused_) scheduler_->update(dt);
    if (backend_ && runningScene_) backend_->drawScene(runningScene_);
    ++totalFrames_;
    AutoreleasePool::instance().drain();
    // The scene that left is gone now: the sheets and pictures only it
    // showed are freed.
    if (sceneChanged) {
        // Frames go before textures, so a texture that only a removed frame still used can go in
        // the same pass.
        SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        TextureCache::getInstance()->removeUnusedTextures();
    }
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    paused_ = false;
    lastFrameTime_ = -1;  // the time spent paused is not a frame
}

void Director::purgeCachedData()
{
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
}

void Director::reset()
{
    if (runningScene_) {
        if (runningScene_->isRunning()) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
        }
        runningScene_->cleanup();
    }
    // One entry per reference held, so a scene both on the stack and pending appears twice and is
    // released twice.
    std::vector<Scene*> all = stack_;
    all.insert(all.end(), dropped_.begin(), dropped_.end());
    if (nextScene_) all.push_back(nextScene_);
    for (Scene* scene : all) {
        if (scene != runningScene_) scene->cleanup();
    }
    // Releasing starts only after all the cleanups, so no cleanup call reaches a scene already
    // freed by an earlier release.
    for (Scene* scene : all) scene->release();
    stack_.clear();
    dropped_.clear();
    nextScene_ = nullptr;
    safeRelease(runningScene_);

    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1);
    // unscheduleAll also removed the action manager's update, so the constructor's registration is
    // repeated; without it actions would no longer advance.
    scheduler_->scheduleUpdateForTarget(actionManager_, kActionManagerPriority, false);
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->setDispatchEvents(true);
    keypadDispatcher_->removeAllDelegates();
    NotificationCenter::getInstance()->removeEverything();
    AutoreleasePool::instance().drain();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    // Drains again for objects autoreleased while the caches were emptied.
    AutoreleasePool::instance().drain();

    sendCleanupToScene_ = false;
    ended_ = false;
    paused_ = false;
    lastFrameTime_ = -1;
    totalFrames_ = 0;
    deltaTime_ = 0;
}

}  // namespace engine
