// SpriteFrameCache holds the frames of loaded sprite sheets by name. A sheet
// is a property list: a "frames" dictionary of name -> {"frame":
// "{{x,y},{w,h}}", "offset": "{x,y}", "rotated": true/false, "sourceSize":
// "{w,h}"} and a "metadata" dictionary whose "textureFileName" names the
// picture (relative to the sheet's folder; the sheet's name with ".png" when
// absent). Lookups of unknown names answer null.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads a sheet once; false, with a log line, when it is missing or has
    // no "frames". A frame that is not a dictionary is skipped with a log
    // line.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // The name of a cached frame the sprite shows; "" when it shows none.
    std::string nameOfFrameShownBy(const Sprite& sprite) const;
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops every sheet whose picture nothing but the caches holds: no
    // sprite shows it and nobody keeps one of its frames. Its texture is
    // then freed by the texture cache's next removeUnusedTextures; a later
    // addSpriteFramesWithFile loads the sheet again.
    void removeUnusedSpriteFrames();
    bool isSheetLoaded(const std::string& plist) const;

private:
    // Whether the frames of a sheet and their picture are held by the caches alone.
    bool isSheetUnused(const std::vector<std::string>& names) const;

    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;  // sheet -> its frame names
};

}  // namespace engine
