// Runs the built desktop program headless as a child process, with the
// sample pack and a fresh data folder, and gathers what it printed.
#pragma once

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace e2e {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output: the log
    std::string errors;  // standard error: errors and warnings
};

// The program with "--headless --data <dir>/data", the sample pack, the
// Java host only where the JVM may run, and the arguments.
ProgramRun runProgram(const test::TempDir& dir, const std::vector<std::string>& args);

// The shell command runProgram runs; with `headless` false the program
// picks a window or headless itself.
std::string programCommand(const test::TempDir& dir, const std::vector<std::string>& args, bool headless = true);

// Runs a shell command, with its standard error apart from its output.
ProgramRun runCommand(const test::TempDir& dir, const std::string& command);

// An argument quoted for the shell.
std::string quote(const std::string& text);

// The whole of a file; empty when it cannot be read.
using test::readFile;
// The text's lines, without their line ends.
std::vector<std::string> lines(const std::string& text);

// Copies the committed script tests/e2e/<name> into `dir` with every "shot"
// and "tree" file moved into `dir`; answers the copy's path and appends the
// output files, in script order, to `outputs`.
std::string scriptInto(const test::TempDir& dir, const std::string& name, std::vector<std::string>& outputs);

// Plays the committed script tests/e2e/<name> at the fixed test clock and
// checks that the program ended well and wrote every screenshot and tree
// dump the script names, at least `minimumOutputs` of them. It reports
// through GoogleTest: wrap the call in ASSERT_NO_FATAL_FAILURE.
void playScript(const test::TempDir& dir, const std::string& name, size_t minimumOutputs);

}  // namespace e2e
