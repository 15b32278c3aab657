// A scripted headless play from the title into the hub's dressing mode:
// garments of three parts and a background picked from their strips. Every
// step leaves a screenshot; the final tree dump shows the dressed doll.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRunner.h"

namespace {

// The lines of a tree dump that draw a visible picture of that name.
bool showsPicture(const std::string& dump, const std::string& picture)
{
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.find("visible=1") != std::string::npos && line.find("picture=") != std::string::npos &&
            line.find(picture) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

TEST(HubDressingPlay, TitleToHubToADressedDollOnTheSecondBackground)
{
    test::TempDir dir;
    std::vector<std::string> outputs;
    std::string script = e2e::scriptInto(dir, "hub_dressing.script", outputs);
    ASSERT_GE(outputs.size(), 8u);
    e2e::ProgramRun run = e2e::runProgram(dir, {"--clock", "1800000000", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const std::string& file : outputs) EXPECT_FALSE(e2e::readFile(file).empty()) << file;

    std::string dump = e2e::readFile(dir.file("dressed.txt"));
    EXPECT_NE(dump.find("MainLayer"), std::string::npos);
    for (const char* picture : {"2001-1-hd.png", "3002-1-hd.png", "7001-1-hd.png", "sprios_bg1.png"})
        EXPECT_TRUE(showsPicture(dump, picture)) << picture << "\n" << dump;
    EXPECT_FALSE(showsPicture(dump, "jichuchangT-hd.png")) << "the T-shirt shows under the dress";
}
