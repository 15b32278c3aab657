// One 640 x 960 headless frame of the hub beside the bare machine drawing
// the same: SDL blits of the same pictures, as surfaces in the frame's
// pixel format, to the same places (and fills of the same colour layers),
// measured in the same process.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Common/Config/GameConfigs.h"
#include "Dressup/MainLayer.h"
#include "Platform/AdManager.h"
#include "bench/BenchSupport.h"
#include "engine/base/Array.h"
#include "engine/platform/Clock.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

using namespace engine;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
// The highest wanted ratio of frame time to blit time; it is only reported beside the ratio, so
// exceeding it does not fail the run.
constexpr double kFrameLimit = 1.1;

// One picture or fill of the frame, in target pixels.
struct Blit {
    // Borrowed from Surfaces, which must outlive the list.
    SDL_Surface* surface = nullptr;  // null for a colour fill
    SDL_Rect source{};
    SDL_Rect dest{};
    // A picture uses only the alpha, as its opacity.
    SDL_Color color{};
};

// Takes two opposite corners in either order. The size is rounded from the difference, not from
// the rounded edges: x from 10.4 to 20.6 gives x 10, w 10. An unscaled picture thus keeps its size
// wherever it lands, and blitAll can copy it without scaling.
SDL_Rect pixelRect(float x0, float y0, float x1, float y1)
{
    return SDL_Rect{int(std::lround(std::min(x0, x1))), int(std::lround(std::min(y0, y1))),
                    int(std::lround(std::fabs(x1 - x0))), int(std::lround(std::fabs(y1 - y0)))};
}

// Where a node's content rectangle lands in the frame.
SDL_Rect placed(Node* node, const Rect& box)
{
    float sx = kWidth / Director::getInstance()->getWinSize().width;
    float sy = kHeight / Director::getInstance()->getWinSize().height;
    AffineTransform world = node->nodeToWorldTransform();
    Point a = pointApplyAffineTransform(Point(box.getMinX(), box.getMinY()), world);
    Point b = pointApplyAffineTransform(Point(box.getMaxX(), box.getMaxY()), world);
    // The engine's y runs up and SDL's runs down, hence the subtraction. With a 1280 x 1920 window
    // sy is 0.5, so a top edge at y 1920 lands on row 0 and a bottom edge at 0 on row 960;
    // pixelRect puts the swapped corners in order.
    return pixelRect(a.x * sx, kHeight - a.y * sy, b.x * sx, kHeight - b.y * sy);
}

// The pictures of a frame as surfaces in the target's format, loaded once.
class Surfaces {
public:
    ~Surfaces()
    {
        for (auto& item : surfaces_) SDL_FreeSurface(item.second);
    }
    SDL_Surface* of(Texture2D* texture)
    {
        auto found = surfaces_.find(texture->getPath());
        if (found != surfaces_.end()) return found->second;
        SDL_Surface* surface = nullptr;
        if (SDL_Surface* decoded = texture->isPlaceholder() ? nullptr : IMG_Load(texture->getPath().c_str())) {
            // Judged before the conversion, because ARGB8888 has an alpha channel whatever the
            // file had. A palette can hold transparent entries, so such pictures are blended too.
            bool opaque = !SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) && !decoded->format->palette;
            surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(decoded);
            if (surface) SDL_SetSurfaceBlendMode(surface, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        // A failure is stored as null as well, so the same path is not decoded again for the next
        // sprite.
        surfaces_[texture->getPath()] = surface;
        return surface;
    }

private:
    std::map<std::string, SDL_Surface*> surfaces_;
};

// The visible sprites and colour layers of a tree, in drawing order.
void collect(Node* node, Surfaces& surfaces, std::vector<Blit>& out)
{
    if (!node->isVisible()) return;
    Array* children = node->getChildren();
    unsigned int count = children ? children->count() : 0, i = 0;
    // Children below z-order 0 are drawn behind their parent, the rest in front. The split relies
    // on the array being in ascending z-order: with -1, 0 and 5 this loop stops at i = 1, the node
    // itself follows, and the last loop goes on from there.
    for (; i < count && static_cast<Node*>(children->objectAtIndex(i))->getZOrder() < 0; ++i)
        collect(static_cast<Node*>(children->objectAtIndex(i)), surfaces, out);
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getTexture()) {
        Blit blit;
        blit.surface = surfaces.of(sprite->getTexture());
        const Rect& r = sprite->getTextureRect();
        blit.source = pixelRect(r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY());
        blit.dest = placed(sprite, Rect(Point(), sprite->getContentSize()));
        blit.color.a = sprite->getDisplayedOpacity();
        // A null surface means a colour fill in the list, so a picture that could not be loaded
        // has to be left out here.
        if (blit.surface) out.push_back(blit);
    } else if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        Blit fill;
        fill.dest = placed(layer, Rect(Point(), layer->getContentSize()));
        const Color3B& c = layer->getDisplayedColor();
        fill.color = SDL_Color{c.r, c.g, c.b, layer->getDisplayedOpacity()};
        out.push_back(fill);
    }
    for (; i < count; ++i) collect(static_cast<Node*>(children->objectAtIndex(i)), surfaces, out);
}

void blitAll(SDL_Surface* target, const std::vector<Blit>& blits)
{
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0, 0, 0, 255));
    for (const Blit& blit : blits) {
        // Copied because SDL writes the clipped rectangle back into dest, while the list is reused
        // for every run.
        SDL_Rect dest = blit.dest;
        if (!blit.surface) {
            SDL_FillRect(target, &dest, SDL_MapRGBA(target->format, blit.color.r, blit.color.g, blit.color.b, 255));
            continue;
        }
        SDL_Rect source = blit.source;
        // Set before each blit, since sprites with the same picture share one surface and it would
        // keep the previous sprite's opacity.
        SDL_SetSurfaceAlphaMod(blit.surface, blit.color.a);
        if (source.w == dest.w && source.h == dest.h) SDL_BlitSurface(blit.surface, &source, target, &dest);
        else SDL_BlitScaled(blit.surface, &source, target, &dest);
    }
}

// The game as the tests start it, with the hub showing.
class Hub {
public:
    // Needs a live BenchDir, which sets the search paths and the writable folder and purges
    // UserDefault, where the flag below is stored.
    Hub()
    {
        Clock::set(1800000000);
        Director* director = Director::getInstance();
        director->reset();
        view_ = GLView::create("bench");
        view_->retain();
        view_->setFrameSize(kWidth, kHeight);
        view_->setDesignResolutionSize(1280, 1920, ResolutionPolicy::ExactFit);
        director->setOpenGLView(view_);
        GameConfigs::getInstance()->initialize();
        AdManager::getInstance()->reset();
        AdManager::getInstance()->initialize();
        UserDefault::getInstance()->setBoolForKey("isMainLayerLoaded", true);
        DicManager* manager = DicManager::shareDicManager();
        manager->manageData();
        manager->loginRewardChecked = true;
        manager->setAchieveMentType(AchieveMentReached, 31);
        backend_ = SdlRenderBackend::createHeadless(kWidth, kHeight);
        director->setRenderBackend(backend_.get());
        director->runWithScene(MainLayer::scene());
        // Two seconds of game time in 120 steps; the blit list is taken once afterwards, so
        // nothing should still be moving.
        for (int i = 0; i < 120; ++i) director->stepFrame(1.0f / 60);  // past the entry animations
    }
    // The director gets a raw pointer to the backend, so it drops its scene and that pointer
    // before the backend is destroyed. The view's release balances the retain in the constructor.
    ~Hub()
    {
        Director* director = Director::getInstance();
        director->reset();
        director->setRenderBackend(nullptr);
        backend_.reset();
        director->setOpenGLView(nullptr);
        safeRelease(view_);
        AdManager::getInstance()->reset();
        GameConfigs::getInstance()->finalize();
        Clock::useSystem();
    }
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;

    Scene* scene() const { return Director::getInstance()->getRunningScene(); }
    void draw() { backend_->drawScene(scene()); }

private:
    GLView* view_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
};

// The declaration order matters: the hub is torn down before the folder and managers that dir
// cleans up. The list is collected once, and draw() renders without stepping the scene, so both
// sides keep drawing the same frame. A frame of 4.4 ms against blits of 4.0 ms would give a ratio
// of 1.1, just at the limit.
void BM_HubFrameVsBareBlit(benchmark::State& state)
{
    bench::BenchDir dir;
    Hub hub;
    if (!hub.scene()) {
        state.SkipWithError("the hub did not start");
        return;
    }
    Surfaces surfaces;
    std::vector<Blit> blits;
    collect(hub.scene(), surfaces, blits);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    hub.draw();  // the pictures are loaded before the timing starts
    bench::compareWithBaseline(state, [&] { hub.draw(); }, [&] { blitAll(target, blits); }, kFrameLimit);
    // Counts colour fills as well as pictures.
    state.counters["pictures"] = double(blits.size());
    SDL_FreeSurface(target);
}
BENCHMARK(BM_HubFrameVsBareBlit)->Unit(benchmark::kMillisecond);

}  // namespace
