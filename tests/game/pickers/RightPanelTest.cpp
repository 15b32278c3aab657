// The right dressing panel: its tabs and buttons, the "new" badges lit by a
// new garment and cleared by their tab (both kept over a restart), and the
// OK button's submission of the worn outfit.
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/ChangeClothesLayerRight.h"
#include "PickersTest.h"
#include "Story/TaskLayer1.h"
#include "Widgets/NoClothesDialog.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Stands in for the hub's "GetMatch" handler: records the submitted task
// and answers whether the outfit had clothes.
class MatchStore : public Ref {
public:
    // Listens from construction on, so a test creates the store before it presses OK.
    explicit MatchStore(bool withClothes) : withClothes_(withClothes)
    {
        NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(MatchStore::saveMatch), "GetMatch",
                                                       nullptr);
    }
    // The tests keep the store on the stack, so it has to leave the notification center before its
    // memory goes. In a loop this also keeps one case's store from hearing the next case's
    // submission.
    ~MatchStore() override { NotificationCenter::getInstance()->removeObserver(this, "GetMatch"); }

    void saveMatch(Ref* object)
    {
        auto* task = dynamic_cast<Dictionary*>(object);
        auto* index = task ? dynamic_cast<Integer*>(task->objectForKey("index")) : nullptr;
        // A notice that is no dictionary, or has no Integer under "index", is recorded as -1
        // rather than dropped, so the size of submitted is still the number of notices.
        submitted.push_back(index ? index->getValue() : -1);
        // A notification returns nothing to its poster, so the answer goes back through the shared
        // manager, set before the post returns.
        DicManager::shareDicManager()->matchHasClothes = withClothes_;
    }

    std::vector<int> submitted;

private:
    bool withClothes_;
};

// The centre of a panel button, in design points.
Point centreOf(MenuItem* item)
{
    // The bounding box is in the parent's coordinates, so the conversion has to go through the
    // parent and not through the item itself.
    return item->getParent()->convertToWorldSpace(item->boundingBox().origin + Point(item->boundingBox().size.width / 2,
                                                                                      item->boundingBox().size.height / 2));
}

void postNewClothes(Ref* object)
{
    NotificationCenter::getInstance()->postNotification("newClothes", object);
}

// Wraps the ids the way the panel expects them: an array of strings under "fileName". No ids give
// an empty array under that key, which is a different case from a dictionary without the key.
Dictionary* newClothesNotice(const std::vector<std::string>& ids)
{
    Array* list = Array::create();
    for (const std::string& id : ids) list->addObject(String::create(id));
    Dictionary* notice = Dictionary::create();
    notice->setObject(list, "fileName");
    return notice;
}

std::vector<int> litBadges(ChangeClothesLayerRight* panel)
{
    std::vector<int> lit;
    for (int part = 1; part <= ChangeClothesLayerRight::kPartCount; ++part) {
        if (panel->getBadge(part)->isVisible()) lit.push_back(part);
    }
    return lit;
}

std::vector<int> storedBadges()
{
    std::vector<int> lit;
    for (int part = 1; part <= ChangeClothesLayerRight::kPartCount; ++part) {
        // The stored flags count from 0 and the parts from 1, so part 3 is read from "newSprite2".
        // A flag that was never written counts as unlit.
        if (UserDefault::getInstance()->getBoolForKey(("newSprite" + std::to_string(part - 1)).c_str(), false)) {
            lit.push_back(part);
        }
    }
    return lit;
}

bool effectPlayed(const char* file)
{
    // Looks through everything played since the last clearHistory, so a test clears the history
    // first to leave out earlier sounds.
    for (const AudioCall& call : SimpleAudioEngine::getInstance()->history()) {
        if (call.op == "playEffect" && call.file == file) return true;
    }
    return false;
}

}  // namespace

TEST_F(PickersTest, EachTabOpensItsPartAndThenRestsUntilTheStripCloses)
{
    startGame();
    showTabs();
    for (int part = 1; part <= ChangeClothesLayerRight::kPartCount; ++part) {
        SCOPED_TRACE(part);
        // The tap of the previous round left the tab menu disabled; without this call the second
        // part's tap would open nothing.
        panel->menuTouch(true);
        hub.openedTags.clear();
        tap(centreOf(panel->getTab(part)));
        EXPECT_EQ(hub.openedTags, std::vector<int>{part});
        EXPECT_FALSE(panel->getTabMenu()->isEnabled());
    }
    // While the strip is open the tabs take no taps.
    hub.openedTags.clear();
    // Relies on the loop's last tap, which left the menu disabled with no menuTouch(true) after
    // it.
    tap(centreOf(panel->getTab(3)));
    EXPECT_TRUE(hub.openedTags.empty());
}

TEST_F(PickersTest, TheButtonsOpenBackgroundsAndToggleDressingMode)
{
    startGame();
    showTabs();
    tap(centreOf(panel->getBackgroundButton()));
    EXPECT_EQ(hub.openedTags, std::vector<int>{ChangeClothesLayerRight::kBackgroundTag});
    MenuItem* changeClothes = nullptr;
    // Finds the dressing mode button by elimination: it is the item in the button menu that is
    // neither OK nor the background button. A further button in that menu would make this pick
    // ambiguous, as the last match wins.
    for (Ref* child : *panel->getButtonMenu()->getChildren()) {
        auto* item = static_cast<MenuItem*>(child);
        if (item != panel->getOKButton() && item != panel->getBackgroundButton()) changeClothes = item;
    }
    ASSERT_NE(changeClothes, nullptr);
    hub.calls.clear();
    tap(centreOf(changeClothes));
    EXPECT_EQ(hub.calls, std::vector<std::string>{"changeclothesClicked"});
}

TEST_F(PickersTest, ANewGarmentLightsItsPartsBadgeOnlyForAPartDigit)
{
    startGame();
    showTabs();
    struct Case {
        const char* what;
        Ref* notice;
        // Badges are not cleared between the cases, so each list holds all that is lit so far: the
        // coat lights 3, the accessory adds 8, the hair adds 1. The cases after that must leave 1,
        // 3 and 8 as they are. The order of the cases therefore matters.
        std::vector<int> lit;
    };
    // In the first case below, "4001" comes second in its list and part 4 stays dark, so a notice
    // lights the part of its first id alone.
    Dictionary* noList = Dictionary::create();
    const Case cases[] = {
        {"a coat, then a top", newClothesNotice({"3012", "4001"}), {3}},
        {"an accessory", newClothesNotice({"8003"}), {3, 8}},
        {"a hair", newClothesNotice({"1001"}), {1, 3, 8}},
        {"first digit 9", newClothesNotice({"9001"}), {1, 3, 8}},
        {"first digit 0", newClothesNotice({"0001"}), {1, 3, 8}},
        {"no digit", newClothesNotice({"x100"}), {1, 3, 8}},
        {"an empty id", newClothesNotice({""}), {1, 3, 8}},
        {"an empty list", newClothesNotice({}), {1, 3, 8}},
        {"no list", noList, {1, 3, 8}},
        {"no object", nullptr, {1, 3, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        postNewClothes(c.notice);
        EXPECT_EQ(litBadges(panel), c.lit);
        // The stored flags are checked next to the visible badges, since a badge that is lit but
        // not stored would be gone after a restart.
        EXPECT_EQ(storedBadges(), c.lit);
    }
    EXPECT_TRUE(logs().contains("\"9001\" names no part"));
}

TEST_F(PickersTest, BadgesLitAndClearedStayThatWayOverARestart)
{
    startGame();
    showTabs();
    postNewClothes(newClothesNotice({"5001"}));
    postNewClothes(newClothesNotice({"7001"}));

    // The next showTabs makes a new panel, so badges 5 and 7 can reach it only through the stored
    // settings.
    restartGame();
    showTabs();
    EXPECT_EQ(litBadges(panel), (std::vector<int>{5, 7}));
    tap(centreOf(panel->getTab(5)));
    EXPECT_EQ(litBadges(panel), std::vector<int>{7});
    // The background button clears no badge.
    tap(centreOf(panel->getBackgroundButton()));
    EXPECT_EQ(litBadges(panel), std::vector<int>{7});

    // The second restart tests the clearing: had the tap on tab 5 hidden the badge without storing
    // that, 5 would be lit again here.
    restartGame();
    showTabs();
    EXPECT_EQ(litBadges(panel), std::vector<int>{7});
}

TEST_F(PickersTest, TheOKButtonShowsOnlyWhileATaskIsInProgress)
{
    startGame();
    showTabs();
    panel->menuTouch(true);
    EXPECT_FALSE(panel->getOKButton()->isVisible());
    EXPECT_TRUE(panel->getTabMenu()->isEnabled());
    DicManager::shareDicManager()->addOneTasking(1);
    // The task was added after the last menuTouch, so the call is repeated before the button is
    // checked. Its argument sets the tabs alone: OK shows here although the tabs are switched off.
    panel->menuTouch(false);
    EXPECT_TRUE(panel->getOKButton()->isVisible());
    EXPECT_FALSE(panel->getTabMenu()->isEnabled());
}

TEST_F(PickersTest, HideFlagsHideTheButtonsAndThePanel)
{
    startGame();
    showTabs();
    EXPECT_FALSE(panel->isHideButtons());
    EXPECT_FALSE(panel->isHidePanel());
    struct Case {
        bool hideButtons;
        bool hidePanel;
    };
    // All four combinations run, so a flag that also affected the other's node would show up. The
    // last case has both off, which means that nodes hidden by earlier cases must come back.
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        panel->setHideFlags(c.hideButtons, c.hidePanel);
        // Visibility is checked after this call and not straight after setHideFlags, as the flags
        // are set first and applied here.
        panel->setVelumiroHidden();
        EXPECT_EQ(panel->getButtonMenu()->isVisible(), !c.hideButtons);
        EXPECT_EQ(panel->isVisible(), !c.hidePanel);
    }
}

TEST_F(PickersTest, OKWithoutARunningTaskOnlyPlaysTheSound)
{
    startGame();
    showTabs();
    // This store would answer that the outfit has clothes, so a submission made by mistake would
    // not be held back by a missing outfit.
    MatchStore store(true);
    SimpleAudioEngine::getInstance()->clearHistory();
    panel->changeclothesOKClicked(nullptr);
    // Leaves time for a delayed dialog or scene change to turn up, so that the checks for their
    // absence mean something.
    advance(0.5);
    EXPECT_TRUE(effectPlayed("anjianyin.wav"));
    EXPECT_TRUE(store.submitted.empty());
    EXPECT_EQ(test::find<NoClothesDialog>(scene), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(PickersTest, OKSubmitsTheOutfitAndAppraisesOnlyWhenItHasClothes)
{
    struct Case {
        bool withClothes;
        int state;
        bool taskListOpens;
    };
    for (const Case& c : {Case{true, TaskStateAppraising, true}, Case{false, TaskStateAccepted, false}}) {
        SCOPED_TRACE(c.withClothes);
        // Drops the first case's manager, whose task is already being appraised, so that the
        // second case begins with its own accepted task.
        DicManager::destroyInstance();
        startGame();
        DicManager* game = DicManager::shareDicManager();
        game->setTaskState(TaskStateAccepted, 1);
        game->addOneTasking(1);
        // The progressing value is 0 while the task's number is 1; the submission must carry the
        // number. The value moves on to 1 when the outfit is taken and stays 0 when it is refused.
        game->setProgressingTask(0);
        showTabs();
        MatchStore store(c.withClothes);

        panel->changeclothesOKClicked(nullptr);
        // Checked without any time passing: the notice, the store's answer and the new task state
        // all happen within the click.
        EXPECT_EQ(store.submitted, std::vector<int>{1});
        EXPECT_EQ(game->getNTaskByIndex(1)->state, c.state);
        EXPECT_EQ(game->getProgressingTask(), c.taskListOpens ? 1 : 0);
        Node* notice = test::find<NoClothesDialog>(panel);
        EXPECT_EQ(notice != nullptr, !c.withClothes);
        if (notice) {
            EXPECT_EQ(notice->getZOrder(), ChangeClothesLayerRight::kNoticeZ);
        }
        advance(0.5);
        // The running scene is fetched again after the wait, because the task list may have come
        // with a new scene.
        EXPECT_EQ(test::find<TaskLayer1>(Director::getInstance()->getRunningScene()) != nullptr, c.taskListOpens);
    }
}
