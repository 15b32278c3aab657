// The memory a scripted headless play takes: the peak resident size of the
// desktop program playing the road of one task (the longest scripted play),
// against the most texture bytes its texture cache reports alive during it.
// The peak is also split, by watching the child while it runs, into its
// anonymous part (heap, pixels, stacks: what the play itself allocates) and
// its file-backed part (the code of the program and of the ~100 shared
// libraries it maps, a fixed cost whatever the pictures). The ratio against
// the limit is the whole peak; the anonymous ratio shows how much of the gap
// is the play's own memory. The floor is the peak of the same program only
// printing its help: its libraries mapped and started, nothing played; the
// ratio above the floor is what the play adds to it, against its textures.
// The play runs without the Java host: a started
// Java VM adds some 38 MB of its own (its library, its class archive and its
// heap), which the game's memory neither holds nor can shrink.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"

namespace {

constexpr double kMemoryLimit = 1.3;
const char* const kScript = "road_of_one_task.script";

std::filesystem::path programFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

// The play without its pictures and dumps, which are not part of playing.
std::string playOnly(const std::filesystem::path& script)
{
    std::ifstream in(script);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("shot ", 0) == 0 || line.rfind("tree ", 0) == 0) continue;
        kept += line + "\n";
    }
    return kept;
}

// The largest "TextureCache: N textures, X MB" figure of a log, in bytes.
double mostTextureBytes(const std::string& logFile)
{
    std::ifstream in(logFile);
    double most = 0;
    for (std::string line; std::getline(in, line);) {
        size_t at = line.find("TextureCache: ");
        if (at == std::string::npos) continue;
        unsigned long count = 0;
        double megabytes = 0;
        if (std::sscanf(line.c_str() + at, "TextureCache: %lu textures, %lf MB", &count, &megabytes) == 2)
            most = std::max(most, megabytes * 1024 * 1024);
    }
    return most;
}

// The most anonymous and file-backed resident bytes a running process has
// shown so far.
struct ResidentParts {
    double anonymous = 0;
    double files = 0;

    void sample(pid_t process)
    {
        std::ifstream in("/proc/" + std::to_string(process) + "/status");
        for (std::string line; std::getline(in, line);) {
            unsigned long kilobytes = 0;
            if (std::sscanf(line.c_str(), "RssAnon: %lu kB", &kilobytes) == 1)
                anonymous = std::max(anonymous, double(kilobytes) * 1024);
            else if (std::sscanf(line.c_str(), "RssFile: %lu kB", &kilobytes) == 1)
                files = std::max(files, double(kilobytes) * 1024);
        }
    }
};

// Waits for the child, sampling its resident parts every few milliseconds.
bool waitWatching(pid_t child, ResidentParts& parts, struct rusage& usage)
{
    int status = 0;
    for (;;) {
        pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended != 0) return false;
        parts.sample(child);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs the program with `arguments`, its output in `logFile`, watching its
// resident parts; answers its peak resident bytes, or -1 when it did not
// end well.
double peakOfRun(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::string& logFile, ResidentParts& parts)
{
    pid_t child = fork();
    if (child == 0) {
        std::freopen(logFile.c_str(), "w", stdout);
        std::freopen(logFile.c_str(), "a", stderr);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    struct rusage usage {};
    if (child < 0 || !waitWatching(child, parts, usage)) return -1;
    return double(usage.ru_maxrss) * 1024;
}

void BM_PlayPeakMemoryVsLiveTextures(benchmark::State& state)
{
    std::filesystem::path program = programFolder() / "tovatova";
    std::filesystem::path script = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/e2e" / kScript;
    std::string pack = bench::samplePack();
    std::string folder = bench::makeTemporaryFolder();
    if (!std::filesystem::exists(program) || !std::filesystem::exists(script) || pack.empty() || folder.empty()) {
        state.SkipWithError("the program, the script or the sample pack is missing");
        return;
    }
    std::ofstream(folder + "play.script") << playOnly(script);
    std::string logFile = folder + "play.log";
    const std::vector<std::string> play{"--headless", "--no-java", "--data", folder + "data", "--resources", pack,
                                        "--clock", "1800000000", "--script", folder + "play.script"};
    double peak = 0, textures = 0, floor = 0;
    ResidentParts parts, idle;
    for (auto _ : state) {
        peak = peakOfRun(program, play, logFile, parts);
        if (peak < 0) {
            state.SkipWithError("the play did not end well");
            break;
        }
        textures = mostTextureBytes(logFile);
        floor = peakOfRun(program, {"--help"}, folder + "help.log", idle);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    const double megabyte = 1024 * 1024;
    state.counters["peak_rss_mb"] = peak / megabyte;
    state.counters["textures_mb"] = textures / megabyte;
    state.counters["peak_anon_mb"] = parts.anonymous / megabyte;
    state.counters["peak_file_mb"] = parts.files / megabyte;
    state.counters["floor_mb"] = floor / megabyte;
    state.counters["ratio"] = textures > 0 ? peak / textures : 0;
    state.counters["anon_ratio"] = textures > 0 ? parts.anonymous / textures : 0;
    state.counters["above_floor_ratio"] = textures > 0 && floor > 0 ? (peak - floor) / textures : 0;
    state.counters["limit"] = kMemoryLimit;
}
BENCHMARK(BM_PlayPeakMemoryVsLiveTextures)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
