// The appraisal count the task list stores when it opens an appraisal: the
// key is shared with the host, so its largest value is held, not wrapped.
#include <climits>

#include "Data/GameTypes.h"
#include "Dressup/AppraisalLayer.h"
#include "Story/TaskLayer1.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/tasks/TaskListFixture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

TEST_F(TaskListTest, OpeningAnAppraisalHoldsTheCountAtTheLargestInt)
{
    setTask(1, TaskStateAppraised);
    UserDefault::getInstance()->setIntegerForKey("taskCount", INT_MAX);
    openList();
    tap(buttonCentre(0));
    advance(1);
    ASSERT_NE(test::find<AppraisalLayer>(Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("taskCount", 0), INT_MAX);
}
