// SdlRenderBackend draws the engine's scenes with SDL_Renderer: on a window
// (hardware accelerated where possible) or headless on a software renderer
// drawing into a memory surface. It implements the scene module's
// RenderBackend, so once installed on the director every frame is drawn, labels
// are measured with the real fonts and render textures really draw.
//
// The design area keeps its aspect: it is scaled to fit the output and
// centred, with black bars on the sides left over. Pictures are scaled with
// filtering. The message box waiting for the player, if any, is drawn over
// the scene. The host reads screenshots after a frame is drawn and before
// present().
#pragma once

#include <memory>
#include <string>

#include "engine/scene/RenderBackend.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class AlertPainter;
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
    // The pixels (origin top-left) the design area covers on the output.
    SDL_FRect viewport() const;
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
    void fillBars(const SDL_FRect& area);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // the headless target, or null
    std::unique_ptr<TexturePool> textures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<NodePainter> painter_;
    std::unique_ptr<AlertPainter> alerts_;
    // Frame statistics: the smoothed frame rate.
    float framesPerSecond_ = 0;
};

// Where a design area of `design` points sits on an output of width x
// height pixels when it keeps its aspect: scaled to fit, centred.
SDL_FRect designViewport(const Size& design, int width, int height);
// Writes a surface as PNG or JPEG through a temporary file in the same
// folder and a rename; false, with a log line, on failure.
bool saveSurface(SDL_Surface* surface, const std::string& path, ImageFormat format);
// The format a file name asks for: JPEG for .jpg and .jpeg, else PNG.
ImageFormat imageFormatForPath(const std::string& path);

}  // namespace engine
