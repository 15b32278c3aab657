/*
 * Loads the SDL texture for an engine texture on first request and hangs the entry on it as its
 * backend handle. The handle makes lookup direct, while the set of textures lets the pool reach
 * its entries for reloading and teardown. The two must change together: an entry exists exactly
 * while its texture is in the set.
 */
#include "engine/render/TexturePool.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/FileNames.h"
#include "engine/render/TargetScope.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {
PooledTexture* entryOf(Texture2D* texture) { return static_cast<PooledTexture*>(texture->getBackendHandle()); }
}  // namespace

TexturePool::~TexturePool()
{
    // The engine textures may outlive the pool, so their handles are cleared and not left pointing
    // at deleted entries.
    for (Texture2D* texture : textures_) {
        PooledTexture* entry = entryOf(texture);
        freePixels(*entry);
        delete entry;
        texture->setBackendHandle(nullptr);
    }
}

PooledTexture* TexturePool::get(Texture2D* texture)
{
    if (PooledTexture* entry = entryOf(texture)) return entry;
    auto* entry = new PooledTexture();
    // The entry is kept even when loading fails, with a null SDL texture, so a broken picture is
    // decoded and logged once instead of on each draw.
    load(texture, *entry);
    texture->setBackendHandle(entry);
    textures_.insert(texture);
    return entry;
}

void TexturePool::load(Texture2D* texture, PooledTexture& entry)
{
    entry.width = texture->getPixelsWide();
    entry.height = texture->getPixelsHigh();
    entry.name = baseName(texture->getPath());
    if (texture->isPlaceholder()) return;
    // A texture that has no path and is not a placeholder is a blank one meant to be drawn into.
    if (texture->getPath().empty()) {
        entry.renderTarget = true;
        // SDL refuses a texture with a zero side, so each side is at least 1 here, although the
        // entry keeps the size it was given.
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          entry.width > 0 ? entry.width : 1, entry.height > 0 ? entry.height : 1);
        if (!entry.texture) {
            log("TexturePool: cannot make a %dx%d render target (%s)", entry.width, entry.height, SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // A new target's contents are undefined, so it is cleared to full transparency. The scope
        // matters because loading can happen while another target is being drawn.
        TargetScope scope(renderer_, entry.texture);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_Surface* decoded = IMG_Load(texture->getPath().c_str());
    if (!decoded) {
        log("TexturePool: cannot decode %s (%s)", texture->getPath().c_str(), IMG_GetError());
        return;
    }
    // In the target's own pixel format the software renderer blits with its
    // quick paths; a picture without alpha may be copied without blending.
    entry.opaque = !SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) && !decoded->format->palette;
    // The conversion comes after the opacity test, since ARGB8888 has an alpha channel whatever
    // the source had. Paletted pictures never count as opaque, because a palette entry may be
    // transparent.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!surface) {
        log("TexturePool: cannot convert %s (%s)", texture->getPath().c_str(), SDL_GetError());
        return;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The decoded size is the truth for texture coordinates.
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.texture) {
        log("TexturePool: cannot upload %s (%s)", texture->getPath().c_str(), SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
}

void TexturePool::freePixels(PooledTexture& entry)
{
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
}

void TexturePool::release(Texture2D* texture)
{
    // Textures that were never loaded have no entry and are passed over. The texture must still be
    // alive here, as its handle is read and cleared.
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    PooledTexture* entry = entryOf(texture);
    freePixels(*entry);
    delete entry;
    texture->setBackendHandle(nullptr);
    textures_.erase(found);
}

void TexturePool::reload()
{
    for (Texture2D* texture : textures_) {
        PooledTexture* entry = entryOf(texture);
        freePixels(*entry);
        *entry = PooledTexture();
        // The entry was reset in place, so the handle and pointers to it stay valid while flags
        // and sizes from the earlier load are gone.
        load(texture, *entry);
    }
}

}  // namespace engine
