// The appraisal's advertising through a real Java VM and the recording test
// host: the interstitial every n appraisals, and the double-coin button a
// ready rewarded video brings to the award.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Dressup/AppraisalLayer.h"
#include "Platform/AdManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/appraisal/AppraisalFixture.h"
#include "tests/jvm/support/JavaVm.h"

using namespace engine;
using tova::test::TestHost;

namespace {

class AppraisalHostTest : public AppraisalTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(tova::test::javaEnv(), nullptr);
        TestHost::resetAnswers();
        TestHost::clearRecordedCalls();
        AppraisalTest::SetUp();
    }
};

TEST_F(AppraisalHostTest, EveryThirdAppraisalShowsAnInterstitial)
{
    AdManager::getInstance()->onInitialized("AD=3");
    const int tasks[] = {3, 4, 5, 6};
    const int shown[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(tasks[i]);
        prepareTask(tasks[i], kOutfitF);
        open(tasks[i]);
        EXPECT_EQ(TestHost::callsOf("callMethod showAdmobChaping"), shown[i]);
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(AppraisalHostTest, AReadyVideoOffersToDoubleTheCoins)
{
    // (678, 1112) is the double-coin button's middle on the award frame.
    const Point kDoubleCoin(678, 1112);
    struct Case {
        const char* name;
        const char* ready;
        const char* frame;
    };
    const Case cases[] = {{"video ready", "true", "P_jianglikuang-tv-hd.png"},
                          {"no video", "false", "P_jianglikuang-hd.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost::setAnswer("c2d_canShowShiPing", c.ready);
        TestHost::clearRecordedCalls();
        prepareTask(3, kOutfitB, 0);
        AppraisalLayer* layer = open(3);
        tapTimes(3);
        EXPECT_EQ(spritesShowing(layer->getBoard(), c.frame).size(), 1u);
        int award = layer->getAwardCoins();
        int paid = money();
        tap(kDoubleCoin);
        frames(1);
        bool ready = std::string(c.ready) == "true";
        EXPECT_EQ(TestHost::callsOf("callMethod showVideo,3"), ready ? 1 : 0);
        EXPECT_EQ(money(), paid + (ready ? award : 0));
        EXPECT_EQ(layer->getAwardLabel()->getString(), std::to_string(ready ? award * 2 : award));
        // Without the button the tap went on to the garments step; with it,
        // pressing again does nothing and a tap elsewhere goes on.
        EXPECT_EQ(layer->getTapCounter(), ready ? 4 : 5);
        if (ready) {
            tap(kDoubleCoin);
            frames(1);
            EXPECT_EQ(TestHost::callsOf("callMethod showVideo,3"), 1);
            EXPECT_EQ(layer->getTapCounter(), 5);
        }
        Director::getInstance()->popScene();
        frames(2);
    }
}

}  // namespace
