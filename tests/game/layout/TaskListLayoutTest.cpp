// Where the task list puts its elements, and how a task button draws its
// badges in each task state and rank.
#include "Data/DicManager.h"
#include "LayoutTest.h"
#include "Story/TaskLayer1.h"
#include "Story/TaskMenu.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// The nth child of the root with this tag.
test::Locate childTagged(int tag, int nth = 0)
{
    // The closure copies tag and nth, so it can run after childTagged has returned. It looks at
    // direct children in list order and does not descend into them.
    return [tag, nth](Node* root) -> Node* {
        int seen = 0;
        for (Ref* child : *root->getChildren()) {
            // The tag test comes first, so seen counts matching children alone. With nth = 1 the
            // first match compares 0 == 1 and is passed over, and the second compares 1 == 1 and
            // is returned.
            Node* node = static_cast<Node*>(child);
            if (node->getTag() == tag && seen++ == nth) return node;
        }
        // Reached when there are nth or fewer matches, so a missing badge comes back as null and
        // not as some other child.
        return nullptr;
    };
}

}  // namespace

class TaskListLayoutTest : public LayoutTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The flag is written here, before a test can open the
        // list, because the overlay would otherwise be part of the tree under test.
        LayoutTest::SetUp();
        // The help overlay of the first visit would cover the list.
        UserDefault::getInstance()->setBoolForKey("isTaskSelectionLoaded", true);
        runEmptyScene();
    }
    // Tests that need particular task states write them to the manager before calling this. The
    // result is checked for null by the callers, since they go on to use it.
    TaskLayer1* openList()
    {
        return push<TaskLayer1>(TaskLayer1::scene());
    }
};

TEST_F(TaskListLayoutTest, ListScreen)
{
    TaskLayer1* list = openList();
    ASSERT_NE(list, nullptr);
    std::vector<Element> rows = {
        Element("banner backdrop", byPicture("banner_backdrop.png")).anchor(0.5f, 0.5f).z(0),
        onScreen("background", byTags({1}), 0, 0).picture("M_beijing-hd.png").anchor(0, 1).z(0),
        onScreen("title bar", byTags({9}), 320, 30).picture("M_shijianlan-hd.png").anchor(0.5f, 0.5f).z(128),
        onScreen("mask", byPicture("R_zhezhao-hd.png"), 0, 0).anchor(0, 1).z(0),
        onScreen("list frame", byPicture("R_kuang-hd.png"), 0, 42).anchor(0, 1).z(0),
        onScreen("page frame", byPicture("page-hd.png"), 0, 0).anchor(0, 1).z(128),
        onScreen("page label", inside(ofType<TaskLayer1>(), test::byType("Label")), 57, 19)
            .anchor(0.5f, 0.5f).z(128).font("Constantia", 28).color(75, 54, 45).text("1/21"),
        onScreen("header picture", byPicture("R_xiaotovatova-hd.png"), 104, 747).anchor(0, 1).z(0),
        onScreen("last-page placeholder", byPicture("dummy.png"), 23, 202).anchor(0, 1).z(0).visible(false),
        onScreen("back button", byPicture("fanhui-hd.png"), 14, 835).anchor(0, 1).pressed("fanhui_effect-hd.png"),
        Element("back menu", parentOf(byPicture("fanhui-hd.png"))).at(0, 0).tag(-87),
    };
    // Tops of the five buttons, measured downward from the top of the frame. They are a table
    // because the gaps are uneven: 129, 129, 130, 130.
    const float top[] = {73, 202, 331, 461, 591};
    for (int i = 0; i < 5; ++i) {
        // Pictures and tags count from 1 while the loop and the table count from 0: i = 0 expects
        // R_renwu_1-hd.png at top 73 with tag 1.
        const std::string picture = "R_renwu_" + std::to_string(i + 1) + "-hd.png";
        rows.push_back(onScreen("task button " + std::to_string(i), byPicture(picture), 23, top[i])
                           .anchor(0, 1).z(0).tag(i + 1));
    }
    ElementTable(rows).expectOn(list, "task list");
}

TEST_F(TaskListLayoutTest, TaskButtonInEachState)
{
    struct Case {
        const char* name;
        int state;
        int rank;
        const char* rankBadge;   // null: no rank badge
        const char* stateBadge;  // "": an empty sprite; null: none (locked)
        int stateTag;
    };
    // Rank numbers do not follow the picture numbers: rank 1 expects rank02 and rank 2 expects
    // rank01. The appraised case is the one whose state badge carries tag 1001.
    const Case cases[] = {
        {"unlocked, ranked S", 1, 1, "R_rank02-hd.png", "", 1000},
        {"accepted, ranked A", 2, 2, "R_rank01-hd.png", "R_renwuzhong-hd.png", 1000},
        {"appraising, ranked B", 3, 3, "R_rank03-hd.png", "R_pingjiazhong-hd.png", 1000},
        {"appraised, ranked F", 4, 4, "R_rank04-hd.png", "R_yipingjia-hd.png", 1001},
        {"completed, no rank", 5, 0, nullptr, "", 1000},
    };
    DicManager* manager = DicManager::shareDicManager();
    for (int i = 0; i < 5; ++i) {
        // The value comes first and the task number second. Tasks count from 1, so case 0 is
        // written to task 1 and read back below as button 0.
        manager->setTaskState(cases[i].state, i + 1);
        manager->setTaskRank(cases[i].rank, i + 1);
    }
    manager->setTaskState(0, 5 + 1);
    // The list is opened after the writes, so its buttons are built with these states and ranks
    // already in place.
    TaskLayer1* list = openList();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        TaskMenu* button = list->getButton(i);
        // The badge offsets are given from the button's top edge, but node positions count upward
        // from the bottom, hence h - 33 and h - 30 below.
        const float h = button->getContentSize().height;
        std::vector<Element> rows = {
            Element("lock", byPicture("R_renwu_locked-hd.png")).at(224, 42).anchor(0, 0).z(128).visible(false),
            Element("highlight", byPicture("R_renwu_effect-hd.png")).at(0, 0).anchor(0, 0).z(0).visible(false),
        };
        // With a rank the first tagged child is the rank badge, the state
        // badge follows it.
        int stateNth = 0;
        if (c.rankBadge) {
            rows.push_back(Element("rank badge", childTagged(1000)).picture(c.rankBadge).at(19, h - 33)
                               .anchor(0, 1).z(0));
            // Rank and state badges may share tag 1000. For "accepted" the state badge is then
            // match 1. For "appraised" it is match 0 of tag 1001, and for "completed" match 0 of
            // tag 1000, as no rank badge precedes it.
            stateNth = c.stateTag == 1000 ? 1 : 0;
        }
        rows.push_back(Element("state badge", childTagged(c.stateTag, stateNth)).picture(c.stateBadge)
                           .at(435, h - 30).anchor(0, 1).z(0));
        ElementTable(rows).expectOn(button, c.name);
    }
}

// No task state is written here, so the test depends on the state a new game starts with.
TEST_F(TaskListLayoutTest, LockedTaskShowsTheLockAndNoBadge)
{
    TaskLayer1* list = openList();
    ASSERT_NE(list, nullptr);
    // Task 2 of a new game is locked.
    TaskMenu* button = list->getButton(1);
    ElementTable({
        Element("lock", byPicture("R_renwu_locked-hd.png")).at(224, 42).anchor(0, 0).z(128).visible(true),
        Element("highlight", byPicture("R_renwu_effect-hd.png")).visible(false),
    }).expectOn(button, "locked task button");
    // A state badge may carry either tag, so both have to be absent to show that there is no
    // badge.
    EXPECT_EQ(button->getChildByTag(1000), nullptr);
    EXPECT_EQ(button->getChildByTag(1001), nullptr);
}
