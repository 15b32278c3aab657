// The built program's launch, headless: the launch chain's log lines come in
// order and the title scene is the first scene shown.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// The output lines of a short headless run of the program.
std::vector<std::string> runHeadless(const test::TempDir& dir, int& exitCode)
{
    std::string command = std::string("'") + TOVA_PROGRAM + "' --headless --frames 30 --data '" +
                          dir.file("data") + "' --dump-tree '" + dir.file("tree.txt") + "'";
    if (const char* resources = std::getenv("TOVA_RESOURCES")) command += std::string(" --resources '") + resources + "'";
    if (!TOVA_E2E_JAVA) command += " --no-java";
    command += " 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    char buffer[4096];
    std::string output;
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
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
