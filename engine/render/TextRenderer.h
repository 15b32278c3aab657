// TextRenderer turns label text into textures with SDL_ttf and measures it.
// Each (text, font, size, box width, alignment) is rendered once, in white,
// and cached; labels tint it with their colour when drawn.
//
// Font names are the game's: a name ending in .ttf or .otf is looked up as
// a file, any other name as "fonts/<name>.ttf" in the resources; whatever
// is not found is drawn in DejaVu Sans. When no font can be opened at all,
// text is not drawn and measuring falls back to the label's estimate.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/base/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

struct TextImage {
    SDL_Texture* texture = nullptr;  // null for empty text
    int width = 0;
    int height = 0;
};

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The rendered text; lines break at line feeds and, when `wrapWidth` is
    // above zero, at that width. `align` is 0 left, 1 centre, 2 right.
    const TextImage& render(const std::string& text, const std::string& fontName, float fontSize,
                            float wrapWidth, int align);
    // The size render() gives, without keeping a texture alive longer.
    Size measure(const std::string& text, const std::string& fontName, float fontSize, float wrapWidth);
    bool hasFonts();

    // Drops every cached texture (after the renderer lost its textures).
    void clear();

    // The file a font name is drawn with.
    static std::string fontFileFor(const std::string& fontName);

private:
    using TextKey = std::tuple<std::string, std::string, int, int, int>;
    using FontKey = std::pair<std::string, int>;

    _TTF_Font* font(const std::string& fontName, int pixelSize);
    void trimCache();

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    std::map<FontKey, _TTF_Font*> fonts_;
    std::map<TextKey, TextImage> images_;
    bool loggedNoFont_ = false;
};

}  // namespace engine
