// Reading and writing a property list the size of a full task store: 101
// task dictionaries of about ten scalar keys, each with a dialogue of eight
// lines and a small outfit dictionary.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

using namespace engine;

namespace {

void put(Dictionary* d, const char* key, const std::string& text)
{
    d->setObject(String::create(text), key);
}

// Values follow from the index, so each run builds the same data: task 13 gets state 1, topScore
// 91, rank 3, reward 113 and isNew YES.
Dictionary* task(int index)
{
    Dictionary* t = Dictionary::create();
    put(t, "index", std::to_string(index));
    // The ampersand and angle brackets must be escaped in XML, so both writing and reading have
    // escapes to handle.
    put(t, "title", "Task " + std::to_string(index) + ": the garden party & the <rain>");
    put(t, "state", std::to_string(index % 6));
    put(t, "level", "0");
    put(t, "topScore", std::to_string(index * 7 % 100));
    put(t, "rank", std::to_string(index % 5));
    put(t, "background", "bg" + std::to_string(index % 5));
    put(t, "reward", std::to_string(100 + index));
    put(t, "music", "story.mp3");
    put(t, "isNew", index % 2 ? "YES" : "NO");
    Array* dialog = Array::create();
    for (int line = 0; line < 8; ++line) {
        Dictionary* d = Dictionary::create();
        put(d, "name", line % 2 ? "Mia" : "Leo");
        put(d, "expression", std::to_string(line % 4));
        put(d, "content", "Line " + std::to_string(line) + " of a dialogue that says something \"nice\".");
        dialog->addObject(d);
    }
    t->setObject(dialog, "dialog");
    Dictionary* outfit = Dictionary::create();
    put(outfit, "toufa", "1001");
    put(outfit, "lianyiqun", "2003");
    put(outfit, "xiezi", "7002");
    t->setObject(outfit, "bestMatch");
    return t;
}

Dictionary* taskStore()
{
    Dictionary* root = Dictionary::create();
    for (int i = 1; i <= 101; ++i) root->setObject(task(i), "task" + std::to_string(i));
    return root;
}

void BM_Serialize(benchmark::State& state)
{
    Dictionary* store = taskStore();
    // Holds the autoreleased store across the loop; the release and drain after it give up both
    // references.
    store->retain();
    for (auto _ : state) benchmark::DoNotOptimize(PropertyList::serialize(store));
    store->release();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_Serialize);

void BM_ReadData(benchmark::State& state)
{
    std::string xml = PropertyList::serialize(taskStore());
    // The text is a copy of its own, so the store can be freed before timing starts.
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PropertyList::readData(xml));
        // Frees the tree just read, so memory does not grow with the iterations; the time measured
        // includes that freeing.
        AutoreleasePool::instance().drain();
    }
    // Passes iterations times the text's length, which the library reports as bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ReadData);

// Includes the fsync of every atomic write.
void BM_WriteAndReadFile(benchmark::State& state)
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/tova-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string path = std::string(dir) + "/tasks.plist";
    Dictionary* store = taskStore();
    // Needed because each drain in the loop would otherwise free the store that the next iteration
    // writes.
    store->retain();
    for (auto _ : state) {
        PropertyList::writeFile(store, path);
        benchmark::DoNotOptimize(PropertyList::readDictionary(path));
        AutoreleasePool::instance().drain();
    }
    store->release();
    AutoreleasePool::instance().drain();
    // The file goes first, since rmdir removes only an empty directory.
    unlink(path.c_str());
    rmdir(dir);
}
BENCHMARK(BM_WriteAndReadFile);

}  // namespace
