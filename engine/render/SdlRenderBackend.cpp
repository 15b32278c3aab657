/*
 * Owns the SDL renderer and the painters, and uses them to draw frames, off-screen textures,
 * statistics and message boxes. A frame goes through drawScene, which fits the design area into
 * the output, has NodePainter draw the scene, covers the bars and lays the overlays on top;
 * present then shows it. The same object works with a window or, headless, with a surface in
 * memory, and the presence of that surface tells the two apart. Pictures are read back from the
 * current render target, so the code switches targets in scopes around such work.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/AlertPainter.h"
#include "engine/render/FileNames.h"
#include "engine/render/NodePainter.h"
#include "engine/render/TargetScope.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TexturePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {

// Design points to target pixels inside the design area's viewport, y
// flipped.
AffineTransform viewTransform(const Size& design, const SDL_FRect& area)
{
    // One scale serves both axes, since designViewport keeps the proportions. Design (0, 0) lands
    // on the area's bottom-left pixel corner; at scale 2 a point 10 units up lies 20 pixels above
    // it.
    float scale = design.width > 0 ? area.w / design.width : 1;
    return AffineTransform::make(scale, 0, 0, -scale, area.x, area.y + area.h);
}

void prepareRenderer(SDL_Renderer* renderer)
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Pictures are scaled with filtering, so a line one design point thin
// still shows at half size. Read by SDL when each texture is made.
void useFilteredScaling() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"); }

// Reads the renderer's current target into a new surface.
SDL_Surface* readTarget(SDL_Renderer* renderer, int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // A null rectangle means the entire target, so width and height must match the target's size.
    // On success the caller owns the surface and must free it.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        log("SdlRenderBackend: cannot read pixels (%s)", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace

SDL_FRect designViewport(const Size& design, int width, int height)
{
    if (design.width <= 0 || design.height <= 0) return SDL_FRect{0, 0, float(width), float(height)};
    // The smaller ratio lets the whole design fit. A 480 by 320 design in a 1000 by 640 output has
    // ratios of about 2.08 and 2, so it is drawn 960 by 640 with its left edge at 20.
    float scale = std::min(width / design.width, height / design.height);
    float w = design.width * scale, h = design.height * scale;
    // Whole-pixel bars keep the picture's edges sharp.
    return SDL_FRect{std::floor((width - w) / 2), std::floor((height - h) / 2), w, h};
}

ImageFormat imageFormatForPath(const std::string& path)
{
    return hasExtension(path, ".jpg") || hasExtension(path, ".jpeg") ? ImageFormat::JPEG : ImageFormat::PNG;
}

bool saveSurface(SDL_Surface* surface, const std::string& path, ImageFormat format)
{
    if (!surface || path.empty()) return false;
    // The picture is written beside its destination and renamed once complete, so a failed write
    // leaves no half-written file under the real name. Both failure paths remove the temporary
    // file.
    std::string temporary = path + ".tmp";
    int result = format == ImageFormat::JPEG ? IMG_SaveJPG(surface, temporary.c_str(), 90)
                                             : IMG_SavePNG(surface, temporary.c_str());
    if (result != 0) {
        log("SdlRenderBackend: cannot write %s (%s)", path.c_str(), IMG_GetError());
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        log("SdlRenderBackend: cannot move the picture to %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createHeadless(int width, int height)
{
    // The hint must be set before textures are created, as SDL reads it at that moment.
    useFilteredScaling();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("SdlRenderBackend: no software renderer (%s)", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // The software renderer draws into the surface's memory, so the backend takes over both and
    // must keep the surface alive as long as the renderer.
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window)
{
    useFilteredScaling();
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // When an accelerated renderer with render targets cannot be had, software drawing is tried
    // before giving up.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        log("SdlRenderBackend: no renderer for the window (%s)", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      textures_(new TexturePool(renderer)),
      text_(new TextRenderer(renderer)),
      painter_(new NodePainter(renderer, *textures_, *text_)),
      alerts_(new AlertPainter(renderer, *text_))
{
    prepareRenderer(renderer_);
}

SdlRenderBackend::~SdlRenderBackend()
{
    // The director is told first, and only if it still points here, so a backend installed later
    // is not unhooked.
    if (Director::getInstance()->getRenderBackend() == this) Director::getInstance()->setRenderBackend(nullptr);
    // The order matters: the painters hold references to the text renderer and the texture pool,
    // so they go first. Those two were built on the SDL renderer and go before it, and the surface
    // goes last because a software renderer draws into it.
    painter_.reset();
    alerts_.reset();
    text_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderBackend::outputWidth() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::outputHeight() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::drawScene(Scene* scene)
{
    int w = outputWidth(), h = outputHeight();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Size design = Director::getInstance()->getWinSize();
    SDL_FRect area = designViewport(design, w, h);
    AffineTransform view = viewTransform(design, area);
    painter_->paintScene(scene, view, Size(float(w), float(h)));
    // The scene is not clipped to the design area, so the bars must be painted after it, and the
    // overlays after the bars.
    fillBars(area);
    // Taken even when statistics are hidden, otherwise the count would pile up over many frames
    // and be wrong once they are switched on.
    unsigned int drawn = painter_->takeDrawnCount();
    if (Director::getInstance()->isDisplayStats()) drawStats(drawn);
    // A message box waiting for the player shows above everything.
    const std::deque<MessageBoxRecord>& boxes = waitingMessageBoxes();
    if (!boxes.empty()) alerts_->paint(boxes.front(), layoutAlert(boxes.front(), design, *this), view, area);
}

void SdlRenderBackend::fillBars(const SDL_FRect& area)
{
    // What the scene drew outside the design area is covered again.
    float w = float(outputWidth()), h = float(outputHeight());
    // Left, right, top and bottom. With the area starting at 20 and 960 wide in a 1000 wide
    // output, both side bars are 20 wide; bars without size are skipped below.
    const SDL_FRect bars[] = {
        {0, 0, area.x, h},
        {area.x + area.w, 0, w - area.x - area.w, h},
        {0, 0, w, area.y},
        {0, area.y + area.h, w, h - area.y - area.h},
    };
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_FRect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRectF(renderer_, &bar);
}

SDL_FRect SdlRenderBackend::viewport() const
{
    return designViewport(Director::getInstance()->getWinSize(), outputWidth(), outputHeight());
}

void SdlRenderBackend::drawStats(unsigned int nodes)
{
    // The rate the game runs at, from the director's frame time (virtual in
    // headless runs, so their pictures stay the same from run to run).
    float dt = Director::getInstance()->getDeltaTime();
    if (dt > 0) {
        float instant = 1.0f / dt;
        // A moving average that keeps the number readable: at 60, a single frame of 0.05 seconds
        // counts as 20 and lowers it only to 54 + 2 = 56. The first frame sets the value directly,
        // and a zero frame time leaves it unchanged.
        framesPerSecond_ = framesPerSecond_ > 0 ? framesPerSecond_ * 0.9f + instant * 0.1f : instant;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%u nodes  %.1f fps", nodes, framesPerSecond_);
    const TextImage& image = text_->render(text, "", 20, 0, 0);
    if (!image.texture) return;
    // Sits in the bottom-left corner with 4 pixels of padding around the text. The dark fill is
    // translucent only because the renderer's blend mode is set to blend.
    SDL_Rect box{0, outputHeight() - image.height - 8, image.width + 8, image.height + 8};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
    SDL_RenderFillRect(renderer_, &box);
    SDL_Rect place{4, box.y + 4, image.width, image.height};
    SDL_SetTextureColorMod(image.texture, 255, 255, 255);
    SDL_RenderCopy(renderer_, image.texture, nullptr, &place);
}

void SdlRenderBackend::renderIntoTexture(Texture2D* target, const std::vector<Node*>& nodes, bool clear,
                                         const Color4B& clearColor)
{
    if (!target) return;
    PooledTexture* pooled = textures_->get(target);
    // Only textures made as render targets are accepted; SDL cannot draw into others, so the
    // request is logged and dropped.
    if (!pooled->renderTarget || !pooled->texture) {
        log("SdlRenderBackend: a texture that is not a render target cannot be drawn into");
        return;
    }
    TargetScope scope(renderer_, pooled->texture);
    if (clear) {
        SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderClear(renderer_);
    }
    // One design point is one texture pixel.
    AffineTransform view = AffineTransform::make(1, 0, 0, -1, 0, float(pooled->height));
    for (Node* node : nodes) painter_->paintTree(node, view);
    // Discards the count, so nodes drawn off screen do not show up in the next frame's statistics.
    painter_->takeDrawnCount();
}

bool SdlRenderBackend::saveTexture(Texture2D* texture, const std::string& fullPath, ImageFormat format)
{
    if (!texture) return false;
    PooledTexture* pooled = textures_->get(texture);
    SDL_Surface* surface = nullptr;
    // A render target exists only in the renderer, so its pixels are read back. Other textures are
    // loaded again from their file, which gives the stored picture without any tint; placeholders
    // have no picture to load.
    if (pooled->renderTarget && pooled->texture) {
        TargetScope scope(renderer_, pooled->texture);
        surface = readTarget(renderer_, pooled->width, pooled->height);
    } else if (!texture->getPath().empty() && !texture->isPlaceholder()) {
        surface = IMG_Load(texture->getPath().c_str());
    }
    if (!surface) {
        log("SdlRenderBackend: nothing to save for %s", fullPath.c_str());
        return false;
    }
    bool saved = saveSurface(surface, fullPath, format);
    SDL_FreeSurface(surface);
    return saved;
}

Size SdlRenderBackend::measureText(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions)
{
    // Without fonts the size is estimated, so labels still get a usable layout.
    if (!text_->hasFonts()) return Label::estimateTextSize(text, fontSize, dimensions.width);
    return text_->measure(text, fontName, fontSize, dimensions.width);
}

void SdlRenderBackend::textureReleased(Texture2D* texture) { textures_->release(texture); }

SDL_Surface* SdlRenderBackend::capture() const
{
    // Null selects the renderer's default target for the length of the read, so a capture works
    // even while a texture is being drawn into. The caller frees the returned surface.
    TargetScope scope(renderer_, nullptr);
    return readTarget(renderer_, outputWidth(), outputHeight());
}

bool SdlRenderBackend::saveScreenshot(const std::string& path) const
{
    SDL_Surface* surface = capture();
    if (!surface) return false;
    bool saved = saveSurface(surface, path, imageFormatForPath(path));
    SDL_FreeSurface(surface);
    return saved;
}

void SdlRenderBackend::present()
{
    // Headless drawing already sits in the surface, so there is nothing to show.
    if (!surface_) SDL_RenderPresent(renderer_);
}

void SdlRenderBackend::deviceReset()
{
    // Rendered texts are dropped and pool textures reloaded because a device reset loses their
    // contents. The blend mode is renderer state too, so it is set again as in the constructor.
    text_->clear();
    textures_->reload();
    prepareRenderer(renderer_);
}

}  // namespace engine
