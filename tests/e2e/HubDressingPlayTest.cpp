// A scripted headless play from the title into the hub's dressing mode:
// garments of three parts and a background picked from their strips. Every
// step leaves a screenshot; the final tree dump shows the dressed doll.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ProgramRunner.h"

namespace {

// Whether some line of a tree dump draws a visible picture of that name.
bool showsPicture(const std::string& dump, const std::string& picture)
{
    for (const std::string& line : e2e::lines(dump)) {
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
    ASSERT_NO_FATAL_FAILURE(e2e::playScript(dir, "hub_dressing.script", 8u));

    std::string dump = e2e::readFile(dir.file("dressed.txt"));
    EXPECT_NE(dump.find("MainLayer"), std::string::npos);
    for (const char* picture : {"2001-1-hd.png", "3002-1-hd.png", "7001-1-hd.png", "sprios_bg1.png"})
        EXPECT_TRUE(showsPicture(dump, picture)) << picture << "\n" << dump;
    EXPECT_FALSE(showsPicture(dump, "jichuchangT-hd.png")) << "the T-shirt shows under the dress";
}
