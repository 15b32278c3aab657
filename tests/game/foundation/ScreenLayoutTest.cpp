// The layout terms at the fixed 1280 x 1920 design size.
#include "Platform/ScreenLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Checks the arithmetic that turns a design point, with y counted down from the top, into a screen
// point counted up from the bottom, and the sprite that fills the banner band under the frame.
class ScreenLayoutTest : public test::GameTest {};

TEST_F(ScreenLayoutTest, ScalesAndDesignPoints)
{
    EXPECT_FLOAT_EQ(ScreenLayout::sx(), 2.0f);
    EXPECT_FLOAT_EQ(ScreenLayout::sy(), 1.84f);
    EXPECT_FLOAT_EQ(ScreenLayout::plainSy(), 2.0f);
    Point star = ScreenLayout::toScreen(270, 710);
    EXPECT_FLOAT_EQ(star.x, 540.0f);
    // y is flipped as well as scaled: 1920 - 710 * 1.84 gives 613.6.
    EXPECT_NEAR(star.y, 1920 - 710 * 1.84, 1e-3);
    EXPECT_NEAR(ScreenLayout::toScreen(0, 960).y, 153.6, 1e-3);  // the frame's bottom meets the band
    EXPECT_NEAR(ScreenLayout::bannerBandHeight(), 153.6, 1e-3);
}

TEST_F(ScreenLayoutTest, BannerBackdropCoversTheBandExactly)
{
    Node* parent = Node::create();
    Sprite* backdrop = ScreenLayout::addBannerBackdrop(parent, 5);
    ASSERT_EQ(backdrop->getParent(), parent);
    EXPECT_EQ(backdrop->getZOrder(), 5);
    // The box is in the parent's coordinates, so 0 to 153.6 is the band itself and 640 the middle
    // of the 1280 width.
    Rect box = backdrop->boundingBox();
    EXPECT_NEAR(box.getMinY(), 0, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 153.6, 1e-3);
    EXPECT_NEAR(box.getMidX(), 640, 1e-3);
}

}  // namespace
