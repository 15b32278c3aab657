/*
 * Keeps one shared texture per resolved picture path and holds one reference on it for as long as
 * its entry stays in the map. Adding, finding and removing by name go through keyFor, so a
 * relative name and its full path reach the same entry. Callers get a borrowed pointer and retain
 * it themselves if they need it beyond the cache's own hold.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::keyFor(const std::string& path) const
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    std::string key = keyFor(path);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    Texture2D* texture;
    // The key equals the path when the lookup failed or when the path was already full; the file
    // check tells the two apart.
    if (key == path && !FileUtils::getInstance()->isFileExist(path)) {
        log("TextureCache: no picture '%s'; using a placeholder", path.c_str());
        texture = Texture2D::createPlaceholder(path);
    } else {
        texture = Texture2D::createWithFile(key);
    }
    texture->retain();
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const
{
    auto found = textures_.find(keyFor(path));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path)
{
    auto found = textures_.find(keyFor(path));
    if (found == textures_.end()) return;
    Texture2D* texture = found->second;
    textures_.erase(found);
    texture->release();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so no one else holds the texture.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    // The map is emptied before the releases, so code run by a texture's destruction finds no
    // stale entries.
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& item : textures) item.second->release();
}

void TextureCache::dumpCachedTextureInfo() const
{
    long pixels = 0;
    for (auto& item : textures_) {
        const Texture2D* t = item.second;
        log("\"%s\" rc=%u %d x %d%s", item.first.c_str(), t->retainCount(), t->getPixelsWide(),
            t->getPixelsHigh(), t->isPlaceholder() ? " (placeholder)" : "");
        // Widened before multiplying; one 1024 x 1024 texture is reported as 4.00 MB.
        pixels += long(t->getPixelsWide()) * t->getPixelsHigh();
    }
    log("TextureCache: %zu textures, %.2f MB at 4 bytes a pixel", textures_.size(),
        double(pixels) * 4 / (1024 * 1024));
}

}  // namespace engine
