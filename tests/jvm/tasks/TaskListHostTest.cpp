// The task list's interstitial through a real Java VM and the recording
// test host: opening an appraisal counts it, and an interstitial shows when
// the host has one ready and the count falls on the host's frequency.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/GameTypes.h"
#include "Story/TaskLayer1.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "tests/game/tasks/TaskListFixture.h"
#include "tests/jvm/support/JavaVm.h"

using namespace engine;
using tova::test::TestHost;

namespace {

class TaskListHostTest : public TaskListTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(tova::test::javaEnv(), nullptr);
        TestHost::resetAnswers();
        TestHost::clearRecordedCalls();
        TaskListTest::SetUp();
    }
    void TearDown() override
    {
        TaskListTest::TearDown();
        TestHost::resetAnswers();
    }

    static int interstitialsShown()
    {
        std::vector<std::string> calls = TestHost::recordedCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "callMethod showAdmobChaping"));
    }
};

TEST_F(TaskListHostTest, OpeningAnAppraisalMayShowAnInterstitial)
{
    struct Case {
        const char* name;
        const char* ready;
        const char* frequency;
        int countBefore;
        int shown;
    };
    const Case cases[] = {
        {"ready, count reaches the frequency", "true", "3", 2, 1},
        {"ready, count between", "true", "3", 0, 0},
        {"none ready", "false", "3", 2, 0},
        {"frequency off", "true", "0", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost::setAnswer("c2d_canShowChaPing", c.ready);
        TestHost::setAnswer("getInterstitialAdFrequency", c.frequency);
        UserDefault::getInstance()->setIntegerForKey("taskCount", c.countBefore);
        setTask(1, TaskStateAppraised);
        TaskLayer1* list = openList();
        TestHost::clearRecordedCalls();
        // Counted right after the click, before the appraisal enters and
        // applies its own rule.
        list->taskClicked(list->getButton(0));
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("taskCount", 0), c.countBefore + 1);
        EXPECT_EQ(interstitialsShown(), c.shown);
        Director::getInstance()->popToRootScene();
        frames(2);
    }
}

}  // namespace
