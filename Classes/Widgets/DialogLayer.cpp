/*
 * Builds and runs a modal board in two variants that differ in text, buttons and the taskReward_
 * flag. The static show functions create a dialog, initialise it and hand it to the running scene,
 * which then owns it. Between onEnter and onExit it is a swallowing touch delegate that passes one
 * finger at a time to its menu, whose buttons call okClicked and closeClicked. Both handlers end
 * in dismiss, directly or through openAppraisal, except when OK leaves the prize board offer
 * standing.
 */
#include "Widgets/DialogLayer.h"

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Data/NTask.h"
#include "Dressup/AppraisalLayer.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"

using namespace engine;

namespace {

// Ahead of every screen, menu and other modal layer.
const int kDialogPriority = -169;

// String ids of the three wordings.
const int kPrizeBoardTextId = 3009;
const int kOnlineTextId = 3;
const int kOfflineTextId = 31;

// The rewarded video whose reward is a free spin, and the one that would
// double a task's coins.
const int kLotteryVideoTag = -1;
const int kDoubleRewardVideoTag = 1;
// The cross-fade into a task's appraisal.
const float kAppraisalFade = 0.3f;

}  // namespace

bool DialogLayer::offlineNoticeShown = false;

void DialogLayer::show()
{
    // Any value other than 1 counts as offline.
    bool online = GameConfigs::getInstance()->getIntAttr("Online", 1) == 1;
    if (!online && offlineNoticeShown) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("DialogLayer::show: there is no scene to show the notice on");
        return;
    }
    int textId = kOnlineTextId;
    // The prize board wording goes before the offline one and leaves offlineNoticeShown unset, so
    // an offline player can still get the offline notice later on another screen.
    if (isOverPrizeBoard()) {
        textId = kPrizeBoardTextId;
    } else if (!online) {
        textId = kOfflineTextId;
        offlineNoticeShown = true;
    }
    auto* dialog = new DialogLayer();
    addIfInitialised(scene, dialog, dialog->initNotice(StringManager::getInstance()->getString(textId), online));
}

// Searches the scene's direct children only, so the prize board has to be added to the scene
// itself under that tag.
bool DialogLayer::isOverPrizeBoard()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(kLotteryLayerTag);
}

void DialogLayer::addIfInitialised(Scene* scene, DialogLayer* dialog, bool initialised)
{
    if (!initialised) {
        delete dialog;
        return;
    }
    // The scene takes its own reference in addChild; releasing the one from new afterwards leaves
    // the scene as the owner, so removing the dialog can free it.
    scene->addChild(dialog, kDialogZ);
    dialog->release();
}

void DialogLayer::showTaskReward(NTask* task)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!task || !scene) {
        log("DialogLayer::showTaskReward: no task or no scene; the offer is not shown");
        return;
    }
    auto* dialog = new DialogLayer();
    addIfInitialised(scene, dialog, dialog->initTaskReward(task));
}

DialogLayer::~DialogLayer()
{
    // Balances the retain in initTaskReward; a notice never sets task_, so it is null here.
    safeRelease(task_);
}

bool DialogLayer::initLayer()
{
    if (!initWithColor(Color4B(0, 0, 0, 125))) return false;
    Size window = Director::getInstance()->getWinSize();
    width_ = window.width;
    height_ = window.height;
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::plainSy();
    return true;
}

bool DialogLayer::initNotice(const char* text, bool online)
{
    if (!initLayer()) return false;
    addBoardPicture();
    // When offline the text starts 20 frame points lower: in a window 1920 high at scale 2 its top
    // is at 900 instead of 940.
    addText(text, 28 * sx_, Size(800, 224), height_ - (online ? 490 : 510) * sy_, 0);
    MenuItemImage* ok = boardButton("System_Dialog_OK.png", "System_Dialog_OK_Effect.png", width_ * 0.5f,
                                    menu_selector(DialogLayer::okClicked));
    MenuItemImage* close = MenuItemImage::create("close_up.png", "close_down.png", "close_up.png", this,
                                                 menu_selector(DialogLayer::closeClicked));
    // The distance from the right edge follows the picture's own width: a picture 100 wide is
    // placed 120 points in from the edge.
    close->setPosition(width_ - 1.2f * close->getContentSize().width, height_ - 370 * sy_);
    addMenu(Menu::create(ok, close, nullptr));
    return true;
}

bool DialogLayer::initTaskReward(NTask* task)
{
    if (!initLayer()) return false;
    task_ = task;
    // The offer stays up until a button is pressed, which may be after the caller has let go of
    // the task.
    task_->retain();
    taskReward_ = true;
    addBoardPicture();
    addText("Watch TV for double reward", 30 * sx_, Size(500, 224), height_ - 490 * sy_, 100);
    MenuItemImage* ok = boardButton("System_Dialog_OK.png", "System_Dialog_OK_Effect.png", width_ * 0.25f,
                                    menu_selector(DialogLayer::okClicked));
    MenuItemImage* cancel = boardButton("System_Dialog_Cancel.png", "System_Dialog_Cancel_Effect.png",
                                        width_ * 0.75f, menu_selector(DialogLayer::closeClicked));
    addMenu(Menu::create(ok, cancel, nullptr));
    return true;
}

void DialogLayer::addBoardPicture()
{
    Sprite* board = Sprite::create("System_Dialog.png");
    board->setAnchorPoint(Point(0.5f, 1));
    board->setPosition(width_ * 0.5f, height_ - 340 * sy_);
    board->setScaleX(sx_);
    board->setScaleY(sy_);
    addChild(board);
}

// Text is enlarged through its font size and the label itself is not scaled, so the box is in
// plain window points. At scale 2 a 28 point notice is set at 56, while its box stays 800 wide.
void DialogLayer::addText(const char* text, float fontSize, const Size& box, float top, int z)
{
    Label* label = Label::create(text ? text : "", DicManager::getFontName(), fontSize, box, TextHAlignment::Center);
    label->setAnchorPoint(Point(0.5f, 1));
    label->setPosition(width_ * 0.5f, top);
    label->setColor(Color3B(250, 89, 116));
    addChild(label, z);
}

// Buttons hang from their top edge 630 frame points below the window's top, so a row shares one
// height and callers choose only x.
MenuItemImage* DialogLayer::boardButton(const char* normal, const char* selected, float x, SEL_MenuHandler selector)
{
    MenuItemImage* button = MenuItemImage::create(normal, selected, this, selector);
    button->setAnchorPoint(Point(0.5f, 1));
    button->setPosition(x, height_ - 630 * sy_);
    button->setScaleX(sx_);
    button->setScaleY(sy_);
    return button;
}

void DialogLayer::addMenu(Menu* menu)
{
    menu_ = menu;
    menu_->setPosition(0, 0);
    addChild(menu_);
}

void DialogLayer::onEnter()
{
    LayerColor::onEnter();
    // Must be paired with the removal in onExit, or the dispatcher would go on sending touches to
    // a dialog that has left the scene.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kDialogPriority, true);
}

void DialogLayer::onExit()
{
    LayerColor::onExit();
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool DialogLayer::ccTouchBegan(Touch* touch, Event* event)
{
    // While one finger holds a button a second one is claimed but not
    // forwarded, so it cannot clear the first one's press.
    if (!tracking_) {
        // Keeps the menu's answer: a touch that missed the buttons leaves tracking_ false, so the
        // next finger can still press one. The id is stored either way, but isTracked tests
        // tracking_ first and ignores it then.
        tracking_ = menu_->ccTouchBegan(touch, event);
        trackedTouchId_ = touch->getID();
    }
    return true;
}

bool DialogLayer::isTracked(const Touch* touch) const
{
    return tracking_ && touch->getID() == trackedTouchId_;
}

void DialogLayer::ccTouchMoved(Touch* touch, Event* event)
{
    if (isTracked(touch)) menu_->ccTouchMoved(touch, event);
}

void DialogLayer::ccTouchEnded(Touch* touch, Event* event)
{
    if (!isTracked(touch)) return;
    // Cleared before the menu call, because that call can run a button's handler, which may remove
    // and free this dialog. No member may be used after it.
    tracking_ = false;
    menu_->ccTouchEnded(touch, event);
}

void DialogLayer::ccTouchCancelled(Touch* touch, Event* event)
{
    if (!isTracked(touch)) return;
    tracking_ = false;
    menu_->ccTouchCancelled(touch, event);
}

void DialogLayer::okClicked(Ref*)
{
    if (taskReward_) {
        // The appraisal opens right after the request, without waiting for the video or checking
        // whether it was shown.
        AdManager::getInstance()->showSP(kDoubleRewardVideoTag);
        openAppraisal();
        return;
    }
    // Looked up again at the press instead of being remembered from show; if the prize board has
    // gone meanwhile, OK just closes the notice.
    if (isOverPrizeBoard()) {
        AdManager* ads = AdManager::getInstance();
        // Video offers are hidden: the board stays until closed.
        if (ads->isPs()) return;
        ads->showSP(kLotteryVideoTag);
        DicManager::shareDicManager()->lotteryVideoPending = true;
    }
    dismiss();
}

void DialogLayer::closeClicked(Ref*)
{
    if (taskReward_) {
        openAppraisal();
        return;
    }
    dismiss();
}

void DialogLayer::dismiss()
{
    removeFromParentAndCleanup(true);
}

void DialogLayer::openAppraisal()
{
    // Removal may free the dialog: keep the task alive past it.
    NTask* task = task_;
    task->retain();
    // Comes before the push: the current scene stays on the stack beneath the appraisal and would
    // still carry the dialog when the player returns. From here on only the local task is used,
    // not members.
    dismiss();
    DicManager::shareDicManager()->playEffect("anjianyin.wav");
    Director::getInstance()->pushScene(
        TransitionCrossFade::create(kAppraisalFade, AppraisalLayer::sceneWithTask(task)));
    task->release();
}
