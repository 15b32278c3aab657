// GameApplication is the game's application object: the engine calls its
// launch callback once, at the host's first surface creation, and its
// background and foreground callbacks as the host pauses and resumes. The
// launch reads the configuration, fixes the design size and frame interval
// and hands over to Framework, which runs the title scene.
#pragma once

#include "engine/platform/Application.h"

namespace engine {
class GLView;
}

class GameApplication : public engine::Application {
public:
    // The view is the host's surface; the launch gives it to the director.
    explicit GameApplication(engine::GLView* view);
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design size every screen is laid out in.
    static constexpr float kDesignWidth = 1280;
    static constexpr float kDesignHeight = 1920;

private:
    engine::GLView* view_;
};
