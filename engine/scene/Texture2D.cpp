/*
 * Makes textures from a picture's header alone, without decoding pixels. createWithFile hands the
 * first bytes of the file to readPictureSize, which tries PNG and then JPEG; when no size can be
 * had, the caller gets a placeholder instead of null. The factories return autoreleased objects,
 * so a caller that keeps one must retain it. The destructor reports back to the live render
 * backends, which may have attached a handle.
 */
#include "engine/scene/Texture2D.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderBackend.h"

namespace engine {

namespace {

// The caller must have checked that at + bytes lies within data. The uint8_t cast keeps bytes from
// 0x80 up from being sign-extended: 0x02 0x80 gives 640.
unsigned int bigEndian(const std::string& data, size_t at, int bytes)
{
    unsigned int value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | uint8_t(data[at + size_t(i)]);
    return value;
}

bool readPngSize(const std::string& data, int& width, int& height)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4), so this one test covers the reads below.
    if (data.size() < 24 || data.compare(0, 8, signature, 8) != 0) return false;
    if (data.compare(12, 4, "IHDR") != 0) return false;
    width = int(bigEndian(data, 16, 4));
    height = int(bigEndian(data, 20, 4));
    return true;
}

// Walks the JPEG segments to the first start-of-frame marker.
bool readJpegSize(const std::string& data, int& width, int& height)
{
    if (data.size() < 4 || uint8_t(data[0]) != 0xFF || uint8_t(data[1]) != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= data.size()) {
        if (uint8_t(data[at]) != 0xFF) return false;
        uint8_t marker = uint8_t(data[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        size_t length = bigEndian(data, at + 2, 2);
        // C4, C8 and CC fall inside the range but carry no frame size.
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                            marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker (2), length (2), precision (1), height (2) and width (2) make nine bytes;
            // height comes before width.
            if (at + 9 > data.size()) return false;
            height = int(bigEndian(data, at + 5, 2));
            width = int(bigEndian(data, at + 7, 2));
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool Texture2D::readPictureSize(const std::string& data, int& width, int& height)
{
    int w = 0, h = 0;
    // Locals keep the caller's values untouched on failure.
    if (!readPngSize(data, w, h) && !readJpegSize(data, w, h)) return false;
    if (w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

Texture2D::Texture2D(std::string path, int width, int height, bool placeholder)
    : path_(std::move(path)), width_(width), height_(height), placeholder_(placeholder)
{
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath)
{
    // The size sits in the first bytes (a JPEG may put large metadata before
    // it): read a head first and the whole file only when that falls short.
    const size_t headBytes = 64 * 1024;
    std::string data;
    int width = 0, height = 0;
    FileUtils* files = FileUtils::getInstance();
    // A head shorter than 65536 bytes is taken as the whole file, so only a full one leads to a
    // second read.
    bool readable = files->getFileHead(fullPath, headBytes, data) &&
                    (readPictureSize(data, width, height) ||
                     (data.size() == headBytes && files->getFileData(fullPath, data) &&
                      readPictureSize(data, width, height)));
    if (!readable) {
        log("Texture2D: cannot read the picture '%s'; using a placeholder", fullPath.c_str());
        return createPlaceholder(fullPath);
    }
    Texture2D* texture = new Texture2D(fullPath, width, height, false);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createPlaceholder(const std::string& name)
{
    Texture2D* texture = new Texture2D(name, int(kPlaceholderSize), int(kPlaceholderSize), true);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createBlank(int pixelsWide, int pixelsHigh)
{
    // Zero or negative sizes become 1.
    Texture2D* texture = new Texture2D("", std::max(1, pixelsWide), std::max(1, pixelsHigh), false);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    // Runs while the members still exist, so a backend can still read its handle from the texture.
    for (RenderBackend* backend : RenderBackend::liveBackends()) backend->textureReleased(this);
}

}  // namespace engine
