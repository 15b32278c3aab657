// The modal dialog: which notice show() adds where, its buttons, and that
// nothing under it can be touched.
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/AppraisalLayer.h"
#include "Dressup/DescriptionLayer.h"
#include "Platform/AdManager.h"
#include "WidgetTest.h"
#include "Widgets/DialogLayer.h"
#include "Widgets/HelperLayer.h"
#include "engine/base/String.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Button centres on the board, in design points.
const Point kOk(640, 590);
// runWithPrizeBoard() puts no screen button under this point, so buttonTaps() cannot tell whether
// a tap here fell through; the tests count dialogs for it.
const Point kClose(1208, 1180);
const Point kBoardText(640, 1100);
const Point kOutside(150, 250);
// The double-reward offer's two buttons.
const Point kRewardOk(320, 590);
const Point kRewardCancel(960, 590);

}  // namespace

class DialogLayerTest : public WidgetTest {
protected:
    // Runs a scene with its own buttons under OK, the board text and a spot off the board, so any
    // touch the notice lets through is counted by buttonTaps(). The prize board is stood in for by
    // a bare layer carrying kLotteryLayerTag.
    Scene* runWithPrizeBoard(bool prizeBoard)
    {
        Scene* scene = runSceneWithButtonsAt({kOk, kOutside, kBoardText});
        if (prizeBoard) scene->addChild(Layer::create(), 10, DialogLayer::kLotteryLayerTag);
        return scene;
    }
    // Searches the scene running at the time of the call, so after a scene change it no longer
    // sees notices left on the old one.
    static std::vector<DialogLayer*> dialogs()
    {
        return test::findAll<DialogLayer>(Director::getInstance()->getRunningScene());
    }
};

TEST_F(DialogLayerTest, ShowPicksTheNoticeForOnlineBoardAndEarlierNotices)
{
    struct Case {
        const char* name;
        int online;
        bool prizeBoard;
        bool alreadyShown;
        int textId;  // 0: nothing is shown
        float textTop;
        bool shownAfter;
    };
    // Online, a notice appears whatever the flag says and leaves the flag alone. Offline, it
    // appears only while the flag is clear, and only the plain notice sets it; the one over the
    // prize board does not. The text's top is at 1920 - 980 = 940 online and 1920 - 1020 = 900
    // offline.
    const Case cases[] = {
        {"online", 1, false, false, 3, 1920 - 490 * 2, false},
        {"online after an offline notice", 1, false, true, 3, 1920 - 490 * 2, true},
        {"online over the prize board", 1, true, false, 3009, 1920 - 490 * 2, false},
        {"offline, first", 0, false, false, 31, 1920 - 510 * 2, true},
        {"offline, again", 0, false, true, 0, 0, true},
        {"offline over the prize board", 0, true, false, 3009, 1920 - 510 * 2, false},
        {"offline over the prize board, again", 0, true, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useOnline(c.online);
        // The flag is static and outlives the scene, so each case sets it instead of inheriting
        // what the previous one left.
        DialogLayer::offlineNoticeShown = c.alreadyShown;
        Scene* scene = runWithPrizeBoard(c.prizeBoard);

        DialogLayer::show();

        std::vector<DialogLayer*> shown = dialogs();
        EXPECT_EQ(DialogLayer::offlineNoticeShown, c.shownAfter);
        if (c.textId == 0) {
            // Nothing may be added in these cases, so there is no label to look at and the loop
            // moves on.
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getParent(), scene);
        EXPECT_EQ(shown[0]->getZOrder(), 65535);
        Label* text = test::find<Label>(shown[0]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), StringManager::getInstance()->getString(c.textId));
        EXPECT_FLOAT_EQ(text->getPositionY(), c.textTop);
    }
}

TEST_F(DialogLayerTest, EveryShowOnlineAddsAnotherNotice)
{
    runWithPrizeBoard(false);
    DialogLayer::show();
    DialogLayer::show();
    EXPECT_EQ(dialogs().size(), 2u);

    // The newest notice is on top and takes the tap.
    tap(kClose);
    // One tap closes one notice, so the older one is still there.
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(DialogLayerTest, OkAwayFromThePrizeBoardOnlyClosesTheNotice)
{
    runWithPrizeBoard(false);
    // Videos are offered here, so the missing showVideo command comes from the missing prize board
    // and not from the ad settings.
    AdManager::getInstance()->onInitialized("PS=0");
    DialogLayer::show();

    tap(kOk);

    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(sentCommand("showVideo"));
    EXPECT_FALSE(DicManager::shareDicManager()->lotteryVideoPending);
    EXPECT_EQ(buttonTaps(), 0);
}

TEST_F(DialogLayerTest, OkOverThePrizeBoardAsksForTheSpinVideoUnlessVideosAreHidden)
{
    struct Case {
        const char* name;
        const char* adParams;
        bool videoAsked;
    };
    const Case cases[] = {
        {"videos hidden", "PS=1", false},
        {"videos offered", "PS=0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        AdManager::getInstance()->onInitialized(c.adParams);
        // The pending flag lives in the shared manager, so it is cleared to make sure a true value
        // below comes from this tap.
        DicManager::shareDicManager()->lotteryVideoPending = false;
        runWithPrizeBoard(true);
        DialogLayer::show();

        tap(kOk);

        EXPECT_EQ(sentCommand("showVideo,-1"), c.videoAsked);
        EXPECT_EQ(DicManager::shareDicManager()->lotteryVideoPending, c.videoAsked);
        // OK closes the notice only when it asks for a video. With videos hidden the notice stays,
        // and the close button has to remove it.
        EXPECT_EQ(dialogs().empty(), c.videoAsked);
        if (!c.videoAsked) {
            tap(kClose);
            EXPECT_TRUE(dialogs().empty());
        }
        EXPECT_EQ(buttonTaps(), 0);
    }
}

TEST_F(DialogLayerTest, NoTouchReachesWhatLiesUnderTheNotice)
{
    runWithPrizeBoard(false);
    DialogLayer::show();
    DialogLayer::show();

    // None of these touches presses a dialog button: two land off the buttons, and the swipe ends
    // on OK but began outside. Both notices must therefore survive, and the next two taps on OK
    // close one each.
    tap(kOutside);
    tap(kBoardText);
    swipe(kOutside, kOk);
    EXPECT_EQ(dialogs().size(), 2u);
    tap(kOk);
    tap(kOk);

    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(buttonTaps(), 0);
    // Once the notices are gone the screen answers again.
    tap(kOk);
    EXPECT_EQ(buttonTaps(), 1);
}

TEST_F(DialogLayerTest, TheNoticeIsAheadOfAGarmentCardAndTheHelpOverlay)
{
    Scene* scene = runWithPrizeBoard(false);
    DescriptionLayer* card = DescriptionLayer::create();
    card->displayFileName(String::create("2116"));
    scene->addChild(card, 20);
    HelperLayer* help = HelperLayer::create();
    help->setType(HelpMain);
    scene->addChild(help, 255);
    // Lets the card and the help overlay settle before the notice is shown, so the notice has to
    // get ahead of handlers already in place.
    frames(1);
    DialogLayer::show();

    tap(kOk);

    EXPECT_TRUE(dialogs().empty());
    // Finding the same card still in the scene proves that the tap did not close it; the help
    // overlay is checked likewise.
    EXPECT_EQ(test::find<DescriptionLayer>(scene), card) << "the card did not take the tap";
    EXPECT_EQ(test::find<HelperLayer>(scene), help) << "the help did not take the tap";
}

TEST_F(DialogLayerTest, ATouchMustBeginAndEndOnAButtonToPressIt)
{
    runWithPrizeBoard(false);
    DialogLayer::show();

    swipe(kOutside, kOk);
    swipe(kOutside, kClose);
    EXPECT_EQ(dialogs().size(), 1u);

    swipe(kOk, kOutside);
    swipe(kClose, kOutside);
    EXPECT_EQ(dialogs().size(), 1u);

    // A cancelled touch is no press, even though it began and was cancelled on the button itself.
    touchDown(kOk);
    touchCancel(kOk);
    frames(1);
    EXPECT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(buttonTaps(), 0);
}

TEST_F(DialogLayerTest, ASecondFingerOnTheBoardLeavesTheFirstFingersPress)
{
    runWithPrizeBoard(false);
    DialogLayer::show();

    touchDown(kOk, 0);
    // The second finger makes a complete tap on the close button while the first still holds OK.
    // It must neither close the notice nor cancel the first finger's press, which counts once that
    // finger lifts.
    touchDown(kClose, 1);
    touchUp(kClose, 1);
    EXPECT_EQ(dialogs().size(), 1u);
    touchUp(kOk, 0);

    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(buttonTaps(), 0);
}

TEST_F(DialogLayerTest, TheNoticeLeavesWithItsScene)
{
    // This notice is deliberately left open, so that only the change of scene can remove it.
    runWithPrizeBoard(false);
    DialogLayer::show();

    // The next screen answers touches: the notice took its handler along.
    runWithPrizeBoard(false);
    tap(kOk);

    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(buttonTaps(), 1);
}

TEST_F(DialogLayerTest, TheNoticeDimsTheScreenAroundItsBoard)
{
    startDrawing();
    Scene* scene = Scene::create();
    // A white backdrop makes the dimming measurable: 255 has to come out near 130, about half. The
    // tolerance of 12 accepts 118 to 142.
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    runScene(scene);
    DialogLayer::show();
    frames(1);
    drawFrame();
    keepScreenshot("dialog.png");

    struct Case {
        const char* what;
        Point at;
        Color3B expected;
    };
    const Case cases[] = {
        {"dimmed screen", Point(40, 300), Color3B(130, 130, 130)},
        {"dimmed screen above", Point(640, 1880), Color3B(130, 130, 130)},
        {"board", Point(120, 1200), Color3B(0xb9, 0xd6, 0xca)},
    };
    for (const Case& c : cases) {
        Color3B got = pixel(c.at);
        EXPECT_NEAR(got.r, c.expected.r, 12) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 12) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 12) << c.what;
    }
}

// Both buttons close the offer, play the click and lead to the appraisal; the only difference
// checked is that OK also asks for the video.
TEST_F(DialogLayerTest, EitherButtonOfTheDoubleRewardOfferOpensTheTasksAppraisal)
{
    struct Case {
        const char* name;
        Point button;
        bool videoAsked;
    };
    const Case cases[] = {
        {"OK", kRewardOk, true},
        {"cancel", kRewardCancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        // The sound history is kept between cases, so an earlier click would otherwise count for
        // this button.
        SimpleAudioEngine::getInstance()->clearHistory();
        Scene* list = runWithPrizeBoard(false);
        NTask* task = DicManager::shareDicManager()->getNTaskByIndex(1);
        ASSERT_NE(task, nullptr);
        DialogLayer::showTaskReward(task);
        ASSERT_EQ(dialogs().size(), 1u);
        Label* text = test::find<Label>(dialogs()[0]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "Watch TV for double reward");
        EXPECT_EQ(text->getZOrder(), 100);

        tap(c.button);
        // Looks in the scene that held the offer, not in the running one, which may already be
        // giving way to the appraisal.
        EXPECT_TRUE(test::findAll<DialogLayer>(list).empty());
        EXPECT_EQ(sentCommand("showVideo,1"), c.videoAsked);
        bool clicked = false;
        for (const AudioCall& call : SimpleAudioEngine::getInstance()->history()) {
            clicked = clicked || (call.op == "playEffect" && call.file == "anjianyin.wav");
        }
        EXPECT_TRUE(clicked);
        // Gives the appraisal time to come up before the running scene is searched for it.
        advance(0.5);
        AppraisalLayer* appraisal = test::find<AppraisalLayer>(Director::getInstance()->getRunningScene());
        ASSERT_NE(appraisal, nullptr);
        EXPECT_EQ(appraisal->getTask()->getIndexValue(), 1);
        EXPECT_EQ(buttonTaps(), 0);
    }
}

TEST_F(DialogLayerTest, TheDoubleRewardOfferNeedsATask)
{
    runWithPrizeBoard(false);
    DialogLayer::showTaskReward(nullptr);
    // A null task must add no dialog at all, not one without a task behind it.
    EXPECT_TRUE(dialogs().empty());
}
