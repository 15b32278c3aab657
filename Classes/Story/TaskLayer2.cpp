/*
 * Drives one task's dialogue screen, from laying out its nodes to storing the player's answer.
 * sceneWithTask loads the record before the layer joins its scene, so onEnter can show the first
 * line and set the buttons. Each tap then goes through right, which moves currentLine_ on, redraws
 * text, voice and portrait, and sets the buttons again. The two action buttons only open a
 * confirmation layer; the state change is stored in the YES callbacks. Both YES paths close
 * through back, which drops the child nodes, so anything that needs those nodes must run before
 * it.
 */
#include "Story/TaskLayer2.h"

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Platform/ScreenLayout.h"
#include "Widgets/HelperLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

const char* const kPortraitSheet = "duihuabiaoqing-hd.plist";
const char* const kDialogLoadedKey = "isTaskDialogLoaded";
const int kHeroineId = 111;
const int kNarratorId = 112;
const char* const kHeroineVoice = "PemmiSu";
const char* const kHeroineFrame = "sutovatova";

// A partner speaker: the string id of its display name, its voice key, its
// portrait frame prefix (the expression and ".png" follow) and where its
// portrait stands in the design frame.
struct Partner {
    // The dialogue data carries display names, not ids, so a speaker is recognised by comparing
    // the line's name with the string stored under this id.
    int nameId;
    const char* voiceKey;
    const char* framePrefix;
    float x;
    float y;
};
const Partner kPartners[] = {
    {106, "Zibu", "tarupo", 380, 492},
    {107, "Sister", "jiejie", 393, 476},
    {108, "Virelan Hasko", "haskovirelan", 399, 497},
    {109, "Designer", "shejishi", 384, 489},
    {110, "Teenager", "shaonian", 392, 492},
};

// The match is on the whole string: a name in the task data that differs in a single character
// from the string table is treated as an unknown speaker.
bool isSpeaker(const std::string& name, int nameId)
{
    return name == StringManager::getInstance()->getString(nameId);
}

// Returns an entry of the static table, which callers need not free, or null when the name matches
// none of the rows. Callers use null to tell that there is no partner portrait to show.
const Partner* partnerNamed(const std::string& name)
{
    for (const Partner& partner : kPartners) {
        if (isSpeaker(name, partner.nameId)) return &partner;
    }
    return nullptr;
}

DicManager* manager()
{
    return DicManager::shareDicManager();
}

// Anchored at `anchor` on a design point and scaled by the layout scales.
template <typename T>
T* place(T* node, float x, float y, const Point& anchor)
{
    // The point is in design units and converted to screen units here, while x and y are scaled
    // separately, so the picture stretches with the layout. The node is returned with its own type
    // so that calls can be nested in addChild.
    node->setAnchorPoint(anchor);
    node->setPosition(ScreenLayout::toScreen(x, y));
    node->setScaleX(ScreenLayout::sx());
    node->setScaleY(ScreenLayout::sy());
    return node;
}

const Point kTopLeft(0, 1);
const Point kTopRight(1, 1);
const Point kCentre(0.5f, 0.5f);

Label* speechLabel(float x, float y)
{
    Label* label = Label::create("", DicManager::getFontName(), 26, Size(262, 224), TextHAlignment::Left);
    label->setColor(Color3B(0, 0, 0));
    return place(label, x, y, kTopLeft);
}

// A null disabled picture selects the create overload without one; the back button uses this
// because it is never disabled here.
MenuItemImage* button(const char* normal, const char* selected, const char* disabled, Ref* target,
                      SEL_MenuHandler handler, float x, float y)
{
    MenuItemImage* item = disabled ? MenuItemImage::create(normal, selected, disabled, target, handler)
                                   : MenuItemImage::create(normal, selected, target, handler);
    return place(item, x, y, kTopLeft);
}

}  // namespace

// A null object or one that is not a String fails the cast and gives false, so callers need no
// check of their own.
bool hasPrefix(Ref* text, const std::string& value)
{
    auto* string = dynamic_cast<String*>(text);
    return string && string->getString() == value;
}

Scene* TaskLayer2::sceneWithTask(NTask* task, TaskLayer2BackDelegate* backDelegate)
{
    Scene* scene = Scene::create();
    TaskLayer2* layer = create();
    // The caller gets a scene even when the layer fails, so it must not take the result as proof
    // that a dialogue exists.
    if (!layer) {
        log("TaskLayer2: the dialogue could not be built; its scene is empty");
        return scene;
    }
    // The delegate is kept as a plain pointer and called in back, so it must outlive this layer.
    layer->backDelegate_ = backDelegate;
    layer->loadTask(task);
    scene->addChild(layer, 1);
    return scene;
}

TaskLayer2* TaskLayer2::create()
{
    return createInitialized<TaskLayer2>();
}

TaskLayer2::~TaskLayer2()
{
    // Children go first, because confirmation layers among them were handed this layer as delegate
    // and the task record. Then the reference taken by loadTask is dropped.
    removeAllChildrenWithCleanup(true);
    safeRelease(task_);
}

bool TaskLayer2::init()
{
    if (!LayerColor::initWithColor(Color4B(255, 255, 255, 0))) return false;
    // The build order matters: nodes with equal z are drawn in the order they were added, so the
    // backdrop and dialogue frame must be in place before the portraits and texts that lie on
    // them.
    buildDecor();
    buildConversation();
    buildMenu();
    lastVoice_.clear();
    setTouchEnabled(true);
    return true;
}

void TaskLayer2::buildDecor()
{
    ScreenLayout::addBannerBackdrop(this, 0);
    addChild(place(Sprite::create(manager()->CurrBgName()), 0, 0, kTopLeft), 0);
    addChild(place(Sprite::create("M_shijianlan-hd.png"), 320, 30, kCentre), 128);
    Sprite* flower = place(Sprite::create("M_hua-hd.png"), 30, 20, kCentre);
    flower->runAction(RepeatForever::create(RotateBy::create(1.5f, 360)));
    addChild(flower, 128);
    taskingMark_ = place(Sprite::create("M_renwuing-hd.png"), 138, 2, kTopRight);
    addChild(taskingMark_, 128);
    addChild(place(Sprite::create("S_zhezhao-hd.png"), 0, 0, kTopLeft), 0);
    addChild(place(Sprite::create("S_duihuakuang-hd.png"), 630, 52, kTopRight), 0);
}

void TaskLayer2::buildConversation()
{
    // The sheet must be loaded before the two portraits are created from frame names, and
    // changExpression later looks up its frames in the same cache.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPortraitSheet);
    partnerPortrait_ = place(Sprite::createWithSpriteFrameName("tarupo2.png"), 380, 492, kTopLeft);
    addChild(partnerPortrait_, 0);
    heroinePortrait_ = place(Sprite::createWithSpriteFrameName("sutovatova1.png"), 22, 120, kTopLeft);
    addChild(heroinePortrait_, 0);
    heroineText_ = speechLabel(280, 156);
    addChild(heroineText_, 0);
    partnerText_ = speechLabel(84, 480);
    addChild(partnerText_, 0);
}

void TaskLayer2::buildMenu()
{
    MenuItemImage* backItem = button("fanhui-hd.png", "fanhui_effect-hd.png", nullptr, this,
                                     menu_selector(TaskLayer2::back), 14, 835);
    acceptItem_ = button("S_accept-hd.png", "S_accept_effect-hd.png", "S_accept_effect-hd.png", this,
                         menu_selector(TaskLayer2::ok), 137, 846);
    // Both action buttons start disabled. refreshMenuItem relies on this for state 1, where it
    // sets only the accept button.
    acceptItem_->setEnabled(false);
    completeItem_ = button("S_complete-hd.png", "S_complete_effect-hd.png", "S_complete_effect-hd.png", this,
                           menu_selector(TaskLayer2::go), 382, 847);
    completeItem_->setEnabled(false);
    Menu* menu = Menu::create(backItem, acceptItem_, completeItem_, nullptr);
    // The items already carry screen positions, so the menu itself has to sit at the origin or
    // they would all be shifted.
    menu->setPosition(Point(0, 0));
    addChild(menu, 0);
}

void TaskLayer2::onEnter()
{
    LayerColor::onEnter();
    // This runs on every entry, so the mark and the buttons follow the current state. showText
    // repeats the current line, but its voice stays silent because lastVoice_ still holds that
    // file.
    taskingMark_->setVisible(manager()->isTasking());
    refreshMenuItem();
    showText();
    if (!isTaskDialogLoaded()) {
        HelperLayer* help = HelperLayer::create();
        help->setType(HelpTaskDialog);
        addChild(help, 0);
        // The flag is written and flushed as soon as the help is added, not when it is closed, so
        // the help does not come back even if the game ends while it is open.
        UserDefault::getInstance()->setBoolForKey(kDialogLoadedKey, true);
        UserDefault::getInstance()->flush();
    }
    manager()->showCoinsBar(this);
}

bool TaskLayer2::isTaskDialogLoaded()
{
    return UserDefault::getInstance()->getBoolForKey(kDialogLoadedKey, false);
}

void TaskLayer2::loadTask(NTask* task)
{
    safeAssign(task_, task);
    // Lines count from 1 to lineCount_. Without a task or a dialogue the count is 0, and this
    // keeps showText from touching a null task_ and right from moving.
    currentLine_ = 1;
    lineCount_ = task && task->dialog ? static_cast<int>(task->dialog->count()) : 0;
    if (!task) log("TaskLayer2: opened without a task; the dialogue is empty");
}

void TaskLayer2::showText()
{
    if (currentLine_ < 1 || currentLine_ > lineCount_) return;
    auto* line = dynamic_cast<Dictionary*>(task_->dialog->objectAtIndex(currentLine_ - 1));
    if (!line) {
        log("TaskLayer2: line %d of task %d is not a dictionary; it is skipped", currentLine_,
            task_->getIndexValue());
        return;
    }
    std::string name = line->valueForKey("name")->getString();
    std::string expression = line->valueForKey("expression")->getString();
    const std::string& content = line->valueForKey("content")->getString();
    playVoick(name, expression);
    changExpression(name, expression);
    // The heroine's line goes to her own label and clears the other, leaving the partner's
    // portrait as it was. Every other speaker writes to the partner's label; a name outside the
    // partner table, such as the narrator's, hides the portrait while its text still shows.
    bool heroine = hasPrefix(line->objectForKey("name"), StringManager::getInstance()->getString(kHeroineId));
    if (heroine) {
        heroineText_->setString(content);
        partnerText_->setString("");
        return;
    }
    partnerPortrait_->setVisible(partnerNamed(name) != nullptr);
    partnerText_->setString(content);
    heroineText_->setString("");
}

void TaskLayer2::refreshMenuItem()
{
    int state = task_ ? task_->state : 0;
    switch (state) {
    case 1:
        // A new task can be accepted only once its last line is reached: with 4 lines,
        // currentLine_ starts at 1 and the button turns on after three taps.
        acceptItem_->setEnabled(lineCount_ > 1 && currentLine_ == lineCount_);
        break;
    // State 2 is what taskActionYES stores, so an accepted task can be submitted at once, without
    // reading the dialogue through again.
    case 2:
        acceptItem_->setEnabled(false);
        completeItem_->setEnabled(true);
        break;
    case 5:
        acceptItem_->setEnabled(true);
        completeItem_->setEnabled(false);
        break;
    default:
        acceptItem_->setEnabled(false);
        completeItem_->setEnabled(false);
        break;
    }
}

void TaskLayer2::right()
{
    if (currentLine_ >= lineCount_) return;
    ++currentLine_;
    showText();
    // The buttons depend on currentLine_, so they are set again after each step; otherwise accept
    // would stay off on the last line.
    refreshMenuItem();
}

void TaskLayer2::playVoick(const std::string& name, const std::string& expression)
{
    if (isSpeaker(name, kNarratorId)) return;
    const Partner* partner = partnerNamed(name);
    // A listed partner uses its voice key, the heroine hers, and any other speaker the name
    // itself. For the first partner with expression "2" the file is "voiceZibu2.wav".
    std::string key = partner ? partner->voiceKey : isSpeaker(name, kHeroineId) ? kHeroineVoice : name;
    std::string file = "voice" + key + expression + ".wav";
    // The same file twice in a row plays once. A narrator line returns before this point and
    // leaves lastVoice_ alone, so it does not make the next equal voice play again.
    if (file != lastVoice_) manager()->playEffect(file.c_str());
    lastVoice_ = file;
}

void TaskLayer2::changExpression(const std::string& name, const std::string& expression)
{
    // A line without an expression, or one whose frame is not in the cache, keeps the portrait
    // that is already showing.
    if (expression.empty()) return;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (isSpeaker(name, kHeroineId)) {
        // Only the texture: the heroine keeps the rectangle of her first frame.
        if (SpriteFrame* frame = frames->spriteFrameByName(kHeroineFrame + expression + ".png")) {
            heroinePortrait_->setTexture(frame->getTexture());
        }
        return;
    }
    const Partner* partner = partnerNamed(name);
    if (!partner) return;
    // Prefix, expression and extension form the frame name: "tarupo" with "2" gives "tarupo2.png",
    // the picture buildConversation starts with. The position is set as well, because one sprite
    // serves all partners and each has its own place.
    SpriteFrame* frame = frames->spriteFrameByName(partner->framePrefix + expression + ".png");
    if (!frame) return;
    partnerPortrait_->setTexture(frame->getTexture());
    partnerPortrait_->setTextureRect(frame->getRect());
    partnerPortrait_->setDisplayFrame(frame);
    partnerPortrait_->setPosition(ScreenLayout::toScreen(partner->x, partner->y));
}

void TaskLayer2::ccTouchesBegan(const TouchList&, Event*)
{
    // The tap that clears the hint is used up by it, so the dialogue does not move on at the same
    // time.
    if (hintShown_) {
        removeHint();
        return;
    }
    right();
}

void TaskLayer2::ok(Ref*)
{
    if (!task_) return;
    // Nothing is stored yet; the answer comes back through taskActionYES or taskActionNO, which is
    // why declining has nothing to undo.
    TaskAction* action = TaskAction::create(this);
    addChild(action);
}

void TaskLayer2::taskActionYES()
{
    int index = task_->getIndexValue();
    DicManager* dic = manager();
    {
        // The state and the count of tasks in progress are saved together.
        SavedChange acceptance;
        dic->setTaskState(2, index);
        dic->addOneTasking(index);
    }
    NotificationCenter::getInstance()->postNotification("receiveTask");
    back(nullptr);
    dic->taskJustAccepted = true;
    // back has already popped the dialogue's scene; this second pop takes away the task list
    // beneath it, which leads back to the hub.
    Director::getInstance()->popScene();
}

void TaskLayer2::taskActionNO()
{
}

// The hub only says whether the doll wears clothes here; the outfit is
// stored as the task's best match once the player confirms, so a declined
// submission leaves the previous best match, and with it the repeat check of
// the next submission, untouched.
void TaskLayer2::go(Ref*)
{
    if (hintShown_ || !task_) return;
    NotificationCenter::getInstance()->postNotification("CheckMatch", task_->revertToDictionary());
    // The flag is read straight after the post, so the observer of "CheckMatch" must have set it
    // before postNotification returns.
    if (!manager()->matchHasClothes) {
        showHint();
        return;
    }
    GoAction* confirm = GoAction::create();
    confirm->showActionWithTask(task_);
    confirm->setDelegate(this);
    addChild(confirm, 0);
}

void TaskLayer2::goActionYES()
{
    // The outfit is handed over before the state changes and the screen closes. The single pop in
    // back returns to the list, where the task's button starts its appraisal wait on seeing the
    // task go from accepted to appraising.
    NotificationCenter::getInstance()->postNotification("GetMatch", task_->revertToDictionary());
    manager()->setTaskState(3, task_->getIndexValue());
    back(nullptr);
}

void TaskLayer2::goActionNO()
{
}

// Closing: the screen's nodes go at once; the scene itself leaves at the
// next frame. Touches are switched off so nothing reaches the removed nodes
// in between.
void TaskLayer2::back(Ref*)
{
    manager()->playEffect("anjianyin.wav");
    pauseSchedulerAndActions();
    setTouchEnabled(false);
    removeAllChildrenWithCleanup(true);
    // The removed children may already be destroyed, so the pointers to them are cleared. task_
    // stays held until the destructor.
    heroinePortrait_ = partnerPortrait_ = taskingMark_ = hint_ = nullptr;
    heroineText_ = partnerText_ = nullptr;
    acceptItem_ = completeItem_ = nullptr;
    hintShown_ = false;
    // The delegate hears of the close before the pop, while this scene is still on the stack.
    if (backDelegate_) backDelegate_->taskLayer2Back();
    Director::getInstance()->popScene();
}

void TaskLayer2::showHint()
{
    // go returns early while hintShown_ is set, so a second hint is never stacked on the first and
    // hint_ always refers to the one on screen.
    hint_ = place(Sprite::create("S_tishi-hd.png"), 532, 341, kTopRight);
    addChild(hint_, 0);
    hintShown_ = true;
}

void TaskLayer2::removeHint()
{
    if (hint_) hint_->removeFromParentAndCleanup(true);
    hint_ = nullptr;
    hintShown_ = false;
}
