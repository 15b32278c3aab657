// Submitting the worn outfit from the dressing panel's OK button: the hub
// stores it for the running task, and the task moves on only with clothes.
#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Data/NTask.h"
#include "Dressup/ChangeClothesLayerRight.h"
#include "Dressup/MainLayer.h"
#include "Platform/AdManager.h"
#include "Story/TaskLayer1.h"
#include "Widgets/NoClothesDialog.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/hub/HubTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Finds the list by its layer type in the scene that runs, so a layer still waiting in a pending
// scene change does not count. With no running scene the answer is false.
bool taskListRunning()
{
    Scene* running = Director::getInstance()->getRunningScene();
    return running && test::find<TaskLayer1>(running);
}

}  // namespace

// Drives the panel's OK handler directly and reads the outcome back from DicManager: the outfit
// stored for task 1, its state, and whether the outfit counted as clothes.
class SubmitTest : public HubTest {
protected:
    // Task 1 accepted and in progress, the hub in dressing mode.
    void acceptTaskOne()
    {
        // The task is put in progress before the hub is built, since the hub shows its OK button
        // with a task running and hides it without one. The second of frames afterwards lets the
        // change to dressing mode finish.
        DicManager* dic = DicManager::shareDicManager();
        dic->setTaskState(TaskStateAccepted, 1);
        dic->addOneTasking(1);
        showHub();
        hub_->clothesClicked(nullptr);
        advance(1);
    }
    int stateOfTaskOne() { return DicManager::shareDicManager()->getNTaskByIndex(1)->state; }
};

// Only 2001 is put on here, so the toufa=1055 in the stored text is what the doll wore already.
// The state changes at once, while the task list is looked for after a second of frames.
TEST_F(SubmitTest, OKWithClothesStoresTheOutfitAndOpensTheTaskList)
{
    acceptTaskOne();
    ChangeClothesLayerRight* right = hub_->getRightPanel();
    EXPECT_TRUE(right->getOKButton()->isVisible());
    wear("2001");
    right->changeclothesOKClicked(nullptr);
    EXPECT_TRUE(DicManager::shareDicManager()->matchHasClothes);
    EXPECT_EQ(outfitText(DicManager::shareDicManager()->getBestMatchAtIndex(1)), "toufa=1055,lianyiqun=2001");
    EXPECT_EQ(stateOfTaskOne(), TaskStateAppraising);
    advance(1);
    EXPECT_TRUE(taskListRunning());
}

// 1001 takes the place of 1055 under toufa and 8003 adds shipin, yet neither counts as clothes.
// The outfit is stored all the same, but the task stays accepted and the hub keeps running.
TEST_F(SubmitTest, OKWithoutClothesStoresTheOutfitAndShowsTheNotice)
{
    acceptTaskOne();
    wear("1001");
    wear("8003");
    hub_->getRightPanel()->changeclothesOKClicked(nullptr);
    EXPECT_FALSE(DicManager::shareDicManager()->matchHasClothes);
    EXPECT_EQ(outfitText(DicManager::shareDicManager()->getBestMatchAtIndex(1)), "toufa=1001,shipin=8003");
    EXPECT_EQ(stateOfTaskOne(), TaskStateAccepted);
    EXPECT_NE(test::find<NoClothesDialog>(hub_->getRightPanel()), nullptr);
    advance(1);
    EXPECT_EQ(runningHub(), hub_);
}

// The button is hidden here, so the handler is called directly to show that it stores nothing by
// itself when no task is in progress.
TEST_F(SubmitTest, OKWithNoTaskRunningStoresNothing)
{
    showHub();
    hub_->clothesClicked(nullptr);
    advance(1);
    EXPECT_FALSE(hub_->getRightPanel()->getOKButton()->isVisible());
    wear("2001");
    hub_->getRightPanel()->changeclothesOKClicked(nullptr);
    EXPECT_EQ(outfitText(DicManager::shareDicManager()->getBestMatchAtIndex(1)), "");
    advance(1);
    EXPECT_EQ(runningHub(), hub_);
}

TEST_F(HubTest, WithMoreGamesOnTheMailButtonShowsAndAnUnsentRequestLeavesTheHubUsable)
{
    // The ad configuration is set before the hub is built, because the mail button's visibility is
    // checked on the fresh hub.
    AdManager::getInstance()->onInitialized("Moregames=1");
    showHub();
    MenuItem* mail = hub_->getMailButton();
    ASSERT_TRUE(mail->isVisible());
    EXPECT_TRUE(mail->isEnabled());
    EXPECT_EQ(hub_->getMailBadge()->isVisible(), DicManager::shareDicManager()->getMailTipsState());
    hub_->buttonClicked(mail);
    EXPECT_TRUE(DicManager::shareDicManager()->isShowMailLayer());
    EXPECT_EQ(DicManager::shareDicManager()->getMainLayerStatus(), 0);
    advance(1);
    EXPECT_EQ(runningHub(), hub_);
}
