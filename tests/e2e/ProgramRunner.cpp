#include "tests/e2e/ProgramRunner.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

std::string quote(const std::string& text) { return "'" + text + "'"; }

}  // namespace

ProgramRun runProgram(const test::TempDir& dir, const std::vector<std::string>& args)
{
    std::string command = quote(TOVA_PROGRAM) + " --headless --data " + quote(dir.file("data"));
    if (const char* resources = std::getenv("TOVA_RESOURCES")) command += " --resources " + quote(resources);
    if (!TOVA_E2E_JAVA) command += " --no-java";
    for (const std::string& arg : args) command += " " + quote(arg);
    command += " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace e2e
