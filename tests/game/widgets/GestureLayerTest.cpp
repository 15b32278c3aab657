// The gesture layer's classification of a finished touch, through real
// touches on a screen that registers it as the paged screens do.
#include "WidgetTest.h"
#include "Widgets/GestureLayer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

using GestureLayerTest = WidgetTest;

// The limit is inclusive and the same both ways: 30 points across is a swipe, 29.9 is still a tap.
// Vertical travel does not count, so moving 10 across and 500 up stays a tap.
TEST_F(GestureLayerTest, HorizontalTravelOfThirtyPointsMakesASwipe)
{
    struct Case {
        const char* name;
        Point from;
        Point to;
        int expected;
    };
    const Point start(600, 900);
    const Case cases[] = {
        {"29.9 right", start, start + Point(29.9f, 0), kSwipeTap},
        {"30 right", start, start + Point(30, 0), kSwipeRight},
        {"30 left", start, start + Point(-30, 0), kSwipeLeft},
        {"29.9 left", start, start + Point(-29.9f, 0), kSwipeTap},
        {"far left", start, Point(20, 900), kSwipeLeft},
        {"long vertical drag", start, start + Point(10, 500), kSwipeTap},
        {"still", start, start, kSwipeTap},
    };
    // One screen serves all cases, so each touch must also overwrite the state left by the one
    // before: the 29.9 left case follows a left swipe and has to read as a tap.
    PagedScreen* screen = PagedScreen::create();
    Scene* scene = Scene::create();
    scene->addChild(screen);
    runScene(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swipe(c.from, c.to);
        EXPECT_EQ(screen->getSwipeState(), c.expected);
    }
}

TEST_F(GestureLayerTest, ATouchThatBeginsIsATapUntilItEnds)
{
    PagedScreen* screen = PagedScreen::create();
    Scene* scene = Scene::create();
    scene->addChild(screen);
    runScene(scene);
    // Leaves a left swipe behind, so the tap state read after the next touch begins shows that the
    // beginning itself resets it.
    swipe(Point(600, 900), Point(100, 900));
    ASSERT_EQ(screen->getSwipeState(), kSwipeLeft);

    touchDown(Point(600, 900));
    EXPECT_EQ(screen->getSwipeState(), kSwipeTap);
    touchUp(Point(900, 900));
    EXPECT_EQ(screen->getSwipeState(), kSwipeRight);
}

TEST_F(GestureLayerTest, TheLayerIsInvisibleOverTheScreen)
{
    startDrawing();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    scene->addChild(PagedScreen::create());
    runScene(scene);
    frames(1);
    drawFrame();
    for (Point at : {Point(40, 300), Point(640, 960), Point(1200, 1880)}) {
        Color3B got = pixel(at);
        // The backdrop is black, so a sum of zero means that no channel was changed by the layer.
        EXPECT_EQ(got.r + got.g + got.b, 0) << at.x << ", " << at.y;
    }
}
