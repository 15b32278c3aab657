// The task buttons: their badges and lock, the blink of an appraised task,
// and the appraisal wait that a submitted task runs on its button, with its
// length by task index, its pause under another scene, its loss when the
// list is left, and its record kept across page turns.
#include <set>
#include <string>

#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Story/TaskLayer1.h"
#include "Story/TaskMenu.h"
#include "engine/base/Array.h"
#include "engine/base/Format.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/tasks/TaskListFixture.h"

using namespace engine;

namespace {

// The badges of a button as "tag:picture" ("tag:empty" for an empty
// sprite), in child order.
std::multiset<std::string> badgesOf(TaskMenu* button)
{
    // A multiset ignores the order in which badges were added but keeps duplicates, so a badge
    // added twice makes the comparison fail.
    std::multiset<std::string> badges;
    Array* children = button->getChildren();
    // A button without children may have no array at all, which the loop condition treats as
    // empty.
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = dynamic_cast<Sprite*>(children->objectAtIndex(i));
        if (!child) continue;
        int tag = child->getTag();
        // The lock and the highlight are child sprites too. Only the two badge tags are let
        // through.
        if (tag != TaskMenu::kBadgeTag && tag != TaskMenu::kAppraisedBadgeTag) continue;
        std::string picture = TaskListTest::pictureOfSprite(child);
        badges.insert(format("%d:%s", tag, picture.empty() ? "empty" : picture.c_str()));
    }
    return badges;
}

}  // namespace

// The delay is drawn at random, so each index is drawn 300 times and the whole range must turn up.
// For task 21 that is 8, 9 and 10 seconds: lowest 8, highest 10, and 10 - 8 + 1 = 3 distinct
// values, which rules out gaps. From task 41 on the cases expect a fixed 10.
TEST(TaskMenuDelay, FollowsTheTaskIndex)
{
    struct Case {
        int index;
        int shortest;
        int longest;
    };
    const Case cases[] = {{1, 3, 4},   {2, 3, 4},   {3, 3, 4},   {4, 5, 6},   {7, 5, 6},    {8, 6, 8},
                          {12, 6, 8},  {20, 6, 8},  {21, 8, 10}, {40, 8, 10}, {41, 10, 10}, {55, 10, 10},
                          {101, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::set<int> seen;
        for (int draw = 0; draw < 300; ++draw) seen.insert(TaskMenu::appraisalDelayForTask(c.index));
        EXPECT_EQ(*seen.begin(), c.shortest);
        EXPECT_EQ(*seen.rbegin(), c.longest);
        EXPECT_EQ(static_cast<int>(seen.size()), c.longest - c.shortest + 1);
    }
}

TEST_F(TaskListTest, ASubmittedTaskWaitsThenIsAppraised)
{
    struct Case {
        int index;
        int page;
        int button;
        double stillWaiting;  // seconds after which the task is surely still appraising
        double doneBy;        // seconds by which the wait has surely ended
    };
    // Page and button follow from the index: for task 55, 54 / 5 gives 10 full pages before it, so
    // page 11, and the remainder 4 is the button. The times lie 0.1 s outside the delay range, so
    // task 12 with its 6 to 8 s gets 5.9 and 8.1.
    const Case cases[] = {{2, 1, 1, 2.9, 4.1}, {12, 3, 1, 5.9, 8.1}, {55, 11, 4, 9.9, 10.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // A submitted task leaves three marks: its state, one more in the count of tasks in
        // progress, and its index as the task whose wait is still to be started.
        setTask(c.index, TaskStateAppraising);
        manager->addOneTasking(c.index);
        manager->setProgressingTask(c.index);
        UserDefault::getInstance()->setIntegerForKey("page", c.page);
        TaskLayer1* list = openList();
        TaskMenu* button = list->getButton(c.button);
        ASSERT_EQ(button->getTag(), c.index);
        // Opening the list uses up the mark of the progressing task, which is why a later visit
        // does not start the wait again.
        EXPECT_EQ(manager->getProgressingTask(), 0);
        EXPECT_EQ(badgesOf(button), std::multiset<std::string>{"1000:R_pingjiazhong-hd.png"});

        // One frame less, because openList has already run one since the wait began.
        advance(c.stillWaiting - 1.0 / 60);
        EXPECT_EQ(storedState(c.index), TaskStateAppraising);
        // Only the rest of the time is added: for task 2 that is 4.1 - 2.9 = 1.2 s.
        advance(c.doneBy - c.stillWaiting);
        EXPECT_EQ(storedState(c.index), TaskStateAppraised);
        // The verdict also takes the task out of the count, which was raised by one above and is
        // now back at zero.
        EXPECT_FALSE(manager->isTasking());
        EXPECT_EQ(badgesOf(button), std::multiset<std::string>{"1001:R_yipingjia-hd.png"});
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(TaskListTest, ATaskCompletedFromTheDialogueWaitsWhenTheListShowsAgain)
{
    setTask(1, TaskStateAccepted);
    openList();
    // The dialogue covers the list while the task is submitted.
    Director::getInstance()->pushScene(Scene::create());
    frames(1);
    // Unlike the other tests, this one does not call setProgressingTask: the change from accepted
    // to appraising made under the other scene has to be enough for the wait to start when the
    // list returns.
    setTask(1, TaskStateAppraising);
    Director::getInstance()->popScene();
    frames(1);
    advance(4.1);
    EXPECT_EQ(storedState(1), TaskStateAppraised);
}

TEST_F(TaskListTest, AWaitPausesWhileAnotherSceneCoversTheList)
{
    setTask(1, TaskStateAppraising);
    manager->setProgressingTask(1);
    openList();
    Director::getInstance()->pushScene(Scene::create());
    // Three times the longest wait of task 1, which is 4 s. If the wait ran on under the other
    // scene, the task would be appraised by now.
    advance(12);
    EXPECT_EQ(storedState(1), TaskStateAppraising);
    Director::getInstance()->popScene();
    // Covers the whole wait, however little of it had passed before the list was covered.
    advance(4.2);
    EXPECT_EQ(storedState(1), TaskStateAppraised);
}

TEST_F(TaskListTest, AWaitLeftUnfinishedIsAppraisedAtTheNextStart)
{
    setTask(2, TaskStateAppraising);
    manager->setProgressingTask(2);
    openList();
    // Less than the shortest wait of 3 s, so the list is left while the wait still runs.
    advance(1);
    Director::getInstance()->popScene();
    advance(10);
    // The wait went with the list, and nothing else gives the verdict while the game runs on.
    EXPECT_EQ(storedState(2), TaskStateAppraising);

    // A later visit shows the appraising badge and starts no new wait.
    TaskLayer1* list = openList();
    EXPECT_EQ(badgesOf(list->getButton(1)), std::multiset<std::string>{"1000:R_pingjiazhong-hd.png"});
    advance(10);
    EXPECT_EQ(storedState(2), TaskStateAppraising);
    Director::getInstance()->popScene();
    frames(2);

    // Loading the game state settles what was left open: the task stored as appraising comes back
    // appraised.
    restartGame();
    EXPECT_EQ(storedState(2), TaskStateAppraised);
}

// Tasks 2 and 7 share button 1 on pages 1 and 2. The verdict must go to the task the wait began
// with, not to the one the button shows when the time is up.
TEST_F(TaskListTest, AWaitKeepsItsTaskWhenThePageTurns)
{
    setTask(2, TaskStateAppraising);
    manager->setProgressingTask(2);
    TaskLayer1* list = openList();
    list->nextPage();
    advance(4.2);
    EXPECT_EQ(storedState(2), TaskStateAppraised);
    EXPECT_EQ(storedState(7), TaskStateLocked);
    EXPECT_EQ(list->getCurrentPage(), 2);
    EXPECT_EQ(list->getButton(1)->getTag(), 7);
}

// Turning away from a waiting task to a page whose task on that button is
// accepted, and back, starts no second wait: the one wait gives the verdict
// once, lowers the count of tasks in progress once, and does not set a task
// completed meanwhile back to appraised.
TEST_F(TaskListTest, APageTurnedAwayAndBackKeepsOneWaitPerTask)
{
    setTask(2, TaskStateAppraising);
    setTask(7, TaskStateAccepted);
    manager->addOneTasking(7);
    manager->addOneTasking(2);
    manager->setProgressingTask(2);
    TaskLayer1* list = openList();
    TaskMenu* button = list->getButton(1);
    ASSERT_EQ(button->numberOfRunningActions(), 1u);
    list->nextPage();
    advance(1.5);
    list->prevPage();
    ASSERT_EQ(button->getTag(), 2);
    EXPECT_EQ(button->numberOfRunningActions(), 1u) << "the page turn started a second wait";
    for (int step = 0; step < 50 && storedState(2) != TaskStateAppraised; ++step) advance(0.1);
    ASSERT_EQ(storedState(2), TaskStateAppraised);
    setTask(2, TaskStateCompleted);
    advance(6);
    EXPECT_EQ(storedState(2), TaskStateCompleted);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking", 0), 1);
    EXPECT_TRUE(manager->isTasking());
}

// A wait whose task has moved on meanwhile (appraised, completed or taken
// up again elsewhere) gives no verdict: the state stays and the count of
// tasks in progress does not drop.
TEST_F(TaskListTest, AWaitEndsWithoutAVerdictOnceItsTaskIsNoLongerAppraising)
{
    for (int later : {TaskStateAccepted, TaskStateAppraised, TaskStateCompleted}) {
        SCOPED_TRACE(later);
        setTask(2, TaskStateAppraising);
        UserDefault::getInstance()->setIntegerForKey("tasking", 1);
        manager->setProgressingTask(2);
        openList();
        advance(1);
        setTask(2, later);
        advance(4);
        EXPECT_EQ(storedState(2), later);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("tasking", 0), 1);
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(TaskListTest, BadgesFollowTheRankAndTheState)
{
    struct Case {
        int state;
        int rank;
        bool locked;
        std::multiset<std::string> badges;
    };
    // A locked task without a rank has no badges. The others carry one for the state, empty when
    // unlocked or completed, and one for the rank. The numbers in the rank pictures do not follow
    // the ranks: S shows 02 and A shows 01.
    const Case cases[] = {
        {TaskStateLocked, TaskRankNone, true, {}},
        {TaskStateUnlocked, TaskRankS, false, {"1000:empty", "1000:R_rank02-hd.png"}},
        {TaskStateAccepted, TaskRankA, false, {"1000:R_renwuzhong-hd.png", "1000:R_rank01-hd.png"}},
        {TaskStateAppraised, TaskRankB, false, {"1001:R_yipingjia-hd.png", "1000:R_rank03-hd.png"}},
        {TaskStateCompleted, TaskRankF, false, {"1000:empty", "1000:R_rank04-hd.png"}},
    };
    // Case i goes to task i + 1, which puts all five on the buttons of page 1 in the same order.
    for (int i = 0; i < 5; ++i) setTask(i + 1, cases[i].state, cases[i].rank);
    TaskLayer1* list = openList();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(format("state %d rank %d", cases[i].state, cases[i].rank));
        TaskMenu* button = list->getButton(i);
        EXPECT_EQ(button->getLock()->isVisible(), cases[i].locked);
        EXPECT_EQ(pictureOfSprite(button->getLock()), "R_renwu_locked-hd.png");
        EXPECT_EQ(badgesOf(button), cases[i].badges);
        EXPECT_FALSE(button->getHighlight()->isVisible());
    }
}

TEST_F(TaskListTest, AnAppraisedTaskBlinksUntilItIsCompleted)
{
    setTask(1, TaskStateAppraised);
    TaskLayer1* list = openList();
    TaskMenu* button = list->getButton(0);
    frames(1);
    Node* badge = button->getChildByTag(TaskMenu::kAppraisedBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(button->getActionByTag(TaskMenu::kBlinkActionTag), nullptr);
    EXPECT_NE(badge->getActionByTag(TaskMenu::kBlinkActionTag), nullptr);
    advance(0.3);
    EXPECT_LT(button->getOpacity(), 255);
    EXPECT_EQ(badge->getOpacity(), button->getOpacity());

    // A redraw brings a new badge, which blinks in step with the button.
    list->refreshTaskMenu();
    frames(1);
    badge = button->getChildByTag(TaskMenu::kAppraisedBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(badge->getActionByTag(TaskMenu::kBlinkActionTag), nullptr);
    advance(0.3);
    EXPECT_LT(badge->getOpacity(), 255);
    EXPECT_EQ(badge->getOpacity(), button->getOpacity());

    setTask(1, TaskStateCompleted);
    list->refreshTaskMenu();
    frames(1);
    EXPECT_EQ(button->getChildByTag(TaskMenu::kAppraisedBadgeTag), nullptr);
    EXPECT_EQ(button->getActionByTag(TaskMenu::kBlinkActionTag), nullptr);
    EXPECT_EQ(button->getOpacity(), 255);
}

// The blink: down to opacity 60 in 0.4 s, back to 255 in 0.4 s, a rest of
// 0.4 s, and again; the badge keeps step with the button.
TEST_F(TaskListTest, TheBlinkFadesTo60AndBackThenRests)
{
    setTask(1, TaskStateAppraised);
    TaskLayer1* list = openList();
    TaskMenu* button = list->getButton(0);
    Node* badge = button->getChildByTag(TaskMenu::kAppraisedBadgeTag);
    ASSERT_NE(badge, nullptr);
    struct Moment {
        double at;  // seconds into the blink
        float opacity;
    };
    const Moment moments[] = {{0.2, 157.5f}, {0.4, 60}, {0.6, 157.5f}, {0.8, 255}, {1.1, 255}, {1.4, 157.5f}, {1.6, 60}};
    double now = 0;
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(button->getOpacity(), m.opacity, 0.6);
        EXPECT_EQ(badge->getOpacity(), button->getOpacity());
    }
}

TEST_F(TaskListTest, EnteringAgainKeepsOneLockAndOneHighlightPerButton)
{
    TaskLayer1* list = openList();
    // Covering and uncovering makes the list enter again. With the first entry that is four times,
    // so a button adding its children at each entry would end up with four locks.
    for (int visit = 0; visit < 3; ++visit) {
        Director::getInstance()->pushScene(Scene::create());
        frames(1);
        Director::getInstance()->popScene();
        frames(1);
    }
    int locks = 0;
    int highlights = 0;
    Array* children = list->getButton(0)->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        std::string picture = pictureOfSprite(dynamic_cast<Sprite*>(children->objectAtIndex(i)));
        locks += picture == "R_renwu_locked-hd.png";
        highlights += picture == "R_renwu_effect-hd.png";
    }
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(highlights, 1);
}

// Calls the handlers directly on a button that is in no scene. Centred on (400, 400) it spans x
// 103 to 697 and y 340 to 460, so (120, 350) is just inside a corner and (400, 470) is 10 below or
// above the edge. A locked task claims the touch without being selected, and an appraising one
// does not claim it.
TEST_F(TaskListTest, AButtonsOwnTouchHandlersClaimInsideAndSelectUnlessLocked)
{
    struct Case {
        const char* name;
        int state;
        Point at;
        bool claims;
        bool selects;
    };
    // The button is 594 x 120, centred on (400, 400).
    const Case cases[] = {
        {"open task inside", TaskStateUnlocked, Point(400, 400), true, true},
        {"locked task inside", TaskStateLocked, Point(120, 350), true, false},
        {"appraising task inside", TaskStateAppraising, Point(400, 400), false, false},
        {"open task outside", TaskStateUnlocked, Point(400, 470), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTask(1, c.state);
        TaskMenu* button = TaskMenu::spriteWithFile("R_renwu_1-hd.png", nullptr, nullptr);
        button->setPosition(400, 400);
        button->setNTask(manager->getNTaskByIndex(1));
        Touch touch(0, c.at, c.at);
        EXPECT_EQ(button->ccTouchBegan(&touch, nullptr), c.claims);
        EXPECT_EQ(button->isSelected(), c.selects);
        // Sent even when the touch was not claimed: whatever happened at its start, no selection
        // may remain.
        button->ccTouchEnded(&touch, nullptr);
        EXPECT_FALSE(button->isSelected());
    }
}

TEST_F(TaskListTest, TheNotifyFlagStartsOnAndFollowsItsSetter)
{
    TaskMenu* button = TaskMenu::spriteWithFile("R_renwu_1-hd.png", nullptr, nullptr);
    EXPECT_TRUE(button->isNotifyEnabled());
    button->setNotifyEnable(false);
    EXPECT_FALSE(button->isNotifyEnabled());
    button->setNotifyEnable(true);
    EXPECT_TRUE(button->isNotifyEnabled());
}
