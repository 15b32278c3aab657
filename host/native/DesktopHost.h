// DesktopHost is the desktop program's native side, the part of the phone's
// activity that owns the surface: it opens the window (or, headless, a
// software surface), starts the Java host, calls the game's native init,
// and runs the frame loop. It turns the mouse into touches, typed text into
// the keyboard field, minimise and restore into background and foreground,
// and closing into the director's end. Headless runs step the game by the
// animation interval and move the engine clock with it, so a scripted run
// gives the same frames every time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/native/JavaHost.h"
#include "host/native/Options.h"
#include "host/native/Script.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class SdlRenderBackend;
}

namespace host {

class DesktopHost : public ScriptActions {
public:
    explicit DesktopHost(Options options);
    ~DesktopHost() override;

    // Sets everything up and runs until the game ends, the window closes or
    // a limit is reached; answers the process exit code.
    int run();

    // ScriptActions.
    void scriptTouch(Phase phase, float x, float y) override;
    void scriptText(const std::string& text) override;
    void scriptShot(const std::string& file) override;
    void scriptTree(const std::string& file) override;
    void scriptBackground() override;
    void scriptForeground() override;

private:
    bool setUp();
    bool loadScript();
    void setUpFiles();
    bool openOutput();
    void startGame();
    void startJava();
    void frameLoop();
    bool limitReached() const;
    void finish();

    // Events.
    void pollEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(int key);
    // Textures were lost (all of them, or only render targets' contents).
    void recoverRenderer(bool contextLost);
    void touch(Phase phase, float viewX, float viewY);
    void typeText(const std::string& text);
    void enterBackground();
    void enterForeground();
    void writePendingOutputs();

    Options options_;
    std::string libDir_;
    JavaHost java_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    std::unique_ptr<Script> script_;

    // Frame loop state.
    bool quit_ = false;
    bool inBackground_ = false;
    bool touching_ = false;
    long frames_ = 0;
    double elapsed_ = 0;
    // Screenshots and dumps asked for by the script, written after the
    // next frame is drawn.
    std::vector<std::string> pendingShots_;
    std::vector<std::string> pendingTrees_;
};

}  // namespace host
