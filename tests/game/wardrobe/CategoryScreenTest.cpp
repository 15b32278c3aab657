// The wardrobe category screen: the hanger swing that opens a part's shop
// page, the free-gift button, the video panel over everything, the hidden
// coins label and the way back.
#include <string>

#include "Data/DicManager.h"
#include "Dressup/ClothesVideoLayer.h"
#include "Dressup/ClothespressLayer.h"
#include "Dressup/ClothespressMenuLayer.h"
#include "Platform/AdManager.h"
#include "Widgets/CoinsBar.h"
#include "engine/base/Array.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/input/EditBox.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/game/wardrobe/WardrobeTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

DicManager* dic() { return DicManager::shareDicManager(); }

const char* const kMiddle = "W_yijiayuan_zhong-hd.png";

}  // namespace

// The wardrobe fixture supplies the taps, the clock and the scene stack, and this class adds only
// what is particular to the category screen. A test opens the screen with openWardrobe, taps a
// point in frame coordinates, and moves time on by hand, so nothing swings or opens until advance
// or frames is called.
class CategoryScreenTest : public WardrobeTest {
protected:
    static Point backButton() { return frame(14 + 55, 835 + 55); }
    // Has to run before openWardrobe, because a screen that is already open does not pick the
    // permission up later.
    static void allowVideos() { AdManager::getInstance()->onInitialized("PS=0"); }
    // Lets a tapped hanger's swing and the cross-fade to its page run out.
    void waitForPage() { advance(0.9); }
};

// The pictures change every 0.1 s. Starting 0.05 s off that beat puts the samples at 0.15, 0.25,
// 0.35 and 0.45 s, each halfway between two changes, so a small drift in frame times cannot make
// the test read the neighbouring picture.
TEST_F(CategoryScreenTest, AHangerSwingsAndOpensTheShopPageOfItsPartHalfASecondLater)
{
    // Each round opens a new wardrobe, because the round before it ends with a shop page running.
    for (int part : {0, 3, 4, 7}) {
        SCOPED_TRACE(part);
        ClothespressMenuLayer* wardrobe = openWardrobe();
        ASSERT_NE(wardrobe, nullptr);
        EXPECT_EQ(wardrobe->getTag(), 993);
        tap(hangerCentre(part));
        EXPECT_EQ(effectCount("yichuanjian.wav"), 1);
        const char* const swing[] = {"W_yijiayuan_zuo-hd.png", kMiddle, "W_yijiayuan_you-hd.png", kMiddle};
        advance(0.05);
        for (const char* picture : swing) {
            advance(0.1);
            EXPECT_EQ(hangerPicture(wardrobe->getHanger(part)), picture);
        }
        // At 0.45 s the last picture is showing and the wardrobe's scene must still be the running
        // one.
        EXPECT_EQ(Director::getInstance()->getRunningScene(), wardrobe->getParent());
        advance(0.1);
        // At 0.55 s only the departure is checked. The cross-fade may be what runs at this moment,
        // so the shop page is looked up after waitForPage.
        EXPECT_NE(Director::getInstance()->getRunningScene(), wardrobe->getParent()) << "the page is on its way";
        waitForPage();
        ClothespressLayer* shop = runningShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getPart(), part);
        // The sound history outlives the screens, so without clearing it the next round would
        // count two hanger sounds instead of one.
        SimpleAudioEngine::getInstance()->clearHistory();
    }
}

TEST_F(CategoryScreenTest, ASecondHangerTappedBeforeThePushIsTheOneThatOpens)
{
    ClothespressMenuLayer* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    tap(hangerCentre(1));
    // A quarter of a second is well inside the half second before the push, so the first hanger's
    // page is still pending when the second is tapped.
    advance(0.25);
    std::string reached = hangerPicture(wardrobe->getHanger(1));
    EXPECT_EQ(reached, kMiddle);
    tap(hangerCentre(6));
    EXPECT_EQ(wardrobe->getChosenPart(), 6);
    // This is 0.60 s after the first tap but only 0.35 s after the second. A push left over from
    // the first hanger would already have happened, while the new one is not due yet.
    advance(0.35);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), wardrobe->getParent()) << "the swing started again";
    // The abandoned hanger keeps the picture it had reached when the second one was tapped.
    EXPECT_EQ(hangerPicture(wardrobe->getHanger(1)), reached);
    waitForPage();
    ASSERT_NE(runningShop(), nullptr);
    EXPECT_EQ(runningShop()->getPart(), 6);
}

TEST_F(CategoryScreenTest, TheShopPageBackButtonReturnsHereAndBackReturnsToTheHub)
{
    ClothespressMenuLayer* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    tap(hangerCentre(2));
    advance(0.6);
    waitForPage();
    ASSERT_NE(runningShop(), nullptr);
    tap(backButton());
    frames(2);
    // The same object comes back, not just another wardrobe screen: it stayed on the scene stack
    // under the shop page.
    EXPECT_EQ(runningWardrobe(), wardrobe);
    EXPECT_EQ(dic()->coinsBar->getParent(), wardrobe) << "entering again takes the coin counter back";

    tap(backButton());
    frames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), base_);
    // One sound for each of the two back buttons, the shop page's and this screen's.
    EXPECT_EQ(effectCount("anjianyin.wav"), 2);
}

// A running hub timer, which needs the host's cool-down period, is tested
// against the Java test host.
TEST_F(CategoryScreenTest, WithTheHubTimerRunOutTheGiftAsksForTheHubVideoAndRestartsTheTimer)
{
    // Set before the screen opens, so that the gift button is already visible and enabled when it
    // is first looked at.
    dic()->mainLastTime = 1;
    ClothespressMenuLayer* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    ASSERT_TRUE(wardrobe->getGiftButton()->isVisible());
    EXPECT_TRUE(wardrobe->getGiftButton()->isEnabled());
    tap(frame(612 - 50, 848 + 50));
    EXPECT_TRUE(logs().contains("你调用了showVideo,1")) << "the free gift is a video of tag 1";
    // The tap also writes the current time under main_time, which is how the restarted timer is
    // seen from outside.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("main_time", "0"), std::to_string(DicManager::GetTime()));
}

TEST_F(CategoryScreenTest, TheVideoPanelIsAddedOnlyWhenVideosAreAllowedAtBuildTime)
{
    ClothespressMenuLayer* blocked = openWardrobe();
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(test::find<ClothesVideoLayer>(blocked), nullptr);
    allowVideos();
    // Sixty frames give the open screen ample time to react to the permission. It must not, since
    // the panel is decided on when the screen is built.
    frames(60);
    EXPECT_EQ(test::find<ClothesVideoLayer>(blocked), nullptr);

    ClothespressMenuLayer* allowed = openWardrobe();
    ASSERT_NE(allowed, nullptr);
    ClothesVideoLayer* panel = test::find<ClothesVideoLayer>(allowed);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), allowed);
    // The panel is a direct child of the screen at z-order 7, and its place over the other
    // children depends on that number.
    EXPECT_EQ(panel->getZOrder(), 7);
}

TEST_F(CategoryScreenTest, WhileTheVideoPanelShowsTheHangersAndBackDoNotReact)
{
    allowVideos();
    ClothespressMenuLayer* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    ClothesVideoLayer* panel = test::find<ClothesVideoLayer>(wardrobe);
    ASSERT_NE(panel, nullptr);
    tap(hangerCentre(0));
    tap(backButton());
    // A full second is twice the wait before a push, so a hanger tap that had got through would
    // have opened its page by now.
    advance(1);
    EXPECT_EQ(runningWardrobe(), wardrobe);
    EXPECT_EQ(effectCount("yichuanjian.wav"), 0);

    // Closes the panel through its own callback instead of a tap. The frame that follows lets the
    // change take effect before the same hanger is tried again.
    panel->closeCallBack(nullptr);
    frames(1);
    tap(hangerCentre(0));
    EXPECT_EQ(effectCount("yichuanjian.wav"), 1);
}

TEST_F(CategoryScreenTest, TheCoinsLabelFollowsTheCoinsUnseen)
{
    dic()->setMoney("321");
    ClothespressMenuLayer* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    auto* label = dynamic_cast<Label*>(wardrobe->getChildByTag(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "321");
    dic()->setMoney("42");
    // The label is read again right after this notification, with no frame in between, so it must
    // be updated inside the observer's call.
    NotificationCenter::getInstance()->postNotification("addMoney");
    EXPECT_EQ(label->getString(), "42");
    EXPECT_FALSE(label->isVisible());
    for (Sprite* sprite : test::findAll<Sprite>(wardrobe)) {
        // Some sprites may have no texture, so that is checked first. The name is searched for
        // within the path because the path may carry a directory in front.
        if (sprite->getTexture() && sprite->getTexture()->getPath().find("W_dajiagelan-hd.png") != std::string::npos) {
            EXPECT_FALSE(sprite->isVisible());
        }
    }
    EXPECT_EQ(dic()->coinsBar->getParent(), wardrobe);
}

TEST_F(CategoryScreenTest, TheTaskMarkShowsWhileATaskIsInProgress)
{
    ClothespressMenuLayer* idle = openWardrobe();
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->getTaskMark()->isVisible());
    // The mark is then checked on a newly opened screen; the idle one above is not asked again.
    dic()->addOneTasking(1);
    ClothespressMenuLayer* tasking = openWardrobe();
    ASSERT_NE(tasking, nullptr);
    EXPECT_TRUE(tasking->getTaskMark()->isVisible());
}

TEST_F(CategoryScreenTest, AFinishedVideoOrAnEditBoxBringsTheScreenNothing)
{
    dic()->setMoney("500");
    ClothespressMenuLayer* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    // Adds up the owned garments of all eight parts, 0 to 7, so a reward that landed in any of
    // them would change the total.
    auto ownedCount = [] {
        unsigned count = 0;
        for (int part = 0; part < 8; ++part) count += dic()->getBuyedArrayByClothesType(part)->count();
        return count;
    };
    const unsigned owned = ownedCount();
    // Tag 1 is the one the free gift asks for, so this stands for that video having finished.
    wardrobe->getVideoRewards(1);
    EditBox* box = EditBox::create(Size(300, 80), Scale9Sprite::create());
    // With the wardrobe as delegate, the typing, the deletion and the return below are all
    // reported to it.
    box->setDelegate(wardrobe);
    wardrobe->addChild(box);
    frames(1);
    ASSERT_TRUE(box->beginEditing());
    box->insertText("AB", 2);
    box->deleteBackward();
    box->insertText("\n", 1);
    advance(1);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(ownedCount(), owned);
    EXPECT_EQ(runningWardrobe(), wardrobe);
    // Only the start of the log line is searched for, so a call with any name or tag after it
    // would fail the test.
    EXPECT_FALSE(logs().contains("你调用了"));
}
