// The wardrobe video panel's countdown against the host's cool-down period,
// answered by the recording test host.
#include <gtest/gtest.h>

#include <string>

#include "Data/DicManager.h"
#include "Dressup/ClothesVideoLayer.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/game/cards/CardsTest.h"
#include "tests/jvm/support/JavaVm.h"
#include "tests/support/NodeQuery.h"

using namespace engine;
using tova::test::TestHost;

namespace {

class VideoPanelHostTest : public CardsTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(tova::test::javaEnv(), nullptr);
        TestHost::resetAnswers();
        // 3725 s is 1 x 3600 + 2 x 60 + 5, which fills hours, minutes and seconds with different
        // digits: 01:02:05.
        TestHost::setAnswer("c2d_getCDTime", "3725");
        CardsTest::SetUp();
    }
    void TearDown() override
    {
        CardsTest::TearDown();
        TestHost::resetAnswers();
    }

    // The cast is unchecked, so the three tags must lead to a menu item. The same holds for the
    // label below.
    static MenuItem* okButton(ClothesVideoLayer* panel)
    {
        return static_cast<MenuItem*>(test::findByTagPath(
            panel, {ClothesVideoLayer::kPanelTag, ClothesVideoLayer::kMenuTag, ClothesVideoLayer::kOkTag}));
    }
    static Label* countdown(ClothesVideoLayer* panel)
    {
        return static_cast<Label*>(
            test::findByTagPath(panel, {ClothesVideoLayer::kPanelTag, ClothesVideoLayer::kCountdownTag}));
    }
};

}  // namespace

TEST_F(VideoPanelHostTest, TheCountdownFollowsTheWardrobeTimer)
{
    // The timer starts before the panel is created, so the panel opens with the full period still
    // to run and OK hidden.
    DicManager::shareDicManager()->setClothesLastTime();
    Scene* scene = runSceneWithButtonsAt({});
    ClothesVideoLayer* panel = ClothesVideoLayer::create();
    scene->addChild(panel, 7);
    frames(1);
    EXPECT_FALSE(okButton(panel)->isVisible());
    EXPECT_FALSE(okButton(panel)->isEnabled());
    EXPECT_TRUE(countdown(panel)->isVisible());
    EXPECT_EQ(countdown(panel)->getString(), "01:02:05");
    advance(1.0);
    EXPECT_EQ(countdown(panel)->getString(), "01:02:04");

    // Once the timer runs out the label goes and OK comes back.
    UserDefault::getInstance()->setStringForKey("close_time", std::to_string(DicManager::GetTime() - 4000));
    // The stored time now lies 4000 s back, beyond the 3725 s period. The open panel has to pick
    // that up at its next tick; moving the stored time saves running through an hour of ticks.
    advance(1.0);
    EXPECT_FALSE(countdown(panel)->isVisible());
    EXPECT_EQ(countdown(panel)->getString(), "--:--:--");
    EXPECT_TRUE(okButton(panel)->isVisible());
    EXPECT_TRUE(okButton(panel)->isEnabled());
}
