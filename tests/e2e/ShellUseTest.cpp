// The desktop program as a shell user meets it: what each way of ending
// exits with and says on standard error, the version and the help, a
// display that does not answer, and scripts/play run from another folder.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRunner.h"
#include "tests/support/TempDir.h"

namespace {

using e2e::ProgramRun;
using e2e::quote;
using e2e::readFile;
using e2e::runProgram;

// Both folders come from the environment; unlike in scriptInto there is no default, so the two
// variables must be set before these tests run.
std::string resourcesDir() { return std::getenv("TOVA_RESOURCES"); }
std::string sourceDir() { return std::getenv("TOVA_SOURCE"); }

// A copy of the sample pack, made of links, without the one file.
std::string packWithout(const test::TempDir& dir, const std::string& left)
{
    std::string pack = dir.file("pack");
    mkdir(pack.c_str(), 0755);
    DIR* folder = opendir(resourcesDir().c_str());
    for (dirent* entry; folder && (entry = readdir(folder));) {
        std::string name = entry->d_name;
        // Only the folder's top level is walked: a subfolder is linked whole, so the file left out
        // must lie directly in the pack.
        if (name == "." || name == ".." || name == left) continue;
        EXPECT_EQ(symlink((resourcesDir() + "/" + name).c_str(), (pack + "/" + name).c_str()), 0) << name;
    }
    if (folder) closedir(folder);
    return pack;
}

// The game seconds "ended after N frames, S s" gives; -1 when it is not there.
double endedAfterSeconds(const std::string& output)
{
    std::smatch m;
    static const std::regex ended("tovatova: ended after [0-9]+ frames, ([0-9.]+) s");
    // The -1 fails a lower bound such as the 2.0 below, so a run that never reports its end cannot
    // pass as a short one.
    return std::regex_search(output, m, ended) ? std::stod(m[1]) : -1;
}

TEST(ShellUse, ALaunchThatFailsNamesTheMissingFileOnStandardErrorAndExitsNonZero)
{
    test::TempDir dir;
    std::string pack = packWithout(dir, "Strings_00.xml");
    // programCommand has already named the default pack; the expected message shows that this
    // later --resources is the one that counts. The 30 frames bound the run should the launch
    // succeed after all.
    ProgramRun run = runProgram(dir, {"--frames", "30", "--resources", pack});
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("tovatova: error: the game did not start: " + pack + " holds no Strings_00.xml\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.output.find("ended after"), std::string::npos) << "no frame runs after a failed launch";
    // The game's own failed assertion is an error too.
    EXPECT_NE(run.errors.find("Assert failed: StringManager initialize failed."), std::string::npos) << run.errors;
    // Looks in the other stream as well: the assertion must not be repeated in the log.
    EXPECT_EQ(run.output.find("Assert failed"), std::string::npos) << run.output;
}

TEST(ShellUse, EveryWaitOfAScriptIsPlayedUpToTheLast)
{
    test::TempDir dir;
    std::ofstream(dir.file("wait.txt")) << "# nothing but a wait\nwait 2\n";
    ProgramRun run = runProgram(dir, {"--no-java", "--script", dir.file("wait.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    double seconds = endedAfterSeconds(run.output);
    // A player that ended as soon as its last command had begun would report about 0 s and miss
    // the lower bound. The upper one leaves a tenth of a second for the frames around the wait's
    // end.
    EXPECT_GE(seconds, 2.0) << run.output;
    EXPECT_LT(seconds, 2.1) << run.output;
}

TEST(ShellUse, AScriptStoppedBeforeItsEndExitsAsTheSignalSaysAndSaysWhere)
{
    test::TempDir dir;
    std::ofstream(dir.file("long.txt")) << "wait 0.5\ntap 640 960\nwait 100000\n";
    struct Case {
        const char* signal;
        // A shell's code for an end by signal N is 128 + N: SIGINT is 2, giving 130, and SIGTERM
        // is 15, giving 143.
        int exitCode;
    } cases[] = {{"INT", 130}, {"TERM", 143}};
    for (const Case& c : cases) {
        // Without --preserve-status, timeout would answer 124 for both signals and hide the
        // program's own exit code.
        std::string command = std::string("timeout --preserve-status -s ") + c.signal + " 3 " +
                              e2e::programCommand(dir, {"--no-java", "--script", dir.file("long.txt")});
        ProgramRun run = e2e::runCommand(dir, command);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.signal << "\n" << run.errors;
        EXPECT_NE(run.errors.find("tovatova: error: the script " + dir.file("long.txt") + " was interrupted (SIG" +
                                  c.signal + ") before its end, at line 3\n"),
                  std::string::npos)
            << run.errors;
        EXPECT_NE(run.output.find("tovatova: ended after"), std::string::npos) << "the run still ends cleanly";
    }
}

TEST(ShellUse, VersionAndHelpGoToStandardOutputAndExitZero)
{
    test::TempDir dir;
    // Called without programCommand, so the option stands alone, with no data folder or pack
    // beside it.
    ProgramRun version = e2e::runCommand(dir, quote(TOVA_PROGRAM) + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "tovatova 1.0\n");
    EXPECT_EQ(version.errors, "");

    ProgramRun help = e2e::runCommand(dir, quote(TOVA_PROGRAM) + " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.errors, "");
    // Every setting the Java host class reads, by property and variable.
    std::string host = readFile(sourceDir() + "/host/java/src/com/velk/fendravoli/TovaTovaAndroid.java");
    // The first letter is left off so that both "setting(" and a longer name ending in "Setting("
    // match. The "re" delimiter is needed because the pattern itself holds a parenthesis followed
    // by a quote, which would end a plain raw string.
    std::regex setting(R"re(etting\("(tova\.\w+)", "(TOVA_\w+)")re");
    std::set<std::string> names;
    // Each match adds two names, the property and the variable; the set folds a setting that is
    // read in several places.
    for (std::sregex_iterator it(host.begin(), host.end(), setting), end; it != end; ++it)
        names.insert({(*it)[1], (*it)[2]});
    // If the Java source changed its way of reading settings, the pattern could match nothing and
    // the loop below would check nothing. Fourteen names are seven settings with two names each.
    EXPECT_GE(names.size(), 14u) << "the host class's settings were not found";
    for (const std::string& name : names) EXPECT_NE(help.output.find(name), std::string::npos) << name;
    for (const char* text : {"XDG_DATA_HOME", "JAVA_TOOL_OPTIONS", "exit codes:", "128+N", "build/default/Resources",
                             "examples:"})
        EXPECT_NE(help.output.find(text), std::string::npos) << text;
}

// Passing false leaves --headless off the command, so the program has to look for a display
// itself. WAYLAND_DISPLAY is unset so that a running Wayland session cannot answer in place of the
// X display.
TEST(ShellUse, ADisplayThatDoesNotAnswerIsSaidAndTheRunGoesOnHeadless)
{
    test::TempDir dir;
    // No X server listens on a display this far up. Under the sanitizers
    // the display's own libraries (D-Bus, which SDL's video opens) keep
    // memory to the end, so this run is not checked for leaks.
    std::string command = "env -u WAYLAND_DISPLAY DISPLAY=:4093 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                          e2e::programCommand(dir, {"--frames", "3"}, false);
    ProgramRun run = e2e::runCommand(dir, command);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("tovatova: warning: no display answers at DISPLAY=:4093; running headless\n"),
              std::string::npos)
        << run.errors;
    // All three frames asked for must run: falling back to headless may not cut the run short.
    EXPECT_NE(run.output.find("tovatova: ended after 3 frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.errors.find("ALSA"), std::string::npos) << "headless runs use the dummy sound driver\n" << run.errors;
    EXPECT_EQ(run.errors.find("XDG_RUNTIME_DIR"), std::string::npos) << "the drivers tried say nothing\n" << run.errors;
}

TEST(ShellUse, WithoutDataTheSavesGoWhereTheXdgRulesSay)
{
    test::TempDir dir;
    std::string home = dir.file("home");
    struct Case {
        std::string xdg;  // "-" unset
        std::string home;  // "-" unset
        std::string data;
    } cases[] = {
        {dir.file("xdg"), home, dir.file("xdg") + "/tovatova/"},
        {"-", home, home + "/.local/share/tovatova/"},
        {"", home, home + "/.local/share/tovatova/"},
        // A relative path is invalid in XDG_DATA_HOME: it is ignored.
        {"relative/share", home, home + "/.local/share/tovatova/"},
        // With no home either, a folder where the program was started.
        {"-", "-", dir.file("tovatova-data/")},
    };
    // Gives env either "-u NAME" or "NAME='value'". env takes its options before its assignments,
    // and XDG_DATA_HOME is written first, so a case that sets XDG_DATA_HOME must set HOME as well.
    auto variable = [](const char* name, const std::string& value) {
        return value == "-" ? std::string(" -u ") + name : std::string(" ") + name + "=" + quote(value);
    };
    for (const Case& c : cases) {
        std::string environment = "env" + variable("XDG_DATA_HOME", c.xdg) + variable("HOME", c.home);
        // Written out by hand because programCommand would add --data, which is the very choice
        // under test. The cd makes the temporary folder the place where the program is started,
        // which the last case depends on.
        std::string command = "cd " + quote(dir.path()) + " && " + environment + " " + quote(TOVA_PROGRAM) + " --headless --no-java --frames 1 --resources " +
                              quote(resourcesDir());
        ProgramRun run = e2e::runCommand(dir, command);
        EXPECT_EQ(run.exitCode, 0) << c.xdg << "\n" << run.errors;
        // The text before the path and the line end after it pin the whole folder, so a path that
        // merely begins or ends like the expected one fails.
        EXPECT_NE(run.output.find(", data " + c.data + "\n"), std::string::npos) << c.xdg << "\n" << run.output;
    }
}

// scripts/play in a stand-in checkout whose build is the one under test: its
// cmake is a no-op and its scripts/deps installs nothing.
TEST(ShellUse, ScriptsPlayKeepsTheCallersFolderForRelativePaths)
{
    test::TempDir dir;
    std::string checkout = dir.file("checkout");
    // mkdir makes one level at a time, so parents come before children; the empty entry makes the
    // checkout folder itself.
    for (const char* folder : {"", "/scripts", "/build", "/build/default", "/build/default/bin", "/tools"})
        mkdir((checkout + folder).c_str(), 0755);
    ASSERT_EQ(symlink((sourceDir() + "/scripts/play").c_str(), (checkout + "/scripts/play").c_str()), 0);
    std::ofstream(checkout + "/scripts/deps") << "exit 0\n";
    ASSERT_EQ(symlink(TOVA_PROGRAM, (checkout + "/build/default/bin/tovatova").c_str()), 0);
    ASSERT_EQ(symlink(resourcesDir().c_str(), (checkout + "/build/default/Resources").c_str()), 0);
    std::ofstream(checkout + "/tools/cmake") << "#!/bin/sh\nexit 0\n";
    // A file written by ofstream has no execute permission, and the search along PATH would pass
    // over it to a real cmake.
    chmod((checkout + "/tools/cmake").c_str(), 0755);

    std::string caller = dir.file("caller");
    mkdir(caller.c_str(), 0755);
    // Both the script's name on the command line and the picture's name inside it are relative, so
    // each has to resolve against the caller's folder.
    std::ofstream(caller + "/play.txt") << "wait 0.2\nshot shot.png\n";
    std::string command = "cd " + quote(caller) + " && PATH=" + quote(checkout + "/tools") + ":\"$PATH\" " +
                          quote(checkout + "/scripts/play") +
                          " --headless --no-java --data data --clock 1800000000 --script play.txt";
    ProgramRun run = e2e::runCommand(dir, command);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.errors.find("error"), std::string::npos) << run.errors;
    EXPECT_FALSE(readFile(caller + "/shot.png").empty()) << "the shot lands in the caller's folder\n" << run.output;
    struct stat info {};
    EXPECT_EQ(stat((caller + "/data").c_str(), &info), 0) << "the data folder is the caller's";
    // A non-zero answer means there is no such file: a script that moved to the checkout and
    // stayed there would have left the picture here.
    EXPECT_NE(stat((checkout + "/shot.png").c_str(), &info), 0);
}

}  // namespace
