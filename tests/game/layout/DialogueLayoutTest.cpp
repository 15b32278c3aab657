// Where the task dialogue puts its elements, and the submit confirmation
// panel.
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "LayoutTest.h"
#include "Story/GoAction.h"
#include "Story/TaskLayer2.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

// Checks the task dialogue, the submit panel and the no-clothes hint against tables of expected
// elements. SetUp marks the help overlay as seen and runs an empty scene. openDialogue() then
// writes two lines into task 1, sets its state and pushes the dialogue over that scene. The panel
// test needs no dialogue and adds its panel straight to the empty scene, while the hint test opens
// the dialogue first and then changes the task's state.
class DialogueLayoutTest : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // The help overlay of the first visit would cover the dialogue.
        UserDefault::getInstance()->setBoolForKey("isTaskDialogLoaded", true);
        runEmptyScene();
    }
    // Opens task 1 (unlocked) with two lines, the first the heroine's, so
    // the partner's portrait keeps its first frame and place.
    TaskLayer2* openDialogue()
    {
        DicManager* manager = DicManager::shareDicManager();
        Array* lines = Array::create();
        for (const char* content : {"first", "second"}) {
            Dictionary* line = Dictionary::create();
            // Both lines name string 111 as their speaker, so neither gives the partner anything
            // to say and the partner's text stays empty.
            line->setObject(String::create(StringManager::getInstance()->getString(111)), "name");
            line->setObject(String::create("1"), "expression");
            line->setObject(String::create(content), "content");
            lines->addObject(line);
        }
        // Replaces the task's own dialogue, and has to happen before the scene is made, so that
        // the layer finds these two lines. The dictionary, the state and the scene must all refer
        // to the same task, number 1.
        manager->getTaskDictionaryAtIndex(1)->setObject(lines, "dialog");
        manager->setTaskState(1, 1);
        Director::getInstance()->pushScene(TaskLayer2::sceneWithTask(manager->getNTaskByIndex(1), nullptr));
        frames(2);
        // Null when the running scene holds no dialogue, so callers assert the result before using
        // it.
        return test::find<TaskLayer2>(running());
    }
};

TEST_F(DialogueLayoutTest, DialogueScreen)
{
    TaskLayer2* dialogue = openDialogue();
    ASSERT_NE(dialogue, nullptr);
    const std::string font = DicManager::getFontName();
    // The heroine's text is found by its words, so that row also proves that the first line shows
    // as soon as the screen opens. The partner's text is empty and is found by its place among the
    // layer's labels. The in-progress mark must exist but be hidden.
    ElementTable({
        Element("layer", ofType<TaskLayer2>()).color(255, 255, 255),
        Element("banner backdrop", byPicture("banner_backdrop.png")).anchor(0.5f, 0.5f).z(0),
        onScreen("background", byPicture("M_beijing-hd.png"), 0, 0).anchor(0, 1).z(0),
        onScreen("title bar", byPicture("M_shijianlan-hd.png"), 320, 30).anchor(0.5f, 0.5f).z(128),
        onScreen("flower", byPicture("M_hua-hd.png"), 30, 20).anchor(0.5f, 0.5f).z(128),
        onScreen("in-progress mark", byPicture("M_renwuing-hd.png"), 138, 2).anchor(1, 1).z(128).visible(false),
        onScreen("mask", byPicture("S_zhezhao-hd.png"), 0, 0).anchor(0, 1).z(0),
        onScreen("dialogue box", byPicture("S_duihuakuang-hd.png"), 630, 52).anchor(1, 1).z(0),
        onScreen("partner portrait", byFrame("tarupo2.png"), 380, 492).anchor(0, 1).z(0),
        onScreen("heroine text", byText("first"), 280, 156).anchor(0, 1).z(0).font(font, 26).box(262, 224)
            .color(0, 0, 0),
        onScreen("partner text", inside(ofType<TaskLayer2>(), byType("Label", 1)), 84, 480).anchor(0, 1).z(0)
            .font(font, 26).box(262, 224).color(0, 0, 0).text(""),
        onScreen("back button", byPicture("fanhui-hd.png"), 14, 835).anchor(0, 1).pressed("fanhui_effect-hd.png"),
        onScreen("accept button", byPicture("S_accept-hd.png"), 137, 846).anchor(0, 1)
            .pressed("S_accept_effect-hd.png"),
        onScreen("complete button", byPicture("S_complete-hd.png"), 382, 847).anchor(0, 1)
            .pressed("S_complete_effect-hd.png"),
        Element("menu", parentOf(byPicture("fanhui-hd.png"))).at(0, 0).z(0),
    }).expectOn(dialogue, "task dialogue");
    // The heroine's portrait shows her sheet's picture: its first frame.
    Node* heroine = byFrame("sutovatova1.png")(dialogue);
    // Looked up by hand ahead of the table, so that a missing portrait stops the test with a dump
    // of the whole tree.
    ASSERT_NE(heroine, nullptr) << test::dumpTree(dialogue);
    ElementTable({
        onScreen("heroine portrait", byFrame("sutovatova1.png"), 22, 120).anchor(0, 1).z(0),
    }).expectOn(dialogue, "task dialogue");
}

TEST_F(DialogueLayoutTest, ConfirmationPanel)
{
    // This is the empty scene from SetUp, since no dialogue has been pushed over it.
    Scene* scene = running();
    scene->addChild(GoAction::create());
    frames(1);
    // The buttons sit in a menu at the origin, so their screen points hold inside the menu too.
    // Both are pinned by their top-right corner, at the same height.
    ElementTable({
        onScreen("panel", byPicture("S_querencomplete-hd.png"), 532, 341).anchor(1, 1),
        onScreen("no button", byPicture("no-hd.png"), 481, 508).anchor(1, 1).pressed("no_effect-hd.png"),
        onScreen("yes button", byPicture("yes-hd.png"), 300, 508).anchor(1, 1).pressed("yes_effect-hd.png"),
        Element("menu", parentOf(byPicture("yes-hd.png"))).at(0, 0),
    }).expectOn(scene, "submit confirmation");
}

TEST_F(DialogueLayoutTest, NoClothesHint)
{
    TaskLayer2* dialogue = openDialogue();
    ASSERT_NE(dialogue, nullptr);
    // Comes after openDialogue(), which sets state 1 itself and would overwrite an earlier value.
    DicManager::shareDicManager()->setTaskState(2, 1);
    // The handler is called directly with a null argument, so the test doesn't depend on a tap
    // hitting a button.
    dialogue->go(nullptr);
    frames(1);
    // The hint is searched for inside the dialogue, so it has to be a descendant of that layer and
    // not merely of the scene.
    ElementTable({
        onScreen("hint", byPicture("S_tishi-hd.png"), 532, 341).anchor(1, 1).z(0),
    }).expectOn(dialogue, "task dialogue");
}
