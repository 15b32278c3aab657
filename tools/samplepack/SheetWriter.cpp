/*
 * Lays the frames of a sheet out on one atlas surface, draws them there and saves the result once
 * per property-list name. write() drives the steps: pack() fixes the rectangles and the atlas
 * size, the renderer paints into those rectangles, and plistText() prints the same rectangles, so
 * picture and list agree. The Placed entries point into the sheet's own frames, so the sheet must
 * stay unchanged while they are in use.
 */
#include "SheetWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace samplepack {

namespace {

const int kMaxWidth = 1024;
const int kPadding = 2;

// Works one input character at a time, so the ampersand of an inserted entity is not escaped
// again. Quotes pass unchanged, which is enough for text placed between tags.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string rectText(const SDL_Rect& r) {
    return "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{" + std::to_string(r.w) +
           "," + std::to_string(r.h) + "}}";
}

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

}  // namespace

std::string SheetWriter::atlasName(const std::string& plist) {
    const std::string ext = ".plist";
    // The strict comparison leaves the bare name ".plist" whole, giving ".plist.png" instead of
    // ".png".
    bool hasExt = plist.size() > ext.size() &&
                  plist.compare(plist.size() - ext.size(), ext.size(), ext) == 0;
    return (hasExt ? plist.substr(0, plist.size() - ext.size()) : plist) + ".png";
}

// Shelf packing in manifest order: frames fill a row left to right and a
// new row starts below the tallest frame of the last one.
std::vector<SheetWriter::Placed> SheetWriter::pack(const Sheet& sheet, int& width, int& height) {
    std::vector<Placed> placed;
    int x = 0, y = 0, rowHeight = 0;
    width = 0;
    for (const Picture& f : sheet.frames) {
        // With x at 0 a frame wider than kMaxWidth stays in its row instead of opening an empty
        // one, and the atlas grows past the limit. For example, after a 600x50 frame x is 602; a
        // 500 wide frame would end at 1102, so it moves to x 0, y 52.
        if (x > 0 && x + f.width > kMaxWidth) {
            x = 0;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        placed.push_back({&f, SDL_Rect{x, y, f.width, f.height}});
        x += f.width + kPadding;
        rowHeight = std::max(rowHeight, f.height);
        // The padding after the last frame of a row does not count towards the atlas.
        width = std::max(width, x - kPadding);
    }
    height = y + rowHeight;
    return placed;
}

std::string SheetWriter::plistText(const std::vector<Placed>& placed, const std::string& atlas,
                                   int width, int height) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const Placed& p : placed) {
        out += "\t\t<key>" + escapeXml(p.frame->name) + "</key>\n\t\t<dict>\n";
        out += "\t\t\t<key>frame</key>\n\t\t\t<string>" + rectText(p.rect) + "</string>\n";
        out += "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n";
        out += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
        // Frames are placed untrimmed, so this rectangle starts at 0,0 and has the full source
        // size.
        out += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" +
               rectText(SDL_Rect{0, 0, p.rect.w, p.rect.h}) + "</string>\n";
        out += "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" + sizeText(p.rect.w, p.rect.h) +
               "</string>\n\t\t</dict>\n";
    }
    out += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n";
    out += "\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
    out += "\t\t<key>realTextureFileName</key>\n\t\t<string>" + escapeXml(atlas) + "</string>\n";
    out += "\t\t<key>size</key>\n\t\t<string>" + sizeText(width, height) + "</string>\n";
    out += "\t\t<key>textureFileName</key>\n\t\t<string>" + escapeXml(atlas) + "</string>\n";
    out += "\t</dict>\n</dict>\n</plist>\n";
    return out;
}

bool SheetWriter::write(const Sheet& sheet, const std::string& folder) {
    int width = 0, height = 0;
    std::vector<Placed> placed = pack(sheet, width, height);
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!atlas) {
        std::fprintf(stderr, "samplepack: sheet %s: %s\n", sheet.plists[0].c_str(), SDL_GetError());
        return false;
    }
    SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 0, 0, 0, 0));
    for (const Placed& p : placed) renderer_.drawInto(atlas, p.rect, *p.frame);
    bool ok = true;
    for (const std::string& plist : sheet.plists) {
        std::string picture = atlasName(plist);
        // save() stands before ok so that a failure under one name does not skip the pictures of
        // the next.
        ok = PictureRenderer::save(atlas, folder + "/" + picture) && ok;
        std::ofstream out(folder + "/" + plist, std::ios::binary);
        out << plistText(placed, picture, width, height);
        // A stream that failed to open keeps its failure flag through the write, so this check
        // covers opening too.
        if (!out) {
            std::fprintf(stderr, "samplepack: cannot write %s/%s\n", folder.c_str(), plist.c_str());
            ok = false;
        }
    }
    SDL_FreeSurface(atlas);
    return ok;
}

}  // namespace samplepack
