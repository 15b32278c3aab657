#include "host/native/DesktopHost.h"

#include <SDL.h>
#include <jni.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SaveJournal.h"
#include "engine/render/AlertPainter.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "host/native/Console.h"
#include "host/native/SoundCheck.h"
#include "host/native/TreeDump.h"

// The game's native init. Weak, so the program still builds and runs (with
// an empty screen) while the game library lacks it.
extern "C" __attribute__((weak)) void Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(JNIEnv*, jobject, jint,
                                                                                          jint);

namespace host {

namespace {

using engine::Director;

// Real frames longer than this count as this long (a debugger stop or a
// dragged window must not make the game jump).
constexpr double kLongestFrame = 0.25;

// The smallest window that still shows every button at a size a mouse can
// hit: half the default.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 480;

// The signal that asked the program to stop (SIGINT, SIGTERM, SIGHUP), 0
// while none has. The frame loop ends at the next frame.
volatile std::sig_atomic_t stopSignal = 0;

void noteStopSignal(int signal) { stopSignal = signal; }

void catchStopSignals()
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, noteStopSignal);
}

// The video drivers that show a window; SDL falls back to others (an
// offscreen one) when the display named cannot be reached.
bool showsWindows(const char* driver)
{
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// Follows the /proc/self/exe link and cuts off the file name, so /opt/game/bin/app gives
// /opt/game/bin. It falls back to the current directory when the link cannot be read.
std::string executableDir()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return ".";
    // readlink writes no terminator; the byte held back from the buffer size leaves room for this
    // one.
    path[n] = '\0';
    std::string full(path);
    size_t slash = full.find_last_of('/');
    return slash == std::string::npos ? "." : full.substr(0, slash);
}

}  // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost()
{
    // The director may still hold scenes whose textures the backend frees.
    backend_.reset();
    // The backend was made for this window, so the window goes after it, and SDL itself goes last.
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

int DesktopHost::run()
{
    routeLogLines();
    if (!setUp()) return 1;
    frameLoop();
    finish();
    if (failedOutputs_ > 0) {
        reportError("%d screenshot or tree dump file(s) could not be written", failedOutputs_);
        return 1;
    }
    return scriptCutShort();
}

int DesktopHost::scriptCutShort() const
{
    if (!script_ || script_->isFinished(elapsed_)) return 0;
    if (stopSignal != 0) {
        reportError("the script %s was interrupted (SIG%s) before its end, at line %d", options_.scriptFile.c_str(),
                    sigabbrev_np(stopSignal), script_->currentLine());
        // As a shell reports a program the signal ended.
        return 128 + stopSignal;
    }
    if (!quit_) return 0;
    reportError("the window was closed before the script %s ended, at line %d", options_.scriptFile.c_str(),
                script_->currentLine());
    return 1;
}

bool DesktopHost::setUp()
{
    std::string exeDir = executableDir();
    libDir_ = exeDir + "/../lib";
    if (options_.resourcesDir.empty()) options_.resourcesDir = exeDir + "/../Resources";
    if (options_.dataDir.empty()) options_.dataDir = engine::FileUtils::userDataFolder();
    if (!resourcesUsable()) return false;
    if (!options_.headless && !displayAvailable()) {
        reportWarning("no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless");
        options_.headless = true;
    }
    if (!loadScript()) return false;
    if (options_.headless && unlimited())
        engine::log("tovatova: headless with no --seconds, --frames or --script: runs until interrupted "
                    "(Ctrl+C or kill -INT %d stops it)", int(getpid()));
    setUpFiles();
    if (!dataFolderUsable()) return false;
    catchStopSignals();
    if (!openOutput()) return false;
    if (options_.clockEpoch >= 0) engine::Clock::set(options_.clockEpoch);
    else if (options_.headless) engine::Clock::set(double(std::time(nullptr)));
    chooseSound();
    startJava();
    // Boxes the game shows wait for the player over the scene.
    engine::setMessageBoxShown(true);
    if (!startGame()) return false;
    fitView();
    return true;
}

bool DesktopHost::unlimited() const { return options_.seconds < 0 && options_.frames < 0 && !script_; }

void DesktopHost::chooseSound()
{
    // A headless run is silent; a window plays sound where a device opens.
    if (std::getenv("SDL_AUDIODRIVER")) return;
    std::string why;
    if (!options_.headless && soundDeviceOpens(why)) return;
    if (!options_.headless) reportWarning("no sound device opens (%s); playing without sound", why.c_str());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool DesktopHost::resourcesUsable() const
{
    const std::string& folder = options_.resourcesDir;
    struct stat info {};
    const char* problem = nullptr;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) problem = "is not a folder";
    else if (access((folder + "/Game.xml").c_str(), R_OK) != 0) problem = "holds no Game.xml";
    if (!problem) return true;
    reportError("the resources folder %s %s; --resources must name the folder of packaged "
                "files (Game.xml, the string tables and the pictures), such as build/default/Resources",
                folder.c_str(), problem);
    return false;
}

bool DesktopHost::dataFolderUsable() const
{
    std::string why;
    if (engine::SaveJournal::getInstance()->claimDirectory(&why)) return true;
    reportError("the data folder %s: %s; --data must name a folder this program can write and no other one "
                "plays on",
                engine::FileUtils::getInstance()->getWritablePath().c_str(), why.c_str());
    return false;
}

bool DesktopHost::loadScript()
{
    if (options_.scriptFile.empty()) return true;
    // The script is the user's own file, named relative to where the
    // program was started, not a packaged one.
    std::ifstream file(options_.scriptFile, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    if (!file) {
        reportError("cannot read the script %s", options_.scriptFile.c_str());
        return false;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(content.str(), commands, error)) {
        reportError("%s: %s", options_.scriptFile.c_str(), error.c_str());
        return false;
    }
    script_ = std::make_unique<Script>(std::move(commands));
    return true;
}

void DesktopHost::setUpFiles()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string resources = options_.resourcesDir;
    // setUp has replaced an empty directory with the default, so there is a last character to look
    // at.
    if (resources.back() != '/') resources += '/';
    files->setSearchPaths({resources});
    files->setWritablePath(options_.dataDir);
    engine::log("tovatova: resources %s, data %s", resources.c_str(), files->getWritablePath().c_str());
}

bool DesktopHost::openOutput()
{
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (options_.headless ? 0 : SDL_INIT_VIDEO);
    int started = 0;
    {
        QuietStandardError quiet;
        started = SDL_Init(systems);
    }
    if (started != 0) {
        reportError("SDL did not start (%s)", SDL_GetError());
        return false;
    }
    if (!options_.headless && !showsWindows(SDL_GetCurrentVideoDriver()) && !std::getenv("SDL_VIDEODRIVER")) {
        const char* display = std::getenv("DISPLAY");
        reportWarning("no display answers at DISPLAY=%s; running headless", display ? display : "");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        options_.headless = true;
    }
    if (!options_.headless) {
        window_ = SDL_CreateWindow("TovaTova", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, SDL_WINDOW_RESIZABLE);
        if (window_) backend_ = engine::SdlRenderBackend::createForWindow(window_);
        // After the renderer, which may make the window anew and drop its
        // size hints: the window manager enforces the minimum from them.
        if (backend_) SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
        if (!backend_) {
            reportWarning("no window (%s); running headless", SDL_GetError());
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            options_.headless = true;
        }
    }
    if (options_.headless) backend_ = engine::SdlRenderBackend::createHeadless(options_.width, options_.height);
    if (!backend_) return false;
    Director::getInstance()->setRenderBackend(backend_.get());
    return true;
}

bool DesktopHost::startGame()
{
    Director* director = Director::getInstance();
    if (!Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit) {
        reportWarning("the game library has no native init; nothing to run");
    } else if (!launchGame()) {
        return false;
    }
    if (!director->getOpenGLView()) {
        // Without a game (or after a failed launch) the view still takes input.
        engine::GLView* view = engine::GLView::create();
        view->setFrameSize(float(options_.width), float(options_.height));
        director->setOpenGLView(view);
    }
    return true;
}

bool DesktopHost::launchGame()
{
    // The packaged files the launch looks for and does not find say why a
    // failed launch failed.
    std::vector<std::string> missing;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setMissListener([&missing](const std::string& name) { missing.push_back(name); });
    Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(java_.env(), nullptr, options_.width, options_.height);
    files->setMissListener(nullptr);
    Director* director = Director::getInstance();
    if (director->getRunningScene() || director->getNextScene()) return true;
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    if (names.empty())
        reportError("the game did not start: a packaged file in %s cannot be read", options_.resourcesDir.c_str());
    else
        reportError("the game did not start: %s holds no %s", options_.resourcesDir.c_str(), names.c_str());
    return false;
}

void DesktopHost::startJava()
{
    // The host class sends the ad parameters to the game once it runs, as
    // the phone's host does.
    std::vector<std::string> properties;
    if (options_.hasAdParams) properties.push_back("-Dtova.adParams=" + options_.adParams);
    bool started = !options_.noJava && java_.start(libDir_, properties);
    if (!started && options_.hasAdParams) reportWarning("--ad-params needs the Java host; ignored");
}

// ---- the frame loop ----

void DesktopHost::frameLoop()
{
    Director* director = Director::getInstance();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_ && !limitReached()) {
        pollEvents();
        if (quit_ || stopSignal != 0) break;
        if (script_) script_->step(elapsed_, *this);
        double interval = director->getAnimationInterval();
        // Headless frames are one interval each, so a run gives the same
        // frames every time.
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = options_.headless ? interval
                                      : std::min(kLongestFrame, double(now - last) / double(SDL_GetPerformanceFrequency()));
        last = now;
        if (engine::Clock::isFixed()) engine::Clock::advance(dt);
        director->stepFrame(float(dt));
        ++frames_;
        elapsed_ += dt;
        java_.pump(elapsed_);
        writePendingOutputs();
        backend_->present();
        if (director->isEnded()) break;
        // A window, and a headless run with no end, keep to the wall clock.
        if (!options_.headless || unlimited()) {
            double spent = double(SDL_GetPerformanceCounter() - last) / double(SDL_GetPerformanceFrequency());
            if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
        }
    }
}

bool DesktopHost::limitReached() const
{
    if (options_.frames >= 0 && frames_ >= options_.frames) return true;
    // A small margin keeps float sums from adding a frame.
    if (options_.seconds >= 0 && elapsed_ + 1e-9 >= options_.seconds) return true;
    // A headless script run with no limit ends with its script.
    bool noLimit = options_.frames < 0 && options_.seconds < 0;
    return noLimit && options_.headless && script_ && script_->isFinished(elapsed_);
}

void DesktopHost::writePendingOutputs()
{
    for (const std::string& file : pendingShots_) writeScreenshot(file);
    pendingShots_.clear();
    for (const std::string& file : pendingTrees_) writeTree(file);
    pendingTrees_.clear();
}

bool DesktopHost::writeScreenshot(const std::string& file)
{
    if (backend_->saveScreenshot(file)) return true;
    reportError("cannot write the screenshot %s", file.c_str());
    ++failedOutputs_;
    return false;
}

bool DesktopHost::writeTree(const std::string& file)
{
    std::string boxes;
    const std::deque<engine::MessageBoxRecord>& waiting = engine::waitingMessageBoxes();
    engine::Size design = Director::getInstance()->getWinSize();
    for (size_t i = 0; i < waiting.size(); ++i)
        boxes += describeMessageBox(waiting[i], engine::layoutAlert(waiting[i], design, *backend_), i == 0);
    if (writeTreeDump(Director::getInstance()->getRunningScene(), file, boxes)) return true;
    reportError("cannot write the tree dump %s", file.c_str());
    ++failedOutputs_;
    return false;
}

void DesktopHost::finish()
{
    // The screenshot shows the last frame drawn; a windowed frame is gone
    // after present, so draw it once more.
    if (!options_.screenshotFile.empty()) {
        if (!options_.headless) backend_->drawScene(Director::getInstance()->getRunningScene());
        if (writeScreenshot(options_.screenshotFile))
            engine::log("tovatova: screenshot %s", options_.screenshotFile.c_str());
    }
    if (!options_.dumpTreeFile.empty() && writeTree(options_.dumpTreeFile))
        engine::log("tovatova: node tree %s", options_.dumpTreeFile.c_str());
    engine::log("tovatova: ended after %ld frames, %.3f s", frames_, elapsed_);
}

// ---- events ----

void DesktopHost::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void DesktopHost::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        Director::getInstance()->end();
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) mouse(Phase::Began, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (touching_) mouse(Phase::Moved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) mouse(Phase::Ended, event.button.x, event.button.y);
        break;
    case SDL_TEXTINPUT:
        typeText(event.text.text);
        break;
    case SDL_KEYDOWN:
        handleKey(event.key.keysym.sym);
        break;
    case SDL_RENDER_DEVICE_RESET:
        recoverRenderer(true);
        break;
    case SDL_RENDER_TARGETS_RESET:
        recoverRenderer(false);
        break;
    default:
        break;
    }
}

// Printable characters arrive as SDL_TEXTINPUT events, so this handles just the keys that produce
// no such text.
void DesktopHost::handleKey(int key)
{
    if (key == SDLK_BACKSPACE) engine::IMEDispatcher::instance().dispatchDeleteBackward();
    else if (key == SDLK_RETURN) typeText("\n");
    else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(engine::KeypadKey::Back);
}

void DesktopHost::recoverRenderer(bool contextLost)
{
    backend_->deviceReset();
    // A lost context is a re-created surface to the game, as on the phone.
    if (contextLost && Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit)
        Java_com_velk_fendravoli_TovaTovaRenderer_nativeInit(java_.env(), nullptr, backend_->outputWidth(),
                                                             backend_->outputHeight());
    fitView();
}

void DesktopHost::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        fitView();
        break;
    default:
        break;
    }
}

void DesktopHost::fitView()
{
    // The view is the design area's part of the output, bars left out, as
    // a phone's surface of the design's shape would be.
    viewport_ = backend_->viewport();
    if (engine::GLView* view = Director::getInstance()->getOpenGLView()) view->setFrameSize(viewport_.w, viewport_.h);
}

void DesktopHost::mouse(Phase phase, int windowX, int windowY)
{
    touch(phase, float(windowX) - viewport_.x, float(windowY) - viewport_.y);
}

bool DesktopHost::touchMessageBox(Phase phase)
{
    // A touch that starts while a box is up belongs to the box, and lifting
    // it closes the box, as a tap on a phone's alert or beside it does; the
    // game never sees it.
    if (phase == Phase::Began && !engine::waitingMessageBoxes().empty()) touchOnBox_ = true;
    if (!touchOnBox_) return false;
    if (phase == Phase::Ended) {
        touchOnBox_ = false;
        engine::closeMessageBox();
    }
    return true;
}

void DesktopHost::touch(Phase phase, float viewX, float viewY)
{
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || inBackground_) return;
    const int ids[] = {0};
    const float xs[] = {viewX}, ys[] = {viewY};
    if (phase == Phase::Began && touching_) {
        view->handleTouchesEnd(1, ids, xs, ys);
        touching_ = false;
    }
    if (touchMessageBox(phase)) return;
    switch (phase) {
    case Phase::Began:
        touching_ = true;
        view->handleTouchesBegin(1, ids, xs, ys);
        break;
    case Phase::Moved:
        if (touching_) view->handleTouchesMove(1, ids, xs, ys);
        break;
    case Phase::Ended:
        if (touching_) view->handleTouchesEnd(1, ids, xs, ys);
        touching_ = false;
        break;
    }
}

// Gathers ordinary characters into runs and sends each control key between them in order: ab, a
// line feed and c become three inserts, while a backspace becomes a delete.
void DesktopHost::typeText(const std::string& text)
{
    // Line feeds and backspaces reach the field as keys of their own.
    engine::IMEDispatcher& ime = engine::IMEDispatcher::instance();
    std::string run;
    auto flush = [&]() {
        if (!run.empty()) ime.dispatchInsertText(run.c_str(), run.size());
        run.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            flush();
            ime.dispatchInsertText("\n", 1);
        } else if (c == '\b') {
            flush();
            ime.dispatchDeleteBackward();
        } else {
            run += c;
        }
    }
    // Sends the characters after the last control key, which no later one would flush.
    flush();
}

void DesktopHost::enterBackground()
{
    if (inBackground_) return;
    inBackground_ = true;
    touching_ = false;
    touchOnBox_ = false;
    if (engine::GLView* view = Director::getInstance()->getOpenGLView()) view->cancelAllTouches();
    if (engine::Application* app = engine::Application::getInstance()) app->enterBackground();
}

void DesktopHost::enterForeground()
{
    if (!inBackground_) return;
    inBackground_ = false;
    if (engine::Application* app = engine::Application::getInstance()) app->enterForeground();
}

// ---- script actions ----

void DesktopHost::scriptTouch(Phase phase, float x, float y)
{
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    // Scripts give points in design coordinates, while touch() expects view coordinates as the
    // mouse reports them.
    engine::Point pixels = view->designToView(engine::Point(x, y));
    touch(phase, pixels.x, pixels.y);
}

// Resolves backslash escapes before typing: n gives a line feed, b a backspace, and another
// character stands for itself, so a doubled backslash types one. A lone backslash at the end is
// kept.
void DesktopHost::scriptText(const std::string& text)
{
    std::string unescaped;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[++i];
            unescaped += next == 'n' ? '\n' : next == 'b' ? '\b' : next;
        } else {
            unescaped += text[i];
        }
    }
    typeText(unescaped);
}

// Requests are queued because the script runs before its frame is drawn.
void DesktopHost::scriptShot(const std::string& file) { pendingShots_.push_back(file); }
void DesktopHost::scriptTree(const std::string& file) { pendingTrees_.push_back(file); }
void DesktopHost::scriptBackground() { enterBackground(); }
void DesktopHost::scriptForeground() { enterForeground(); }

}  // namespace host
