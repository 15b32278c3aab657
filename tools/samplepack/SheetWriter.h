// Writes a sprite sheet: packs the frames row by row into one atlas
// picture and writes the property list that names each frame's rectangle
// (frames dictionary and metadata, format 2). A sheet listed under several
// names gets one atlas and one property list per name.
#pragma once

#include <string>
#include <vector>

#include "Manifest.h"
#include "PictureRenderer.h"

namespace samplepack {

class SheetWriter {
public:
    explicit SheetWriter(PictureRenderer& renderer) : renderer_(renderer) {}

    // False with a message on stderr when a file cannot be written.
    bool write(const Sheet& sheet, const std::string& folder);

    // The atlas picture of a property-list name: "icon1-hd.plist" gives
    // "icon1-hd.png".
    static std::string atlasName(const std::string& plist);

private:
    struct Placed {
        const Picture* frame;
        SDL_Rect rect;
    };
    static std::vector<Placed> pack(const Sheet& sheet, int& width, int& height);
    static std::string plistText(const std::vector<Placed>& placed, const std::string& atlas,
                                 int width, int height);

    PictureRenderer& renderer_;
};

}  // namespace samplepack
