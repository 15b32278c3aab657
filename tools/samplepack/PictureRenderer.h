// Draws the sample pictures: a flat colour with a darker border and the
// picture's own name written on it, so a screenshot tells which file lies
// where. Owns its fonts; each thread that draws uses a renderer of its own.
#pragma once

#include <map>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Manifest.h"

namespace samplepack {

class PictureRenderer {
public:
    explicit PictureRenderer(std::string fontPath);
    ~PictureRenderer();
    PictureRenderer(const PictureRenderer&) = delete;
    PictureRenderer& operator=(const PictureRenderer&) = delete;

    // A new RGBA surface of the picture (the caller frees it); null with a
    // message on stderr when SDL cannot make one.
    SDL_Surface* render(const Picture& picture);
    // Draws the picture into a rectangle of an existing surface.
    void drawInto(SDL_Surface* target, const SDL_Rect& area, const Picture& picture);
    // Writes PNG, or JPEG for a ".jpg" path; false with a message on stderr.
    static bool save(SDL_Surface* surface, const std::string& path);

private:
    TTF_Font* font(int size);
    void drawLabel(SDL_Surface* target, const SDL_Rect& area, const std::string& text);

    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace samplepack
