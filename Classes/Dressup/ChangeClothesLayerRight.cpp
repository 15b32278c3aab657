/*
 * Builds the panel from tables of design coordinates and turns its taps into delegate calls, badge
 * changes or an outfit submission. The scale factors and the window height are read first in init,
 * because each element placed afterwards depends on them. A badge's state lives both in its sprite
 * and in the stored settings, and setBadge changes the two together. Hiding takes two steps:
 * setHideFlags records the wish and setVelumiroHidden applies it. The delegate may be null, and
 * taps then do only their local work.
 */
#include "Dressup/ChangeClothesLayerRight.h"

#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/ChangeClothesDelegate.h"
#include "Platform/ScreenLayout.h"
#include "Story/TaskLayer1.h"
#include "Widgets/NoClothesDialog.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"

using namespace engine;

namespace {

const char* const kNewClothes = "newClothes";
const char* const kFrameFile = "D_fendravolilan1-hd.png";
const char* const kBadgeFile = "M_new-hd.png";

// A picture button of the panel: pictures, design position (from the top
// left) and tag.
struct Button {
    const char* normal;
    const char* selected;
    float x;
    float y;
    int tag;
};

// The part tabs, in part order 1..8.
const Button kTabs[ChangeClothesLayerRight::kPartCount] = {
    {"D_faxing-hd.png", "D_faxing_effect-hd.png", 395, 66, 1},
    {"D_lianyiqun-hd.png", "D_lianyiqun_effect-hd.png", 395, 175, 2},
    {"D_waitao-hd.png", "D_waitao_effect-hd.png", 395, 283, 3},
    {"D_shangyi-hd.png", "D_shangyi_effect-hd.png", 395, 392, 4},
    {"D_xiazhuang-hd.png", "D_xiazhuang_effect-hd.png", 395, 501, 5},
    {"D_wazi-hd.png", "D_wazi_effect-hd.png", 395, 608, 6},
    {"D_xiezi-hd.png", "D_xiezi_effect-hd.png", 395, 717, 7},
    {"D_shipin-hd.png", "D_shipin_effect-hd.png", 395, 827, 8},
};
// A design row per badge, in part order; each badge hangs 4 points below
// its row, at the top right of its tab.
const float kBadgeTops[ChangeClothesLayerRight::kPartCount] = {51, 160, 270, 379, 489, 596, 705, 813};
const float kBadgeX = 392;
const float kFrameX = 380;
const float kFrameY = 26;

const Button kChangeClothesButton = {"M_fendravoli-hd.png", "M_fendravoli_effect-hd.png", 278, 702, kNodeTagInvalid};
const Button kOKButton = {"M_fendravoliOK-hd.png", "M_fendravoliOK_effect-hd.png", 285, 590, kNodeTagInvalid};
// This button shares callClothes with the tabs. Its tag 99 lies outside 1..8, so a tap opens the
// strip without touching a badge.
const Button kBackgroundButton = {"M_bg.png", "M_bg_.png", 285, 820, ChangeClothesLayerRight::kBackgroundTag};

// The stored keys count from 0 while parts count from 1: part 1 reads "newSprite0" and part 8
// "newSprite7". Changing the offset would cut the badges off from states already saved.
std::string badgeKey(int part)
{
    return format("newSprite%d", part - 1);
}

// Guards the indexes into tabs_ and badges_ that come from tags, notices or callers. 0 would hit
// the unused entry and the background's 99 would run past the end.
bool isPart(int part)
{
    return part >= 1 && part <= ChangeClothesLayerRight::kPartCount;
}

// Every element of the panel hangs from its top-left corner at a design
// point, scaled to the window.
void placeTopLeft(Node* node, float x, float y, float sx, float sy, float windowHeight)
{
    node->setAnchorPoint(Point(0, 1));
    // Design y runs downwards while scene y runs upwards, hence the subtraction. At scale 1 in a
    // window 960 high, the first tab's y of 66 becomes 894.
    node->setPosition(x * sx, windowHeight - y * sy);
    node->setScaleX(sx);
    node->setScaleY(sy);
}

MenuItem* makeButton(const Button& button, Ref* target, SEL_MenuHandler handler, float sx, float sy,
                     float windowHeight)
{
    MenuItem* item = MenuItemImage::create(button.normal, button.selected, target, handler);
    placeTopLeft(item, button.x, button.y, sx, sy, windowHeight);
    item->setTag(button.tag);
    return item;
}

}  // namespace

ChangeClothesLayerRight* ChangeClothesLayerRight::create()
{
    return engine::createInitialized<ChangeClothesLayerRight>();
}

ChangeClothesLayerRight::~ChangeClothesLayerRight()
{
    // init registered this panel as the target; withdrawing it here keeps a later "newClothes"
    // post from being delivered to a destroyed panel.
    NotificationCenter::getInstance()->removeObserver(this, kNewClothes);
}

bool ChangeClothesLayerRight::init()
{
    if (!Layer::init()) return false;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();
    windowHeight_ = Director::getInstance()->getWinSize().height;

    addFrame();
    addBadges();
    addTabs();
    addButtons();

    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(ChangeClothesLayerRight::newClothes),
                                                   kNewClothes, nullptr);
    hideButtons_ = false;
    hidePanel_ = false;
    return true;
}

void ChangeClothesLayerRight::addFrame()
{
    Sprite* frame = Sprite::create(kFrameFile);
    placeTopLeft(frame, kFrameX, kFrameY, sx_, sy_, windowHeight_);
    addChild(frame, 0);
}

void ChangeClothesLayerRight::addBadges()
{
    UserDefault* settings = UserDefault::getInstance();
    for (int part = 1; part <= kPartCount; ++part) {
        Sprite* badge = Sprite::create(kBadgeFile);
        // Part 2, for example, hangs at 160 + 4 = 164 design points from the top, 11 above its tab
        // at 175.
        placeTopLeft(badge, kBadgeX, kBadgeTops[part - 1] + 4, sx_, sy_, windowHeight_);
        // A key that was never stored reads as false, so a badge stays dark until a garment of its
        // part is announced.
        badge->setVisible(settings->getBoolForKey(badgeKey(part).c_str(), false));
        addChild(badge, 1);
        badges_[part] = badge;
    }
}

void ChangeClothesLayerRight::addTabs()
{
    tabMenu_ = Menu::create();
    // placeTopLeft computes window coordinates, so the menu has to sit at the origin; at any other
    // position it would shift its items.
    tabMenu_->setPosition(0, 0);
    for (int part = 1; part <= kPartCount; ++part) {
        tabs_[part] = makeButton(kTabs[part - 1], this, menu_selector(ChangeClothesLayerRight::callClothes), sx_, sy_,
                                 windowHeight_);
        tabMenu_->addChild(tabs_[part]);
    }
    addChild(tabMenu_);
}

void ChangeClothesLayerRight::addButtons()
{
    buttonMenu_ = Menu::create();
    buttonMenu_->setPosition(0, 0);
    buttonMenu_->addChild(makeButton(kChangeClothesButton, this,
                                     menu_selector(ChangeClothesLayerRight::changeclothesClicked), sx_, sy_,
                                     windowHeight_));
    okButton_ = makeButton(kOKButton, this, menu_selector(ChangeClothesLayerRight::changeclothesOKClicked), sx_, sy_,
                           windowHeight_);
    buttonMenu_->addChild(okButton_);
    backgroundButton_ = makeButton(kBackgroundButton, this, menu_selector(ChangeClothesLayerRight::callClothes), sx_,
                                   sy_, windowHeight_);
    buttonMenu_->addChild(backgroundButton_);
    addChild(buttonMenu_);
}

// Answers null outside 1..8, and also for a valid part before addTabs has run, since the entries
// start out null.
MenuItem* ChangeClothesLayerRight::getTab(int part) const
{
    return isPart(part) ? tabs_[part] : nullptr;
}

Sprite* ChangeClothesLayerRight::getBadge(int part) const
{
    return isPart(part) ? badges_[part] : nullptr;
}

// The part must already have passed isPart, because badges_ is indexed here without a check.
void ChangeClothesLayerRight::setBadge(int part, bool lit)
{
    badges_[part]->setVisible(lit);
    UserDefault* settings = UserDefault::getInstance();
    settings->setBoolForKey(badgeKey(part).c_str(), lit);
    // Written out at once, so the new state does not wait for some later save.
    settings->flush();
}

void ChangeClothesLayerRight::callClothes(Ref* sender)
{
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) {
        log("ChangeClothesLayerRight::callClothes: no button to open the strip for");
        return;
    }
    if (isPart(button->getTag())) setBadge(button->getTag(), false);
    // The tabs are switched off before the delegate hears of the tap, so a second tab cannot be
    // tapped meanwhile. Nothing in this class switches them on again; that takes a menuTouch(true)
    // from outside. The background button hangs in the other menu and stays live.
    menuTouch(false);
    if (delegate_) delegate_->callClothes(sender);
}

void ChangeClothesLayerRight::changeclothesClicked(Ref* sender)
{
    if (delegate_) delegate_->changeclothesClicked(sender);
}

// Finds the running task, asks for the outfit by posting "GetMatch", then either opens the task
// scene or shows the no-clothes notice. Without a running task the tap only makes its sound.
void ChangeClothesLayerRight::changeclothesOKClicked(Ref*)
{
    DicManager* game = DicManager::shareDicManager();
    game->playEffect("anjianyin.wav");
    const int taskId = game->getCurrTaskId();
    if (taskId < 1) return;
    NTask* task = game->getNTaskByIndex(taskId);
    if (!task) {
        log("ChangeClothesLayerRight: the running task %d is not in the task store; nothing submitted", taskId);
        return;
    }
    // The hub stores the outfit inside the post and tells whether it has
    // clothes. The outfit and the submission are saved as one change: an
    // outfit stored without its submission would count as a repeat when
    // submitted again.
    bool submitted = false;
    {
        SavedChange submission;
        NotificationCenter::getInstance()->postNotification("GetMatch", task->revertToDictionary());
        // The answer comes back through this field of the manager, not through the post itself, so
        // it can be read only after the post has returned.
        submitted = game->matchHasClothes;
        if (submitted) game->setTaskState(TaskStateAppraising, taskId);
    }
    // The next scene is pushed only after the block above has ended the saved change.
    if (submitted) {
        game->setProgressingTask(taskId);
        Director::getInstance()->pushScene(TransitionCrossFade::create(0.3f, TaskLayer1::scene()));
    } else {
        addChild(NoClothesDialog::create(), kNoticeZ);
    }
}

void ChangeClothesLayerRight::newClothes(Ref* object)
{
    // dynamic_cast answers null for a null pointer as well as for a wrong type, so a notice that
    // fails at any of the three stages ends at the one check below.
    auto* notice = dynamic_cast<Dictionary*>(object);
    auto* ids = notice ? dynamic_cast<Array*>(notice->objectForKey("fileName")) : nullptr;
    auto* first = ids ? dynamic_cast<String*>(ids->objectAtIndex(0)) : nullptr;
    if (!first) {
        log("ChangeClothesLayerRight::newClothes: no garment id in the notice; no badge lit");
        return;
    }
    // A garment id's first digit is its part.
    const int part = getClothesTypeByName(first->getCString()) + 1;
    if (!isPart(part)) {
        log("ChangeClothesLayerRight::newClothes: garment id \"%s\" names no part; no badge lit", first->getCString());
        return;
    }
    setBadge(part, true);
}

// The flag governs the tabs alone. The OK button is worked out afresh from the task state on each
// call, whatever the flag, so it follows a started or finished task only when this runs.
void ChangeClothesLayerRight::menuTouch(bool enabled)
{
    okButton_->setVisible(DicManager::shareDicManager()->isTasking());
    tabMenu_->setEnabled(enabled);
}

// Hiding the panel takes the tabs and badges with it, while hiding the buttons leaves those
// showing.
void ChangeClothesLayerRight::setVelumiroHidden()
{
    buttonMenu_->setVisible(!hideButtons_);
    setVisible(!hidePanel_);
}

void ChangeClothesLayerRight::setHideFlags(bool hideButtons, bool hidePanel)
{
    hideButtons_ = hideButtons;
    hidePanel_ = hidePanel;
}

String* ChangeClothesLayerRight::subIndexTo(unsigned int length, const char* text)
{
    if (length == 0 || !text) return nullptr;
    // substr stops at the end of the text, so "abc" with length 5 gives "abc". The length counts
    // bytes.
    return String::create(std::string(text).substr(0, length));
}
