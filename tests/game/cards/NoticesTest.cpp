// The not-for-sale notice and the new-goal notice: which touches close them,
// the shop lock and delegate, and stacked notices cleared one per touch.
#include "Data/DicManager.h"
#include "Dressup/NewAchievenmentLayer.h"
#include "Dressup/NoSacle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/cards/CardsTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Counts the callbacks, so the test can tell a single close from none or from a repeated one.
class NoSaleWatcher : public NoSacleDelegate {
public:
    void nosaleBack() override { ++calls; }
    int calls = 0;
};

}  // namespace

TEST_F(CardsTest, TheNotForSaleNoticeClosesOnlyOnATouchOutsideItsPicture)
{
    NoSaleWatcher watcher;
    NoSacle* notice = NoSacle::create();
    notice->setDelegate(&watcher);
    Sprite* picture = test::find<Sprite>(notice);
    ASSERT_NE(picture, nullptr);
    Point onPicture = centreOf(picture);
    Point outside = frame(20, 900);
    // Placed by its top-right corner at (532, 341) of the frame.
    EXPECT_FLOAT_EQ(picture->getPosition().x, 532 * 2);
    // The frame is scaled by 2 across and by 1.84 down, and y is measured from the bottom: 341 *
    // 1.84 = 627.44, so the corner lies at 1920 - 627.44 = 1292.56.
    EXPECT_FLOAT_EQ(picture->getPosition().y, 1920 - 341 * 1.84f);
    notice->retain();  // across the frames that start the scene
    Scene* scene = runSceneWithButtonsAt({onPicture, outside});
    scene->addChild(notice, 6);
    // The scene holds its own reference after addChild, so the extra one is given back here.
    notice->release();
    frames(1);
    // Set by hand, because the notice is added directly here; the closing touch below has to clear
    // it.
    DicManager::shareDicManager()->popupLock = true;

    tap(onPicture);
    EXPECT_EQ(notice->getParent(), scene);
    EXPECT_TRUE(DicManager::shareDicManager()->popupLock);
    EXPECT_EQ(buttonTaps(), 0);
    keepScreenshot("not_for_sale.png");

    tap(outside);
    EXPECT_EQ(test::find<NoSacle>(scene), nullptr);
    EXPECT_FALSE(DicManager::shareDicManager()->popupLock);
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(buttonTaps(), 0);

    // The point that closed the notice now reaches the button, so the zero counts above come from
    // the notice holding back the touch and not from a misplaced button.
    tap(outside);
    EXPECT_EQ(buttonTaps(), 1);
}

TEST_F(CardsTest, StackedNewGoalNoticesTakeOneTouchEachAndHoldTheScreenTillTheLast)
{
    Point at = frame(320, 480);
    Scene* scene = runSceneWithButtonsAt({at});
    for (int i = 0; i < 3; ++i) scene->addChild(NewAchievenmentLayer::create(), 100);
    frames(1);
    keepScreenshot("new_goal.png");
    for (int left = 3; left > 0; --left) {
        SCOPED_TRACE(left);
        EXPECT_EQ(test::findAll<NewAchievenmentLayer>(scene).size(), static_cast<size_t>(left));
        // The second touch lands away from the button, which shows that a notice also closes on a
        // touch elsewhere.
        tap(left == 2 ? frame(600, 40) : at);
        EXPECT_EQ(buttonTaps(), 0);
    }
    EXPECT_TRUE(test::findAll<NewAchievenmentLayer>(scene).empty());
    tap(at);
    EXPECT_EQ(buttonTaps(), 1);
}
