// The game state's start-up load and one task-state save, each beside the
// bare machine doing the same work in the same process: the load against
// an expat parse, with no handlers, of the very files it reads (and against
// a general property-list library on them, where one is installed); the
// save, on the GL thread and until on disk, against writing the same bytes,
// an fsync and a rename. Both at the sample pack's size and with 10x and
// 100x its garments and tasks, so the ratio shows whether the cost stays
// linear in the data.
#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SaveJournal.h"

#ifdef TOVA_HAVE_LIBPLIST
#include <plist/plist.h>
#endif

using namespace engine;

namespace {

constexpr double kLoadLimit = 1.5;         // start-up load vs bare parse
constexpr double kLibraryLimit = 1.0;      // start-up load vs the general library
constexpr double kSaveLimit = 1.3;         // task-state save vs write+fsync+rename
constexpr double kPrizeFrameLimitMs = 4;   // the saves of one prize grant, within its frame

std::string readBytes(const std::string& path)
{
    std::string data;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, got);
        std::fclose(file);
    }
    return data;
}

// ---- the generated pack ----------------------------------------------------

// Garment records repeated under new ids of the same part.
Dictionary* scaledCatalogue(Dictionary* catalogue, int factor)
{
    Dictionary* scaled = Dictionary::create();
    for (const Dictionary::Entry& type : catalogue->entries()) {
        auto* garments = dynamic_cast<Dictionary*>(type.value);
        if (!garments) continue;
        Dictionary* copies = Dictionary::create();
        for (int copy = 0; copy < factor; ++copy) {
            for (const Dictionary::Entry& garment : garments->entries()) {
                std::string id = copy == 0 ? garment.key : garment.key + format("_%d", copy);
                copies->setObject(deepCopy(garment.value), id);
            }
        }
        scaled->setObject(copies, type.key);
    }
    return scaled;
}

// Task entries (and grading tables) repeated under the following task keys.
Dictionary* scaledTasks(Dictionary* tasks, int factor, bool setIndex)
{
    Dictionary* scaled = Dictionary::create();
    int count = DicManager::getTaskCount();
    for (int index = 1; index <= count * factor; ++index) {
        Ref* original = tasks->objectForKey(DicManager::getAllTaskKeyNameByIndex((index - 1) % count + 1));
        auto* entry = dynamic_cast<Dictionary*>(original ? deepCopy(original) : nullptr);
        if (!entry) continue;
        if (setIndex) entry->setObject(String::create(format("%d", index)), "index");
        scaled->setObject(entry, DicManager::getAllTaskKeyNameByIndex(index));
    }
    return scaled;
}

// A folder holding the sample pack's catalogue, grading and tasks at
// `factor` times their size, searched before the pack itself.
class GeneratedPack {
public:
    explicit GeneratedPack(int factor) : folder_(factor == 1 ? "" : bench::makeTemporaryFolder())
    {
        if (folder_.empty()) return;
        std::string pack = bench::samplePack();
        auto write = [&](const char* name, Dictionary* scaled) {
            if (scaled) PropertyList::writeFile(scaled, folder_ + name);
        };
        auto read = [&](const char* name) { return PropertyList::readDictionary(pack + name); };
        if (Dictionary* d = read("defaultclothes.plist")) write("defaultclothes.plist", scaledCatalogue(d, factor));
        if (Dictionary* d = read("defaulttasks.plist")) write("defaulttasks.plist", scaledTasks(d, factor, true));
        if (Dictionary* d = read("defaultgrading.plist")) write("defaultgrading.plist", scaledTasks(d, factor, false));
        AutoreleasePool::instance().drain();
    }
    ~GeneratedPack()
    {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    GeneratedPack(const GeneratedPack&) = delete;
    GeneratedPack& operator=(const GeneratedPack&) = delete;

    std::vector<std::string> searchPaths() const
    {
        if (folder_.empty()) return {bench::samplePack()};
        return {folder_, bench::samplePack()};
    }

private:
    std::string folder_;
};

// ---- the game's side -------------------------------------------------------

// What a process that ends leaves to the system: the previous load's state.
void forgetLoad()
{
    DicManager::destroyInstance();
    AutoreleasePool::instance().drain();
}

DicManager* loadAnew()
{
    DicManager* manager = DicManager::shareDicManager();
    manager->manageData();
    AutoreleasePool::instance().drain();
    return manager;
}

DicManager* load()
{
    forgetLoad();
    return loadAnew();
}

// A load that did not find the whole pack measures nothing worth knowing.
bool loadedWhole(benchmark::State& state, DicManager* manager, int factor)
{
    if (manager->taskCount() == DicManager::getTaskCount() * factor && manager->clothesCatalogue) return true;
    state.SkipWithError("the sample pack was not found or did not load");
    return false;
}

// Every property list a restart reads: the saved files, the packaged
// catalogue and grading tables.
std::vector<std::string> filesReadAtRestart(const bench::BenchDir& dir)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().extension() == ".plist") files.push_back(entry.path().string());
    }
    for (const char* packaged : {"defaultclothes.plist", "defaultgrading.plist"})
        files.push_back(FileUtils::getInstance()->fullPathForFilename(packaged));
    return files;
}

// ---- the baselines ---------------------------------------------------------

void bareParse(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        std::string data = readBytes(file);
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_Parse(parser, data.data(), int(data.size()), 1);
        XML_ParserFree(parser);
    }
}

#ifdef TOVA_HAVE_LIBPLIST
void libraryParse(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        std::string data = readBytes(file);
        plist_t root = nullptr;
        plist_from_xml(data.data(), uint32_t(data.size()), &root);
        if (root) plist_free(root);
    }
}
#endif

void plainWrite(const std::string& path, const std::string& data)
{
    std::string temporary = path + ".plain";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    bool written = ::write(fd, data.data(), data.size()) == ssize_t(data.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (written) std::rename(temporary.c_str(), path.c_str());
}

// ---- the benchmarks --------------------------------------------------------

void BM_StartupLoadFirstRun(benchmark::State& state)
{
    bench::BenchDir dir;
    if (!loadedWhole(state, load(), 1)) return;
    for (auto _ : state) {
        state.PauseTiming();
        dir.empty();
        state.ResumeTiming();
        benchmark::DoNotOptimize(load());
    }
}
BENCHMARK(BM_StartupLoadFirstRun)->Unit(benchmark::kMillisecond);

// A restart against a bare parse of the same files, at 1x, 10x, 100x.
void BM_StartupLoadRestartVsExpat(benchmark::State& state)
{
    int factor = int(state.range(0));
    GeneratedPack pack(factor);
    bench::BenchDir dir(pack.searchPaths());
    if (!loadedWhole(state, load(), factor)) return;
    std::vector<std::string> files = filesReadAtRestart(dir);
    bench::compareWithBaseline(state, loadAnew, [&] { bareParse(files); }, kLoadLimit, forgetLoad);
}
BENCHMARK(BM_StartupLoadRestartVsExpat)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

#ifdef TOVA_HAVE_LIBPLIST
void BM_StartupLoadRestartVsPropertyListLibrary(benchmark::State& state)
{
    bench::BenchDir dir;
    if (!loadedWhole(state, load(), 1)) return;
    std::vector<std::string> files = filesReadAtRestart(dir);
    bench::compareWithBaseline(state, loadAnew, [&] { libraryParse(files); }, kLibraryLimit, forgetLoad);
}
BENCHMARK(BM_StartupLoadRestartVsPropertyListLibrary)->Unit(benchmark::kMillisecond);
#endif

// Waits until the saves handed over are on disk.
void untilOnDisk()
{
    SaveJournal::getInstance()->flush();
}

// One task-state change, which rewrites "tasks.plist", against writing the
// same bytes plainly, at 1x, 10x, 100x the tasks. The GL thread only
// serialises and hands the save over: its part is the benchmark's time and
// `ratio`; the time until the save is on disk is `on_disk_ratio`, both
// against the same plain write.
void BM_TaskStateSaveVsPlainWrite(benchmark::State& state)
{
    int factor = int(state.range(0));
    GeneratedPack pack(factor);
    bench::BenchDir dir(pack.searchPaths());
    DicManager* manager = load();
    if (!loadedWhole(state, manager, factor)) return;
    std::string tasksPath = dir.path() + "tasks.plist";
    std::string plainPath = dir.path() + "plain.plist";
    manager->setTaskState(TaskStateAppraising, 50);
    untilOnDisk();
    std::string bytes = readBytes(tasksPath);  // the size every save below writes
    int next = TaskStateAccepted;
    double glSeconds = 0, onDiskSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        double handedOver = bench::secondsOf([&] {
            manager->setTaskState(next, 50);
            next = next == TaskStateAccepted ? TaskStateAppraising : TaskStateAccepted;
            AutoreleasePool::instance().drain();
        });
        state.PauseTiming();
        double written = bench::secondsOf(untilOnDisk);
        baselineSeconds += bench::secondsOf([&] { plainWrite(plainPath, bytes); });
        state.ResumeTiming();
        glSeconds += handedOver;
        onDiskSeconds += handedOver + written;
    }
    double runs = double(state.iterations());
    state.counters["baseline_ms"] = baselineSeconds * 1000 / runs;
    state.counters["ratio"] = baselineSeconds > 0 ? glSeconds / baselineSeconds : 0;
    state.counters["on_disk_ratio"] = baselineSeconds > 0 ? onDiskSeconds / baselineSeconds : 0;
    state.counters["limit"] = kSaveLimit;
}
BENCHMARK(BM_TaskStateSaveVsPlainWrite)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// What a prize-board spin saves in its frame: the free chance used and the
// garment won, as one change. Reports the worst time the grant holds the GL
// thread, against the frame's limit, and the mean time until it is on disk.
void BM_PrizeGrantSaves(benchmark::State& state)
{
    bench::BenchDir dir;
    DicManager* manager = load();
    if (!loadedWhole(state, manager, 1)) return;
    untilOnDisk();
    double worst = 0, onDisk = 0;
    int spin = 0;
    for (auto _ : state) {
        std::string garment = format("9%03d", ++spin % 1000);
        double seconds = bench::secondsOf([&] {
            SavedChange grant;
            manager->setMMSettings(spin % 5);
            manager->setClotheBuyed(garment.c_str());
        });
        state.PauseTiming();
        onDisk += seconds + bench::secondsOf(untilOnDisk);
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
        worst = std::max(worst, seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["limit_ms"] = kPrizeFrameLimitMs;
    state.counters["on_disk_ms"] = onDisk * 1000 / double(state.iterations());
}
BENCHMARK(BM_PrizeGrantSaves)->Unit(benchmark::kMillisecond);

}  // namespace
