// What the benches share: the sample pack's folder, a writable folder for
// one benchmark's lifetime, and a side-by-side timing that reports how an
// operation of the game compares with the bare machine doing the same work
// (its baseline), against the limit the comparison must stay within.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace bench {

// The built pack beside the program, else the source tree's.
inline std::string samplePack()
{
    std::vector<std::filesystem::path> candidates;
    if (const char* resources = std::getenv("TOVA_RESOURCES")) candidates.emplace_back(resources);
    candidates.push_back(std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "Resources");
    candidates.push_back(std::filesystem::path(__FILE__).parent_path().parent_path() / "Resources");
    for (const auto& candidate : candidates) {
        if (std::filesystem::exists(candidate / "defaulttasks.plist")) return candidate.string() + "/";
    }
    return "";
}

// A new empty folder under the temporary directory, ending in "/".
inline std::string makeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tova-bench-XXXXXX").string();
    return mkdtemp(&pattern[0]) ? pattern + "/" : "";
}

// An empty writable directory and the given search paths (the sample pack
// by default), for one benchmark's lifetime. Log lines are dropped.
class BenchDir {
public:
    explicit BenchDir(std::vector<std::string> searchPaths = {samplePack()}) : path_(makeTemporaryFolder())
    {
        engine::setLogSink([](const engine::LogLine&) {});
        engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
        engine::FileUtils::getInstance()->setWritablePath(path_);
        engine::UserDefault::purge();
        StringManager::getInstance()->initialize(0);
    }
    ~BenchDir()
    {
        DicManager::destroyInstance();
        engine::AutoreleasePool::instance().drain();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        engine::setLogSink({});
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    const std::string& path() const { return path_; }
    // Removes every saved file, as on a first run.
    void empty() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
        engine::UserDefault::purge();
    }

private:
    std::string path_;
};

template <class Work>
double secondsOf(Work&& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times the operation (the benchmark's own timing) and, between its runs
// and untimed, its baseline; reports the baseline's time, the ratio of the
// two and the limit the ratio must stay within. `prepare`, untimed, runs
// before each operation.
template <class Operation, class Baseline, class Prepare>
void compareWithBaseline(benchmark::State& state, Operation&& operation, Baseline&& baseline, double limit,
                         Prepare&& prepare)
{
    double operationSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        operationSeconds += secondsOf(operation);
        state.PauseTiming();
        baselineSeconds += secondsOf(baseline);
        state.ResumeTiming();
    }
    double runs = double(state.iterations());
    state.counters["baseline_ms"] = baselineSeconds * 1000 / runs;
    state.counters["ratio"] = baselineSeconds > 0 ? operationSeconds / baselineSeconds : 0;
    state.counters["limit"] = limit;
}

template <class Operation, class Baseline>
void compareWithBaseline(benchmark::State& state, Operation&& operation, Baseline&& baseline, double limit)
{
    compareWithBaseline(state, operation, baseline, limit, [] {});
}

}  // namespace bench
