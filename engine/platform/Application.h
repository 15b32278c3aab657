// Application is the engine's application object: the game derives from it
// and the host drives it. The host's first surface creation makes the game's
// application and calls run(), which calls the launch callback once; later
// the host reports going to the background and coming back, which reach the
// two life-cycle callbacks only once the application runs.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    // The application made last, or null before one exists.
    static Application* getInstance();

    // Launch callback; its answer is handed back by run() and used by nobody.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Calls the launch callback the first time only; answers its result
    // (false on later calls).
    bool run();
    bool hasRun() const { return hasRun_; }

    // The host's pause and resume; ignored before run(). Going to the
    // background also waits until the saved files are on disk.
    void enterBackground();
    void enterForeground();

private:
    bool hasRun_ = false;
};

}  // namespace engine
