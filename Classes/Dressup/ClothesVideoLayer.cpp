/*
 * Builds the reward panel, follows the wardrobe timer once a second and turns a watched video into
 * garments and cards. The timer picks one of two faces, the countdown or the OK button, and the
 * label's visibility doubles as the record of which one is showing. Rewards arrive through the
 * manager's videoClothesLayer pointer, which initData sets and dropVideoRegistration clears.
 * Granting is finished inside getVideoRewards, while the cards follow through a scheduled call and
 * descriptionBack.
 */
#include "Dressup/ClothesVideoLayer.h"

#include <cstdlib>

#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const int kPanelPriority = -128;
const int kCardZ = 20;
const char* const kNoCountdown = "--:--:--";

DicManager* dic() { return DicManager::shareDicManager(); }

}  // namespace

ClothesVideoLayer* ClothesVideoLayer::create()
{
    return createInitialized<ClothesVideoLayer>();
}

ClothesVideoLayer::~ClothesVideoLayer()
{
    dropVideoRegistration();
}

bool ClothesVideoLayer::init()
{
    // Alpha 0 makes the layer's own colour fully transparent, so the page underneath stays visible
    // around the panel.
    if (!initWithColor(Color4B(255, 255, 255, 0))) return false;
    initData();
    setTouchEnabled(true);
    return true;
}

void ClothesVideoLayer::initData()
{
    Size window = Director::getInstance()->getWinSize();
    ScreenLayout::addBannerBackdrop(this, 0);

    Sprite* panel = Sprite::create("watch_video_base.png");
    panel->setPosition(Point(window.width * 0.5f, window.height * 0.65f));
    panel->setScaleX(ScreenLayout::sx());
    panel->setScaleY(ScreenLayout::sy());
    addChild(panel, 0, kPanelTag);
    Size panelSize = panel->getContentSize();

    okButton_ = MenuItemImage::create("ok_up.png", "ok_down.png", this, menu_selector(ClothesVideoLayer::okCallBack));
    float okHeight = okButton_->getContentSize().height;
    // Buttons and label are placed in the panel's own unscaled coordinates; the scale set on the
    // panel carries over to them.
    okButton_->setPosition(Point(panelSize.width / 2, 0.95f * okHeight));
    okButton_->setTag(kOkTag);
    closeButton_ = MenuItemImage::create("close_up.png", "close_down.png", this,
                                         menu_selector(ClothesVideoLayer::closeCallBack));
    Size closeSize = closeButton_->getContentSize();
    closeButton_->setPosition(
        Point(panelSize.width - 0.45f * closeSize.width, panelSize.height - 0.75f * closeSize.height));
    closeButton_->setTag(kCloseTag);
    Menu* menu = Menu::create(okButton_, closeButton_, nullptr);
    menu->setPosition(Point(0, 0));
    menu->setHandlerPriority(kPanelPriority);
    panel->addChild(menu, 0, kMenuTag);

    secondGarmentDue_ = false;
    dic()->videoClothesLayer = this;

    countdownLabel_ = Label::create(kNoCountdown, "Artial", 30, Size(0, 0), TextHAlignment::Center, TextVAlignment::Top);
    countdownLabel_->setColor(Color3B(0, 0, 0));
    countdownLabel_->setPosition(Point(panelSize.width / 2, 1.55f * okHeight));
    panel->addChild(countdownLabel_, 0, kCountdownTag);

    // The opening face is chosen here because the scheduled update first runs a second later.
    int64_t left = dic()->getClothesResetTime();
    if (left < 1) {
        countdownLabel_->setVisible(false);
    } else {
        showOkButton(false);
        countdownLabel_->setString(DicManager::getResetString(left));
    }
    schedule(schedule_selector(ClothesVideoLayer::updateClothesResetTime), 1.0f);
}

void ClothesVideoLayer::showOkButton(bool shown)
{
    okButton_->setVisible(shown);
    okButton_->setEnabled(shown);
}

void ClothesVideoLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kPanelPriority, true);
}

bool ClothesVideoLayer::ccTouchBegan(Touch*, Event*)
{
    return true;
}

void ClothesVideoLayer::updateClothesResetTime(float)
{
    int64_t left = dic()->getClothesResetTime();
    if (left > 0) {
        if (okButton_->isVisible()) showOkButton(false);
        countdownLabel_->setVisible(true);
        // The label is rewritten on each tick while time is left. The switch back to the OK button
        // below happens once, on the first tick with nothing left, because it needs the label
        // still visible and then hides it.
        countdownLabel_->setString(DicManager::getResetString(left));
    } else if (countdownLabel_->isVisible()) {
        countdownLabel_->setString(kNoCountdown);
        countdownLabel_->setVisible(false);
        showOkButton(true);
    }
}

void ClothesVideoLayer::okCallBack(Ref*)
{
    AdManager::getInstance()->showSP(0);
}

void ClothesVideoLayer::closeCallBack(Ref*)
{
    // Deregistering comes first, since removal may destroy the panel and no member may be used
    // after that.
    dropVideoRegistration();
    removeFromParentAndCleanup(true);
}

void ClothesVideoLayer::dropVideoRegistration()
{
    DicManager* manager = dic();
    // The comparison keeps an old panel's destructor from clearing the registration of a newer
    // one. It also lets the destructor run this again after the close button has.
    if (manager->videoClothesLayer == this) manager->videoClothesLayer = nullptr;
}

std::string ClothesVideoLayer::grantRandomGarment()
{
    DicManager* manager = dic();
    int count = manager->getSaleCount();
    log("getVideoRewards clothListCanSale count = %d", count);
    // Besides ending an empty draw, this protects the modulo below from a zero divisor. With a
    // count of 5 the index falls in 0..4.
    if (count <= 0) return std::string();
    int index = std::rand() % count;
    log("random number = %d", index);
    auto* id = dynamic_cast<String*>(manager->saleClothes ? manager->saleClothes->objectAtIndex(index) : nullptr);
    if (!id || id->getString().empty()) {
        log("ClothesVideoLayer: saleable garment %d is not an id; nothing granted", index);
        return std::string();
    }
    // A garment that is already owned is not bought again, yet it is still announced and its id
    // returned, so it gets its card as well.
    if (!manager->hasClotheBuyed(id->getCString())) manager->setClotheBuyed(id->getCString());
    Array* ids = Array::create();
    ids->addObject(String::create(id->getString()));
    Dictionary* object = Dictionary::create();
    // ChangeClothesLayerRight::newClothes expects this shape, a list of ids under "fileName", even
    // for a single garment.
    object->setObject(ids, "fileName");
    NotificationCenter::getInstance()->postNotification("newClothes", object);
    return id->getString();
}

void ClothesVideoLayer::getVideoRewards(int)
{
    // Both garments are granted with the reward, inside the reward's saved
    // change, so neither a closed panel nor an ended game can lose the
    // second; the cards still show them one after the other.
    rewardGarmentId_ = grantRandomGarment();
    // An empty first draw ends the reward without a card. An empty second one leaves the first
    // garment's card as the only one.
    if (rewardGarmentId_.empty()) return;
    secondGarmentId_ = grantRandomGarment();
    secondGarmentDue_ = !secondGarmentId_.empty();
    log("pString--->%s", rewardGarmentId_.c_str());
    log("ArrStr---------->%s", rewardGarmentId_.c_str());
    scheduleOnce(schedule_selector(ClothesVideoLayer::showGiftClothesTips), 0.5f);
}

void ClothesVideoLayer::showGiftClothesTips(float)
{
    if (!rewardGarmentId_.empty()) openCard(rewardGarmentId_);
}

void ClothesVideoLayer::descriptionBack()
{
    if (!secondGarmentDue_) return;
    // Cleared before the second card opens, so that card's own closing finds nothing due and the
    // chain ends after two.
    secondGarmentDue_ = false;
    openCard(secondGarmentId_);
}

void ClothesVideoLayer::openCard(const std::string& garmentId)
{
    DescriptionLayer* card = DescriptionLayer::create();
    // Only the display is lost when no card can be made; the garment was granted before this
    // point.
    if (!card) return;
    card->displayFileName(String::create(garmentId));
    card->setDelegate(this);
    addChild(card, kCardZ);
}
