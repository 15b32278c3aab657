// SdlRenderBackend draws the engine's scenes with SDL_Renderer: on a window
// (hardware accelerated where possible) or headless on a software renderer
// drawing into a memory surface. It implements the scene module's
// RenderBackend, so once installed on the director every frame is drawn, labels
// are measured with the real fonts and render textures really draw.
//
// The design area is stretched over the whole output (exact fit). The host
// reads screenshots after a frame is drawn and before present().
#pragma once

#include <memory>
#include <string>

#include "engine/scene/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class NodePainter;
class TextRenderer;
class TexturePool;

class SdlRenderBackend : public RenderBackend {
public:
    // A software renderer on a memory surface of the given size; null, with
    // a log line, when SDL cannot make one.
    static std::unique_ptr<SdlRenderBackend> createHeadless(int width, int height);
    // A renderer for the window; null, with a log line, on failure.
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window);
    // Uninstalls itself from the director if installed there.
    ~SdlRenderBackend() override;

    // RenderBackend.
    void drawScene(Scene* scene) override;
    void renderIntoTexture(Texture2D* target, const std::vector<Node*>& nodes, bool clear,
                           const Color4B& clearColor) override;
    bool saveTexture(Texture2D* texture, const std::string& fullPath, ImageFormat format) override;
    Size measureText(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions) override;
    void textureReleased(Texture2D* texture) override;

    // The output in pixels.
    int outputWidth() const;
    int outputHeight() const;
    // A copy of what was drawn last (ARGB8888, rows top-down); the caller
    // frees it. Null on failure.
    SDL_Surface* capture() const;
    // Writes the last drawn frame; a name ending in .jpg or .jpeg gives a
    // JPEG, anything else a PNG. False, with a log line, on failure.
    bool saveScreenshot(const std::string& path) const;
    // Shows the drawn frame on the window (nothing headless).
    void present();
    // The renderer lost its textures (a device or context reset).
    void deviceReset();

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    void drawStats(unsigned int nodes);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // the headless target, or null
    std::unique_ptr<TexturePool> textures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<NodePainter> painter_;
    // Frame statistics: the smoothed frame rate.
    float framesPerSecond_ = 0;
};

// Writes a surface as PNG or JPEG through a temporary file in the same
// folder and a rename; false, with a log line, on failure.
bool saveSurface(SDL_Surface* surface, const std::string& path, ImageFormat format);
// The format a file name asks for: JPEG for .jpg and .jpeg, else PNG.
ImageFormat imageFormatForPath(const std::string& path);

}  // namespace engine
