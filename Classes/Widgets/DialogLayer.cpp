#include "Widgets/DialogLayer.h"

#include "Common/Config/GameConfigs.h"
#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Platform/AdManager.h"
#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Ahead of every screen, menu and other modal layer.
const int kDialogPriority = -169;

// String ids of the three wordings.
const int kPrizeBoardTextId = 3009;
const int kOnlineTextId = 3;
const int kOfflineTextId = 31;

// The rewarded video whose reward is a free spin.
const int kLotteryVideoTag = -1;

}  // namespace

bool DialogLayer::offlineNoticeShown = false;

void DialogLayer::show()
{
    bool online = GameConfigs::getInstance()->getIntAttr("Online", 1) == 1;
    if (!online && offlineNoticeShown) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("DialogLayer::show: there is no scene to show the notice on");
        return;
    }
    int textId = kOnlineTextId;
    if (isOverPrizeBoard()) {
        textId = kPrizeBoardTextId;
    } else if (!online) {
        textId = kOfflineTextId;
        offlineNoticeShown = true;
    }
    DialogLayer* dialog = createNotice(StringManager::getInstance()->getString(textId), online);
    if (dialog) scene->addChild(dialog, kDialogZ);
}

bool DialogLayer::isOverPrizeBoard()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(kLotteryLayerTag);
}

DialogLayer* DialogLayer::createNotice(const char* text, bool online)
{
    auto* dialog = new DialogLayer();
    if (!dialog->initNotice(text, online)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool DialogLayer::initNotice(const char* text, bool online)
{
    if (!initWithColor(Color4B(0, 0, 0, 125))) return false;
    Size window = Director::getInstance()->getWinSize();
    width_ = window.width;
    height_ = window.height;
    sx_ = width_ / 640;
    sy_ = height_ / 960;
    addBoard(text, online);
    addButtons();
    return true;
}

void DialogLayer::addBoard(const char* text, bool online)
{
    Sprite* board = Sprite::create("System_Dialog.png");
    board->setAnchorPoint(Point(0.5f, 1));
    board->setPosition(width_ * 0.5f, height_ - 340 * sy_);
    board->setScaleX(sx_);
    board->setScaleY(sy_);
    addChild(board);

    Label* label = Label::create(text ? text : "", DicManager::getFontName(), 28 * sx_, Size(800, 224),
                                 TextHAlignment::Center);
    label->setAnchorPoint(Point(0.5f, 1));
    label->setPosition(width_ * 0.5f, height_ - (online ? 490 : 510) * sy_);
    label->setColor(Color3B(250, 89, 116));
    addChild(label);
}

void DialogLayer::addButtons()
{
    MenuItemImage* ok = MenuItemImage::create("System_Dialog_OK.png", "System_Dialog_OK_Effect.png", this,
                                              menu_selector(DialogLayer::okClicked));
    ok->setAnchorPoint(Point(0.5f, 1));
    ok->setPosition(width_ * 0.5f, height_ - 630 * sy_);
    ok->setScaleX(sx_);
    ok->setScaleY(sy_);

    MenuItemImage* close = MenuItemImage::create("close_up.png", "close_down.png", "close_up.png", this,
                                                 menu_selector(DialogLayer::closeClicked));
    close->setPosition(width_ - 1.2f * close->getContentSize().width, height_ - 370 * sy_);

    menu_ = Menu::create(ok, close, nullptr);
    menu_->setPosition(0, 0);
    addChild(menu_);
}

void DialogLayer::onEnter()
{
    LayerColor::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kDialogPriority, true);
}

void DialogLayer::onExit()
{
    LayerColor::onExit();
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool DialogLayer::ccTouchBegan(Touch* touch, Event* event)
{
    tracking_ = menu_->ccTouchBegan(touch, event);
    return true;
}

void DialogLayer::ccTouchMoved(Touch* touch, Event* event)
{
    if (tracking_) menu_->ccTouchMoved(touch, event);
}

void DialogLayer::ccTouchEnded(Touch* touch, Event* event)
{
    if (!tracking_) return;
    tracking_ = false;
    menu_->ccTouchEnded(touch, event);
}

void DialogLayer::ccTouchCancelled(Touch* touch, Event* event)
{
    if (!tracking_) return;
    tracking_ = false;
    menu_->ccTouchCancelled(touch, event);
}

void DialogLayer::okClicked(Ref*)
{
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
    dismiss();
}

void DialogLayer::dismiss()
{
    removeFromParentAndCleanup(true);
}
