// Texture2D is a picture known by its file and size. The size comes from
// the file's header (PNG and JPEG are read here), so the scene graph needs
// no renderer; the render backend attaches its own handle when it loads the
// pixels. A texture whose file is missing or unreadable is a placeholder of
// a visible default size.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // The size of a placeholder texture.
    static constexpr float kPlaceholderSize = 64;

    // A texture for a picture file (a full path); a placeholder, with a log
    // line, when the header cannot be read.
    static Texture2D* createWithFile(const std::string& fullPath);
    // The placeholder for a picture that is not there (no log line).
    static Texture2D* createPlaceholder(const std::string& name);
    // A texture with no file, drawn into by the backend (render textures).
    static Texture2D* createBlank(int pixelsWide, int pixelsHigh);
    ~Texture2D() override;

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    bool isPlaceholder() const { return placeholder_; }

    // The backend's own data for the pixels; released through the backend
    // when the texture goes.
    void* getBackendHandle() const { return backendHandle_; }
    void setBackendHandle(void* handle) { backendHandle_ = handle; }

    // Reads the size from a PNG or JPEG header; false when the data is
    // neither or is cut short.
    static bool readPictureSize(const std::string& data, int& width, int& height);

private:
    Texture2D(std::string path, int width, int height, bool placeholder);

    std::string path_;
    int width_;
    int height_;
    bool placeholder_;
    void* backendHandle_ = nullptr;
};

}  // namespace engine
