// The message ticker: its slide-in and auto-hide timing, a second message
// arriving early, and the clipping to the top strip.
#include "Data/DicManager.h"
#include "WidgetTest.h"
#include "Widgets/StatusBar.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The label's top edge: waiting below the strip, shown in it, gone above.
const float kWaiting = 1920 - 40 * 2;
const float kShown = kWaiting + 35 * 2;
const float kGone = kShown + 40 * 2;

}  // namespace

class StatusBarTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
        runScene(scene);
    }
    static StatusBar* say(const char* text, bool autoHide)
    {
        DicManager* manager = DicManager::shareDicManager();
        manager->showStatusTips(text, autoHide);
        return manager->statusBar;
    }
    // `slack` allows for the frame the slide has already moved.
    static void expectLabel(StatusBar* bar, const char* text, float top, uint8_t opacity, float slack = 0.5f)
    {
        Label* label = bar->getLabel();
        EXPECT_EQ(label->getString(), text);
        EXPECT_NEAR(label->getPositionY(), top, slack);
        EXPECT_NEAR(label->getOpacity(), opacity, 6 * slack);
    }
    // From the frame after it was asked: a message slides in over 0.75 s,
    // stays until 3.5 s after it was asked, then leaves over 0.8 s.
    void expectSlideInStayAndLeave(StatusBar* bar, const char* text)
    {
        expectLabel(bar, text, kWaiting, 0, 2);
        advance(0.75 - 1.0 / 60);
        expectLabel(bar, text, kShown, 255);
        advance(3.5 - 0.75 - 0.05);
        expectLabel(bar, text, kShown, 255);
        advance(0.05 + 0.8);
        expectLabel(bar, text, kGone, 0);
    }
};

TEST_F(StatusBarTest, AMessageSlidesInAndLeavesThreePointFiveSecondsAfterItWasAsked)
{
    StatusBar* bar = say("hello", true);
    frames(1);
    expectSlideInStayAndLeave(bar, "hello");
}

TEST_F(StatusBarTest, ASecondMessageWithinTheWaitRestartsAndGetsItsOwnWait)
{
    StatusBar* bar = say("first", true);
    advance(2.0);
    EXPECT_EQ(say("second", true), bar);
    // The first message vanishes and the second slides in from below.
    frames(1);
    expectLabel(bar, "second", kWaiting, 0, 2);
    advance(0.8 - 1.0 / 60);
    expectLabel(bar, "second", kShown, 255);
    // Past the first message's leaving time: the second is still shown.
    advance(3.5 - 0.8 - 0.05);
    expectLabel(bar, "second", kShown, 255);
    advance(0.05 + 0.8);
    expectLabel(bar, "second", kGone, 0);
}

TEST_F(StatusBarTest, ASecondMessageAfterItsSceneLetTheTickerGoSlidesInAfresh)
{
    StatusBar* bar = say("first", true);
    advance(1.0);
    Scene* next = Scene::create();
    runScene(next);
    frames(2);
    ASSERT_NE(bar->getParent(), next);
    EXPECT_EQ(say("second", true), bar);
    EXPECT_EQ(bar->getParent(), next);
    frames(1);
    // The first message's slide takes 0.75 s, not the 0.8 s of a change.
    expectSlideInStayAndLeave(bar, "second");
}

TEST_F(StatusBarTest, AMessageWithoutAutoHideStaysUntilTheNext)
{
    StatusBar* bar = say("stays", false);
    advance(10);
    expectLabel(bar, "stays", kShown, 255);
    say("next", true);
    advance(5);
    expectLabel(bar, "next", kGone, 0);
}

TEST_F(StatusBarTest, OnlyTheTopStripIsDrawn)
{
    startDrawing();
    StatusBar* bar = say("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", false);
    bar->getLabel()->setOpacity(255);
    // Waiting below the strip the text is not drawn at all.
    drawFrame();
    Rect below(0, kWaiting - 60, 1280, 60);
    Rect strip(0, 1920 - 70, 1280, 70);
    EXPECT_EQ(darkPixelsIn(below), 0);
    EXPECT_EQ(darkPixelsIn(strip), 0);

    advance(1);
    drawFrame();
    keepScreenshot("ticker.png");
    EXPECT_GT(darkPixelsIn(strip), 0);
    // The text runs off both edges and is cut at the strip's lower edge.
    EXPECT_GT(darkPixelsIn(Rect(0, 1850, 20, 70)), 0);
    EXPECT_GT(darkPixelsIn(Rect(1260, 1850, 20, 70)), 0);
    EXPECT_EQ(darkPixelsIn(Rect(0, 1700, 1280, 148)), 0);
}
