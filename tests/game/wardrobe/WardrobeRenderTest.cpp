// The shop page drawn by the software renderer: while a page slides out,
// what shows in its place is the snapshot of the old page, upright.
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "Dressup/ClothespressLayer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/game/wardrobe/WardrobeTest.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

bool near(const Rgb& a, const Rgb& b)
{
    const int tolerance = 12;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The sample pack's price bar ("W_jiagelan-hd.png") and hanger colours.
const Rgb kPriceBar{0xb8, 0xa1, 0xc0};
const Rgb kHanger{0xeb, 0xb0, 0xdd};

}  // namespace

class WardrobeRenderTest : public WardrobeTest {
protected:
    void SetUp() override
    {
        WardrobeTest::SetUp();
        backend_ = SdlRenderBackend::createHeadless(640, 960);
        ASSERT_TRUE(backend_);
        Director::getInstance()->setRenderBackend(backend_.get());
    }
    void TearDown() override
    {
        WardrobeTest::TearDown();
        Director::getInstance()->setRenderBackend(nullptr);
        backend_.reset();
    }

    // The colour drawn at a point of the 640 x 960 frame (y from the top).
    Rgb drawnAt(float x, float y) const
    {
        backend_->drawScene(Director::getInstance()->getRunningScene());
        SDL_Surface* surface = backend_->capture();
        if (!surface) return Rgb{-1, -1, -1};
        Point design = frame(x, y);
        int px = static_cast<int>(design.x / 2);
        int py = static_cast<int>((1920 - design.y) / 2);
        Uint32 value = static_cast<Uint32*>(surface->pixels)[py * (surface->pitch / 4) + px];
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
        SDL_FreeSurface(surface);
        return Rgb{r, g, b};
    }

    std::unique_ptr<SdlRenderBackend> backend_;
};

TEST_F(WardrobeRenderTest, TheOldPageSlidesOutAsItsSnapshot)
{
    stockPart(1, dresses(13));
    ClothespressLayer* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    // On the page: the price bar across the first row, a hanger below it.
    EXPECT_TRUE(near(drawnAt(40, 280), kPriceBar));
    EXPECT_TRUE(near(drawnAt(40, 650), kHanger));

    // The new page starts a whole panel to the right, so what shows at the
    // page's place is the snapshot, the right way up.
    swipe(frame(500, 480), frame(200, 480));
    ASSERT_TRUE(shop->isSliding());
    ASSERT_GT(shop->getPageContainer()->getPosition().x, 630);
    EXPECT_TRUE(near(drawnAt(40, 280), kPriceBar));
    EXPECT_TRUE(near(drawnAt(40, 650), kHanger));
}
