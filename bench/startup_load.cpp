// The cost of the game state's start-up load on the sample pack (a first
// run that seeds every saved file, and a later run that finds them) and of
// one task-state change, which rewrites the whole "tasks.plist".
#include <benchmark/benchmark.h>
#include <unistd.h>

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

using namespace engine;

namespace {

// The built pack beside the program, else the source tree's.
std::string samplePack()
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

// An empty writable directory and the sample pack's search path, for one
// benchmark's lifetime.
class BenchDir {
public:
    BenchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tova-bench-XXXXXX").string();
        if (mkdtemp(&pattern[0])) path_ = pattern + "/";
        setLogSink([](const LogLine&) {});
        FileUtils::getInstance()->setSearchPaths({samplePack()});
        FileUtils::getInstance()->setWritablePath(path_);
        UserDefault::purge();
        StringManager::getInstance()->initialize(0);
    }
    ~BenchDir()
    {
        DicManager::destroyInstance();
        AutoreleasePool::instance().drain();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        setLogSink({});
    }
    void empty() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
        UserDefault::purge();
    }

private:
    std::string path_;
};

DicManager* load()
{
    DicManager::destroyInstance();
    DicManager* manager = DicManager::shareDicManager();
    manager->manageData();
    AutoreleasePool::instance().drain();
    return manager;
}

// A load that did not find the whole pack measures nothing worth knowing.
bool loadedWhole(benchmark::State& state, DicManager* manager)
{
    if (manager->taskCount() == DicManager::getTaskCount() && manager->clothesCatalogue) return true;
    state.SkipWithError("the sample pack was not found or did not load");
    return false;
}

void BM_StartupLoadFirstRun(benchmark::State& state)
{
    BenchDir dir;
    if (!loadedWhole(state, load())) return;
    for (auto _ : state) {
        state.PauseTiming();
        dir.empty();
        state.ResumeTiming();
        benchmark::DoNotOptimize(load());
    }
}
BENCHMARK(BM_StartupLoadFirstRun)->Unit(benchmark::kMillisecond);

void BM_StartupLoadRestart(benchmark::State& state)
{
    BenchDir dir;
    if (!loadedWhole(state, load())) return;
    for (auto _ : state) benchmark::DoNotOptimize(load());
}
BENCHMARK(BM_StartupLoadRestart)->Unit(benchmark::kMillisecond);

void BM_TaskStateChange(benchmark::State& state)
{
    BenchDir dir;
    DicManager* manager = load();
    if (!loadedWhole(state, manager)) return;
    int next = TaskStateAccepted;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->setTaskState(next, 50));
        next = next == TaskStateAccepted ? TaskStateAppraising : TaskStateAccepted;
        AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_TaskStateChange)->Unit(benchmark::kMillisecond);

}  // namespace
