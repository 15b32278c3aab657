// The task list screen: five task buttons a page, paging by swipes that
// wrap around, the page kept between visits, what a tap opens for each task
// state, the back button, the header picture and the one-time help.
#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Dressup/AppraisalLayer.h"
#include "Story/TaskLayer1.h"
#include "Story/TaskLayer2.h"
#include "Story/TaskMenu.h"
#include "Widgets/HelperLayer.h"
#include "engine/base/Format.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "tests/game/tasks/TaskListFixture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

UserDefault* settings()
{
    return UserDefault::getInstance();
}

// Finds the page label by its text, as the first label holding a slash, such as "1/21". Null when
// the list shows no such label.
Label* pageLabelOf(TaskLayer1* list)
{
    for (Label* label : test::findAll<Label>(list)) {
        if (label->getString().find('/') != std::string::npos) return label;
    }
    return nullptr;
}

// Looks for the exact type name anywhere in the running scene, so a screen counts only once its
// scene has become the running one. A list still on the stack below does not count.
bool running(const char* typeName)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    for (Node* node : test::allNodes(scene)) {
        if (std::string(node->typeName()) == typeName) return true;
    }
    return false;
}

}  // namespace

TEST_F(TaskListTest, PageOneShowsTheFirstFiveTasks)
{
    TaskLayer1* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getCurrentPage(), 1);
    // Twenty full pages hold tasks 1 to 100, and the 21st holds task 101 alone.
    EXPECT_EQ(list->getPageCount(), 21);
    EXPECT_EQ(pageLabelOf(list)->getString(), "1/21");
    for (int i = 0; i < TaskLayer1::kButtonsPerPage; ++i) {
        TaskMenu* button = list->getButton(i);
        EXPECT_TRUE(button->isVisible()) << i;
        EXPECT_EQ(button->getTag(), i + 1);
        EXPECT_EQ(pictureOfSprite(button), format("R_renwu_%d-hd.png", i + 1));
        EXPECT_EQ(list->touchInItem(buttonCentre(i)), i);
    }
    EXPECT_FALSE(list->getPlaceholder()->isVisible());
    // This point lies above the first button, whose top is at y 73, so the answer is a negative
    // code and not a button index.
    EXPECT_EQ(list->touchInItem(frame(630, 20)), -4);
}

TEST_F(TaskListTest, TheLastPageShowsTaskOneHundredAndOneAndThePlaceholder)
{
    // The list takes its starting page from this key, so the key must be set before openList.
    settings()->setIntegerForKey("page", 21);
    TaskLayer1* list = openList();
    EXPECT_EQ(pageLabelOf(list)->getString(), "21/21");
    EXPECT_TRUE(list->getButton(0)->isVisible());
    // Four pages' worth of arithmetic in one number: page 21 starts at task 20 * 5 + 1 = 101.
    EXPECT_EQ(list->getButton(0)->getTag(), 101);
    EXPECT_EQ(pictureOfSprite(list->getButton(0)), "R_renwu_101-hd.png");
    for (int i = 1; i < TaskLayer1::kButtonsPerPage; ++i) EXPECT_FALSE(list->getButton(i)->isVisible()) << i;
    Sprite* placeholder = list->getPlaceholder();
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(pictureOfSprite(placeholder), "dummy.png");
    // The placeholder takes the place of the first free button, directly below task 101.
    EXPECT_EQ(placeholder->getPosition().x, list->getButton(1)->getPosition().x);
    EXPECT_EQ(placeholder->getPosition().y, list->getButton(1)->getPosition().y);

    // A tap on a hidden button opens nothing and plays nothing.
    tap(buttonCentre(2));
    advance(0.5);
    EXPECT_EQ(runningList(), list);
    EXPECT_EQ(effectsPlayed("anjianyin.wav"), 0);
}

TEST_F(TaskListTest, SwipesTurnThePagesAroundBothEnds)
{
    struct Case {
        int start;
        bool towardRight;
        int expected;
    };
    // The first two cases wrap at the ends, from 1 back to 21 and from 21 on to 1. The last two
    // turn from the middle, where a swipe to the left goes forward and one to the right goes back.
    const Case cases[] = {{1, true, 21}, {21, false, 1}, {7, false, 8}, {7, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(format("page %d swiped %s", c.start, c.towardRight ? "right" : "left"));
        settings()->setIntegerForKey("page", c.start);
        TaskLayer1* list = openList();
        // The effect count runs on through all cases of the test, so each case compares with the
        // count taken just before its own swipe.
        int sounds = effectsPlayed("huadongyin.wav");
        // Every swipe starts on a task button: it turns the page and opens
        // nothing.
        Point from = buttonCentre(1);
        swipe(from, Point(from.x + (c.towardRight ? 400 : -400), from.y));
        advance(0.5);
        EXPECT_EQ(runningList(), list);
        EXPECT_EQ(list->getCurrentPage(), c.expected);
        EXPECT_EQ(pageLabelOf(list)->getString(), format("%d/21", c.expected));
        // The first button's task follows from the page: page 8 gives 8 * 5 - 4 = 36, and page 21
        // gives 101.
        EXPECT_EQ(list->getButton(0)->getTag(), c.expected * 5 - 4);
        // Both sides are booleans, so this holds exactly when the placeholder is visible on page
        // 21 and hidden on the other pages.
        EXPECT_FALSE(list->getPlaceholder()->isVisible() != (c.expected == 21));
        EXPECT_EQ(effectsPlayed("huadongyin.wav"), sounds + 1);
        // Drops this case's list so that the next one opens a new list over the base scene and
        // reads the page stored for it.
        Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(TaskListTest, TheListOpensOnTheLastPageShown)
{
    TaskLayer1* list = openList();
    EXPECT_EQ(list->getCurrentPage(), 1);
    // Six turns from page 1 end on page 7, with no wrap on the way.
    for (int i = 0; i < 6; ++i) list->nextPage();
    Director::getInstance()->popScene();
    frames(2);
    // Read only after the list has gone, so the test does not depend on whether the page is stored
    // at each turn or on leaving.
    EXPECT_EQ(settings()->getIntegerForKey("page", 0), 7);
    EXPECT_EQ(openList()->getCurrentPage(), 7);
}

// A stored page above 21 must not leave the list on a page without tasks: it falls back to page 1,
// and the log names the rejected value.
TEST_F(TaskListTest, AStoredPageBeyondTheLastOpensPageOne)
{
    settings()->setIntegerForKey("page", 99);
    TaskLayer1* list = openList();
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_TRUE(list->getButton(0)->isVisible());
    EXPECT_TRUE(logs().contains("stored page 99"));
}

// Runs one task through six states. Locked and appraising tasks keep the list running without a
// sound, an appraised one opens the appraisal, and the other three open the dialogue.
TEST_F(TaskListTest, ATapOpensWhatTheTaskStateAllows)
{
    struct Case {
        int state;
        const char* opens;  // the screen that runs after the tap
        bool sound;
    };
    const Case cases[] = {{TaskStateLocked, "TaskLayer1", false},     {TaskStateUnlocked, "TaskLayer2", true},
                          {TaskStateAccepted, "TaskLayer2", true},    {TaskStateAppraising, "TaskLayer1", false},
                          {TaskStateAppraised, "AppraisalLayer", true}, {TaskStateCompleted, "TaskLayer2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(format("state %d", c.state));
        // Tasks count from 1 and buttons from 0, so task 3 sits on button 2 of page 1.
        setTask(3, c.state);
        // Cleared for each case, because the check below expects 1 after a tap on an appraised
        // task and 0 after a tap in the other states.
        settings()->setIntegerForKey("taskCount", 0);
        TaskLayer1* list = openList();
        int sounds = effectsPlayed("anjianyin.wav");
        tap(buttonCentre(2));
        // Checked before any more time runs: the list has to be busy from the tap itself, not only
        // once the new screen shows.
        EXPECT_EQ(list->isBusy(), std::string(c.opens) != "TaskLayer1");
        advance(1);
        EXPECT_TRUE(running(c.opens));
        EXPECT_EQ(effectsPlayed("anjianyin.wav"), sounds + (c.sound ? 1 : 0));
        EXPECT_EQ(settings()->getIntegerForKey("taskCount", 0), c.state == TaskStateAppraised ? 1 : 0);
        // Removes the list together with whatever the tap opened. If the base scene did not run
        // again, the next case would start on the wrong stack, hence the assertion that ends the
        // test.
        Director::getInstance()->popToRootScene();
        frames(2);
        ASSERT_TRUE(backOnBase());
    }
}

TEST_F(TaskListTest, ReturningFromTheDialogueTakesTapsAgain)
{
    setTask(1, TaskStateUnlocked);
    TaskLayer1* list = openList();
    tap(buttonCentre(0));
    advance(1);
    ASSERT_TRUE(running("TaskLayer2"));
    EXPECT_TRUE(list->isBusy());
    // The dialogue's scene is popped by hand below, so the test makes the call that frees the list
    // itself. Without the busy state ending, the second tap could not open the dialogue.
    list->taskLayer2Back();
    EXPECT_FALSE(list->isBusy());
    Director::getInstance()->popScene();
    advance(1);
    ASSERT_EQ(runningList(), list);
    tap(buttonCentre(0));
    advance(1);
    EXPECT_TRUE(running("TaskLayer2"));
}

TEST_F(TaskListTest, TwoQuickTapsOnAnAppraisedTaskOpenOneAppraisal)
{
    setTask(1, TaskStateAppraised);
    TaskLayer1* list = openList();
    size_t scenes = Director::getInstance()->sceneCount();
    tap(buttonCentre(0));
    tap(buttonCentre(0));
    // Calls the click handler directly, so the guard against a second opening is tested even where
    // touch handling would already have stopped the tap.
    list->taskClicked(list->getButton(0));
    advance(1);
    EXPECT_TRUE(running("AppraisalLayer"));
    // One more scene than before, one count and one sound: the two later clicks left no trace.
    EXPECT_EQ(Director::getInstance()->sceneCount(), scenes + 1);
    EXPECT_EQ(settings()->getIntegerForKey("taskCount", 0), 1);
    EXPECT_EQ(effectsPlayed("anjianyin.wav"), 1);
}

TEST_F(TaskListTest, TheBackButtonPopsTheList)
{
    openList();
    Size size = TextureCache::getInstance()->addImage("fanhui-hd.png")->getContentSize();
    // The picture's top-left corner is at (14, 835), and half its size leads to the middle of the
    // button.
    tap(frame(14 + size.width / 2, 835 + size.height / 2));
    advance(0.5);
    EXPECT_TRUE(backOnBase());
    EXPECT_EQ(effectsPlayed("anjianyin.wav"), 1);
}

TEST_F(TaskListTest, TheHeaderShowsTheRatingWhileATaskOfThePageIsAppraising)
{
    setTask(2, TaskStateAppraising);
    manager->setProgressingTask(2);
    TaskLayer1* list = openList();
    Sprite* header = list->getHeader();
    // Kept as a copy to compare with after the next frame: the header may change its picture but
    // not its size.
    const Size size = header->getContentSize();
    frames(1);
    EXPECT_EQ(pictureOfSprite(header), "rating.png");
    EXPECT_EQ(header->getContentSize().width, size.width);
    EXPECT_EQ(header->getContentSize().height, size.height);

    // Page 2 holds tasks 6 to 10, none of them appraising, so the header goes back to its usual
    // picture although task 2 still waits.
    list->nextPage();
    frames(1);
    EXPECT_EQ(pictureOfSprite(header), "R_xiaotovatova-hd.png");
    list->prevPage();
    frames(1);
    EXPECT_EQ(pictureOfSprite(header), "rating.png");

    // Task 2 waits at most 4 s.
    advance(4.2);
    EXPECT_EQ(storedState(2), TaskStateAppraised);
    EXPECT_EQ(pictureOfSprite(header), "R_xiaotovatova-hd.png");
}

// Three visits: page 1 has no appraising task, so no help is shown and the loaded flag stays
// false. Page 2 has task 7, which shows the help and sets the flag. The third visit, with the flag
// set, shows none.
TEST_F(TaskListTest, TheHelpIsShownOnceOnTheFirstPageWithAnAppraisingTask)
{
    // Task 7 is on page 2.
    setTask(7, TaskStateAppraising);
    TaskLayer1* list = openList();
    EXPECT_EQ(test::find<HelperLayer>(list), nullptr);
    EXPECT_FALSE(TaskLayer1::isTaskSelectionLoaded());
    Director::getInstance()->popScene();
    frames(2);

    settings()->setIntegerForKey("page", 2);
    list = openList();
    EXPECT_NE(test::find<HelperLayer>(list), nullptr);
    EXPECT_TRUE(TaskLayer1::isTaskSelectionLoaded());
    Director::getInstance()->popScene();
    frames(2);

    EXPECT_EQ(test::find<HelperLayer>(openList()), nullptr);
}
