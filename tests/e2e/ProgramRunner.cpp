/*
 * Turns a set of arguments into one shell command line, runs it through popen and gathers the log,
 * the errors and the exit code. runProgram joins those steps, while a caller that needs a prefix
 * such as env or timeout takes the text from programCommand and hands it to runCommand itself.
 * playScript builds on both: it has scriptInto point a committed script's captures into the
 * temporary folder, plays the copy, then checks each captured file. Runs given the same folder
 * share its data folder and overwrite the same stderr.txt.
 */
#include "tests/e2e/ProgramRunner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

std::string quote(const std::string& text) { return "'" + text + "'"; }

std::string programCommand(const test::TempDir& dir, const std::vector<std::string>& args, bool headless)
{
    std::string command = quote(TOVA_PROGRAM) + (headless ? " --headless" : "") + " --data " + quote(dir.file("data"));
    if (const char* resources = std::getenv("TOVA_RESOURCES")) command += " --resources " + quote(resources);
    if (!TOVA_E2E_JAVA) command += " --no-java";
    // Last on the line, so a test can repeat an option such as --resources after the default one.
    for (const std::string& arg : args) command += " " + quote(arg);
    return command;
}

ProgramRun runCommand(const test::TempDir& dir, const std::string& command)
{
    std::string errors = dir.file("stderr.txt");
    ProgramRun run;
    // The redirection binds to the last command of a "cd x && y" chain, which is the program.
    FILE* pipe = popen((command + " 2>" + quote(errors)).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads until the program closes its output, so it never blocks on a full pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readFile(errors);
    return run;
}

ProgramRun runProgram(const test::TempDir& dir, const std::vector<std::string>& args)
{
    return runCommand(dir, programCommand(dir, args));
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string scriptInto(const test::TempDir& dir, const std::string& name, std::vector<std::string>& outputs)
{
    const char* source = std::getenv("TOVA_SOURCE");
    std::string script;
    for (std::string line : lines(readFile(std::string(source ? source : ".") + "/tests/e2e/" + name))) {
        // Both words are five characters with their space: "shot a.png" becomes "shot
        // <dir>/a.png".
        if (line.rfind("shot ", 0) == 0 || line.rfind("tree ", 0) == 0) {
            outputs.push_back(dir.file(line.substr(5)));
            line = line.substr(0, 5) + outputs.back();
        }
        script += line + "\n";
    }
    std::string file = dir.file("play-" + name);
    std::ofstream(file) << script;
    return file;
}

void playScript(const test::TempDir& dir, const std::string& name, size_t minimumOutputs)
{
    std::vector<std::string> outputs;
    std::string script = scriptInto(dir, name, outputs);
    // Without this floor a script that names no captures would pass the loop below unchecked.
    ASSERT_GE(outputs.size(), minimumOutputs);
    ProgramRun run = runProgram(dir, {"--clock", "1800000000", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    for (const std::string& file : outputs) EXPECT_FALSE(readFile(file).empty()) << file;
}

}  // namespace e2e
