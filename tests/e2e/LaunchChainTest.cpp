// The built program's launch, headless: the launch chain's log lines come in
// order and the title scene is the first scene shown.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRunner.h"
#include "tests/support/TempDir.h"

namespace {

// The output lines of a short headless run of the program.
std::vector<std::string> runHeadless(const test::TempDir& dir, int& exitCode)
{
    e2e::ProgramRun run = e2e::runProgram(dir, {"--frames", "30", "--dump-tree", dir.file("tree.txt")});
    exitCode = run.exitCode;
    return e2e::lines(run.output);
}

TEST(LaunchChain, LogsItsStepsInOrderAndShowsTheTitle)
{
    test::TempDir dir;
    int exitCode = -1;
    std::vector<std::string> lines = runHeadless(dir, exitCode);
    ASSERT_EQ(exitCode, 0);

    std::vector<std::string> chain;
    for (const std::string& line : lines) {
        if (line.rfind("Framework::initialize:", 0) == 0 || line.rfind("Assert failed:", 0) == 0) chain.push_back(line);
    }
    EXPECT_EQ(chain, (std::vector<std::string>{
                         "Framework::initialize: initialize string manager success.",
                         "Framework::initialize: initialize umeng manager success.",
                         "Framework::initialize: initialize string manager success.",
                     }));

    std::ifstream tree(dir.file("tree.txt"));
    std::string root;
    std::getline(tree, root);
    EXPECT_EQ(root.rfind("Scene ", 0), 0u) << root;
    std::string rest((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(rest.find("picture=VelkLogo.png"), std::string::npos) << rest;
}

}  // namespace
