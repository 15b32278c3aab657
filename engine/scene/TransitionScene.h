// TransitionScene is a scene that shows the change from the running scene
// to another over a duration, then hands over to the incoming scene. While
// it runs it is the director's running scene and touches are off. The
// incoming scene enters when the transition starts; the outgoing one exits
// when it ends, and the incoming one then gets onEnterTransitionDidFinish.
// The render backend draws both scenes by the transition's progress.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // 0 at the start to 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    const char* typeName() const override { return "TransitionScene"; }

protected:
    void finish();

private:
    void handOver(float dt);

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool cleanupOutScene_ = false;
};

// The incoming scene fades in over the outgoing one.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    const char* typeName() const override { return "TransitionCrossFade"; }
};

// The outgoing scene fades out to a colour, then the incoming one fades in
// from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    const Color3B& getFadeColor() const { return fadeColor_; }
    const char* typeName() const override { return "TransitionFade"; }

private:
    Color3B fadeColor_ = Color3B::BLACK;
};

}  // namespace engine
