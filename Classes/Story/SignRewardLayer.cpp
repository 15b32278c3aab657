/*
 * Lays out seven day cards from the count of days already rewarded, pays the next day through the
 * hub on one button press, then closes by a timer. show has to run before click, which takes a
 * missing menu as nothing to claim. The menu's enabled flag also records the claim: click switches
 * it off and nothing here switches it on again. hide, scheduled by click, passes control to the
 * hub and removes the layer.
 */
#include "Story/SignRewardLayer.h"

#include "Data/DicManager.h"
#include "Dressup/MainLayer.h"
#include "Platform/ScreenLayout.h"
#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Card centres of days 1..7 in the board picture's coordinates.
const Point kCardCentres[SignRewardLayer::kDayCount] = {{127, 487}, {255, 487}, {381, 487}, {506, 487},
                                                        {255, 314}, {381, 314}, {506, 314}};
const Point kGetButtonCentre(444, 78);
const int kCardZ = 10;
const float kFlipTime = 0.5f;
const float kOpenDelay = 0.8f;
const float kCloseDelay = 2.0f;
const float kFlat = 0.01f;

std::string cardPicture(int day, bool claimed)
{
    return format(claimed ? "sprand_sign%d_.png" : "sprand_sign%d.png", day);
}

}  // namespace

SignRewardLayer* SignRewardLayer::create() { return createInitialized<SignRewardLayer>(); }

SignRewardLayer::~SignRewardLayer() = default;

void SignRewardLayer::show()
{
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();
    board_ = Sprite::create("sprand_signboard.png");
    board_->setPosition(ScreenLayout::toScreen(320, 480));
    board_->setScaleX(sx_);
    board_->setScaleY(sy_);
    addChild(board_, 0);
    for (int day = 1; day <= kDayCount; ++day) {
        // With loginDays_ at 2, days 1 and 2 get the claimed picture and days 3 to 7 the plain
        // one. The day is also the child tag by which click finds the card to flip.
        Sprite* card = Sprite::create(cardPicture(day, day <= loginDays_));
        card->setPosition(kCardCentres[day - 1]);
        board_->addChild(card, kCardZ, day);
    }
    MenuItemImage* get = MenuItemImage::create("sprios_get.png", "sprios_get_.png", this,
                                               menu_selector(SignRewardLayer::click));
    get->setPosition(kGetButtonCentre);
    menu_ = Menu::create(get, nullptr);
    menu_->setPosition(0, 0);
    board_->addChild(menu_);
}

void SignRewardLayer::click(Ref*)
{
    // The reward is paid once per board: a call before show or after the
    // claim (the get menu is then off) pays nothing again.
    if (!menu_ || !menu_->isEnabled()) {
        log("SignRewardLayer: the reward was already claimed or the board is not shown");
        return;
    }
    int day = loginDays_ + 1;
    if (hub_) hub_->getRewardByLoginDays();
    menu_->setEnabled(false);
    Node* card = board_->getChildByTag(day);
    if (!card) {
        log("SignRewardLayer: no card for day %d", day);
    } else {
        card->runAction(Sequence::create(ScaleTo::create(kFlipTime, kFlat, 1), Hide::create(), nullptr));
        Sprite* claimed = Sprite::create(cardPicture(day, true));
        claimed->setPosition(card->getPosition());
        claimed->setScaleX(kFlat);
        board_->addChild(claimed, 0);
        // The old card is flat and hidden after 0.5 s, so this one, starting at 0.8 s, never turns
        // at the same time. It reaches full width at 1.3 s, before the close at 2 s.
        claimed->runAction(Sequence::create(DelayTime::create(kOpenDelay), ScaleTo::create(kFlipTime, 1), nullptr));
    }
    scheduleOnce(schedule_selector(SignRewardLayer::hide), kCloseDelay);
}

void SignRewardLayer::hide(float)
{
    if (hub_) {
        if (DicManager::isAtFreeChanceTime() == 1) {
            hub_->turnToLott();
        } else {
            hub_->showLIBAO();
        }
    }
    // Comes last, since it may release the layer; no member may be used after it.
    removeFromParentAndCleanup(true);
}
