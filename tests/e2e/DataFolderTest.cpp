// The data folder at start: one the program cannot write is refused, and so
// is one another program plays on, each with one line on standard error
// and a non-zero exit, before anything in it is touched.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "tests/e2e/ProgramRunner.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves for a test to check. The exit code stays -1 unless the run ended by a normal
// exit, so a run that never started cannot pass for one that returned 0 or 1.
struct Ended {
    int exitCode = -1;
    std::string errors;  // standard error alone
};

// Single quotes keep the shell from splitting or expanding a path; the text must hold no single
// quote of its own, which would end the quoting early.
std::string quote(const std::string& text) { return "'" + text + "'"; }

// Builds the shell command shared by the runs here. The data folder is quoted as one word, while
// args go in bare so that "--frames 3" splits into two.
std::string programWith(const std::string& data, const std::string& args)
{
    std::string command = quote(TOVA_PROGRAM) + " --headless --no-java --data " + quote(data) + " " + args;
    if (const char* resources = std::getenv("TOVA_RESOURCES")) command += " --resources " + quote(resources);
    return command;
}

// The one error line of a run (the run's warnings may come on other lines).
std::string errorLine(const Ended& ended)
{
    // Only a count of exactly one gives the bare line back. With none or several the result starts
    // with the count, such as "(0 error lines) ", so a test's comparison fails and shows the whole
    // output.
    std::string found;
    int count = 0;
    for (const std::string& line : e2e::lines(ended.errors)) {
        if (line.rfind("tovatova: error:", 0) == 0) found = line, ++count;
    }
    return count == 1 ? found : "(" + std::to_string(count) + " error lines) " + ended.errors;
}

// Runs the program to its end through the shell. The environment text is put straight before the
// command, so it must end with a space when given.
Ended runOn(const std::string& data, const std::string& args, const std::string& environment = "")
{
    // The order of the redirections matters: standard error first takes over the pipe, then
    // standard output alone goes to /dev/null. Swapped, both would be lost.
    FILE* pipe = popen((environment + programWith(data, args) + " 2>&1 >/dev/null").c_str(), "r");
    Ended ended;
    if (!pipe) return ended;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) ended.errors.append(buffer, n);
    int status = pclose(pipe);
    if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
    return ended;
}

// Every entry of the folder with what would show a touch: inode, size,
// change time and, for files, the bytes.
std::map<std::string, std::string> footprint(const std::string& folder)
{
    // Keyed by path, so two footprints compare equal whatever order the folder is walked in.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        // The change time catches a file rewritten with the very same bytes, which size and
        // contents would miss.
        std::string mark = std::to_string(info.st_ino) + " " + std::to_string(info.st_size) + " " +
                           std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
        if (entry.is_regular_file()) mark += " " + test::readFile(entry.path().string());
        entries[entry.path().string()] = mark;
    }
    return entries;
}

TEST(DataFolder, AFolderThatCannotBeWrittenIsRefusedWithOneLineNamingItAndWhy)
{
    test::TempDir dir;
    std::ofstream(dir.file("a-file")) << "mine";
    // One path is a regular file, the other lies below a device. Both fail with "Not a directory"
    // whoever runs the test, where permission bits would not stop root.
    const std::string cases[] = {dir.file("a-file"), "/dev/null/tovatova"};
    for (const std::string& data : cases) {
        SCOPED_TRACE(data);
        Ended ended = runOn(data, "--frames 3");
        EXPECT_EQ(ended.exitCode, 1);
        EXPECT_EQ(errorLine(ended), "tovatova: error: the data folder " + data +
                                        "/: the folder cannot be written (Not a directory); --data must name a "
                                        "folder this program can write and no other one plays on");
    }
    EXPECT_EQ(test::readFile(dir.file("a-file")), "mine");
}

TEST(DataFolder, AFolderNamedByDataIsTheOnlyOneMade)
{
    test::TempDir dir;
    fs::create_directories(dir.file("home"));
    // With both variables unset and HOME at an empty folder, a default data folder made by mistake
    // would show up there.
    Ended ended = runOn(dir.file("data"), "--frames 3",
                        "env -u XDG_DATA_HOME -u TOVA_DATA HOME=" + quote(dir.file("home")) + " ");
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    EXPECT_TRUE(fs::exists(dir.file("data/tasks.plist")));
    EXPECT_TRUE(fs::is_empty(dir.file("home"))) << "nothing made under $HOME";
}

TEST(DataFolder, ASecondProgramOnTheFolderSaysSoAndLeavesItAsItWas)
{
    test::TempDir dir;
    const std::string data = dir.file("data");
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The shell's exec keeps the process id, so the signals sent to first reach the program
        // and not a shell around it.
        std::string command = "exec " + programWith(data, "--seconds 100000") + " >/dev/null 2>&1";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first program has seeded the folder once its settings are there.
    for (int i = 0; i < 600 && !fs::exists(data + "/UserDefault.xml"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The wait above gives up after 600 rounds of 50 ms, about 30 s.
    ASSERT_TRUE(fs::exists(data + "/UserDefault.xml"));
    ::kill(first, SIGSTOP);  // nothing of its own changes the folder meanwhile
    std::map<std::string, std::string> before = footprint(data);

    Ended second = runOn(data, "--frames 3");

    // Compared while the first program is still stopped, since once continued it may write again.
    EXPECT_EQ(footprint(data), before) << "the second program touched the folder";
    ::kill(first, SIGCONT);
    ::kill(first, SIGINT);
    // The interrupt takes effect only once the stopped program continues. Waiting for its end here
    // is what lets the last run below find the folder free.
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(errorLine(second), "tovatova: error: the data folder " + data +
                                     "/: another program plays on this data folder; --data must name a folder "
                                     "this program can write and no other one plays on");
    EXPECT_EQ(runOn(data, "--frames 3").exitCode, 0) << "the folder is free once the first program ended";
}

}  // namespace
