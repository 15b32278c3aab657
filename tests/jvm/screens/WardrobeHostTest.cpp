// The wardrobe category screen's free gift against the hub video timer,
// with the cool-down period answered by the recording test host.
#include <gtest/gtest.h>

#include "Data/DicManager.h"
#include "Dressup/ClothespressMenuLayer.h"
#include "engine/input/MenuItem.h"
#include "tests/game/wardrobe/WardrobeTest.h"
#include "tests/jvm/support/JavaVm.h"

using namespace engine;
using tova::test::TestHost;

namespace {

class WardrobeHostTest : public WardrobeTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(tova::test::javaEnv(), nullptr);
        TestHost::resetAnswers();
        // The period is kept long enough that the second or so a test advances cannot end it.
        TestHost::setAnswer("c2d_getCDTime", "60");
        WardrobeTest::SetUp();
    }
    void TearDown() override
    {
        WardrobeTest::TearDown();
        TestHost::resetAnswers();
    }
};

}  // namespace

TEST_F(WardrobeHostTest, TheFreeGiftIsHiddenWhileTheHubTimerRuns)
{
    // The timer is started before the screen opens, so the gift must already be hidden on entry,
    // without waiting for a tick.
    DicManager::shareDicManager()->setMainLastTime();
    ClothespressMenuLayer* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_FALSE(wardrobe->getGiftButton()->isVisible());
    EXPECT_FALSE(wardrobe->getGiftButton()->isEnabled());
}

TEST_F(WardrobeHostTest, TheGiftRestartsTheHubTimerAndTheNextCheckHidesTheButton)
{
    // A watch time this far in the past is long beyond the 60 s period, so the gift starts out on
    // offer.
    DicManager::shareDicManager()->mainLastTime = 1;
    ClothespressMenuLayer* wardrobe = openWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    ASSERT_TRUE(wardrobe->getGiftButton()->isVisible());
    tap(frame(612 - 50, 848 + 50));
    EXPECT_EQ(TestHost::callsOf("callMethod showVideo,1"), 1);
    EXPECT_TRUE(wardrobe->getGiftButton()->isVisible()) << "until the next check";
    // The tap does not hide the button itself. The restarted timer is noticed by the screen's
    // periodic check, which falls within this step.
    advance(1.05);
    EXPECT_FALSE(wardrobe->getGiftButton()->isVisible());
    EXPECT_FALSE(wardrobe->getGiftButton()->isEnabled());
}
