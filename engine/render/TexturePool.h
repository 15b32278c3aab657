// TexturePool keeps the SDL textures behind the engine's Texture2D objects.
// A texture's pixels are loaded (SDL_image) the first time it is drawn and
// hang on the Texture2D as its backend handle until the Texture2D goes.
// Blank textures (those of render textures) become render targets.
//
// A picture that is missing or cannot be decoded is a placeholder: the
// painter draws a marked box with its name instead. Decoding failures log
// one line per picture; missing files were already logged by Texture2D.
#pragma once

#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

struct PooledTexture {
    SDL_Texture* texture = nullptr;  // null for a placeholder
    int width = 0;
    int height = 0;
    // A render target holds its rows top-down while the engine treats a
    // drawn texture as bottom-up, so sampling it flips the rows.
    bool renderTarget = false;
    // No pixel of the picture is transparent.
    bool opaque = false;
    std::string name;  // the picture's file name, for the placeholder
};

class TexturePool {
public:
    explicit TexturePool(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TexturePool();
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // The pixels of a texture, loaded on first use; never null.
    PooledTexture* get(Texture2D* texture);
    // Frees what belongs to a texture that is going.
    void release(Texture2D* texture);
    // The renderer lost its textures: load every picture again; render
    // targets come back cleared.
    void reload();

private:
    void load(Texture2D* texture, PooledTexture& entry);
    void freePixels(PooledTexture& entry);

    SDL_Renderer* renderer_;
    std::set<Texture2D*> textures_;  // those holding one of our handles
};

}  // namespace engine
