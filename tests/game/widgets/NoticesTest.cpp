// The no-clothes notice and the help overlay: each is closed by the first
// touch anywhere, and that touch reaches nothing under it.
#include "Common/Config/GameConfigs.h"
#include "WidgetTest.h"
#include "Widgets/HelperLayer.h"
#include "Widgets/NoClothesDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// A spot under the notice's picture and one far from it.
const Point kOnPicture(900, 1100);
const Point kElsewhere(200, 300);

}  // namespace

using NoticesTest = WidgetTest;

// Runs both kinds of notice at both spots. The first tap must remove the notice without reaching
// the screen button beneath; the second, at the same spot, must press that button, proving that it
// was there to be hit.
TEST_F(NoticesTest, TheFirstTouchOnlyClosesTheNotice)
{
    struct Case {
        const char* name;
        Point at;
    };
    const Case cases[] = {{"on the picture", kOnPicture}, {"elsewhere", kElsewhere}};
    for (const Case& c : cases) {
        for (bool help : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (help ? ", help overlay" : ", no-clothes notice"));
            Scene* scene = runSceneWithButtonsAt({kOnPicture, kElsewhere});
            // Each round ends with one real press, so the checks compare against the count taken
            // here instead of relying on it starting at zero.
            int tapsBefore = buttonTaps();
            Layer* notice = nullptr;
            if (help) {
                HelperLayer* overlay = HelperLayer::create();
                overlay->setType(HelpTaskList);
                notice = overlay;
            } else {
                notice = NoClothesDialog::create();
            }
            scene->addChild(notice, 255);
            // Keeps the notice alive after the tap removes it from the scene, so that its parent
            // can still be read.
            notice->retain();
            frames(1);

            tap(c.at);
            EXPECT_EQ(notice->getParent(), nullptr);
            EXPECT_EQ(buttonTaps(), tapsBefore);
            notice->release();

            tap(c.at);
            EXPECT_EQ(buttonTaps(), tapsBefore + 1);
        }
    }
}

TEST_F(NoticesTest, TheHelpOverlayComesBeforeTheOtherModalNotices)
{
    // Whichever of the two came first.
    for (bool overlayFirst : {false, true}) {
        SCOPED_TRACE(overlayFirst ? "overlay first" : "notice first");
        Scene* scene = runSceneWithButtonsAt({kElsewhere});
        NoClothesDialog* notice = NoClothesDialog::create();
        HelperLayer* overlay = HelperLayer::create();
        overlay->setType(HelpMain);
        notice->retain();
        overlay->retain();
        if (overlayFirst) {
            // The overlay is added at 10, beneath the notice at 255, yet must take the first tap.
            // Touch order here therefore follows neither the drawing order nor the order of
            // arrival.
            scene->addChild(overlay, 10);
            frames(1);
            scene->addChild(notice, 255);
        } else {
            scene->addChild(notice, 255);
            frames(1);
            scene->addChild(overlay, 10);
        }
        frames(1);

        tap(kElsewhere);
        EXPECT_EQ(overlay->getParent(), nullptr);
        // One tap closes one layer: the notice must still be in place for the second tap.
        EXPECT_EQ(notice->getParent(), scene);
        tap(kElsewhere);
        EXPECT_EQ(notice->getParent(), nullptr);
        EXPECT_EQ(buttonTaps(), 0);
        notice->release();
        overlay->release();
    }
}

// The lower edge of 153.6 is 8 % of the 1920-point frame height. The picture fills the rest,
// 1766.4 points high, across the full width of 1280.
TEST_F(NoticesTest, TheHelpPictureCoversTheFrameAboveTheBanner)
{
    struct Case {
        HelpType type;
        bool moregames;
        const char* picture;  // null: no picture
    };
    const Case cases[] = {
        {HelpMain, false, "zhujiemianshuoming_01.png"},
        {HelpMain, true, "zhujiemianshuoming_02.png"},
        {HelpTaskDialog, false, "renwuduihuajiemianshuoming-hd.png"},
        {HelpTaskList, false, "renwujiemianxuanxiangshuoming-hd.png"},
        {HelpClothes, false, "yifushuomingtishi-hd.png"},
        {static_cast<HelpType>(7), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture ? c.picture : "unknown type");
        // The switch has to be set before setType(), which picks the picture; for HelpMain it
        // decides between the 01 and 02 files.
        GameConfigs::getInstance()->setMoregamesOn(c.moregames);
        HelperLayer* overlay = HelperLayer::create();
        overlay->setType(c.type);
        // A later change of the switch does not swap the picture.
        GameConfigs::getInstance()->setMoregamesOn(!c.moregames);

        // The overlay was never added to a scene, so the picture must already be there once
        // setType() returns.
        Sprite* picture = test::find<Sprite>(overlay);
        if (!c.picture) {
            // A type without a picture leaves the overlay with no sprite, so the checks of name
            // and box are skipped.
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(test::dumpTree(overlay).find(c.picture), std::string::npos) << test::dumpTree(overlay);
        // The box is in the overlay's own coordinates, since the sprite's parent has not been
        // placed in a scene.
        Rect box = picture->boundingBox();
        EXPECT_NEAR(box.getMinX(), 0, 0.01);
        EXPECT_NEAR(box.getMinY(), 153.6, 0.01);
        EXPECT_NEAR(box.getMaxX(), 1280, 0.01);
        EXPECT_NEAR(box.getMaxY(), 1920, 0.01);
    }
}
