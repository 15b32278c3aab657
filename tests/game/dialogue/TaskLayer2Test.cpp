// The task dialogue: which buttons each task state and line allow, what a
// line shows and plays, the accept road back to the hub, the complete road
// through the hint or the confirmation, the help shown once, and what a
// broken task record does.
#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/MainLayer.h"
#include "Story/GoAction.h"
#include "Story/TaskLayer1.h"
#include "Story/TaskMenu.h"
#include "Story/TaskAction.h"
#include "Widgets/CoinsBar.h"
#include "Widgets/HelperLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/dialogue/DialogueFixture.h"
#include "tests/support/NodeQuery.h"

using namespace engine;

namespace {

// The texts count from 1, like getCurrentLine(), so line k reads "line k". The speaker is none of
// the display names, so each line lands in the partner's box.
std::vector<Line> linesOf(int count)
{
    std::vector<Line> lines;
    for (int k = 1; k <= count; ++k) lines.push_back({"Zibu", "1", "line " + std::to_string(k)});
    return lines;
}

// A null outfit reads as an empty text, which lets a test compare the garment without first
// checking whether a best match exists.
std::string wornIn(Dictionary* outfit, const char* part)
{
    return outfit ? outfit->valueForKey(part)->getString() : "";
}

// The stored repeat level of a task: "0" a new outfit, "1" a repeat.
std::string storedLevel(int index)
{
    // Reads the task's entry, not a record, because a record fetched earlier would not show a
    // later change.
    return DicManager::shareDicManager()->getTaskDictionaryAtIndex(index)->valueForKey("level")->getString();
}

bool showsFrame(Sprite* sprite, const char* frame)
{
    return sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

}  // namespace

TEST_F(DialogueTest, ButtonsFollowTheTaskStateAndTheLineShown)
{
    struct Case {
        const char* name;
        int state;
        int lines;
        std::vector<bool> acceptByLine;  // after each tap, starting at line 1
        bool complete;
    };
    // An unlocked task offers accept only once taps have reached the last line, so with six lines
    // it comes on at step 5. A one-line dialogue never gets there by a tap and never offers it. A
    // completed task offers accept from the first line, and only an accepted task offers complete.
    const Case cases[] = {
        {"unlocked, six lines: accept at the last", 1, 6, {false, false, false, false, false, true, true}, false},
        {"unlocked, one line: never accept", 1, 1, {false, false}, false},
        {"accepted: complete only", 2, 3, {false, false, false}, true},
        {"completed: accept only", 5, 3, {true, true}, false},
        {"locked", 0, 2, {false, false}, false},
        {"appraising", 3, 2, {false, false}, false},
        {"appraised", 4, 2, {false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareTask(7, c.state, linesOf(c.lines));
        TaskLayer2* layer = open(7);
        ASSERT_NE(layer, nullptr);
        for (size_t step = 0; step < c.acceptByLine.size(); ++step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(layer->getCurrentLine(), std::min<int>(step + 1, c.lines));
            EXPECT_EQ(layer->getAcceptItem()->isEnabled(), c.acceptByLine[step]);
            EXPECT_EQ(layer->getCompleteItem()->isEnabled(), c.complete);
            tapBoard();
        }
        EXPECT_EQ(layer->getPartnerText()->getString(), "line " + std::to_string(c.lines));
        // open() pushed two scenes, the list and the dialogue, so two pops are needed before the
        // next case can start from the hub.
        Director::getInstance()->popScene();
        Director::getInstance()->popScene();
        frames(1);
    }
}

TEST_F(DialogueTest, EachLineShowsItsSpeakerPortraitAndVoice)
{
    struct Step {
        Line line;
        const char* voice;  // "" when the line is silent
        bool inHeroineText;
        bool partnerShown;
        const char* partnerFrame;  // the partner portrait's frame after the line
        Point partnerAt;           // design frame, top left
    };
    // The steps build on one another, since a line changes only what it can. The heroine's line
    // leaves the partner as he was. The narrator and the stranger hide the portrait but keep its
    // frame and place. A missing expression or frame still plays the voice and leaves the last
    // frame, here "jiejie3.png", in view. The repeated first speaker with the same expression
    // stays silent.
    const Step steps[] = {
        {{speaker(106), "2", "cat"}, "voiceZibu2.wav", false, true, "tarupo2.png", {380, 492}},
        {{speaker(106), "2", "cat again"}, "", false, true, "tarupo2.png", {380, 492}},
        {{speaker(111), "3", "heroine"}, "voicePemmiSu3.wav", true, true, "tarupo2.png", {380, 492}},
        {{speaker(107), "3", "sister"}, "voiceSister3.wav", false, true, "jiejie3.png", {393, 476}},
        {{speaker(112), "1", "narrator"}, "", false, false, "jiejie3.png", {393, 476}},
        {{"Stranger", "1", "stranger"}, "voiceStranger1.wav", false, false, "jiejie3.png", {393, 476}},
        {{speaker(110), "", "no expression"}, "voiceTeenager.wav", false, true, "jiejie3.png", {393, 476}},
        {{speaker(109), "9", "missing frame"}, "voiceDesigner9.wav", false, true, "jiejie3.png", {393, 476}},
        {{speaker(108), "1", "hasko"}, "voiceVirelan Hasko1.wav", false, true, "haskovirelan1.png", {399, 497}},
    };
    std::vector<Line> lines;
    for (const Step& step : steps) lines.push_back(step.line);
    prepareTask(3, 1, lines);
    TaskLayer2* layer = open(3);
    ASSERT_NE(layer, nullptr);
    for (size_t k = 0; k < std::size(steps); ++k) {
        const Step& step = steps[k];
        SCOPED_TRACE(step.line.content);
        // Opening the dialogue already shows and voices the first line, so a tap before step 0
        // would skip it.
        if (k > 0) tapBoard();
        std::vector<std::string> played = takeEffects();
        if (*step.voice) {
            EXPECT_EQ(played, std::vector<std::string>{step.voice});
        } else {
            EXPECT_TRUE(played.empty());
        }
        Label* spoken = step.inHeroineText ? layer->getHeroineText() : layer->getPartnerText();
        // The box that is not speaking has to be emptied, or the previous speaker's words would
        // stay beside the new line.
        Label* quiet = step.inHeroineText ? layer->getPartnerText() : layer->getHeroineText();
        EXPECT_EQ(spoken->getString(), step.line.content);
        EXPECT_EQ(quiet->getString(), "");
        Sprite* partner = layer->getPartnerPortrait();
        EXPECT_EQ(partner->isVisible(), step.partnerShown);
        EXPECT_TRUE(showsFrame(partner, step.partnerFrame));
        EXPECT_NEAR(partner->getPositionX(), step.partnerAt.x * 2, 0.01);
        // Design points count from the top left and are scaled by 2 across and 1.84 down, then
        // flipped. The point {380, 492} lands at x 760 and y 1920 - 905.28, which is 1014.72.
        EXPECT_NEAR(partner->getPositionY(), 1920 - step.partnerAt.y * 1.84, 0.01);
    }
}

TEST_F(DialogueTest, TheHeroineTakesOnlyTheTextureOfHerExpression)
{
    prepareTask(3, 1, {{speaker(111), "2", "hello"}, {speaker(111), "7", "missing frame"}});
    TaskLayer2* layer = open(3);
    SpriteFrame* first = SpriteFrameCache::getInstance()->spriteFrameByName("sutovatova1.png");
    SpriteFrame* second = SpriteFrameCache::getInstance()->spriteFrameByName("sutovatova2.png");
    Sprite* heroine = layer->getHeroinePortrait();
    EXPECT_EQ(heroine->getTexture(), second->getTexture());
    // Only the texture is swapped. The rectangle stays that of the first expression, so her frames
    // have to share one layout within their textures.
    EXPECT_EQ(heroine->getTextureRect(), first->getRect());
    tapBoard();
    // The second line asks for expression 7, which has no frame, so the earlier texture stays
    // instead of being cleared.
    EXPECT_EQ(heroine->getTexture(), second->getTexture());
}

TEST_F(DialogueTest, AcceptStoresTheTaskAndReturnsToTheHubsDressingPanel)
{
    // Both states that can offer accept are run: 1 for a task taken the first time, 5 for one that
    // is taken again after completion.
    for (int state : {1, 5}) {
        SCOPED_TRACE(state);
        MainLayer* mainLayer = useRealHub();
        prepareTask(9, state, linesOf(2));
        TaskLayer2* layer = open(9);
        ASSERT_NE(layer, nullptr);
        // An unlocked task has to reach its last line first, and with two lines one tap does it.
        // The completed task can be accepted at once, so it needs no tap.
        if (state == 1) tapBoard();
        ASSERT_TRUE(layer->getAcceptItem()->isEnabled());
        // The counter lives as long as the fixture and both rounds add to it, so the check is made
        // against its value before the tap.
        int backsBefore = backs.count;
        tapNode(layer->getAcceptItem());
        frames(2);
        // One tap on accept leaves both the dialogue and the list below it, so the hub runs again
        // and not the list.
        EXPECT_EQ(running(), hub);
        EXPECT_EQ(storedState(9), 2);
        EXPECT_TRUE(DicManager::shareDicManager()->isTasking());
        EXPECT_EQ(DicManager::shareDicManager()->getCurrTaskId(), 9);
        EXPECT_EQ(backs.count, backsBefore + 1);
        EXPECT_TRUE(mainLayer->getTaskMark()->isVisible());
        EXPECT_TRUE(mainLayer->isDressingMode());
    }
}

// Complete only asks the hub whether the doll wears clothes: without any the
// hint shows and the task's best match stays as it was.
TEST_F(DialogueTest, CompleteWithoutClothesShowsTheHintAndStoresNothing)
{
    MainLayer* mainLayer = useRealHub();
    wear(mainLayer, "1001");  // hair alone is no outfit
    prepareTask(4, 2, linesOf(3));
    TaskLayer2* layer = open(4);
    ASSERT_NE(layer, nullptr);
    tapNode(layer->getCompleteItem());
    EXPECT_TRUE(layer->isHintShown());
    // The doll does wear "1001", so an empty text here shows that the refused attempt did not
    // store the outfit.
    EXPECT_EQ(wornIn(DicManager::shareDicManager()->getBestMatchAtIndex(4), "toufa"), "");
    EXPECT_EQ(test::find<GoAction>(running()), nullptr);

    // Pressing complete again while the hint is up neither closes it nor gets past the check for
    // clothes.
    tapNode(layer->getCompleteItem());
    EXPECT_TRUE(layer->isHintShown());
    EXPECT_EQ(test::find<GoAction>(running()), nullptr);

    tapBoard();
    EXPECT_FALSE(layer->isHintShown());
    EXPECT_EQ(layer->getCurrentLine(), 1);
    EXPECT_EQ(storedState(4), 2);
}

// "No" stores nothing: the best match of an earlier submission stays, and a
// later "yes" is judged against it, not against the declined outfit.
TEST_F(DialogueTest, CompleteWithClothesAsksThenNoKeepsTheTaskAndYesSubmitsIt)
{
    MainLayer* mainLayer = useRealHub();
    DicManager* manager = DicManager::shareDicManager();
    Dictionary* earlier = Dictionary::create();
    earlier->setObject(String::create("2002"), "lianyiqun");
    // The earlier outfit differs from the one worn, 2002 against 2001, so every later read tells
    // which of the two is stored.
    manager->setBestMatch(earlier, 4);
    wear(mainLayer, "2001");
    prepareTask(4, 2, linesOf(3));
    TaskLayer2* layer = open(4);
    ASSERT_NE(layer, nullptr);

    tapNode(layer->getCompleteItem());
    GoAction* confirm = test::find<GoAction>(running());
    ASSERT_NE(confirm, nullptr);
    // The panel works on the same record object as the dialogue, not on a second one fetched from
    // the store.
    EXPECT_EQ(confirm->getTask(), layer->getTask());
    tapBoard();  // held by the panel: no next line
    EXPECT_EQ(layer->getCurrentLine(), 1);
    tapNode(confirm->getNoItem());
    EXPECT_EQ(test::find<GoAction>(running()), nullptr);
    // "No" removes only the panel. The dialogue's scene keeps running, so complete can be pressed
    // again from the same place.
    EXPECT_EQ(running(), layer->getParent());
    EXPECT_EQ(storedState(4), 2);
    EXPECT_EQ(wornIn(manager->getBestMatchAtIndex(4), "lianyiqun"), "2002");

    tapNode(layer->getCompleteItem());
    confirm = test::find<GoAction>(running());
    ASSERT_NE(confirm, nullptr);
    // "Yes" does several things at once: it moves the task from state 2 to 3, stores the worn
    // outfit as the best match, judges the repeat level and closes the dialogue.
    tapNode(confirm->getYesItem());
    frames(1);
    EXPECT_EQ(storedState(4), 3);
    EXPECT_EQ(wornIn(manager->getBestMatchAtIndex(4), "lianyiqun"), "2001");
    // 2001 is compared with the stored 2002 and differs, which gives "0". Had "no" already stored
    // 2001, the outfit would match itself and count as a repeat.
    EXPECT_EQ(storedLevel(4), "0") << "a new outfit is no repeat";
    EXPECT_EQ(running(), list);
    // A single closing is counted, so the declined panel did not report one.
    EXPECT_EQ(backs.count, 1);
}

// A first submission declined once and then confirmed is still a first
// submission: the confirmed outfit is not compared with itself.
TEST_F(DialogueTest, ADeclinedFirstSubmissionConfirmedLaterIsNoRepeat)
{
    MainLayer* mainLayer = useRealHub();
    wear(mainLayer, "2001");
    prepareTask(4, 2, linesOf(3));
    TaskLayer2* layer = open(4);
    ASSERT_NE(layer, nullptr);
    // The first round answers "no" and the second "yes", both in the same open dialogue. A best
    // match stored by the first round would make the second look like a repeat and change the
    // level to "1".
    for (bool confirmed : {false, true}) {
        tapNode(layer->getCompleteItem());
        GoAction* confirm = test::find<GoAction>(running());
        ASSERT_NE(confirm, nullptr);
        tapNode(confirmed ? confirm->getYesItem() : confirm->getNoItem());
    }
    frames(1);
    EXPECT_EQ(storedState(4), 3);
    EXPECT_EQ(storedLevel(4), "0");
}

TEST_F(DialogueTest, BackClosesTheDialogueOnce)
{
    prepareTask(2, 1, linesOf(3));
    TaskLayer2* layer = open(2);
    ASSERT_NE(layer, nullptr);
    // Clears the voice of the opening line, so that the list checked below holds only what closing
    // plays.
    takeEffects();
    layer->back(nullptr);
    // The children go at once, but the scene is popped only with the next frame. In between the
    // layer is still running while empty, and any code reached then can't count on its buttons or
    // labels.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    tapBoard();  // touches are off until the pop
    frames(1);
    EXPECT_EQ(running(), list);
    EXPECT_EQ(backs.count, 1);
    // One button sound and nothing else: the tap made during closing neither voiced a line nor
    // closed the dialogue a second time.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"anjianyin.wav"});
    EXPECT_EQ(storedState(2), 1);
}

TEST_F(DialogueTest, TheHelpShowsOnTheFirstDialogueOnly)
{
    // Resets the stored flag so that the next dialogue counts as the first one.
    UserDefault::getInstance()->setBoolForKey("isTaskDialogLoaded", false);
    prepareTask(2, 1, linesOf(3));
    TaskLayer2* first = open(2);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(test::find<HelperLayer>(first), nullptr);
    // The flag is set when the dialogue opens, not when the help is dismissed, so leaving early
    // would not bring the help back.
    EXPECT_TRUE(TaskLayer2::isTaskDialogLoaded());
    tapBoard();  // taken by the help
    // The help takes the tap and goes away with it, so the line does not move on.
    EXPECT_EQ(first->getCurrentLine(), 1);
    EXPECT_EQ(test::find<HelperLayer>(first), nullptr);
    first->back(nullptr);
    frames(1);

    TaskLayer2* second = open(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(test::find<HelperLayer>(second), nullptr);
}

TEST_F(DialogueTest, ABrokenTaskRecordShowsAnEmptyDialogue)
{
    // A null task still has to give a scene that runs and can be closed, with no lines and both
    // buttons off.
    Director::getInstance()->pushScene(TaskLayer2::sceneWithTask(nullptr, &backs));
    frames(2);
    auto* empty = test::find<TaskLayer2>(running());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getLineCount(), 0);
    EXPECT_FALSE(empty->getAcceptItem()->isEnabled());
    EXPECT_FALSE(empty->getCompleteItem()->isEnabled());
    tapBoard();
    tapNode(empty->getAcceptItem());
    // The tap falls on a disabled button, so no task becomes the current one and the id stays 0.
    EXPECT_EQ(DicManager::shareDicManager()->getCurrTaskId(), 0);
    empty->back(nullptr);
    frames(1);

    prepareTask(5, 1, linesOf(2));
    NTask* task = DicManager::shareDicManager()->getNTaskByIndex(5);
    task->dialog->removeObjectAtIndex(0);
    // The line is swapped in this record's own list, and that record is passed to the scene
    // directly. Going through open() with an index would fetch another record.
    task->dialog->insertObject(String::create("not a line"), 0);
    Director::getInstance()->pushScene(TaskLayer2::sceneWithTask(task, &backs));
    frames(2);
    auto* broken = test::find<TaskLayer2>(running());
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(logs().contains("not a dictionary"));
    tapBoard();
    // The bad first line is logged and skipped over without ending the dialogue, so one tap
    // reaches the second line as usual.
    EXPECT_EQ(broken->getPartnerText()->getString(), "line 2");
}

TEST_F(DialogueTest, HasPrefixIsAWholeTextComparison)
{
    struct Case {
        const char* name;
        Ref* object;
        const char* value;
        bool expected;
    };
    String* zibu = String::create("Zibu");
    // Despite the name, "Zi" does not match "Zibu"; the texts have to be equal. A null object
    // matches nothing, and an object that is no text is not taken for an empty one, so the
    // dictionary fails even against "".
    const Case cases[] = {
        {"equal", zibu, "Zibu", true},
        {"prefix only", zibu, "Zi", false},
        {"longer", zibu, "Zibu2", false},
        {"absent", nullptr, "Zibu", false},
        {"not a text", Dictionary::create(), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasPrefix(c.object, c.value), c.expected);
    }
}

// The whole road through the real screens: the task list opens the
// dialogue, "yes" returns to that list, the task's button runs the
// appraisal wait and then shows the verdict as ready.
TEST_F(DialogueTest, YesReturnsToTheTaskListWhoseButtonGivesTheVerdict)
{
    MainLayer* mainLayer = useRealHub();
    wear(mainLayer, "2001");
    prepareTask(4, 2, linesOf(3));
    UserDefault::getInstance()->setBoolForKey("isTaskSelectionLoaded", true);
    Scene* listScene = TaskLayer1::scene();
    Director::getInstance()->pushScene(listScene);
    frames(1);
    TaskLayer1* taskList = test::find<TaskLayer1>(listScene);
    ASSERT_NE(taskList, nullptr);
    // Buttons count from 0 and tasks from 1, so button 3 belongs to task 4.
    taskList->taskClicked(taskList->getButton(3));
    advance(1);
    TaskLayer2* layer = test::find<TaskLayer2>(running());
    ASSERT_NE(layer, nullptr);

    tapNode(layer->getCompleteItem());
    GoAction* confirm = test::find<GoAction>(running());
    ASSERT_NE(confirm, nullptr);
    tapNode(confirm->getYesItem());
    advance(1);
    // The same list scene has to come back, not a new one, because the button checked next is
    // reached through the old list pointer.
    ASSERT_EQ(running(), listScene);
    EXPECT_EQ(storedState(4), 3);
    TaskMenu* button = taskList->getButton(3);
    EXPECT_NE(button->getChildByTag(TaskMenu::kBadgeTag), nullptr);

    // The wait is checked past its longer value, so 6.2 s is enough whichever of the two applies.
    // By then the state has gone from 3 to 4 and the button carries the badge for a ready verdict.
    advance(6.2);  // task 4 waits 5 or 6 s
    EXPECT_EQ(storedState(4), 4);
    EXPECT_NE(button->getChildByTag(TaskMenu::kAppraisedBadgeTag), nullptr);
}

// Back clears the dialogue with everything on it, the coin counter too; the
// counter then moves on to the task list and goes on showing the money.
TEST_F(DialogueTest, TheCoinCounterKeepsTickingAfterTheDialogueCloses)
{
    prepareTask(2, 1, linesOf(3));
    UserDefault::getInstance()->setBoolForKey("isTaskSelectionLoaded", true);
    Scene* listScene = TaskLayer1::scene();
    Director::getInstance()->pushScene(listScene);
    frames(1);
    TaskLayer1* taskList = test::find<TaskLayer1>(listScene);
    taskList->taskClicked(taskList->getButton(1));
    advance(1);
    TaskLayer2* layer = test::find<TaskLayer2>(running());
    ASSERT_NE(layer, nullptr);
    DicManager* manager = DicManager::shareDicManager();
    // There is one counter, held by the manager and moved between screens. While the dialogue is
    // open it is the dialogue's child, and so it is caught up in the clearing that back() does.
    ASSERT_EQ(manager->coinsBar->getParent(), layer);

    layer->back(nullptr);
    advance(1);
    ASSERT_EQ(running(), listScene);
    EXPECT_EQ(manager->coinsBar->getParent(), taskList);
    // The money changes only after the counter has moved, so the new amount can't be left over
    // from the dialogue: it shows that the counter still updates under the list.
    manager->setMoney("4321");
    advance(1.1);
    EXPECT_EQ(manager->coinsBar->getCoins(), "4321");
}
