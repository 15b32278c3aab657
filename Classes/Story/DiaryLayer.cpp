#include "Story/DiaryLayer.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "Data/DicManager.h"
#include "Data/GameTypes.h"
#include "Data/MyIndexPath.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/SaveJournal.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// Ahead of the menus (-128), so every button works through the hit
// rectangles.
const int kTouchPriority = -129;

// Sounds.
const char* const kButtonSound = "anjianyin.wav";
const char* const kPageSound = "huadongyin.wav";

// Fonts and the diary's ink colour.
const char* const kDiaryFont = "Constantia";
const char* const kPopupFont = "AppleGothic";
const Color3B kInk(75, 54, 45);

// Z orders of the screen's layers.
const int kTopZ = 128;
const int kBadgeMenuZ = 1;
// Above the badges, so an open popup covers them, and below the nodes at kTopZ.
const int kPopupZ = 2;
const int kCoinAmountZ = 30;

// Anchors.
const Point kCentre(0.5f, 0.5f);
const Point kTopLeft(0, 1);
const Point kTopRight(1, 1);

// Design heights (from the top) of each slot's nodes, by slot.
struct SlotRow {
    // All are measured downwards, so a smaller value stands higher: each labelY is 12 less than
    // its barY, which puts the count's top just above the bar's.
    float goalY;
    float badgeY;
    float barY;
    float newMarkY;
    float labelY;
};
// The rows have no common pitch: goalY steps by 177 each time, but badgeY steps by 174, 178 and
// 176. Each value is therefore kept rather than worked out from the slot number.
const SlotRow kRows[DiaryLayer::kSlotCount] = {
    {175.5f, 84, 214, 82, 202},
    {352.5f, 258, 392, 260, 380},
    {529.5f, 436, 568, 436, 556},
    {706.5f, 612, 746, 616, 734},
};

// Design x of each slot column.
const float kGoalX = 319.5f;
const float kBadgeX = 621;
// Serves as the bar's right edge and also as the progress label's left edge, so the count starts
// where the bar ends.
const float kBarX = 406;
const float kNewMarkX = 72;
const float kAwardX = 546;
// The award picture sits this far above the bar, and this much higher
// again for a coin goal, whose amount shows beside the count.
const float kAwardRaise = 39;
const float kCoinAwardRaise = 10;

// The coin amount and its icon, in the progress label's own space.
const Point kAmountPosition(150, -2);
const float kCoinIconFactor = 0.85f;
const Point kCoinIconShift(-20, -2);
const float kCoinIconScale = 0.7f;

// The award popup: where its garment icons stand (one per garment, at most
// three).
const float kGarmentIconX[] = {246, 390, 534};
// The x values are right edges, as the icons are anchored at their top right corner.
const float kGarmentIconY = 388;

// The award picture beside each goal (index = goal - 1), and the plain coin
// picture, which is drawn a little smaller.
const char* const kPlainCoinPicture = "jinbi-hd.png";
const float kPlainCoinScale = 0.9f;
// Chosen separately from kCoinAwards and garmentAwards(): changing a goal from coins to garments
// means editing all three, or the slot would show one kind of award and pay the other.
const char* const kAwardPictures[DiaryLayer::kGoalCount] = {
    "jinbi-hd.png",       "xiaoxiaojinbi-hd.png", "xiaoxiaojinbi-hd.png", "xiaojinbi-hd.png",
    "jinbi-hd.png",       "jinbi-hd.png",         "jinbi-hd.png",         "jinbi-hd.png",
    "xiaoyifu-hd.png",    "xiaoyifu-hd.png",      "xiaoyifu-hd.png",      "zhongyifu-hd.png",
    "xiaoyifu-hd.png",    "xiaoyifu-hd.png",      "dayifu-hd.png",        "xiaoyifu-hd.png",
    "zhongyifu-hd.png",   "zhongyifu-hd.png",     "dayifu-hd.png",        "xiaoyifu-hd.png",
    "zhongyifu-hd.png",   "dayifu-hd.png",        "jinbi-hd.png",         "jinbi-hd.png",
    "jinbi-hd.png",       "dajinbi-hd.png",       "dayifu-hd.png",        "jinbi-hd.png",
    "jinbi-hd.png",       "dayifu-hd.png",        "dayifu-hd.png",        "dayifu-hd.png",
};

// The coins each goal pays (index = goal - 1); 0 marks a garment goal.
const int kCoinAwards[DiaryLayer::kGoalCount] = {
    20000, 2000, 5000, 8000, 10000, 12000, 15000, 18000,  // goals 1..8
    0,     0,    0,    0,    0,     0,     0,     0,      // goals 9..16
    0,     0,    0,    0,    0,     0,     16000, 16000,  // goals 17..24
    18000, 20000, 0,   20000, 20000, 0,    0,     0,      // goals 25..32
};

// The garments each garment goal grants, in order.
const std::map<int, std::vector<const char*>>& garmentAwards()
{
    // Built on the first call and shared afterwards. The keys are exactly the goals with 0 in
    // kCoinAwards. No list is longer than the three places in kGarmentIconX; a fourth garment
    // would still be granted but would get no icon.
    static const std::map<int, std::vector<const char*>> awards = {
        {9, {"8001"}},
        {10, {"8007"}},
        {11, {"8012"}},
        {12, {"8014", "8047"}},
        {13, {"8039"}},
        {14, {"8040"}},
        {15, {"2101", "8110", "8114"}},
        {16, {"5107"}},
        {17, {"8021", "8041"}},
        {18, {"4109", "8108"}},
        {19, {"2110", "4122", "5122"}},
        {20, {"8104"}},
        {21, {"1109", "5102"}},
        {22, {"8119"}},
        {27, {"8123"}},
        {30, {"4214", "1112"}},
        {31, {"5128", "8121"}},
        {32, {"6106", "7107"}},
    };
    return awards;
}

bool isGoal(int goal) { return goal >= 1 && goal <= DiaryLayer::kGoalCount; }

// Goals count from 1, so goal 4 reads entry 3 and gives 8000. A number that is no goal gives 0,
// the same answer as a garment goal.
int coinsOf(int goal) { return isGoal(goal) ? kCoinAwards[goal - 1] : 0; }

DicManager* dic() { return DicManager::shareDicManager(); }

// Shows the whole of a picture on a sprite (through the texture cache).
void showWholePicture(Sprite* sprite, const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    sprite->setTexture(texture);
    // The sprite is reused for pictures of different sizes, so the rectangle has to follow the new
    // texture; otherwise the previous picture's area would be kept.
    sprite->setTextureRect(Rect(Point(0, 0), texture->getContentSize()));
    sprite->setVisible(true);
}

// The frame of a garment's icon; loads the icon sheet of the garment's part
// when no screen has loaded it yet. Null when the sheet does not hold it.
SpriteFrame* garmentIconFrame(const std::string& id)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::string name = "icon" + id + ".png";
    if (SpriteFrame* frame = cache->spriteFrameByName(name)) return frame;
    int part = getClothesTypeByName(id.c_str());
    // Parts count from 0 and the sheets from 1, so part 0 loads "icon1.plist". A negative part has
    // no sheet, and the lookup below then simply repeats the first one.
    if (part >= 0) cache->addSpriteFramesWithFile(format("icon%d.plist", part + 1));
    return cache->spriteFrameByName(name);
}

}  // namespace

// ---------------------------------------------------------------- creation

Scene* DiaryLayer::scene()
{
    Scene* scene = Scene::create();
    // If the layer cannot be made, the caller still gets a scene, but an empty one.
    if (DiaryLayer* layer = create()) scene->addChild(layer, 1);
    return scene;
}

DiaryLayer* DiaryLayer::create() { return createInitialized<DiaryLayer>(); }

// Runs while the layer's own members still exist, so children are detached and cleaned up before
// those go.
DiaryLayer::~DiaryLayer() { removeAllChildrenWithCleanup(true); }

bool DiaryLayer::init()
{
    if (!GestureLayer::init()) return false;
    // The factors and the height come first because toScreen() and hitRectOf() read them for every
    // node placed below. The page numbers must also be set before addBackdrops(), which writes
    // them into the page label.
    sx = ScreenLayout::sx();
    sy = ScreenLayout::sy();
    height = Director::getInstance()->getWinSize().height;
    currentPage = 1;
    pageCount = getPages();
    setTouchEnabled(true);

    addBackdrops();
    Menu* badgeMenu = Menu::create();
    // At the origin, a badge's position in the menu equals its position in the layer, which lets
    // hitRectOf() rectangles be compared with touch locations without conversion.
    badgeMenu->setPosition(0, 0);
    addChild(badgeMenu, kBadgeMenuZ);
    for (int i = 0; i < kSlotCount; ++i) addSlot(i, badgeMenu);
    addBackButton();
    return true;
}

// Turns the design's downward y into the window's upward y. With a window 960 high and sy 0.9, y
// 100 lands at 960 - 90 = 870, and the frame's bottom, y 960, lands at 96, the top of the banner
// band.
Point DiaryLayer::toScreen(float x, float y) const { return Point(x * sx, height - y * sy); }

Sprite* DiaryLayer::addPicture(const std::string& file, float x, float y, const Point& anchor, int z, int tag)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(toScreen(x, y));
    sprite->setScaleX(sx);
    sprite->setScaleY(sy);
    addChild(sprite, z, tag);
    return sprite;
}

Label* DiaryLayer::addLabel(const std::string& text, const char* font, float size, float x, float y,
                            const Point& anchor, const Color3B& color, int z, int tag)
{
    Label* label = Label::create(text, font, size);
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(toScreen(x, y));
    label->setScaleX(sx);
    label->setScaleY(sy);
    addChild(label, z, tag);
    return label;
}

void DiaryLayer::addBackdrops()
{
    ScreenLayout::addBannerBackdrop(this, 0);
    addPicture(dic()->CurrBgName(), 0, 0, kTopLeft, 0);
    addPicture("M_shijianlan-hd.png", 320, 30, kCentre, kTopZ);
    addPicture("N_zhezhao-hd.png", 0, 0, kTopLeft, 0);
    addPicture("N_rijibeijing-hd.png", 625, 58, kTopRight, 0);
    addPicture("page-hd.png", 0, 0, kTopLeft, 0);
    pageLabel = addLabel(getPageString(), kDiaryFont, 28, 57, 17.5f, kCentre, kInk, kTopZ);
}

void DiaryLayer::addSlot(int index, Node* badgeMenu)
{
    const SlotRow& row = kRows[index];
    DiarySlot& slot = slots[index];
    slot.goalPicture = addPicture("rj_3-hd.png", kGoalX, row.goalY, kCentre, 0);

    MenuItemImage* badge = MenuItemImage::create("bage_kong-hd.png", "bage_kong-hd.png", this,
                                                 menu_selector(DiaryLayer::getAward));
    badge->setAnchorPoint(kTopRight);
    badge->setPosition(toScreen(kBadgeX, row.badgeY));
    badge->setScaleX(sx);
    badge->setScaleY(sy);
    // Stays disabled until showBadge() finds the goal reached, so nothing can be taken from a slot
    // that has not been filled yet.
    badge->setEnabled(false);
    // The tag is the slot number; getAward() reads it back to find the goal.
    badgeMenu->addChild(badge, 0, index);
    slot.badge = badge;
    // Taken once, after anchor and position are set. Code that moves or resizes a badge later must
    // renew its rectangle.
    badgeRects[index] = hitRectOf(badge);

    slot.barBackground = addPicture("N_jindutiao_kong-hd.png", kBarX, row.barY, kTopRight, 0);
    slot.bar = ProgressTimer::create(Sprite::create("N_jindutiao_man-hd.png"));
    slot.bar->setType(ProgressTimerType::Bar);
    // With the midpoint at the left edge and change along x alone, the bar grows from left to
    // right at full height.
    slot.bar->setMidpoint(Point(0, 0.5f));
    slot.bar->setBarChangeRate(Point(1, 0));
    slot.bar->setPercentage(80);
    slot.bar->setAnchorPoint(kTopRight);
    slot.bar->setPosition(toScreen(kBarX, row.barY));
    slot.bar->setScaleX(sx);
    slot.bar->setScaleY(sy);
    addChild(slot.bar, 0);

    slot.newMark = addPicture("M_new-hd.png", kNewMarkX, row.newMarkY, kTopRight, 0);
    slot.awardPicture = Sprite::create();
    addChild(slot.awardPicture, 0);
    // The text is a placeholder, like the bar's 80 percent; onEnter() redraws both.
    slot.progressLabel = addLabel("23/30", kDiaryFont, 13, kBarX, row.labelY, kTopLeft, kInk, 0);
}

void DiaryLayer::addBackButton()
{
    MenuItemImage* backItem = MenuItemImage::create("fanhui-hd.png", "fanhui_effect-hd.png", this,
                                                    menu_selector(DiaryLayer::back));
    backItem->setAnchorPoint(kTopLeft);
    backItem->setPosition(toScreen(14, 835));
    backItem->setScaleX(sx);
    backItem->setScaleY(sy);
    Menu* backMenu = Menu::create(backItem, nullptr);
    backMenu->setPosition(0, 0);
    addChild(backMenu, 0);
    backRect = hitRectOf(backItem);
}

// Works from the unscaled content size, so it holds only for items scaled by exactly sx and sy.
// For example, at factors of 1, a 100 x 80 item anchored top right at (500, 700) gives a rectangle
// from (400, 620) to (500, 700).
Rect DiaryLayer::hitRectOf(MenuItem* item) const
{
    Size size = item->getContentSize();
    size.width *= sx;
    size.height *= sy;
    Point anchor = item->getAnchorPoint();
    Point position = item->getPosition();
    return Rect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width, size.height);
}

// ---------------------------------------------------------------- life cycle

void DiaryLayer::onEnter()
{
    GestureLayer::onEnter();
    // Comes before the redraw so that the slots show the goal states this check leaves behind.
    dic()->checkAchieveMentifReachedWithLayer(nullptr);
    refreshDiaryMenu();
    dic()->showCoinsBar(this);
    dic()->sendAllDiary();
}

void DiaryLayer::registerWithTouchDispatcher()
{
    // The last argument swallows each touch that ccTouchBegan() accepts, and it accepts them all,
    // so the menus behind do not react as well.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool DiaryLayer::ccTouchBegan(Touch* touch, Event* event)
{
    GestureLayer::ccTouchBegan(touch, event);
    // The touch that closes the popup is not used up: when it ends it is handled like any other
    // and may turn the page or hit a badge.
    if (awardPopupShown) closeAwardPopup();
    return true;
}

void DiaryLayer::ccTouchEnded(Touch* touch, Event* event)
{
    // The base class must see the end of the touch before getSwipeState() is asked. A swipe
    // returns early below, so one that ends over a badge does not press it.
    GestureLayer::ccTouchEnded(touch, event);
    switch (getSwipeState()) {
    case kSwipeLeft:
        nextpage();
        return;
    case kSwipeRight:
        prevpage();
        return;
    default:
        break;
    }
    // Brings the badges up to date before the hit test, because getAward() decides by their
    // enabled state.
    refreshDiaryMenu();
    int hit = touchInItem(touch);
    if (hit >= 0) {
        getAward(slots[hit].badge);
    } else if (hit == kHitBack) {
        back(nullptr);
    }
}

int DiaryLayer::touchInItem(Touch* touch) const
{
    if (!touch) return kHitNothing;
    Point at = touch->getLocation();
    for (int i = 0; i < kSlotCount; ++i) {
        // Tells where the touch fell, not whether the badge can be taken; getAward() checks that.
        // Badges are tested before the back button and would win an overlap.
        if (badgeRects[i].containsPoint(at)) return i;
    }
    return backRect.containsPoint(at) ? kHitBack : kHitNothing;
}

void DiaryLayer::back(Ref*)
{
    dic()->playEffect(kButtonSound);
    Director::getInstance()->popScene();
}

// ---------------------------------------------------------------- paging

std::string DiaryLayer::getPageString() const { return format("%d/%d", currentPage, pageCount); }

void DiaryLayer::refreshPageLabel() { pageLabel->setString(getPageString()); }

void DiaryLayer::prevpage() { turnPage(-1); }

void DiaryLayer::nextpage() { turnPage(1); }

// Paging does not wrap; the sound plays and the page redraws either way.
void DiaryLayer::turnPage(int step)
{
    int page = currentPage + step;
    // Keeps currentPage within 1..pageCount, which goalOfSlot() builds on: from page 1 a step of
    // -1 gives 0 and is dropped.
    if (page >= 1 && page <= pageCount) currentPage = page;
    refreshDiaryMenu();
    refreshPageLabel();
    dic()->playEffect(kPageSound);
}

// ---------------------------------------------------------------- redrawing

int DiaryLayer::goalOfSlot(int slot) const { return (currentPage - 1) * kSlotCount + slot + 1; }

void DiaryLayer::refreshDiaryMenu()
{
    for (int i = 0; i < kSlotCount; ++i) redrawSlot(i);
}

void DiaryLayer::redrawSlot(int index)
{
    DiarySlot& slot = slots[index];
    // With four slots to a page, slot 1 on page 3 holds goal (3 - 1) * 4 + 1 + 1 = 10.
    int goal = goalOfSlot(index);
    if (!isGoal(goal)) {
        // The coin amount and its icon are children of the progress label, so they disappear with
        // it and need no entry here. Returning early also keeps numbers that are no goal away from
        // the award tables.
        for (Node* node : std::initializer_list<Node*>{slot.goalPicture, slot.badge, slot.barBackground, slot.bar,
                                                       slot.newMark, slot.awardPicture, slot.progressLabel}) {
            node->setVisible(false);
        }
        return;
    }
    showWholePicture(slot.goalPicture, format("rj_%d-hd.png", goal));
    showProgress(slot, goal);
    showBadge(slot, goal);
    showAward(slot, index, goal);
}

void DiaryLayer::showProgress(DiarySlot& slot, int goal)
{
    MyIndexPath* progress = dic()->getIndexsWithDiaryIndex(goal);
    slot.barBackground->setVisible(true);
    slot.bar->setVisible(true);
    slot.progressLabel->setVisible(true);
    // Converting before dividing keeps the fraction: 23 of 30 gives about 76.7, where whole
    // numbers would give 0. A need of 0 shows an empty bar instead of dividing by it.
    float percentage = progress->need > 0 ? float(progress->have) / float(progress->need) * 100 : 0;
    slot.bar->setPercentage(percentage);
    // The count stops at the need, so 45 of 30 reads "30/30".
    slot.progressLabel->setString(format("%d/%d", std::min(progress->have, progress->need), progress->need));
}

void DiaryLayer::showBadge(DiarySlot& slot, int goal)
{
    int state = dic()->getAchieveMentTypeWithDiaryIndex(goal);
    // A taken goal loses its badge, a reached one has a live badge and the new mark, and any other
    // state leaves the badge visible but dead.
    slot.badge->setVisible(state != AchieveMentTaken);
    slot.badge->setEnabled(state == AchieveMentReached);
    slot.newMark->setVisible(state == AchieveMentReached);
}

void DiaryLayer::showAward(DiarySlot& slot, int index, int goal)
{
    const char* picture = kAwardPictures[goal - 1];
    showWholePicture(slot.awardPicture, picture);
    // Set on every redraw because the sprite may still carry the plain coin's scale from another
    // page.
    slot.awardPicture->setScaleX(sx);
    slot.awardPicture->setScaleY(sy);
    // Compares the text, not the pointers. The plain coin takes sx in both directions, so it stays
    // undistorted where sx and sy differ: an sx of 1.5 gives 1.35 each way.
    if (std::string(picture) == kPlainCoinPicture) slot.awardPicture->setScale(kPlainCoinScale * sx);

    // Made on the slot's first award and reused from then on.
    if (!slot.amountLabel) addCoinAmount(slot);
    int coins = coinsOf(goal);
    bool coinGoal = coins >= 1;
    float raise = kAwardRaise + (coinGoal ? kCoinAwardRaise : 0);
    // In the first slot a coin picture stands at 214 - 49 = 165 and a garment picture at 175,
    // which is lower.
    slot.awardPicture->setPosition(toScreen(kAwardX, kRows[index].barY - raise));
    slot.amountLabel->setString(coinGoal ? format("%d", coins) : "");
    slot.coinIcon->setVisible(coinGoal);
}

void DiaryLayer::addCoinAmount(DiarySlot& slot)
{
    slot.amountLabel = Label::create("0", kDiaryFont, 21);
    slot.amountLabel->setColor(kInk);
    // The progress label already carries sx and sy, so its children are placed in unscaled units
    // with y pointing up.
    slot.amountLabel->setPosition(kAmountPosition);
    slot.progressLabel->addChild(slot.amountLabel, kCoinAmountZ, kAmountLabelTag);

    slot.coinIcon = Sprite::create("Lottery_Coin_Icon.png");
    // Works out as (150 * 0.85 - 20, -2 * 0.85 - 2) = (107.5, -3.7), to the left of the amount.
    slot.coinIcon->setPosition(kAmountPosition * kCoinIconFactor + kCoinIconShift);
    slot.coinIcon->setScale(kCoinIconScale);
    slot.progressLabel->addChild(slot.coinIcon, kCoinAmountZ, kCoinIconTag);
}

// ---------------------------------------------------------------- awards

std::string DiaryLayer::getAwardByIndex(int goal)
{
    // Garment goals and numbers outside the goal range both answer "0".
    return std::to_string(coinsOf(goal));
}

Array* DiaryLayer::getAwardShiPinsByIndex(int goal)
{
    Array* ids = Array::create();
    auto found = garmentAwards().find(goal);
    // A goal without garments gives an empty array, not null, so callers can loop over the result
    // directly.
    if (found == garmentAwards().end()) return ids;
    for (const char* id : found->second) ids->addObject(String::create(id));
    return ids;
}

void DiaryLayer::getAward(Ref* sender)
{
    auto* badge = dynamic_cast<MenuItem*>(sender);
    int index = badge ? badge->getTag() : -1;
    // Besides the tag's range, the sender must be the very badge stored in that slot, so another
    // menu item that happens to carry the same tag is refused. A null sender arrives here as -1.
    if (index < 0 || index >= kSlotCount || slots[index].badge != badge) {
        log("DiaryLayer::getAward: the sender is not one of the diary's badges; no award taken");
        return;
    }
    // The gate against taking an unreached goal, and against taking one twice, since the badge is
    // disabled further down.
    if (!badge->isEnabled()) return;
    int goal = goalOfSlot(index);
    // The goal taken and its award are saved as one change: a failed or cut
    // off write leaves both or neither, so the award is never paid twice.
    SavedChange award;
    // Must stay between the creation of `award` and the payment below: the saved change covers
    // what happens while that object lives, up to the end of this method.
    dic()->setAchieveMentType(AchieveMentTaken, goal);
    badge->setVisible(false);
    badge->setEnabled(false);
    slots[index].newMark->setVisible(false);
    // Makes the next touch call closeAwardPopup().
    awardPopupShown = true;
    addPicture("P_jianglikuang-hd.png", 554, 314, kTopRight, kPopupZ, kPopupTag);
    int coins = coinsOf(goal);
    // The amount alone picks the branch: goal 26 pays 20000 coins, while goal 27 has 0 and grants
    // garment 8123.
    if (coins >= 1) {
        showCoinAward(coins);
    } else {
        showGarmentAward(goal);
    }
}

void DiaryLayer::showCoinAward(int coins)
{
    std::string amount = format("%d", coins);
    addPicture("P_jianglicoin-hd.png", 120, 434, kTopLeft, kPopupZ, kPopupTag);
    addLabel(amount, kPopupFont, 24, 174, 440, kCentre, Color3B(0, 0, 0), kPopupZ, kPopupTag);
    dic()->addMoney(amount.c_str());
}

void DiaryLayer::showGarmentAward(int goal)
{
    Array* ids = getAwardShiPinsByIndex(goal);
    Dictionary* notice = Dictionary::create();
    notice->setObject(ids, "fileName");
    // Sent before the loop marks the garments as bought, so a listener should take the ids from
    // the notice rather than look for them among the owned ones.
    NotificationCenter::getInstance()->postNotification("newClothes", notice);
    int place = 0;
    for (Ref* object : *ids) {
        auto* id = dynamic_cast<String*>(object);
        if (!id) continue;
        // The place advances even if no icon could be shown, and the garment is granted on the
        // next line regardless. For goal 15 the icons of 2101, 8110 and 8114 end at x 246, 390 and
        // 534.
        addGarmentIcon(id->getString(), place++);
        dic()->setClotheBuyed(id->getCString());
    }
}

void DiaryLayer::addGarmentIcon(const std::string& id, int place)
{
    const int places = static_cast<int>(sizeof(kGarmentIconX) / sizeof(kGarmentIconX[0]));
    if (place >= places) {
        log("DiaryLayer: no room for the icon of garment %s in the award popup", id.c_str());
        return;
    }
    // May load a sheet on first use; a missing frame costs just the picture, not the award.
    SpriteFrame* frame = garmentIconFrame(id);
    if (!frame) {
        log("DiaryLayer: garment %s has no icon frame; the popup shows none for it", id.c_str());
        return;
    }
    Sprite* icon = Sprite::createWithSpriteFrame(frame);
    icon->setAnchorPoint(kTopRight);
    icon->setPosition(toScreen(kGarmentIconX[place], kGarmentIconY));
    icon->setScaleX(sx);
    icon->setScaleY(sy);
    addChild(icon, kPopupZ, kPopupTag);
}

void DiaryLayer::closeAwardPopup()
{
    // The popup has no node of its own: its frame, text and icons are separate children sharing
    // kPopupTag. The loop removes them one by one until none is found, so a new popup piece needs
    // that tag to be cleared too.
    awardPopupShown = false;
    while (Node* node = getChildByTag(kPopupTag)) removeChild(node, true);
}
