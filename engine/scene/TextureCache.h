// TextureCache shares one texture per picture file. Pictures are found
// through FileUtils' search paths; a missing one is logged once and cached
// as a placeholder so every sprite of it has the same visible size.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture for a file name (relative or full path); never null.
    Texture2D* addImage(const std::string& path);
    // The cached texture under a name, or null.
    Texture2D* textureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return textures_.size(); }
    // One log line per texture and a total.
    void dumpCachedTextureInfo() const;

private:
    std::string keyFor(const std::string& path) const;
    std::map<std::string, Texture2D*> textures_;
};

}  // namespace engine
