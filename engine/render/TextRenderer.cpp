/*
 * Renders label text to white textures and keeps both the opened fonts and the finished images in
 * maps, so a repeated request costs one lookup. A request is rounded to whole pixels, looked up,
 * and only on a miss passed through font lookup, SDL_ttf and the upload. Failures are stored like
 * successes, which keeps them from being retried on each frame. The image cache is emptied as a
 * whole when it is full, so a returned reference should be used at once.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FileNames.h"

namespace engine {

namespace {
// Tried in this order; the first file that exists serves for a font name that was not found.
const char* const kFallbackFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
// Texts kept at most; a game shows far fewer at a time.
constexpr size_t kCacheLimit = 512;

bool hasFontExtension(const std::string& name) { return hasExtension(name, ".ttf") || hasExtension(name, ".otf"); }
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer)
{
    // SDL_ttf may already have been started elsewhere, in which case it is used as it is.
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_) log("TextRenderer: SDL_ttf did not start (%s); labels are not drawn", TTF_GetError());
}

TextRenderer::~TextRenderer()
{
    clear();
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
}

void TextRenderer::clear()
{
    for (auto& entry : images_)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    images_.clear();
}

std::string TextRenderer::fontFileFor(const std::string& fontName)
{
    FileUtils* files = FileUtils::getInstance();
    std::string path;
    // A name such as "title" is looked up as "fonts/title.ttf", while "title.otf" is passed on
    // unchanged. An empty name goes straight to the fallbacks.
    if (!fontName.empty()) {
        path = hasFontExtension(fontName) ? files->fullPathForFilename(fontName)
                                          : files->fullPathForFilename("fonts/" + fontName + ".ttf");
    }
    if (!path.empty()) return path;
    for (const char* fallback : kFallbackFonts)
        if (files->isFileExist(fallback)) return fallback;
    return "";
}

_TTF_Font* TextRenderer::font(const std::string& fontName, int pixelSize)
{
    if (!ttfReady_) return nullptr;
    FontKey key(fontName, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    std::string file = fontFileFor(fontName);
    TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!opened && !loggedNoFont_) {
        log("TextRenderer: no font for '%s' (%s); labels are not drawn", fontName.c_str(),
            file.empty() ? "no font file" : TTF_GetError());
        loggedNoFont_ = true;
    }
    if (opened) TTF_SetFontWrappedAlign(opened, TTF_WRAPPED_ALIGN_LEFT);
    // A null is stored as well, so a font that failed to open is not searched for again at this
    // size.
    fonts_[key] = opened;
    return opened;
}

// Asks for the default font at an arbitrary small size; the outcome stays in fonts_, so repeated
// calls are cheap.
bool TextRenderer::hasFonts() { return font("", 12) != nullptr; }

void TextRenderer::trimCache()
{
    // Runs only on a cache miss. With 512 texts kept, the next new one empties the cache, which
    // invalidates the references render() has returned.
    if (images_.size() < kCacheLimit) return;
    log("TextRenderer: more than %zu texts cached; starting afresh", kCacheLimit);
    clear();
}

const TextImage& TextRenderer::render(const std::string& text, const std::string& fontName,
                                      float fontSize, float wrapWidth, int align)
{
    // Rounding lets close sizes share an entry: 17.6 and 18.2 both become 18. The lower bound of 1
    // keeps a zero or negative size from reaching SDL_ttf.
    int pixelSize = std::max(1, int(std::lround(fontSize)));
    int wrap = std::max(0, int(std::lround(wrapWidth)));
    TextKey key(text, fontName, pixelSize, wrap, align);
    auto found = images_.find(key);
    if (found != images_.end()) return found->second;
    trimCache();

    TextImage image;
    TTF_Font* f = font(fontName, pixelSize);
    if (f) {
        // Empty text gets no surface, so it keeps this height of one line with a width of 0.
        image.height = TTF_FontLineSkip(f);
        static const int aligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
        // Alignment is a setting of the font, and one font serves labels of differing alignment,
        // so it is set before each rendering. The clamp keeps the table index within 0 to 2.
        TTF_SetFontWrappedAlign(f, aligns[std::clamp(align, 0, 2)]);
        SDL_Surface* surface = text.empty()
            ? nullptr
            : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
        if (surface) {
            image.width = surface->w;
            image.height = surface->h;
            // Without a renderer the size is still filled in, and a failed upload likewise leaves
            // a size without a texture.
            if (renderer_) {
                image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
                else log("TextRenderer: cannot upload a %dx%d text (%s)", surface->w, surface->h, SDL_GetError());
            }
            SDL_FreeSurface(surface);
        } else if (!text.empty()) {
            log("TextRenderer: cannot render text (%s)", TTF_GetError());
        }
    }
    // Inserting into a std::map does not move its other entries, so the reference holds until
    // clear() runs.
    return images_[key] = image;
}

Size TextRenderer::measure(const std::string& text, const std::string& fontName, float fontSize,
                           float wrapWidth)
{
    // Measuring renders the text as left-aligned and caches it, so drawing it that way afterwards
    // finds it ready.
    const TextImage& image = render(text, fontName, fontSize, wrapWidth, 0);
    return Size(float(image.width), float(image.height));
}

}  // namespace engine
