/*
 * Draws a picture as a coloured rectangle with a darker border and its name on top, and saves
 * surfaces as JPEG or PNG. render() makes a surface of the picture's size and has drawInto fill
 * it; drawInto can equally fill one area of a larger surface. Fonts are opened on first use and
 * cached per renderer. The lock covers opening and closing but not the cache lookup, so one
 * renderer must not be used by several threads at once.
 */
#include "PictureRenderer.h"

#include <SDL_image.h>

#include <cstdio>
#include <mutex>

namespace samplepack {

namespace {

// Label sizes tried from the largest down; the first that fits wins.
const int kFontSizes[] = {40, 32, 24, 18, 14, 11, 9, 7};
const int kBorder = 2;
const int kLargeSide = 300;
const unsigned kLabelRows = 12;

// Opening and closing fonts go through the font library's one shared
// state; drawing with a font of one's own needs no lock.
std::mutex& fontLibraryLock() {
    static std::mutex lock;
    return lock;
}

// The 32-bit FNV-1a hash; unsigned overflow wraps, and a name gets the same value on every run.
unsigned nameHash(const std::string& text) {
    unsigned h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// The colour is packed as RRGGBBAA, so red sits at shift 24. The shade scales colour but not
// alpha: 200 at 0.55 becomes 110.
Uint32 mapColour(const SDL_Surface* s, uint32_t rgba, float shade) {
    auto channel = [&](int shift) {
        return static_cast<Uint8>(((rgba >> shift) & 0xff) * shade);
    };
    return SDL_MapRGBA(s->format, channel(24), channel(16), channel(8),
                       static_cast<Uint8>(rgba & 0xff));
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

PictureRenderer::PictureRenderer(std::string fontPath) : fontPath_(std::move(fontPath)) {}

PictureRenderer::~PictureRenderer() {
    std::lock_guard<std::mutex> hold(fontLibraryLock());
    for (auto& entry : fonts_)
        if (entry.second) TTF_CloseFont(entry.second);
}

TTF_Font* PictureRenderer::font(int size) {
    auto found = fonts_.find(size);
    if (found != fonts_.end()) return found->second;
    std::lock_guard<std::mutex> hold(fontLibraryLock());
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (!f) std::fprintf(stderr, "samplepack: font %s: %s\n", fontPath_.c_str(), TTF_GetError());
    // A failed open is cached as null too, so its message appears once per size and the destructor
    // has to skip such entries.
    fonts_[size] = f;
    return f;
}

void PictureRenderer::drawLabel(SDL_Surface* target, const SDL_Rect& area, const std::string& text) {
    const SDL_Color ink = {30, 30, 40, 255};
    SDL_Surface* label = nullptr;
    for (int size : kFontSizes) {
        TTF_Font* f = font(size);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) continue;
        // The width leaves both borders and 4 more pixels free: a 100 x 40 area takes a label up
        // to 92 wide and 36 high.
        if (w <= area.w - 2 * kBorder - 4 && h <= area.h - 2 * kBorder) {
            label = TTF_RenderUTF8_Blended(f, text.c_str(), ink);
            break;
        }
    }
    // Nothing fits on one line: wrap at the smallest size.
    if (!label && font(kFontSizes[7]) && area.w > 2 * kBorder + 4)
        label = TTF_RenderUTF8_Blended_Wrapped(font(kFontSizes[7]), text.c_str(), ink,
                                               static_cast<Uint32>(area.w - 2 * kBorder - 4));
    // Without a usable font, or in an area too narrow to wrap, the picture keeps its colours and
    // has no name.
    if (!label) return;
    SDL_Rect place = {area.x + (area.w - label->w) / 2, area.y + (area.h - label->h) / 2,
                      label->w, label->h};
    // Full-screen pictures lie on top of each other: each writes its name
    // on a row of its own (chosen by the name), so all stay readable.
    if (area.w >= kLargeSide && area.h >= kLargeSide) {
        place.x = area.x + 4 * kBorder;
        // The rows spread over the free height. With a 960 high area and a 40 high label that is
        // 904: row 0 starts at 8, row 5 at 418 and row 11 at 912, which leaves 8 below it.
        place.y = area.y + 4 * kBorder +
                  static_cast<int>(nameHash(text) % kLabelRows) * (area.h - label->h - 8 * kBorder) /
                      (kLabelRows - 1);
    }
    // A wrapped label can be taller than its area; the clip keeps it off neighbouring pictures.
    // The null clip afterwards opens the whole surface again.
    SDL_SetClipRect(target, &area);
    SDL_BlitSurface(label, nullptr, target, &place);
    SDL_SetClipRect(target, nullptr);
    SDL_FreeSurface(label);
}

void PictureRenderer::drawInto(SDL_Surface* target, const SDL_Rect& area, const Picture& picture) {
    // Fills the whole area first, and the inner fill then leaves a 2 pixel border. The border's
    // alpha is forced to 255, so even a fully transparent picture shows its outline.
    SDL_FillRect(target, &area, mapColour(target, picture.rgba | 0xff, 0.55f));
    SDL_Rect inner = {area.x + kBorder, area.y + kBorder, area.w - 2 * kBorder,
                      area.h - 2 * kBorder};
    // A side of 4 pixels or less leaves no inner part, only border colour.
    if (inner.w > 0 && inner.h > 0) SDL_FillRect(target, &inner, mapColour(target, picture.rgba, 1.0f));
    drawLabel(target, area, picture.name);
}

// The caller owns the returned surface and frees it; null means it could not be created.
SDL_Surface* PictureRenderer::render(const Picture& picture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::fprintf(stderr, "samplepack: %s: %s\n", picture.name.c_str(), SDL_GetError());
        return nullptr;
    }
    drawInto(s, SDL_Rect{0, 0, picture.width, picture.height}, picture);
    return s;
}

bool PictureRenderer::save(SDL_Surface* surface, const std::string& path) {
    // The file name picks the format: ".jpg" is written at quality 90 and loses alpha, any other
    // name becomes a PNG.
    int rc = endsWith(path, ".jpg") ? IMG_SaveJPG(surface, path.c_str(), 90)
                                    : IMG_SavePNG(surface, path.c_str());
    if (rc != 0) std::fprintf(stderr, "samplepack: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return rc == 0;
}

}  // namespace samplepack
