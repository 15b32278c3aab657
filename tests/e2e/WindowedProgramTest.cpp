// The desktop program in a real window on a virtual X server: resized to
// another shape, the picture keeps the design's aspect between black bars
// and a mouse click on a button still presses it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "tests/e2e/ProgramRunner.h"

namespace {

using namespace std::chrono_literals;

bool onPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

// The output of a shell command.
std::string capture(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// An Xvfb server on a display it picks itself among the free ones; ended
// by its process id when the test is done.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display's number once it takes connections.
        FILE* in = fdopen(fds[0], "r");
        int number = -1;
        if (in && std::fscanf(in, "%d", &number) == 1) name_ = ":" + std::to_string(number);
        if (in) std::fclose(in);
    }
    ~VirtualDisplay()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The colour of a window pixel in a screenshot.
SDL_Color pixel(SDL_Surface* s, int x, int y)
{
    SDL_Color c{0, 0, 0, 0};
    Uint32 value = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool waitForFile(const std::string& path, std::chrono::seconds limit)
{
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (!e2e::readFile(path).empty()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

TEST(WindowedProgram, AResizedWindowKeepsTheAspectAndAClickOnAButtonPressesIt)
{
    if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("xprop"))
        GTEST_SKIP() << "Xvfb, xdotool or xprop is missing: run scripts/deps";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    test::TempDir dir;
    // From the title to the hub (the day's gift notice closed), then the
    // task button is left to the mouse.
    std::ofstream(dir.file("play.txt")) << "wait 6\ntap 640 960\nwait 2\ntap 640 960\nwait 1\n"
                                        << "tap 888 592\nwait 1\ntap 888 592\nwait 3\ntap 640 797\nwait 1\n"
                                        << "tree " << dir.file("ready.txt") << "\n"
                                        << "wait 6\n"
                                        << "tree " << dir.file("after.txt") << "\n";
    // Under the sanitizers the display's own libraries (D-Bus, which SDL's
    // X11 video opens) keep memory to the end, so this run is not checked
    // for leaks; the headless runs check the program's.
    std::string command = "DISPLAY=" + display.name() + " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 '" TOVA_PROGRAM "' --no-java --clock 1800000000 --data '" +
                          dir.file("data") + "' --seconds 24 --script '" + dir.file("play.txt") + "' --screenshot '" +
                          dir.file("window.png") + "'";
    if (const char* resources = std::getenv("TOVA_RESOURCES")) command += std::string(" --resources '") + resources + "'";
    std::future<std::string> output = std::async(std::launch::async, [command] { return capture(command + " 2>&1; echo exit=$?"); });

    // Resized at once to a landscape 900 x 600: the design area is 400 x
    // 600 from x = 250, one design point 0.3125 pixels.
    std::string xdo = "DISPLAY=" + display.name() + " xdotool ";
    // The window the game plays in is ready once its size hints carry the
    // minimum the window manager enforces (a window made before the
    // renderer may be replaced by it, so the search is made anew).
    const char* minimum = "program specified minimum size: 320 by 480";
    std::string window, hints;
    for (int i = 0; i < 300 && hints.find(minimum) == std::string::npos; ++i) {
        if (i > 0) std::this_thread::sleep_for(100ms);
        window = capture(xdo + "search --name '^TovaTova$' | tail -1");
        if (!window.empty() && window.back() == '\n') window.pop_back();
        if (!window.empty()) hints = capture("DISPLAY=" + display.name() + " xprop -id " + window + " WM_NORMAL_HINTS");
    }
    ASSERT_FALSE(window.empty()) << output.get();
    EXPECT_NE(hints.find(minimum), std::string::npos) << hints;
    capture(xdo + "windowsize " + window + " 900 600");

    bool ready = waitForFile(dir.file("ready.txt"), 60s);
    if (ready) {
        // Near the left edge of the task button (design x 758 to 1158 at
        // y 1598): stretched over the whole window, this click would land
        // at design x 711, beside it.
        auto toWindow = [](float x, float y) {
            return std::to_string(int(250 + x * 0.3125f)) + " " + std::to_string(int((1920 - y) * 0.3125f));
        };
        capture(xdo + "mousemove --window " + window + " " + toWindow(800, 1598) + " click 1");
    }
    std::string log = output.get();
    ASSERT_TRUE(ready) << log;
    ASSERT_NE(log.find("exit=0"), std::string::npos) << log;
    // Without a sound device the run says so once, not in the sound library's words.
    EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
    size_t noSound = log.find("no sound device opens");
    EXPECT_TRUE(noSound == std::string::npos || log.find("no sound device opens", noSound + 1) == std::string::npos)
        << log;
    EXPECT_EQ(e2e::readFile(dir.file("ready.txt")).find("TaskLayer1"), std::string::npos);
    EXPECT_NE(e2e::readFile(dir.file("after.txt")).find("TaskLayer1"), std::string::npos)
        << "the click did not press the task button\n" << log;

    SDL_Surface* loaded = IMG_Load(dir.file("window.png").c_str());
    ASSERT_NE(loaded, nullptr) << log;
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 900);
    EXPECT_EQ(shot->h, 600);
    auto black = [](SDL_Color c) { return c.r < 8 && c.g < 8 && c.b < 8; };
    int lit = 0;
    for (int y = 0; y < 600; y += 25) {
        for (int x : {5, 125, 245, 655, 775, 895})
            EXPECT_TRUE(black(pixel(shot, x, y))) << "bar pixel " << x << "," << y;
        for (int x = 260; x < 640; x += 20) lit += !black(pixel(shot, x, y));
    }
    EXPECT_GT(lit, 100) << "the design area is drawn";
    SDL_FreeSurface(shot);
}

}  // namespace
