/*
 * Runs a scene change as a scene of its own. initWithDuration captures both scenes, onEnter starts
 * the incoming one and the updates, and update counts time until finish schedules handOver, which
 * asks the director for the incoming scene. onExit then exits the outgoing scene and turns touches
 * back on, so it must follow onEnter.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Returns an autoreleased transition, or null when initialisation fails, so a caller that keeps it
// must retain it.
template <typename T>
T* make(float duration, Scene* scene)
{
    T* transition = new T();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene)
{
    return make<TransitionScene>(duration, scene);
}

TransitionScene::~TransitionScene()
{
    safeRelease(inScene_);
    safeRelease(outScene_);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    if (!scene) {
        log("TransitionScene: no scene to change to");
        return false;
    }
    Scene::init();
    // A negative duration becomes 0, which ends the transition at its first update.
    duration_ = std::max(0.0f, duration);
    safeAssign(inScene_, scene);
    Scene* running = Director::getInstance()->getRunningScene();
    // A transition to the scene already shown has nothing to take away.
    safeAssign(outScene_, running == scene ? nullptr : running);
    return true;
}

float TransitionScene::getProgress() const
{
    // Also keeps a zero duration out of the division; 0.5 s into a 2 s transition gives 0.25.
    if (finished_ || duration_ <= 0) return 1;
    return std::min(1.0f, elapsed_ / duration_);
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    elapsed_ += dt;
    // The margin accepts a float sum that falls just short of the duration.
    if (!finished_ && elapsed_ >= duration_ - kTimeEpsilon) finish();
}

void TransitionScene::finish()
{
    finished_ = true;
    unscheduleUpdate();
    scheduleOnce(schedule_selector(TransitionScene::handOver), 0);
}

// The incoming scene takes the transition's place; the change happens at
// the next frame, when this transition exits.
void TransitionScene::handOver(float dt)
{
    Director* director = Director::getInstance();
    // cleanup() reads this copy to decide whether the outgoing scene is cleaned up too; it stays
    // false if the transition exits before handing over.
    cleanupOutScene_ = director->isSendCleanupToScene();
    director->replaceScene(inScene_);
}

void TransitionScene::onExit()
{
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    // The check avoids a second exit if the outgoing scene has already stopped running.
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (cleanupOutScene_ && outScene_) outScene_->cleanup();
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene)
{
    return make<TransitionCrossFade>(duration, scene);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    TransitionFade* transition = make<TransitionFade>(duration, scene);
    if (transition) transition->fadeColor_ = color;
    return transition;
}

}  // namespace engine
