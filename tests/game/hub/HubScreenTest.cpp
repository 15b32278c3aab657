// The hub screen: its main menu and busy flag, the inert buttons under the
// sign-in board, music and help, badges, backgrounds, the rewarded-video
// garment and dressing mode with its panels.
#include <cstdlib>
#include <functional>
#include <string>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/ChangeClothesLayerDown.h"
#include "Dressup/ChangeClothesLayerRight.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/Doll.h"
#include "Dressup/MainLayer.h"
#include "Platform/AdManager.h"
#include "Story/TaskLayer1.h"
#include "Widgets/HelperLayer.h"
#include "Widgets/StatusBar.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/game/hub/HubTest.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// Walks the hub through its screens and modes using the HubTest fixture: showHub() builds a scene
// and leaves its layer in hub_, taps or direct handler calls act on it, and advance() lets
// animations and delayed calls run before the result is read. Settings, audio history, DicManager
// and the notification centre are shared singletons, so several tests put a known value in place
// first. restartGame() replaces DicManager alone, which is why a test calls showHub() again
// afterwards to see what was stored.
UserDefault* settings() { return UserDefault::getInstance(); }

// True while the running scene contains a task list, so a list that lies beneath another scene
// does not count. The null check covers the time when no scene is running.
bool taskListRunning()
{
    Scene* running = Director::getInstance()->getRunningScene();
    return running && test::find<TaskLayer1>(running);
}

// The notice's name of a garment's part.
const char* partName(const std::string& id)
{
    // The first digit of an id is its part, and the names start at text 200: "4003" gives 200 + 4
    // = 204.
    return StringManager::getInstance()->getString(200 + (id[0] - '0'));
}

// Counts over the whole audio history, so calls made before the action under test are included
// unless the history was cleared.
int musicCalls(const char* op)
{
    int n = 0;
    for (const AudioCall& call : SimpleAudioEngine::getInstance()->history()) n += call.op == op;
    return n;
}

}  // namespace

TEST_F(HubTest, ADoubleTapOnTheTaskButtonPushesOneTaskList)
{
    showHub();
    Point taskButton = centreOf(379, 130, "M_renwu-hd.png");
    tap(taskButton);
    // No time passes between the two taps, so the second arrives before the list is on screen and
    // just the busy flag can stop it.
    tap(taskButton);
    advance(1);
    ASSERT_TRUE(taskListRunning());
    // A single pop has to lead back to the hub; if both taps had pushed a list, the second one
    // would still be running.
    Director::getInstance()->popScene();
    advance(0.5);
    EXPECT_EQ(runningHub(), hub_);
    // Coming back clears the busy flag: the button works again.
    EXPECT_EQ(DicManager::shareDicManager()->getMainLayerStatus(), 0);
    tap(taskButton);
    advance(1);
    EXPECT_TRUE(taskListRunning());
}

TEST_F(HubTest, UnderTheSignInBoardTheMenusMusicHelpAndChangeClothesDoNothing)
{
    showHub();
    // A bare node is enough for the board, since the hub recognises it by its tag and not by its
    // type.
    Node* board = Node::create();
    hub_->addChild(board, 10, MainLayer::kSignBoardTag);
    settings()->removeKey("closeaudio");  // never set: the music is on
    Node* menuLayer = test::findByTagPath(hub_, {MainLayer::kMenuLayerTag});
    ASSERT_NE(menuLayer, nullptr);
    // buttonClicked() is handed the real button because the sender tells it which entry was
    // tapped; the other handlers below accept a null sender.
    Node* taskButton = test::find<Menu>(menuLayer)->getChildByTag(MainLayer::kTaskButtonTag);
    MenuItemToggle* music = hub_->getMusicToggle();
    struct Case {
        const char* name;
        // The lambdas hold references to locals of this test, which is fine because they run
        // before it returns.
        std::function<void()> tapIt;
    } cases[] = {
        {"task", [&] { hub_->buttonClicked(taskButton); }},
        {"settings", [&] { hub_->settingClicked(nullptr); }},
        {"music", [&] { music->activate(); }},
        {"help", [&] { hub_->explanationClicked(nullptr); }},
        {"change clothes", [&] { hub_->clothesClicked(nullptr); }},
    };
    for (const Case& c : cases) {
        // Cleared per case, so the check for an empty history speaks about this one action.
        SimpleAudioEngine::getInstance()->clearHistory();
        c.tapIt();
        // A scene change or panel that starts with a delay would show up within this second.
        advance(1);
        EXPECT_EQ(runningHub(), hub_) << c.name;
        EXPECT_EQ(DicManager::shareDicManager()->getMainLayerStatus(), 0) << c.name;
        EXPECT_TRUE(SimpleAudioEngine::getInstance()->history().empty()) << c.name;
        EXPECT_FALSE(hub_->getSettingsMenu()->isVisible()) << c.name;
        // The toggle must still stand at 0 after its tap, or it would show the music as off while
        // the stored switch says on.
        EXPECT_EQ(music->getSelectedIndex(), 0u) << c.name;
        EXPECT_FALSE(settings()->getBoolForKey("closeaudio", false)) << c.name;
        EXPECT_EQ(test::find<HelperLayer>(hub_), nullptr) << c.name;
        EXPECT_FALSE(hub_->isDressingMode()) << c.name;
    }
}

TEST_F(HubTest, TheMusicToggleIsTheSoundSwitchAndRestartsTheMusicAfterAStoredOff)
{
    // Stored before the hub is built, because the toggle takes its first position from this key.
    // True means the sound is off, which is index 1.
    settings()->setBoolForKey("closeaudio", true);
    showHub();
    MenuItemToggle* music = hub_->getMusicToggle();
    EXPECT_EQ(music->getSelectedIndex(), 1u);
    music->activate();
    EXPECT_EQ(music->getSelectedIndex(), 0u);
    // The default is the opposite of the expected value, so the check passes only if false was
    // really stored.
    EXPECT_FALSE(settings()->getBoolForKey("closeaudio", true));
    // This refers into the history itself, so it is read in full before the next activate() adds
    // entries.
    const AudioCall& started = SimpleAudioEngine::getInstance()->history().back();
    EXPECT_EQ(started.op, "playBackgroundMusic");
    EXPECT_EQ(started.file, "tovatova.mp3");
    EXPECT_TRUE(started.loop);
    music->activate();
    // Switching off pauses the music, and the count of 1 also shows that switching on before did
    // not pause it.
    EXPECT_EQ(musicCalls("pauseBackgroundMusic"), 1);
    EXPECT_TRUE(settings()->getBoolForKey("closeaudio", false));
}

TEST_F(HubTest, SettingsShowsItsSubMenuAndHelpShowsAgainOnEveryScreen)
{
    showHub();
    EXPECT_FALSE(hub_->getSettingsMenu()->isVisible());
    tap(centreOf(527, 811, "M_xuanxiang-hd.png"));
    EXPECT_TRUE(hub_->getSettingsMenu()->isVisible());
    EXPECT_EQ(effectCount("huadongyin.wav"), 1);
    const char* helpShown[] = {"isTaskSelectionLoaded", "isTaskDialogLoaded", "isClothespressHelpLoaded"};
    // Set to true first, as if the other screens had already shown their help, so that the reset
    // to false can be seen.
    for (const char* key : helpShown) settings()->setBoolForKey(key, true);
    tap(centreOf(365, 823, "M_shuoming-hd.png"));
    EXPECT_NE(test::find<HelperLayer>(hub_), nullptr);
    // Reading with a default of true tells a stored false apart from a key that was never written.
    for (const char* key : helpShown) EXPECT_FALSE(settings()->getBoolForKey(key, true)) << key;
    tap(frame(320, 480));  // the help's first touch removes it
    EXPECT_EQ(test::find<HelperLayer>(hub_), nullptr);
    tap(centreOf(527, 811, "M_xuanxiang-hd.png"));
    EXPECT_FALSE(hub_->getSettingsMenu()->isVisible());
}

TEST_F(HubTest, EveryEntryShowsTheTaskMarkExactlyWhileATaskIsInProgress)
{
    DicManager* manager = DicManager::shareDicManager();
    showHub();
    EXPECT_FALSE(hub_->getTaskMark()->isVisible()) << "no task";
    // The state and the running-task entry are both set, so the game state looks like one in which
    // task 1 was accepted.
    manager->setTaskState(TaskStateAccepted, 1);
    manager->addOneTasking(1);
    // Leaves and enters the same hub by hand. The mark is brought up to date on entry, so no new
    // scene is needed.
    hub_->onExit();
    hub_->onEnter();
    EXPECT_TRUE(hub_->getTaskMark()->isVisible()) << "task 1 in progress";
    manager->removeOneTasking();
    hub_->onExit();
    hub_->onEnter();
    EXPECT_FALSE(hub_->getTaskMark()->isVisible()) << "the task was handed in";
}

TEST_F(HubTest, TheBuySoundIsOneOfFour)
{
    // A fixed seed makes the draws repeatable. With 100 draws over four sounds each is expected
    // about 25 times, so asking for at least one of each is a mild demand.
    std::srand(7);
    SimpleAudioEngine::getInstance()->clearHistory();
    for (int i = 0; i < 100; ++i) MainLayer::playEffect();
    int played = 0;
    for (int n = 1; n <= 4; ++n) {
        std::string sound = "buy" + std::to_string(n) + ".mp3";
        EXPECT_GT(effectCount(sound), 0) << sound;
        played += effectCount(sound);
    }
    // The four counts add up to the number of calls, so no call stayed silent or played some other
    // sound.
    EXPECT_EQ(played, 100);
}

TEST_F(HubTest, TheHelpShowsOnceOnTheFirstEntry)
{
    // Undoes the value from SetUp, which marks the help as seen so that it does not cover the hub
    // in other tests.
    settings()->setBoolForKey("isMainLayerLoaded", false);
    showHub();
    EXPECT_NE(test::find<HelperLayer>(hub_), nullptr);
    EXPECT_TRUE(MainLayer::isMainLayerLoaded());
    // A second hub in the same run: the flag written by the first one keeps the help away.
    showHub();
    EXPECT_EQ(test::find<HelperLayer>(hub_), nullptr);
}

TEST_F(HubTest, ANewGarmentLightsTheBadgeOverARestartAndDressingClearsIt)
{
    showHub();
    EXPECT_FALSE(hub_->getNewBadge()->isVisible());
    // The notification carries a dictionary whose "fileName" entry is an array of garment ids,
    // even for a single garment.
    Array* ids = Array::create();
    ids->addObject(String::create("4003"));
    Dictionary* object = Dictionary::create();
    object->setObject(ids, "fileName");
    NotificationCenter::getInstance()->postNotification("newClothes", object);
    EXPECT_TRUE(hub_->getNewBadge()->isVisible());
    // Destroys DicManager and builds it anew, so the badge can light up again only from stored
    // data.
    restartGame();
    showHub();
    EXPECT_TRUE(hub_->getNewBadge()->isVisible());
    hub_->clothesClicked(nullptr);
    EXPECT_FALSE(hub_->getNewBadge()->isVisible());
    // The cleared badge must be stored too, or it would come back with the next start.
    restartGame();
    showHub();
    EXPECT_FALSE(hub_->getNewBadge()->isVisible());
}

TEST_F(HubTest, AnAcceptedTaskLightsTheMarksAndOpensDressingModeOnReturn)
{
    showHub();
    // Sent without an object: the notification by itself has to light both marks.
    NotificationCenter::getInstance()->postNotification("receiveTask");
    EXPECT_TRUE(hub_->getNewBadge()->isVisible());
    EXPECT_TRUE(hub_->getTaskMark()->isVisible());
    Director::getInstance()->pushScene(TaskLayer1::scene());
    advance(0.5);
    // Set while the task list covers the hub, as accepting a task there would do. The hub acts on
    // it when the pop brings it back.
    DicManager::shareDicManager()->taskJustAccepted = true;
    Director::getInstance()->popScene();
    advance(1);
    // The flag is used up by the return, so a later return does not open dressing mode again.
    EXPECT_FALSE(DicManager::shareDicManager()->taskJustAccepted);
    EXPECT_TRUE(hub_->isDressingMode());
    EXPECT_FALSE(hub_->getNewBadge()->isVisible());
}

TEST_F(HubTest, EveryBackgroundCanBeChosenAndSurvivesARestart)
{
    const char* pictures[] = {"M_beijing-hd.png", "sprios_bg1.png", "sprios_bg2.png", "sprios_bg3.png",
                              "sprios_bg4.png"};
    // The position in the table is the stored index: 0 is "M_beijing-hd.png" and 2 is
    // "sprios_bg2.png".
    for (int index = 0; index < 5; ++index) {
        showHub();
        hub_->setBG(index);
        restartGame();
        showHub();
        EXPECT_EQ(DicManager::shareDicManager()->backgroundIndex, index);
        const std::string& path = hub_->getBackground()->getTexture()->getPath();
        // A search within the path, since the texture's path may have a folder in front of the
        // file name.
        EXPECT_NE(path.find(pictures[index]), std::string::npos) << path;
    }
}

TEST_F(HubTest, AVideoGarmentIsOwnedAnnouncedAndItsCardClosesQuietly)
{
    showHub();
    DicManager* dic = DicManager::shareDicManager();
    // The reward is drawn from the garments for sale, so an empty stock would make the rest of the
    // test meaningless.
    ASSERT_GT(dic->getSaleCount(), 0);
    hub_->getVideoRewards(1);
    std::string id = hub_->getRewardGarmentId();
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(dic->hasClotheBuyed(id.c_str()));
    EXPECT_TRUE(hub_->getNewBadge()->isVisible());
    // The garment is owned at once but its card comes later, so both moments are checked: none
    // yet, then one after 0.6 seconds.
    EXPECT_EQ(test::find<DescriptionLayer>(hub_), nullptr);
    advance(0.6);
    DescriptionLayer* card = test::find<DescriptionLayer>(hub_);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getGarmentId(), id);
    ASSERT_NE(dic->statusBar, nullptr);
    EXPECT_EQ(dic->statusBar->getMessage(), "Watch video FREE Apparels " + std::string(partName(id)));
    // Closing the card restarts the hub's video cool-down and gives nothing more.
    settings()->setStringForKey("main_time", "0");
    tap(frame(320, 480));
    advance(1);
    EXPECT_EQ(test::find<DescriptionLayer>(hub_), nullptr);
    EXPECT_NE(settings()->getStringForKey("main_time", "0"), "0");
    // An unchanged id shows that closing the card did not draw a second garment.
    EXPECT_EQ(hub_->getRewardGarmentId(), id);
}

TEST_F(HubTest, AClosedLoginDayCardIsFollowedByOneVideoGarment)
{
    showHub();
    // Called directly because the fixture marks the login reward as checked, so there is no
    // login-day card to close.
    hub_->descriptionBack();
    std::string id = hub_->getRewardGarmentId();
    ASSERT_FALSE(id.empty());
    // This card is expected within 0.2 seconds, sooner than the 0.6 allowed after a video.
    advance(0.2);
    DescriptionLayer* card = test::find<DescriptionLayer>(hub_);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getGarmentId(), id);
    ASSERT_NE(DicManager::shareDicManager()->statusBar, nullptr);
    EXPECT_EQ(DicManager::shareDicManager()->statusBar->getMessage(),
              "Watch video FREE Apparels " + std::string(partName(id)));
    // Closing this second card must end the chain; if it led to another reward, a further card
    // would be open after the second that follows.
    tap(frame(320, 480));
    advance(1);
    EXPECT_EQ(test::find<DescriptionLayer>(hub_), nullptr);
}

TEST_F(HubTest, WithNoGarmentLeftToGiveAVideoGrantsNothingAndOpensNoCard)
{
    showHub();
    // Setting the counter is enough to play an empty stock; the list of garments itself stays as
    // it is.
    DicManager::shareDicManager()->saleCount = 0;
    hub_->getVideoRewards(1);
    advance(1);
    EXPECT_TRUE(hub_->getRewardGarmentId().empty());
    EXPECT_EQ(test::find<DescriptionLayer>(hub_), nullptr);
    EXPECT_FALSE(hub_->getNewBadge()->isVisible());
    EXPECT_TRUE(logs().contains("no saleable garment left to give"));
}

TEST_F(HubTest, DressingModeSlidesThePanelsInAndOutAndRemovesTheStrip)
{
    showHub();
    ChangeClothesLayerRight* right = hub_->getRightPanel();
    Node* menuLayer = hub_->getChildByTag(MainLayer::kMenuLayerTag);
    // Between the hub's place of the doll and its place beside the panel.
    auto halfWay = [](float x) { return x < -10 && x > -64 * 2 + 10; };
    EXPECT_FALSE(right->isVisible());
    // The hidden panel waits 246 * 2 = 492 to the right of its resting place at 0.
    EXPECT_FLOAT_EQ(right->getPosition().x, 246 * 2);

    hub_->clothesClicked(nullptr);
    // Caught in the middle of the slide; the full second afterwards lets it finish before the end
    // positions are compared.
    advance(0.25);
    EXPECT_TRUE(halfWay(hub_->getDoll()->getPosition().x)) << "the doll slides aside";
    advance(1);
    EXPECT_TRUE(hub_->isDressingMode());
    EXPECT_FALSE(menuLayer->isVisible());
    EXPECT_TRUE(right->isVisible());
    EXPECT_FLOAT_EQ(right->getPosition().x, 0);
    EXPECT_FLOAT_EQ(hub_->getDoll()->getPosition().x, -64 * 2);
    ChangeClothesLayerDown* strip = hub_->getStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    // The strip exists as soon as dressing mode starts, but it opens only when a tab is chosen.
    EXPECT_FALSE(strip->isOpen());

    // Choosing a tab swaps the panels: the strip slides to 0 while the right panel and the second
    // menu are hidden.
    hub_->callClothes(right->getTab(Doll::kDress));
    advance(1);
    EXPECT_TRUE(strip->isOpen());
    EXPECT_FLOAT_EQ(strip->getPosition().x, 0);
    EXPECT_FALSE(right->isVisible());
    EXPECT_FALSE(hub_->getSecondMenu()->isVisible());

    // The same handler serves two steps: with the strip open it closes the strip and stays in
    // dressing mode, and with the strip closed it leaves the mode. The order of the two calls in
    // this test therefore matters.
    hub_->changeClothesLayerDownBackgroundTouched();  // closes the strip
    advance(1);
    EXPECT_FALSE(strip->isOpen());
    EXPECT_TRUE(right->isVisible());
    EXPECT_TRUE(hub_->isDressingMode());

    hub_->changeClothesLayerDownBackgroundTouched();  // leaves dressing mode
    advance(0.25);
    EXPECT_TRUE(halfWay(hub_->getDoll()->getPosition().x)) << "the doll slides back";
    advance(1);
    EXPECT_FALSE(hub_->isDressingMode());
    EXPECT_TRUE(menuLayer->isVisible());
    EXPECT_FALSE(right->isVisible());
    // The hub's pointer must be cleared along with the removal of the node; a pointer left behind
    // would refer to a destroyed strip.
    EXPECT_EQ(hub_->getStrip(), nullptr);
    EXPECT_EQ(test::find<ChangeClothesLayerDown>(hub_), nullptr);
    EXPECT_FLOAT_EQ(hub_->getDoll()->getPosition().x, 0);

    hub_->clothesClicked(nullptr);  // a new strip for the next round
    advance(1);
    EXPECT_NE(hub_->getStrip(), nullptr);
}

TEST_F(HubTest, OnlyInDressingModeDoesATouchBesideTheStripLeaveIt)
{
    showHub();
    // A point beside the strip and the panel. It is tapped in both modes, so the mode alone
    // explains the different results.
    Point beside = frame(150, 500);
    tap(beside);
    advance(1);
    EXPECT_FALSE(hub_->isDressingMode());
    // Enters through the real button this time, so the touch path is covered and not just the
    // handler.
    tap(centreOf(522, 702, "M_fendravoli-hd.png"));
    advance(1);
    // Without this stop, a failure to enter the mode would let the last check pass for the wrong
    // reason.
    ASSERT_TRUE(hub_->isDressingMode());
    tap(beside);
    advance(1);
    EXPECT_FALSE(hub_->isDressingMode());
}
