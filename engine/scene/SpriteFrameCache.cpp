/*
 * Loads sprite sheets from property lists and hands out their frames by name. Loading a sheet
 * makes one texture and a frame for each usable entry; the frames go into one map shared by all
 * sheets, while a second map keeps the names each sheet brought. That second map tells whether a
 * sheet is loaded and which frames go with it. The cache holds one reference to each stored frame,
 * and the purge of unused sheets compares reference counts against that.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <initializer_list>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// The text under the first of the keys that the dictionary has ("" when
// none): sheets name the same field differently.
std::string field(const Dictionary* dict, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (dict->hasKey(key)) return dict->valueForKey(key)->getString();
    }
    return "";
}

// The picture of a sheet: "metadata"/"textureFileName" beside the sheet, or
// the sheet's own name with ".png".
std::string texturePathFor(const std::string& plist, const Dictionary* root)
{
    // The cast gives null when the entry is absent or not a dictionary, and the name then stays
    // empty so that the fallback below applies.
    auto* metadata = dynamic_cast<Dictionary*>(root->objectForKey("metadata"));
    std::string name = metadata ? field(metadata, {"textureFileName", "realTextureFileName"}) : "";
    size_t slash = plist.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : plist.substr(0, slash + 1);
    if (!name.empty()) return folder + name;
    // A dot counts as an extension only after the last slash: "ui/icons.plist" gives
    // "ui/icons.png", while "v1.2/icons" keeps its whole path and gives "v1.2/icons.png".
    size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos || (slash != std::string::npos && dot < slash)
                ? plist
                : plist.substr(0, dot)) +
           ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    // A loaded sheet is not read again, so repeated calls are cheap and leave its frames as they
    // are.
    if (isSheetLoaded(plist)) return true;
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    Dictionary* root = full.empty() ? nullptr : PropertyList::readDictionary(full);
    auto* frames = root ? dynamic_cast<Dictionary*>(root->objectForKey("frames")) : nullptr;
    if (!frames) {
        log("SpriteFrameCache: cannot read the sprite sheet '%s'", plist.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePathFor(plist, root));
    // The sheet is registered only once its frames dictionary has been read, so a failed load can
    // be tried again.
    std::vector<std::string>& names = sheets_[plist];
    for (const std::string& name : frames->keys()) {
        auto* entry = dynamic_cast<Dictionary*>(frames->objectForKey(name));
        if (!entry) {
            log("SpriteFrameCache: frame '%s' of '%s' is not a dictionary; skipped", name.c_str(),
                plist.c_str());
            continue;
        }
        Rect rect = rectFromString(field(entry, {"frame", "textureRect"}));
        Point offset = pointFromString(field(entry, {"offset", "spriteOffset"}));
        std::string rotated = field(entry, {"rotated", "textureRotated"});
        Size source = sizeFromString(field(entry, {"sourceSize", "spriteSourceSize"}));
        // A sheet without a usable source size is taken as untrimmed: a 40 by 30 rectangle then
        // gives a 40 by 30 original size.
        if (source.width <= 0 || source.height <= 0) source = rect.size;
        addSpriteFrame(SpriteFrame::createWithTexture(texture, rect, String(rotated).boolValue(),
                                                      offset, source),
                       name);
        names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    // Retaining before the old frame is released keeps the object alive when the same frame is
    // added again under its own name.
    frame->retain();
    auto found = frames_.find(name);
    if (found != frames_.end()) {
        found->second->release();
        found->second = frame;
    } else {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

std::string SpriteFrameCache::nameOfFrameShownBy(const Sprite& sprite) const
{
    for (const auto& entry : frames_)
        if (sprite.isFrameDisplayed(entry.second)) return entry.first;
    return "";
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    SpriteFrame* frame = found->second;
    frames_.erase(found);
    frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto found = sheets_.find(plist);
    if (found == sheets_.end()) return;
    // The names are moved out first because erasing the entry destroys the list the loop needs.
    std::vector<std::string> names = std::move(found->second);
    sheets_.erase(found);
    for (const std::string& name : names) removeSpriteFrameByName(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // The maps are emptied before any release, so code run by a frame's destruction finds the
    // cache already empty.
    auto frames = std::move(frames_);
    frames_.clear();
    sheets_.clear();
    for (auto& item : frames) item.second->release();
}

bool SpriteFrameCache::isSheetUnused(const std::vector<std::string>& names) const
{
    Texture2D* texture = nullptr;
    unsigned int heldByFrames = 0;
    for (const std::string& name : names) {
        SpriteFrame* frame = spriteFrameByName(name);
        if (!frame) continue;
        // One reference is the cache's own; a second means somebody still holds the frame.
        if (frame->retainCount() > 1) return false;
        if (texture && frame->getTexture() != texture) return false;
        texture = frame->getTexture();
        ++heldByFrames;
    }
    if (!texture) return true;
    unsigned int heldByCache = TextureCache::getInstance()->textureForKey(texture->getPath()) == texture ? 1 : 0;
    // Sprites may hold the texture without the frame, so its count must be fully explained: three
    // frames plus the texture cache make 4, and a fifth reference keeps the sheet.
    return texture->retainCount() == heldByFrames + heldByCache;
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // Names are collected first because removing a sheet erases from the map being walked.
    std::vector<std::string> unused;
    for (const auto& sheet : sheets_) {
        if (isSheetUnused(sheet.second)) unused.push_back(sheet.first);
    }
    for (const std::string& plist : unused) removeSpriteFramesFromFile(plist);
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const
{
    return sheets_.count(plist) > 0;
}

}  // namespace engine
