// samplepack MANIFEST OUTPUT_FOLDER [FONT]
// Renders every picture, sprite sheet and sound the manifest lists into the
// output folder (created when missing). Exits non-zero on the first
// unreadable manifest, and after the whole run when a file failed.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "Manifest.h"
#include "MpegWriter.h"
#include "PictureRenderer.h"
#include "SheetWriter.h"
#include "WavWriter.h"

using namespace samplepack;

namespace {

const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Renders the pictures and sheets on every core: each worker has its own
// renderer (fonts are not shared between threads) and takes the next job.
bool writePictures(const Manifest& manifest, const std::string& font, const std::string& out) {
    std::vector<std::function<bool(PictureRenderer&)>> jobs;
    for (const Picture& p : manifest.pictures())
        jobs.push_back([&p, &out](PictureRenderer& renderer) {
            SDL_Surface* s = renderer.render(p);
            bool ok = s && PictureRenderer::save(s, out + "/" + p.name);
            SDL_FreeSurface(s);
            return ok;
        });
    for (const Sheet& sheet : manifest.sheets())
        jobs.push_back([&sheet, &out](PictureRenderer& renderer) {
            return SheetWriter(renderer).write(sheet, out);
        });
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        PictureRenderer renderer(font);
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!jobs[i](renderer)) ok = false;
    };
    std::vector<std::thread> workers;
    unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
    return ok;
}

bool writeSounds(const Manifest& manifest, const std::string& out) {
    bool ok = true;
    for (const Sound& s : manifest.sounds()) {
        std::string path = out + "/" + s.name;
        bool mpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
        ok = (mpeg ? MpegWriter::write(s, path) : WavWriter::write(s, path)) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: samplepack MANIFEST OUTPUT_FOLDER [FONT]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    Manifest manifest;
    if (!manifest.load(argv[1])) {
        std::fprintf(stderr, "samplepack: %s\n", manifest.error().c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "samplepack: %s\n", TTF_GetError());
        return 1;
    }
    bool ok = writePictures(manifest, argc > 3 ? argv[3] : kDefaultFont, argv[2]);
    ok = writeSounds(manifest, argv[2]) && ok;
    TTF_Quit();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start).count();
    std::printf("samplepack: %zu pictures, %zu sheets, %zu sounds in %lld ms\n",
                manifest.pictures().size(), manifest.sheets().size(), manifest.sounds().size(),
                static_cast<long long>(ms));
    return ok ? 0 : 1;
}
