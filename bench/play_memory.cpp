// The memory a scripted headless play takes: the peak resident size of the
// desktop program playing the road of one task (the longest scripted play),
// against the most texture bytes its texture cache reports alive during it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    double peak = 0, textures = 0;
    for (auto _ : state) {
        pid_t child = fork();
        if (child == 0) {
            std::freopen(logFile.c_str(), "w", stdout);
            std::freopen(logFile.c_str(), "a", stderr);
            std::string data = folder + "data";
            execl(program.c_str(), program.c_str(), "--headless", "--no-java", "--data", data.c_str(), "--resources",
                  pack.c_str(), "--clock", "1800000000", "--script", (folder + "play.script").c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        struct rusage usage {};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the play did not end well");
            break;
        }
        peak = double(usage.ru_maxrss) * 1024;
        textures = mostTextureBytes(logFile);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["peak_rss_mb"] = peak / (1024 * 1024);
    state.counters["textures_mb"] = textures / (1024 * 1024);
    state.counters["ratio"] = textures > 0 ? peak / textures : 0;
    state.counters["limit"] = kMemoryLimit;
}
BENCHMARK(BM_PlayPeakMemoryVsLiveTextures)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
