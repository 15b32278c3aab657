/*
 * Builds the clothes-rack screen and turns a tap on a hanger into a short swing followed by the
 * push of that part's page. init lays out the header, rack and buttons in that order, then starts
 * a one-second tick that keeps the gift button in step with the video timer. A tap stores the
 * hanger, the step and the part in members, and a second timer, yijiastep, works through them
 * until it pushes the page and stops itself. onEnter refreshes the task mark and the coins
 * whenever the screen comes up.
 */
#include "Dressup/ClothespressMenuLayer.h"

#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Dressup/ClothesVideoLayer.h"
#include "Mail/AppWallLayer.h"
#include "Platform/AdManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/input/EditBox.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"

using namespace engine;

namespace {

const Point kTopLeft(0, 1);
const Point kTopRight(1, 1);
const Point kCentre(0.5f, 0.5f);

const int kTopZ = 128;
const int kHangerMenuZ = 2;
const int kPanelTopZ = 3;
const int kBowZ = 6;

// The part labels, in part order, hanging by their top-right corner in the
// panel: by column, and by row.
const char* const kPartLabels[ClothespressMenuLayer::kParts] = {
    "W_faxing-hd.png", "W_lianyiqun-hd.png", "W_waitao-hd.png", "W_shangyi-hd.png",
    "W_xiazhuang-hd.png", "W_wazi-hd.png", "W_xiezi-hd.png", "W_shipin-hd.png"};
// Part numbers here run from 0 to 7 and fill the rack row by row: part % 4 picks the column and
// part / 4 the row. Part 5, for example, takes column 1 and row 1, so its label hangs at (300,
// 403).
const float kLabelX[4] = {151, 300, 450, 598};
const float kLabelY[2] = {147, 403};

// The flower turns once every this long.
const float kFlowerTurn = 1.5f;
const float kGiftCheckInterval = 1.0f;
const float kSwingInterval = 0.1f;
const float kPushFade = 0.3f;

DicManager* dic() { return DicManager::shareDicManager(); }

}  // namespace

Scene* ClothespressMenuLayer::scene()
{
    Scene* scene = Scene::create();
    if (ClothespressMenuLayer* layer = create()) scene->addChild(layer, 1);
    return scene;
}

ClothespressMenuLayer* ClothespressMenuLayer::create() { return createInitialized<ClothespressMenuLayer>(); }

// The notification centre must not keep calling a destroyed layer, so the "addMoney" registration
// made in onEnter ends here at the latest.
ClothespressMenuLayer::~ClothespressMenuLayer() { NotificationCenter::getInstance()->removeAllObservers(this); }

bool ClothespressMenuLayer::init()
{
    if (!GestureLayer::init()) return false;
    setTag(kTag);
    // The three builders below place everything through frame_, so it has to be filled before they
    // run.
    frame_ = WardrobeFrame::current();
    ScreenLayout::addBannerBackdrop(this, 0);
    addHeader();
    addRack();
    addButtons();
    if (!AdManager::getInstance()->isPs()) {
        if (ClothesVideoLayer* panel = ClothesVideoLayer::create()) addChild(panel, kVideoPanelZ);
    }
    setTouchEnabled(true);
    schedule(schedule_selector(ClothespressMenuLayer::update), kGiftCheckInterval);
    // Sets the gift button's state right away instead of leaving it hidden until the first tick.
    // It needs giftButton_, so it must come after addButtons.
    update(0);
    return true;
}

void ClothespressMenuLayer::addHeader()
{
    frame_.place(dic()->CurrBgName().c_str(), 0, 0, kTopLeft, this, 0);
    frame_.addTopBar(this);
    Sprite* flower = frame_.place("M_hua-hd.png", 30, 20, kCentre, this, kTopZ);
    flower->runAction(RepeatForever::create(RotateBy::create(kFlowerTurn, 360)));
    taskMark_ = frame_.place("M_renwuing-hd.png", 138, 2, kTopRight, this, kTopZ);
}

void ClothespressMenuLayer::addRack()
{
    panel_ = frame_.addHangerPanel(this);
    Menu* hangerMenu = Menu::create();
    hangerMenu->setPosition(Point(0, 0));
    panel_->addChild(hangerMenu, kHangerMenuZ);
    for (int part = 0; part < kParts; ++part) {
        MenuItemSprite* hanger =
            WardrobeFrame::hanger(part, panel_, this, menu_selector(ClothespressMenuLayer::callClothespressLayer));
        hangerMenu->addChild(hanger);
        hangers_[part] = hanger;
        Sprite* label = WardrobeFrame::placeInPanel(kPartLabels[part], kLabelX[part % 4], kLabelY[part / 4],
                                                    kTopRight, panel_, panel_, kPanelTopZ);
        label->setTag(part);
        partLabels_[part] = label;
    }
    frame_.place("W_jiejie-hd.png", 0, 614, kTopLeft, this, kBowZ);
    WardrobeFrame::placeInPanel("W_guagou-hd.png", 70, 71, kTopLeft, panel_, panel_, kPanelTopZ);
    // The coins the player sees are the coin counter's; the screen's own
    // label follows the coins unseen.
    frame_.addCoins(this, false);
}

void ClothespressMenuLayer::addButtons()
{
    giftButton_ = frame_.button("X_lihe_xiao-hd.png", "X_lihe_da-hd.png", 612, 848, this,
                                menu_selector(ClothespressMenuLayer::getGiftsFunc));
    // Moves the anchor after placement, which makes 612 the button's right edge instead of its
    // left one.
    giftButton_->setAnchorPoint(kTopRight);
    giftButton_->setVisible(false);
    giftButton_->setEnabled(false);
    MenuItem* backButton = frame_.button("fanhui-hd.png", "fanhui_effect-hd.png", 14, 835, this,
                                         menu_selector(ClothespressMenuLayer::back));
    Menu* menu = Menu::create(giftButton_, backButton, nullptr);
    menu->setPosition(Point(0, 0));
    addChild(menu, 0);
}

void ClothespressMenuLayer::onEnter()
{
    GestureLayer::onEnter();
    taskMark_->setVisible(dic()->isTasking());
    NotificationCenter::getInstance()->addObserver(
        this, callfuncO_selector(ClothespressMenuLayer::refreshMoneyLabel), "addMoney", nullptr);
    // The observer reports only later changes, so the label is brought up to date by hand on each
    // entry.
    refreshMoneyLabel(nullptr);
    dic()->showCoinsBar(this);
}

void ClothespressMenuLayer::update(float)
{
    // Zero or less means that no waiting time is left: 0 shows the button, 1 still hides it.
    bool ready = dic()->getMainResetTime() <= 0;
    giftButton_->setVisible(ready);
    giftButton_->setEnabled(ready);
}

void ClothespressMenuLayer::getGiftsFunc(Ref*)
{
    AdManager::getInstance()->showSP(1);
    // Stamps the time of this use, which the hub's video button also waits on, as both read
    // getMainResetTime.
    dic()->setMainLastTime();
}

// Only starts the swing; the page is pushed later by yijiastep. A sender that is not a
// MenuItemSprite leaves no hanger to animate, yet the timer still runs and the page of part 0
// opens.
void ClothespressMenuLayer::callClothespressLayer(Ref* sender)
{
    dic()->playEffect("yichuanjian.wav");
    swingingHanger_ = dynamic_cast<MenuItemSprite*>(sender);
    swingStep_ = 1;
    schedule(schedule_selector(ClothespressMenuLayer::yijiastep), kSwingInterval);
    chosenPart_ = swingingHanger_ ? swingingHanger_->getTag() : 0;
}

// Shows one picture per tick and pushes the page on the tick after the last. With four pictures at
// 0.1 s each, steps 1 to 4 change the hanger and step 5 opens the page, about half a second after
// the tap.
void ClothespressMenuLayer::yijiastep(float)
{
    if (swingStep_ > WardrobeFrame::kSwingSteps) {
        // Stops the timer before the push, since a further tick would push a second page.
        unschedule(schedule_selector(ClothespressMenuLayer::yijiastep));
        Director::getInstance()->pushScene(
            TransitionCrossFade::create(kPushFade, ClothespressLayer::sceneWithTag(chosenPart_)));
        return;
    }
    if (swingingHanger_) swingingHanger_->setNormalImage(Sprite::create(WardrobeFrame::swingPicture(swingStep_)));
    ++swingStep_;
}

void ClothespressMenuLayer::back(Ref*)
{
    dic()->playEffect("anjianyin.wav");
    Director::getInstance()->popScene();
}

void ClothespressMenuLayer::showAppWall(Ref*)
{
    if (AppWallLayer* wall = AppWallLayer::create()) addChild(wall, 0);
}

// Looks at the direct children only and stops at the first edit box, whether or not it holds text.
void ClothespressMenuLayer::DuiHuan(Ref*)
{
    Array* children = getChildren();
    if (!children) return;
    for (Ref* child : *children) {
        auto* box = dynamic_cast<EditBox*>(child);
        if (!box) continue;
        if (!box->getText().empty()) Orvex::getInstance()->exchange(box->getText().c_str());
        return;
    }
}

void ClothespressMenuLayer::refreshMoneyLabel(Ref*)
{
    // Finds the label by its tag on each call, so a screen without one is simply left alone.
    if (auto* label = dynamic_cast<Label*>(getChildByTag(WardrobeFrame::kCoinsLabelTag))) {
        label->setString(dic()->getMoney());
    }
}

void ClothespressMenuLayer::getVideoRewards(int) {}

void ClothespressMenuLayer::editBoxEditingDidBegin(EditBox*) {}

void ClothespressMenuLayer::editBoxEditingDidEnd(EditBox*) {}

void ClothespressMenuLayer::editBoxTextChanged(EditBox*, const std::string&) {}

void ClothespressMenuLayer::editBoxReturn(EditBox*) {}
