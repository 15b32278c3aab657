// The message box a player sees: the day-1 gift notice in a headless play
// shows over the hub in the screenshot and the tree dump, and a scripted tap
// on its button closes it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <regex>
#include <string>

#include "tests/e2e/ProgramRunner.h"

namespace {

using e2e::lines;
using e2e::readFile;

// The colour at a design point (1280 x 1920, origin bottom-left) of a
// 640 x 960 screenshot.
SDL_Color colourAt(const std::string& picture, float x, float y)
{
    SDL_Color c{0, 0, 0, 0};
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    if (!loaded) return c;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    Uint32 value = static_cast<Uint32*>(s->pixels)[int((1920 - y) / 2) * (s->pitch / 4) + int(x / 2)];
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(s);
    return c;
}

bool nearWhite(SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }

std::string messageBoxLine(const std::string& dump)
{
    for (const std::string& line : lines(dump))
        if (line.rfind("MessageBox ", 0) == 0) return line;
    return "";
}

TEST(MessageBoxPlay, TheDayOneGiftShowsOverTheHubAndATapOnItsButtonClosesIt)
{
    test::TempDir dir;
    // Title, help, new-goal notice, the sign-in board's get button; the
    // gift's notice comes 2 s later.
    std::ofstream(dir.file("gift.txt")) << "wait 6\ntap 640 960\nwait 2\ntap 640 960\nwait 1\n"
                                        << "tap 888 592\nwait 1\ntap 888 592\nwait 3\n"
                                        << "shot " << dir.file("box.png") << "\n"
                                        << "tree " << dir.file("box.txt") << "\n"
                                        << "wait 1\n"
                                        << "tree " << dir.file("later.txt") << "\n"
                                        // The button's centre, read off the box's line.
                                        << "tap 640 797\nwait 1\n"
                                        << "shot " << dir.file("after.png") << "\n"
                                        << "tree " << dir.file("after.txt") << "\n";
    e2e::ProgramRun run = e2e::runProgram(dir, {"--clock", "1800000000", "--script", dir.file("gift.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Logged once, as every box is.
    const std::string logged = "MessageBox: Gift: Day 1 gift: a new background is yours!";
    size_t first = run.output.find(logged);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(logged, first + 1), std::string::npos);

    std::string line = messageBoxLine(readFile(dir.file("box.txt")));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(^MessageBox shown=1 size=\(([-\d.]+),([-\d.]+)\) )"
                                                      R"(box=\(([-\d.]+),([-\d.]+),[-\d.]+,[-\d.]+\) )"
                                                      R"(button=\(([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)\) )")))
        << line;
    EXPECT_NE(line.find("title=\"Gift\" text=\"Day 1 gift: a new background is yours!\""), std::string::npos) << line;
    float bx = std::stof(m[5]), by = std::stof(m[6]), bw = std::stof(m[7]), bh = std::stof(m[8]);
    EXPECT_NEAR(bx + bw / 2, 640, 1) << line;
    EXPECT_NEAR(by + bh / 2, 797, 40) << "the script taps the button's centre: " << line;
    // The panel is drawn where the dump says, over the hub; the game went
    // on under it.
    float px = std::stof(m[3]) + 30, py = std::stof(m[4]) + std::stof(m[2]) / 2;
    EXPECT_TRUE(nearWhite(colourAt(dir.file("box.png"), px, py)));
    EXPECT_NE(readFile(dir.file("box.txt")).find("MainLayer"), std::string::npos);
    EXPECT_NE(messageBoxLine(readFile(dir.file("later.txt"))), "") << "the box waits for the player";

    EXPECT_EQ(messageBoxLine(readFile(dir.file("after.txt"))), "") << "the tap closed the box";
    EXPECT_FALSE(nearWhite(colourAt(dir.file("after.png"), px, py)));
    EXPECT_NE(readFile(dir.file("after.txt")).find("MainLayer"), std::string::npos);
}

}  // namespace
