// Scripted headless plays of the hub's rewards: the first reward day's coins
// over runs that end with the sign-in board up, the video button under the
// ad policy, and a return to the hub while the video cool-down runs.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRunner.h"

namespace {

const char* const kClock = "1800000000";

// Plays a committed script once more on the same data folder.
e2e::ProgramRun play(const test::TempDir& dir, const std::string& script, std::vector<std::string> extra = {})
{
    std::vector<std::string> outputs;
    std::vector<std::string> args = {"--clock", kClock, "--script", e2e::scriptInto(dir, script, outputs)};
    args.insert(args.end(), extra.begin(), extra.end());
    return e2e::runProgram(dir, args);
}

int storedInteger(const std::string& settings, const std::string& key)
{
    std::smatch match;
    std::regex entry("<entry key=\"" + key + "\">(-?[0-9]+)</entry>");
    return std::regex_search(settings, match, entry) ? std::stoi(match[1]) : -1;
}

size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

size_t indentOf(const std::string& line) { return line.find_first_not_of(' '); }

// The visibility of the menu item that draws the picture: the line just
// above the picture's with less indentation; -1 when the picture is not in
// the dump.
int itemVisibility(const std::string& dump, const std::string& picture)
{
    std::vector<std::string> all = e2e::lines(dump);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].find("picture=" + picture) == std::string::npos) continue;
        for (size_t j = i; j-- > 0;) {
            if (indentOf(all[j]) < indentOf(all[i])) return all[j].find("visible=1") != std::string::npos ? 1 : 0;
        }
    }
    return -1;
}

}  // namespace

TEST(HubOffersPlay, ThreeRunsOnTheFirstRewardDayEndedWithTheBoardUpPayTheCoinsOnce)
{
    test::TempDir dir;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        e2e::ProgramRun result = play(dir, "hub_first_look.script");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(e2e::readFile(dir.file("hub.txt")).find("SignRewardLayer"), std::string::npos)
            << "the board is up";
    }
    EXPECT_EQ(storedInteger(e2e::readFile(dir.file("data/UserDefault.xml")), "money"), 700);
}

TEST(HubOffersPlay, WhileTheAdParametersHideVideosTheHubShowsNoVideoButton)
{
    if (!TOVA_E2E_JAVA) GTEST_SKIP() << "the ad parameters reach the game through the Java host";
    struct Case {
        const char* params;
        int shown;
    };
    for (const Case& c : {Case{"PS=1;Moregames=0", 0}, Case{"PS=0;Moregames=0", 1}}) {
        SCOPED_TRACE(c.params);
        test::TempDir dir;
        e2e::ProgramRun result = play(dir, "hub_first_look.script", {"--ad-params", c.params});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(itemVisibility(e2e::readFile(dir.file("hub.txt")), "main_video_up.png"), c.shown);
    }
}

TEST(HubOffersPlay, AReturnToTheHubAfterAVideoClaimPlaysNoSecondVideo)
{
    if (!TOVA_E2E_JAVA) GTEST_SKIP() << "videos are played by the Java host";
    test::TempDir dir;
    e2e::ProgramRun result = play(dir, "hub_video_reentry.script", {"--ad-params", "PS=0;Moregames=0"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(e2e::readFile(dir.file("claimed.txt")).find("DescriptionLayer"), std::string::npos)
        << "the first video gave its garment card";
    std::string back = e2e::readFile(dir.file("back.txt"));
    EXPECT_EQ(back.find("TaskLayer1"), std::string::npos) << "back on the hub";
    EXPECT_EQ(countOf(result.output, "你调用了showVideo,1"), 1u) << result.output;
}
