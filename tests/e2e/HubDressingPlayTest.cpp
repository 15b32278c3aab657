// A scripted headless play from the title into the hub's dressing mode:
// garments of three parts and a background picked from their strips. Every
// step leaves a screenshot; the final tree dump shows the dressed doll.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRunner.h"

namespace {

// The committed play, with its screenshots and dumps written into `dir`.
std::string playInto(const test::TempDir& dir, std::vector<std::string>& outputs)
{
    const char* source = std::getenv("TOVA_SOURCE");
    std::ifstream in(std::string(source ? source : ".") + "/tests/e2e/hub_dressing.script");
    std::ostringstream script;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("shot ", 0) == 0 || line.rfind("tree ", 0) == 0) {
            outputs.push_back(dir.file(line.substr(5)));
            line = line.substr(0, 5) + outputs.back();
        }
        script << line << "\n";
    }
    std::string file = dir.file("play.txt");
    std::ofstream(file) << script.str();
    return file;
}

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
    std::string script = playInto(dir, outputs);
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
