// Director runs the game's scenes and frames. It owns the scheduler, the
// action manager, the touch dispatcher and the keypad dispatcher, knows the
// view, and calls the render backend when one is installed.
//
// Scene changes (run, push, pop, replace) take effect at the start of the
// next frame. A scene pushed over gets onExit, and onEnter again when popped
// back to; a popped or replaced scene is cleaned up. Two pops in one frame
// land two scenes down. A frame: apply the scene change, tick the scheduler
// (actions first), draw through the backend, drain the autorelease pool.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class RenderBackend;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();

    // Scenes.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // Ends the game when it pops the last scene.
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    // The scene being shown (a transition while one runs).
    Scene* getRunningScene() const { return runningScene_; }
    // The scene that becomes running at the next frame, or null.
    Scene* getNextScene() const { return nextScene_; }
    size_t sceneCount() const { return stack_.size(); }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    void end();
    bool isEnded() const { return ended_; }

    // View and sizes.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The design size.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    Size getWinSizeInPixels() const;
    float getContentScaleFactor() const { return 1; }
    // View pixels (y down) to design GL coordinates and back.
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;

    // Frames.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Refuses, with a log line, a time that is not in (0, 1] seconds
    // (NaN and infinities included) and keeps the one it had.
    static constexpr double kLongestAnimationInterval = 1.0;
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // One frame at the real time elapsed since the last.
    void mainLoop();
    // One frame of `dt` seconds.
    void stepFrame(float dt);
    unsigned int getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }
    // Paused: the scheduler (and so every action) stops; frames still draw.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Services.
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }
    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* getRenderBackend() const { return backend_; }

    // Drops cached textures and sprite frames nobody uses.
    void purgeCachedData();
    // For tests: pops and cleans up every scene, stops every schedule and
    // action, removes every touch handler and observer, purges the caches,
    // drains the pool and starts again.
    void reset();

private:
    Director();
    void setNextScene();
    void scheduleChange(Scene* scene, bool cleanup);
    void dropScene(Scene* scene);
    void releaseDropped();

    // Scenes.
    std::vector<Scene*> stack_;        // retained
    std::vector<Scene*> dropped_;      // popped off, awaiting cleanup at the change
    Scene* runningScene_ = nullptr;    // retained
    Scene* nextScene_ = nullptr;       // retained
    bool sendCleanupToScene_ = false;
    bool ended_ = false;

    // Frames.
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;
    double lastFrameTime_ = -1;
    unsigned int totalFrames_ = 0;
    float deltaTime_ = 0;
    bool paused_ = false;

    // Services.
    GLView* view_ = nullptr;
    Scheduler* scheduler_;
    ActionManager* actionManager_;
    TouchDispatcher* touchDispatcher_;
    KeypadDispatcher* keypadDispatcher_;
    RenderBackend* backend_ = nullptr;
};

}  // namespace engine
