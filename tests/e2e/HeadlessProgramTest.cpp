// Runs the built desktop program headless as a child process and checks
// what it leaves behind: the screenshot, the node tree dump, the log, and
// that a scripted run gives the same pictures every time.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRunner.h"
#include "tests/support/TempDir.h"

namespace {

using e2e::ProgramRun;
using e2e::lines;
using e2e::readFile;
using e2e::runProgram;

// A screenshot loaded for reading single pixels. It owns its surface and frees it, so it must not
// be copied. The surface stays null when the file cannot be loaded, and a test must check that
// before asking for a colour.
struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::string& path)
    {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // One fixed format of 32 bits a pixel, whatever the file held, lets atDesign read each
            // pixel as a Uint32.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture()
    {
        if (surface) SDL_FreeSurface(surface);
    }
    // The colour at a design point of the 1280 x 1920 design area.
    SDL_Color atDesign(float x, float y) const
    {
        // Scales the design width to the picture's: in a 640 pixel wide shot x 640 gives column
        // 320. The right edge, 1280, would give 640 and is held at 639, the last column.
        int px = std::min(surface->w - 1, std::max(0, int(x * surface->w / 1280)));
        // Design y grows upwards and picture rows grow downwards, hence 1920 - y: in a 960 pixel
        // high shot y 1920 is row 0, and y 0 is held at row 959.
        int py = std::min(surface->h - 1, std::max(0, int((1920 - y) * surface->h / 1920)));
        // The pitch is a row's length in bytes, padding included, so a quarter of it steps one row
        // in Uint32 units.
        Uint32 value = static_cast<Uint32*>(surface->pixels)[py * (surface->pitch / 4) + px];
        SDL_Color c;
        SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

// The shape of one node's line, from indentation to line end. The groups the tests read are 2 the
// type, 7 and 8 the world position, 9 the visibility and 14 the picture name. Size and box are
// matched but not captured; a new group before these would shift their numbers.
const std::regex kDumpLine(R"(^( *)(\w+) tag=(-?\d+) z=(-?\d+) pos=\(([-\d.]+),([-\d.]+)\) )"
                           R"(world=\(([-\d.]+),([-\d.]+)\) size=\([-\d.]+,[-\d.]+\) box=\([-\d.]+,[-\d.]+,[-\d.]+,[-\d.]+\) )"
                           R"(visible=([01]) opacity=(\d+)( enabled=([01]))?( picture=(\S+))?( frame=(\S+))?( text=".*")?$)");

TEST(HeadlessProgram, WritesAScreenshotAndATreeDumpOfTheRunningScene)
{
    test::TempDir dir;
    // The fixed clock keeps the run independent of the day it is made on.
    ProgramRun run = runProgram(dir, {"--frames", "90", "--clock", "1800000000", "--screenshot", dir.file("shot.png"),
                               "--dump-tree", dir.file("tree.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("tovatova: ended after 90 frames"), std::string::npos) << run.output;

    std::vector<std::string> dump = lines(readFile(dir.file("tree.txt")));
    ASSERT_FALSE(dump.empty()) << run.output;
    EXPECT_NE(dump[0].find("Scene"), std::string::npos) << dump[0];
    // Every line is well formed; the visible sprites with pictures are where
    // the screenshot is checked.
    std::vector<std::pair<float, float>> spots;
    for (const std::string& line : dump) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, kDumpLine)) << line;
        // Group 14 is optional, so matched tells a sprite with a picture from one without. The
        // world position is taken, as pos counts from the parent and would miss the place on
        // screen for nested sprites.
        if (m[2] == "Sprite" && m[9] == "1" && m[14].matched) spots.emplace_back(std::stof(m[7]), std::stof(m[8]));
    }
    ASSERT_FALSE(spots.empty()) << "no visible sprite in the dump";

    Picture shot(dir.file("shot.png"));
    ASSERT_NE(shot.surface, nullptr);
    // Half the 1280 x 1920 design area each way.
    EXPECT_EQ(shot.surface->w, 640);
    EXPECT_EQ(shot.surface->h, 960);
    // Something is drawn at some sprite's anchor (the window is cleared to
    // black before every frame).
    int drawn = 0;
    for (const auto& spot : spots) {
        SDL_Color c = shot.atDesign(spot.first, spot.second);
        // The comparison adds 0 or 1. The three channels must sum to more than 30, so black and a
        // very dark (10,10,10) do not count.
        drawn += c.r + c.g + c.b > 30;
    }
    // One drawn spot is enough: a sprite can be transparent at its anchor, or have its anchor off
    // screen.
    EXPECT_GT(drawn, 0);
}

TEST(HeadlessProgram, ScriptedRunsGiveTheSamePicturesEveryTime)
{
    test::TempDir dir;
    // The doubled backslash puts a backslash and an n into the script as two characters; the line
    // end after them closes the text command.
    std::ofstream(dir.file("play.txt")) << "# open, look, tap, look again\n"
                                        << "wait 0.5\n"
                                        << "shot " << dir.file("a.png") << "\n"
                                        << "tree " << dir.file("a.txt") << "\n"
                                        << "tap 640 960\n"
                                        << "swipe 1000 960 200 960\n"
                                        << "text hello\\n\n"
                                        << "background\nforeground\n"
                                        << "wait 0.5\n"
                                        << "shot " << dir.file("b.jpg") << "\n";
    // First index the run, second the picture: 0 for a.png, 1 for b.jpg.
    std::string pictures[2][2];
    for (int i = 0; i < 2; ++i) {
        ProgramRun run = runProgram(dir, {"--no-java", "--clock", "1800000000", "--script", dir.file("play.txt")});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Read before the next round, because the second run writes to the same two paths.
        pictures[i][0] = readFile(dir.file("a.png"));
        pictures[i][1] = readFile(dir.file("b.jpg"));
        ASSERT_FALSE(pictures[i][0].empty());
        ASSERT_FALSE(pictures[i][1].empty());
    }
    // The files are compared byte for byte, so the encoding has to repeat as well as the drawing.
    EXPECT_EQ(pictures[0][0], pictures[1][0]);
    EXPECT_EQ(pictures[0][1], pictures[1][1]);
    // A JPEG file starts with the bytes FF D8, so this shows that the .jpg name chose the format.
    EXPECT_EQ(pictures[0][1].compare(0, 2, "\xff\xd8"), 0) << "b.jpg is not a JPEG";
    EXPECT_FALSE(readFile(dir.file("a.txt")).empty());
}

TEST(HeadlessProgram, AScriptedTapReachesTheGame)
{
    // The title screen takes taps after 5 s and then opens the hub.
    test::TempDir dir;
    // The wait of 5.5 s passes the point where taps begin to count, and the 1.5 s after the tap
    // leave time for the hub to open before the second dump.
    std::ofstream(dir.file("tap.txt")) << "wait 5.5\n"
                                       << "tree " << dir.file("before.txt") << "\n"
                                       << "tap 640 960\n"
                                       << "wait 1.5\n"
                                       << "tree " << dir.file("after.txt") << "\n";
    ProgramRun run = runProgram(dir, {"--clock", "1800000000", "--script", dir.file("tap.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string before = readFile(dir.file("before.txt")), after = readFile(dir.file("after.txt"));
    // Without this check a hub that opened by itself would pass as the tap's work.
    EXPECT_EQ(before.find("MainLayer"), std::string::npos) << before;
    EXPECT_NE(after.find("MainLayer"), std::string::npos) << after;
}

TEST(HeadlessProgram, AdParametersGoThroughTheJavaHost)
{
    test::TempDir dir;
    ProgramRun run = runProgram(dir, {"--frames", "3", "--ad-params", "PS=1;Shipin=0"});
    // Holds for both builds: without the Java host the option is only warned about, and the run
    // still succeeds.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (TOVA_E2E_JAVA)
        EXPECT_NE(run.output.find("sendContent PS=1;Shipin=0"), std::string::npos) << run.output;
    else
        EXPECT_NE(run.errors.find("tovatova: warning: --ad-params needs the Java host; ignored"), std::string::npos)
            << run.errors;
}

TEST(HeadlessProgram, BadCommandLinesAndScriptsAreRefused)
{
    test::TempDir dir;
    // The good first line makes the expected message prove that script lines are counted from 1.
    std::ofstream(dir.file("bad.txt")) << "wait 1\njump 3 4\n";
    // The folder no/such is never made, so this script reads well and fails only when its picture
    // is written.
    std::ofstream(dir.file("shot.txt")) << "wait 0.1\nshot " << dir.file("no/such/a.png") << "\n";
    // One refused run. Exit code 2 means the command line itself was turned down; 1 means the
    // options were read but the script or an output file failed.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"--size", "10x10"}, 2, "bad value for --size"},
        {{"--frames", "-3"}, 2, "bad value for --frames"},
        {{"--seconds"}, 2, "--seconds needs a value"},
        // One frame at most, should a bad value be taken.
        {{"--frames", "1", "--seconds", "nan"}, 2, "bad value for --seconds"},
        {{"--frames", "1", "--clock", "inf"}, 2, "bad value for --clock"},
        {{"--frames", "1", "--clock", "1e300"}, 2, "bad value for --clock"},
        {{"--frames", "1", "--clock", "253402300800"}, 2, "bad value for --clock"},
        {{"--script", dir.file("bad.txt")}, 1, "line 2: unknown command 'jump'"},
        {{"--script", dir.file("missing.txt")}, 1, "cannot read the script"},
        // Pictures and dumps that cannot be written fail the run at its end.
        {{"--frames", "3", "--screenshot", dir.file("no/such/shot.png")}, 1, "cannot write the screenshot"},
        {{"--frames", "3", "--dump-tree", dir.file("no/such/tree.txt")}, 1, "cannot write the tree dump"},
        {{"--script", dir.file("shot.txt")}, 1, "1 screenshot or tree dump file(s) could not be written"},
    };
    for (const Case& c : cases) {
        ProgramRun run = runProgram(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message << "\n" << run.errors;
        size_t said = run.errors.find(c.message);
        EXPECT_NE(said, std::string::npos) << run.errors;
        // Searching on from just past the first hit finds a repeat. If there was no hit, npos + 1
        // wraps to 0 and the search covers the whole text again, finding nothing.
        EXPECT_EQ(run.errors.find(c.message, said + 1), std::string::npos) << "said once\n" << run.errors;
        EXPECT_EQ(run.output.find(c.message), std::string::npos) << "errors are not on standard output";
    }
}

TEST(HeadlessProgram, ResourcesThatAreNotAPackGiveOneErrorLineNamingTheFolder)
{
    test::TempDir dir;
    mkdir(dir.file("empty").c_str(), 0755);
    // The file makes the folder a real one with something in it, so the complaint must be about
    // Game.xml.
    std::ofstream(dir.file("empty/readme.txt")) << "not a pack";
    struct Case {
        std::string folder;
        const char* problem;
    } cases[] = {
        {dir.file("nowhere"), "is not a folder"},
        {dir.file("empty"), "holds no Game.xml"},
    };
    for (const Case& c : cases) {
        ProgramRun run = runProgram(dir, {"--frames", "3", "--resources", c.folder});
        EXPECT_NE(run.exitCode, 0) << run.output;
        int errors = 0;
        for (const std::string& line : lines(run.errors)) {
            // Other lines, such as warnings, are passed over; each line with "error" in it is
            // counted and must name both the folder and the missing file.
            if (line.find("error") == std::string::npos) continue;
            ++errors;
            EXPECT_NE(line.find(c.folder + " " + c.problem), std::string::npos) << line;
            EXPECT_NE(line.find("Game.xml"), std::string::npos) << "says what the folder must hold: " << line;
        }
        EXPECT_EQ(errors, 1) << run.output;
        EXPECT_EQ(run.output.find("ended after"), std::string::npos) << "the game did not start";
    }
}

TEST(HeadlessProgram, AnUnlimitedHeadlessRunSaysHowToStopItAndStopsOnAnInterrupt)
{
    test::TempDir dir;
    // With no frame or second limit given, timeout sends the interrupt after 4 s. Its
    // preserve-status option hands on the program's own exit code, where timeout would otherwise
    // return 124.
    std::string command = "timeout --preserve-status -s INT 4 '" TOVA_PROGRAM "' --headless --no-java --data '" + dir.file("data") + "'";
    if (const char* resources = std::getenv("TOVA_RESOURCES")) command += std::string(" --resources '") + resources + "'";
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads until the program closes its end of the pipe, so the loop lasts as long as the run.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("runs until interrupted (Ctrl+C"), std::string::npos) << output;
    EXPECT_NE(output.find("tovatova: ended after"), std::string::npos) << "an interrupt ends the run cleanly\n" << output;
    // Paced to the wall clock: the 4 s it ran are about 4 s of game time,
    // not the tens of seconds an unpaced headless run plays.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(output, m, std::regex("ended after [0-9]+ frames, ([0-9.]+) s"))) << output;
    // The bounds are loose on purpose: start-up takes part of the 4 s, so the game time may fall
    // well short of it, but it must not run ahead.
    EXPECT_LT(std::stod(m[1]), 5.0) << output;
    EXPECT_GT(std::stod(m[1]), 1.0) << output;
}

// The Java VM's library costs megabytes of resident memory once mapped, so a
// run without the Java host must not map it at all.
TEST(HeadlessProgram, ARunWithoutTheJavaHostDoesNotMapTheJavaVm)
{
    test::TempDir dir;
    // Made before the fork, so the child only has to pass the finished string on.
    std::string data = dir.file("data");
    const char* resources = std::getenv("TOVA_RESOURCES");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Keeps the child's output out of the test's own.
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        if (resources)
            execl(TOVA_PROGRAM, TOVA_PROGRAM, "--headless", "--no-java", "--data", data.c_str(), "--resources",
                  resources, static_cast<char*>(nullptr));
        else
            execl(TOVA_PROGRAM, TOVA_PROGRAM, "--headless", "--no-java", "--data", data.c_str(),
                  static_cast<char*>(nullptr));
        // Reached only when the exec failed. _exit leaves at once, so the copied test process
        // neither runs on into other tests nor flushes the parent's buffered output.
        _exit(127);
    }
    // Past the exec and the dynamic loader: the program's frames are running.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Lists the files mapped into the child. It must be read before the interrupt, as the list is
    // gone once the process has ended.
    std::string maps = readFile("/proc/" + std::to_string(child) + "/maps");
    kill(child, SIGINT);
    int status = 0;
    // Collects the child before the checks, so a failing one leaves no process behind.
    waitpid(child, &status, 0);
    // Guards the check below: an empty list, from a child that had already ended, would hold no
    // libjvm either and pass for nothing.
    ASSERT_NE(maps.find("tovatova"), std::string::npos) << "the program was not running";
    EXPECT_EQ(maps.find("libjvm"), std::string::npos);
}

}  // namespace
