// DesktopHost is the desktop program's native side, the part of the phone's
// activity that owns the surface: it opens the window (or, headless, a
// software surface), starts the Java host, calls the game's native init,
// and runs the frame loop. It turns the mouse into touches, typed text into
// the keyboard field, minimise and restore into background and foreground,
// and closing into the director's end. Headless runs step the game by the
// animation interval and move the engine clock with it, so a scripted run
// gives the same frames every time; one with no end keeps to the wall clock.
// SIGINT, SIGTERM and SIGHUP end the frame loop cleanly.
//
// The picture keeps the design's shape in any window (black bars fill the
// rest) and the mouse is mapped through it. Message boxes the game shows
// are drawn over the scene, in the window and in screenshots, listed in
// tree dumps, and closed by a tap; the game goes on meanwhile.
#pragma once

#include <SDL_rect.h>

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
    // No --seconds, --frames or --script: the run goes on until stopped.
    bool unlimited() const;
    // Whether --resources names a folder of packaged files; logs why not.
    bool resourcesUsable() const;
    // Takes the data folder for this program; false, with the folder and
    // why on standard error, when it cannot be written or another program
    // plays on it (then nothing in it was touched).
    bool dataFolderUsable() const;
    bool loadScript();
    void setUpFiles();
    bool openOutput();
    // A window's sound where a device opens; SDL's dummy driver otherwise.
    void chooseSound();
    // False, having said why on standard error, when the game's launch
    // fails and no scene would ever run.
    bool startGame();
    bool launchGame();
    void startJava();
    void frameLoop();
    bool limitReached() const;
    void finish();
    // The exit code of a run whose script had not ended when the run did:
    // an interrupt's or a closed window's; 0 when the script ended.
    int scriptCutShort() const;

    // Events.
    void pollEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(int key);
    // Textures were lost (all of them, or only render targets' contents).
    void recoverRenderer(bool contextLost);
    // The view follows the output's size, keeping the design's shape.
    void fitView();
    void mouse(Phase phase, int windowX, int windowY);
    // Gives the touch to the message box on show; false when it is the game's.
    bool touchMessageBox(Phase phase);
    void touch(Phase phase, float viewX, float viewY);
    void typeText(const std::string& text);
    void enterBackground();
    void enterForeground();
    void writePendingOutputs();
    // Write a screenshot or a tree dump (with the waiting message boxes);
    // a failure is logged and counted.
    bool writeScreenshot(const std::string& file);
    bool writeTree(const std::string& file);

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
    bool touchOnBox_ = false;
    // Where the design area sits in the window, in window pixels.
    SDL_FRect viewport_{0, 0, 0, 0};
    long frames_ = 0;
    double elapsed_ = 0;
    // Screenshots and dumps asked for by the script, written after the
    // next frame is drawn.
    std::vector<std::string> pendingShots_;
    std::vector<std::string> pendingTrees_;
    int failedOutputs_ = 0;
};

}  // namespace host
