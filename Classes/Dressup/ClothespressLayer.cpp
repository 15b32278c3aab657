/*
 * Shows one part's garments page by page on a fixed set of hanger slots and runs the page slide,
 * the hanger swing and the purchase. WardrobeFrame supplies the layout, converting design points
 * to window or panel coordinates. The slots are built once and refilled from garments_ and page_
 * whenever the page changes. loadClothes must follow create, because it fetches the list and makes
 * the icons and price labels. Two guards keep boards from piling up: boardOpen_ makes the page
 * refuse touches, and the manager's popupLock blocks a further buyClothes.
 */
#include "Dressup/ClothespressLayer.h"

#include <cstdlib>

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Depends/OrvexSDK/Orvex.h"
#include "Platform/ScreenLayout.h"
#include "engine/actions/Actions.h"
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
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveJournal.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

// Hanger corners by column and by row, in the panel's own points. Slot 6 takes column 6 % 4 = 2
// and row 6 / 4 = 1, which is (309, 329).
const float WardrobeFrame::kHangerX[4] = {11, 160, 309, 457};
const float WardrobeFrame::kHangerY[3] = {72, 329, 588};
const char* const WardrobeFrame::kHangerPicture = "W_yijiayuan_zhong-hd.png";

namespace {

const Point kTopLeft(0, 1);
const Point kTopRight(1, 1);
const Point kCentre(0.5f, 0.5f);

// Slot content: icons and question marks hang by their top-right corner
// here (by column, by row); the price is centred below and to the left.
const float kIconX[4] = {164, 312, 461, 609};
const float kIconY[3] = {136, 394, 651};
// Slot 0's icon corner at (164, 136) puts its price at (104, 306).
const float kPriceDx = -60;
const float kPriceDy = 170;
// The new badge, from its hanger's corner.
const float kBadgeDx = 10;
const float kBadgeDy = 30;

// Depths in the page container.
const int kHangerMenuZ = -1;
// Higher depths draw later: the question mark covers the icon, the price lies on its bar and the
// new badge tops them both.
const int kIconZ = 3;
const int kQuestionMarkZ = 4;
const int kHookZ = 3;
const int kPriceBarZ = 5;
const int kPriceZ = 6;
const int kBadgeZ = 7;
// Depths on the page.
const int kBoardZ = 6;
const int kTopZ = 128;
const int kBannerZ = 11;
// The button menu's priority until the page is entered.
const int kButtonMenuStartPriority = -131;

// String-table texts of a price label: owned, not for sale.
const int kOwnedText = 8;
const int kNotForSaleText = 7;
// Matched as text, not as a number, in fillSlot and in buyClothes; both must use this constant or
// the label and the tap would disagree.
const char* const kNotForSalePrice = "9999999";

// The slide: how long, and how hard it eases.
const float kSlideTime = 0.5f;
const float kSlideEase = 2;
const float kSwingInterval = 0.2f;

// The last picture is the resting one of kHangerPicture, so a completed swing leaves the hanger as
// it was built.
const char* const kSwingPictures[WardrobeFrame::kSwingSteps] = {
    "W_yijiayuan_zuo-hd.png", "W_yijiayuan_zhong-hd.png", "W_yijiayuan_you-hd.png", "W_yijiayuan_zhong-hd.png"};

DicManager* dic() { return DicManager::shareDicManager(); }

std::string text(int id) { return StringManager::getInstance()->getString(id); }

Label* blackLabel(const std::string& content, const char* font, float size, const WardrobeFrame& frame)
{
    Label* label = Label::create(content, font, size);
    label->setColor(Color3B(0, 0, 0));
    label->setScaleX(frame.sx);
    label->setScaleY(frame.sy);
    return label;
}

}  // namespace

// WardrobeFrame

WardrobeFrame WardrobeFrame::current()
{
    // The values are copied, so a frame keeps the scale and height of the moment it was made.
    WardrobeFrame frame;
    frame.sx = ScreenLayout::sx();
    frame.sy = ScreenLayout::sy();
    frame.top = Director::getInstance()->getWinSize().height;
    return frame;
}

// Converts a design point to window coordinates and applies the window scale, so the parent must
// itself be unscaled and stand at the window's origin. Children of the hanger panel go through
// placeInPanel instead: they inherit the panel's scale and would otherwise be scaled twice.
Sprite* WardrobeFrame::place(const char* file, float x, float y, const Point& anchor, Node* parent, int z) const
{
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at(x, y));
    sprite->setScaleX(sx);
    sprite->setScaleY(sy);
    parent->addChild(sprite, z);
    return sprite;
}

MenuItemSprite* WardrobeFrame::button(const char* normal, const char* pressed, float x, float y, Ref* target,
                                      SEL_MenuHandler handler) const
{
    MenuItemImage* item = MenuItemImage::create(normal, pressed, target, handler);
    item->setAnchorPoint(kTopLeft);
    item->setPosition(at(x, y));
    item->setScaleX(sx);
    item->setScaleY(sy);
    return item;
}

// A Rect starts at its bottom-left corner, so the picture's height is added before the flip. At
// scale 1 with top 960, a picture 100 high at y 835 has its lower edge at 960 - 935 = 25.
Rect WardrobeFrame::rectAt(float x, float y, const Size& picture) const
{
    return Rect(x * sx, top - (y + picture.height) * sy, picture.width * sx, picture.height * sy);
}

Sprite* WardrobeFrame::addHangerPanel(Node* layer) const
{
    Sprite* panel = place("W_zhezhao-hd.png", 0, 0, kTopLeft, layer, 0);
    placeInPanel("W_guagoujia-hd.png", 9, 64, kTopLeft, panel, panel, 1);
    return panel;
}

void WardrobeFrame::addTopBar(Node* layer) const
{
    place("M_shijianlan-hd.png", 320, 30, kCentre, layer, kTopZ)->setTag(kTopBarTag);
}

// With shown false both nodes are still created, only hidden, so a lookup by kCoinsLabelTag finds
// the label either way.
Label* WardrobeFrame::addCoins(Node* layer, bool shown) const
{
    place("W_dajiagelan-hd.png", 363, 862, kTopLeft, layer, 4)->setVisible(shown);
    Label* label = blackLabel(dic()->getMoney(), "AppleGothic", 34, *this);
    label->setAnchorPoint(kTopLeft);
    label->setPosition(at(453, 888));
    label->setVisible(shown);
    layer->addChild(label, 4, kCoinsLabelTag);
    return label;
}

// Flips y against the panel's unscaled height: in a panel 900 high, a design y of 72 becomes 828.
Point WardrobeFrame::inPanel(const Node* panel, float x, float y)
{
    return Point(x, panel->getContentSize().height - y);
}

WardrobeFrame::YesNo WardrobeFrame::addYesNoBoard(Node* board, const char* picture, Ref* target,
                                                  SEL_MenuHandler yes, SEL_MenuHandler no, int menuPriority) const
{
    place(picture, 532, 341, kTopRight, board, 0);
    YesNo buttons;
    buttons.no = button("no-hd.png", "no_effect-hd.png", 481, 508, target, no);
    buttons.yes = button("yes-hd.png", "yes_effect-hd.png", 300, 508, target, yes);
    // button() anchors by the top-left corner. These two overrides turn the x values 481 and 300
    // into the buttons' right edges.
    buttons.no->setAnchorPoint(kTopRight);
    buttons.yes->setAnchorPoint(kTopRight);
    buttons.menu = Menu::create(buttons.no, buttons.yes, nullptr);
    buttons.menu->setPosition(Point(0, 0));
    buttons.menu->setHandlerPriority(menuPriority);
    board->addChild(buttons.menu);
    return buttons;
}

Sprite* WardrobeFrame::placeInPanel(const char* file, float x, float y, const Point& anchor, const Node* panel,
                                    Node* parent, int z)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(inPanel(panel, x, y));
    parent->addChild(sprite, z);
    return sprite;
}

MenuItemSprite* WardrobeFrame::hanger(int slot, const Node* panel, Ref* target, SEL_MenuHandler handler)
{
    MenuItemImage* item = MenuItemImage::create(kHangerPicture, kHangerPicture, target, handler);
    item->setAnchorPoint(kTopLeft);
    item->setPosition(inPanel(panel, kHangerX[slot % 4], kHangerY[slot / 4]));
    // buyClothes reads this tag back to learn which slot was tapped.
    item->setTag(slot);
    return item;
}

const char* WardrobeFrame::swingPicture(int step)
{
    // Steps count from 1. A step outside the range gives the resting picture instead of reading
    // past the table.
    if (step < 1 || step > kSwingSteps) return kHangerPicture;
    return kSwingPictures[step - 1];
}

// ClothespressLayer: building

Scene* ClothespressLayer::sceneWithTag(int part)
{
    Scene* scene = Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (ClothespressLayer* layer = create()) {
        layer->loadClothes(part);
        scene->addChild(layer, 1);
    }
    return scene;
}

ClothespressLayer* ClothespressLayer::create() { return createInitialized<ClothespressLayer>(); }

ClothespressLayer::~ClothespressLayer()
{
    NotificationCenter::getInstance()->removeAllObservers(this);
    // Gives up the list that loadClothes took over with safeAssign.
    safeRelease(garments_);
}

bool ClothespressLayer::init()
{
    if (!GestureLayer::init()) return false;
    setTag(kTag);
    boardOpen_ = false;
    sliding_ = false;
    swingAll_ = false;
    // The add methods below place everything through frame_, so it has to be filled before them.
    frame_ = WardrobeFrame::current();
    addHeader();
    addPage();
    addButtons();
    page_ = 1;
    setTouchEnabled(true);
    return true;
}

void ClothespressLayer::addHeader()
{
    ScreenLayout::addBannerBackdrop(this, kBannerZ);
    Sprite* background = Sprite::create(dic()->CurrBgName());
    background->setAnchorPoint(Point(0, 0));
    background->setPosition(Point(0, 0));
    background->setScaleX(frame_.sx);
    background->setScaleY(frame_.sy);
    addChild(background, 0);
    frame_.addTopBar(this);
    frame_.place("page-hd.png", 0, 0, kTopLeft, this, kTopZ);
    Label* pageLabel = Label::create(getPagesString(), "Constantia", 28);
    pageLabel->setColor(Color3B(75, 54, 45));
    pageLabel->setScaleX(frame_.sx);
    pageLabel->setScaleY(frame_.sy);
    pageLabel->setPosition(frame_.at(57, 19));
    addChild(pageLabel, kTopZ, kPageLabelTag);
}

void ClothespressLayer::addPage()
{
    panel_ = frame_.addHangerPanel(this);
    // container_ carries all the live content of a page, so moving it moves the whole page.
    // snapshot_ shows the outgoing page during a slide.
    snapshot_ = Sprite::create();
    container_ = Sprite::create();
    panel_->addChild(snapshot_, 2);
    panel_->addChild(container_, 2);

    Menu* hangers = Menu::create();
    hangers->setPosition(Point(0, 0));
    container_->addChild(hangers, kHangerMenuZ);
    for (int slot = 0; slot < kSlots; ++slot) {
        float x = WardrobeFrame::kHangerX[slot % 4];
        float y = WardrobeFrame::kHangerY[slot / 4];
        MenuItemSprite* hanger =
            WardrobeFrame::hanger(slot, panel_, this, menu_selector(ClothespressLayer::buyClothes));
        hangers->addChild(hanger);
        slots_[slot].hanger = hanger;
        // Touches arrive in window coordinates while the hanger lives in the panel. The two agree
        // because the panel hangs from the window's top-left corner with the same scale.
        slots_[slot].rect = frame_.rectAt(x, y, hanger->getContentSize());
        // Slot 0's badge hangs at (11 + 10, 72 + 30) = (21, 102).
        Sprite* badge = WardrobeFrame::placeInPanel("M_new-hd.png", x + kBadgeDx, y + kBadgeDy, kTopLeft, panel_,
                                                    container_, kBadgeZ);
        badge->setVisible(false);
        slots_[slot].newBadge = badge;
    }
    WardrobeFrame::placeInPanel("W_guagou-hd.png", 70, 71, kTopLeft, panel_, container_, kHookZ);
    frame_.addCoins(this, true);
    WardrobeFrame::placeInPanel("W_jiagelan-hd.png", 22, 268, kTopLeft, panel_, container_, kPriceBarZ);
}

void ClothespressLayer::addButtons()
{
    MenuItemSprite* backButton = frame_.button("fanhui-hd.png", "fanhui_effect-hd.png", 14, 835, this,
                                               menu_selector(ClothespressLayer::back));
    // The touch rectangle repeats the design point given to the button above, so the two must be
    // moved together.
    backRect_ = frame_.rectAt(14, 835, backButton->getContentSize());
    buttonMenu_ = Menu::create(backButton, nullptr);
    buttonMenu_->setPosition(Point(0, 0));
    buttonMenu_->setHandlerPriority(kButtonMenuStartPriority);
    addChild(buttonMenu_, 0, kButtonMenuTag);
}

void ClothespressLayer::onEnter()
{
    GestureLayer::onEnter();
    // Replaces the starting priority. The purchase board counts on the back button answering
    // before it, so this value and the board's -178 and -177 belong together.
    buttonMenu_->setHandlerPriority(kBackMenuPriority);
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(ClothespressLayer::refreshMoneyLabel),
                                                  "addMoney", nullptr);
    // Catches up with coins that changed while the page was not showing. The handler ignores its
    // argument, so null will do.
    refreshMoneyLabel(nullptr);
    // The label was made in init, before loadClothes had counted the pages, so its text is put
    // right here.
    refreshPageLabel();
    dic()->showCoinsBar(this);
}

void ClothespressLayer::onExit()
{
    // Ends a hanger swing that is still stepping when the page leaves.
    unscheduleAllSelectors();
    GestureLayer::onExit();
}

// Page content

void ClothespressLayer::loadClothes(int part)
{
    part_ = part;
    // Parts count from 0 here and the icon sheets from 1: part 2 loads "icon3-hd.plist".
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(format("icon%d-hd.plist", part + 1));
    safeAssign(garments_, dic()->getFileNamesWithPriceAescAtKeyArrayIndex(part));
    pages_ = getPages();
    for (int slot = 0; slot < kSlots; ++slot) {
        // The nodes are made on the first load and reused by later ones, so loading another part
        // adds no second set.
        if (!slots_[slot].icon) addSlotContent(slot);
    }
    refreshClothes();
}

void ClothespressLayer::addSlotContent(int slot)
{
    float x = kIconX[slot % 4];
    float y = kIconY[slot / 4];
    Slot& content = slots_[slot];
    content.icon = Sprite::create();
    content.icon->setAnchorPoint(kTopRight);
    content.icon->setPosition(WardrobeFrame::inPanel(panel_, x, y));
    container_->addChild(content.icon, kIconZ);
    content.questionMark = WardrobeFrame::placeInPanel("wenhao-hd.png", x, y, kTopRight, panel_, container_,
                                                       kQuestionMarkZ);
    content.price = Label::create("", "AppleGothic", 26);
    content.price->setColor(Color3B(0, 0, 0));
    content.price->setPosition(WardrobeFrame::inPanel(panel_, x + kPriceDx, y + kPriceDy));
    container_->addChild(content.price, kPriceZ);
}

void ClothespressLayer::refreshClothes()
{
    Dictionary* catalogue = dic()->getClothesDic();
    // The catalogue is fetched once and handed to each slot in turn.
    for (int slot = 0; slot < kSlots; ++slot) fillSlot(slot, catalogue);
}

// Brings one slot in line with the current page. The badge goes off first, so the early return for
// an empty slot leaves nothing behind from the garment shown there before. Before loadClothes has
// made the icon there is nothing to fill.
void ClothespressLayer::fillSlot(int slot, Dictionary* catalogue)
{
    Slot& content = slots_[slot];
    if (!content.icon) return;
    content.newBadge->setVisible(false);
    std::string id = garmentAt(garmentIndex(slot));
    bool filled = !id.empty();
    content.icon->setVisible(filled);
    content.price->setVisible(filled);
    if (!filled) {
        content.questionMark->setVisible(false);
        return;
    }
    setIconPicture(content.icon, id);
    bool owned = dic()->hasClotheBuyed(id.c_str());
    content.questionMark->setVisible(!owned);
    // Starting from the not-for-sale price gives a garment without a record the same wording as
    // one priced 9999999. Ownership is tested first and wins over both.
    std::string label = kNotForSalePrice;
    if (owned) {
        label = text(kOwnedText);
    } else if (auto* record = dynamic_cast<Dictionary*>(catalogue->objectForKey(id))) {
        label = record->valueForKey("price")->getString();
    } else {
        log("ClothespressLayer: garment %s has no catalogue record", id.c_str());
    }
    if (label == kNotForSalePrice) label = text(kNotForSaleText);
    content.price->setString(label);
    content.newBadge->setVisible(dic()->getClothesTipsState(id.c_str()));
}

void ClothespressLayer::setIconPicture(Sprite* icon, const std::string& garmentId)
{
    std::string name = "icon" + garmentId + ".png";
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
        icon->setDisplayFrame(frame);
        return;
    }
    // Neither a frame of the sheet nor a picture file: the slot shows no
    // picture rather than a placeholder.
    Texture2D* picture = nullptr;
    if (FileUtils::getInstance()->isFileExist(name)) picture = TextureCache::getInstance()->addImage(name);
    icon->setTexture(picture);
    // The rectangle is emptied first so that nothing is drawn without a picture. Left alone, it
    // would still be the region of the frame shown before.
    icon->setTextureRect(Rect());
    if (picture) icon->setTextureRect(Rect(Point(), picture->getContentSize()));
}

void ClothespressLayer::refreshPageLabel()
{
    if (auto* label = dynamic_cast<Label*>(getChildByTag(kPageLabelTag))) label->setString(getPagesString());
}

// Rounds up: at 12 slots a page, 24 garments would make 2 pages and 25 would make 3. A missing or
// empty list makes 0.
int ClothespressLayer::getPages() const
{
    int count = garments_ ? static_cast<int>(garments_->count()) : 0;
    return count / kSlots + (count % kSlots ? 1 : 0);
}

std::string ClothespressLayer::getPagesString() const { return format("%d/%d", page_, pages_); }

// Pages count from 1 and slots from 0: at 12 slots a page, slot 3 of page 2 is garment 15.
int ClothespressLayer::garmentIndex(int slot) const { return (page_ - 1) * kSlots + slot; }

// Empty text means an empty hanger to fillSlot, buyClothes and clothesActionYES. It is the answer
// for a missing list, a negative index and an entry that is not a String.
std::string ClothespressLayer::garmentAt(int index) const
{
    if (!garments_ || index < 0) return "";
    auto* id = dynamic_cast<String*>(garments_->objectAtIndex(static_cast<unsigned int>(index)));
    return id ? id->getString() : "";
}

void ClothespressLayer::refreshMoneyLabel(Ref*)
{
    if (auto* label = dynamic_cast<Label*>(getChildByTag(WardrobeFrame::kCoinsLabelTag))) {
        label->setString(dic()->getMoney());
    }
}

// The manager hands out the coins as text; atoi reads text without a leading number as 0.
int ClothespressLayer::coins() const { return std::atoi(dic()->getMoney().c_str()); }

// Touches

void ClothespressLayer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ClothespressLayer::ccTouchBegan(Touch* touch, Event* event)
{
    GestureLayer::ccTouchBegan(touch, event);
    // A refused touch brings no ccTouchEnded, so an open board stops swipes and hanger taps alike.
    return !boardOpen_;
}

void ClothespressLayer::ccTouchEnded(Touch* touch, Event* event)
{
    // A touch that ends during a slide is dropped, so page_ cannot change again while the old page
    // is still moving out.
    if (sliding_) return;
    GestureLayer::ccTouchEnded(touch, event);
    bool turned = false;
    switch (getSwipeState()) {
    case kSwipeLeft:
        // Keeps page_ from passing the last page; the test against 2 below does the same at the
        // first. A swipe beyond either end does nothing.
        if (page_ < pages_) {
            ++page_;
            changeBackgroundSpriteFromRightToLeft(true);
            turned = true;
        }
        break;
    case kSwipeRight:
        if (page_ >= 2) {
            --page_;
            changeBackgroundSpriteFromRightToLeft(false);
            turned = true;
        }
        break;
    default: {
        int hit = touchInItem(touch);
        if (hit >= 0) {
            // The layer does its own hit test and passes the hanger as sender, just as the hanger
            // menu would, so both ways lead through the same checks.
            buyClothes(slots_[hit].hanger);
        } else if (hit == kBackHit) {
            back(nullptr);
        }
        break;
    }
    }
    if (turned) {
        // The slots are refilled only after the slide has taken its snapshot. Refilled earlier,
        // the outgoing picture would already show the new garments.
        refreshClothes();
        refreshPageLabel();
    }
}

// Answers a slot number, kBackHit or kNothingHit. Both constants must stay below 0, since
// ccTouchEnded takes 0 and above as a slot. Slots are tried first, so a hanger wins where
// rectangles overlap.
int ClothespressLayer::touchInItem(Touch* touch) const
{
    Point at = touch->getLocation();
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slots_[slot].rect.containsPoint(at)) return slot;
    }
    return backRect_.containsPoint(at) ? kBackHit : kNothingHit;
}

// The page slide and the hanger swing

void ClothespressLayer::changeBackgroundSpriteFromRightToLeft(bool toNext)
{
    dic()->playEffect("yichuhuadong.wav");
    Size size = panel_->getContentSize();
    RenderTexture* oldPage = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // Clearing to alpha 0 keeps the gaps between the hangers transparent, so the panel shows
    // through the snapshot.
    oldPage->beginWithClear(0, 0, 0, 0);
    // Drawn before the container is moved aside below, while it still stands at its resting place.
    container_->visit();
    oldPage->end();
    snapshot_->setTexture(oldPage->getTexture());
    snapshot_->setTextureRect(Rect(Point(), size));
    // A render texture's rows run bottom-up, so the sprite has to be flipped to stand upright.
    snapshot_->setFlipY(true);
    snapshot_->setAnchorPoint(kTopLeft);
    snapshot_->setPosition(Point(0, size.height));

    // In a panel 640 wide, the next page starts at 640 and moves to 0 while the snapshot moves
    // from 0 to -640. Turning back mirrors both.
    float offset = toNext ? size.width : -size.width;
    container_->setPosition(Point(offset, 0));
    // callBack clears this when the snapshot's sequence ends; until then ccTouchEnded drops its
    // touches.
    sliding_ = true;
    container_->runAction(EaseInOut::create(MoveTo::create(kSlideTime, Point(0, 0)), kSlideEase));
    snapshot_->runAction(Sequence::create(EaseInOut::create(MoveBy::create(kSlideTime, Point(-offset, 0)), kSlideEase),
                                          CallFuncN::create(this, callfuncN_selector(ClothespressLayer::callBack)),
                                          nullptr));
}

void ClothespressLayer::callBack(Node*)
{
    sliding_ = false;
    // Set before the loop, so yijiaanimate does not record a single hanger. The slots share one
    // step counter and one timer, and the loop therefore starts one common swing.
    swingAll_ = true;
    for (Slot& slot : slots_) yijiaanimate(slot.hanger);
}

void ClothespressLayer::yijiaanimate(Ref* sender)
{
    if (!swingAll_) swingingHanger_ = dynamic_cast<MenuItemSprite*>(sender);
    // Restarts the sequence, so a tap during a swing begins again from the first picture.
    swingStep_ = 1;
    schedule(schedule_selector(ClothespressLayer::step), kSwingInterval);
}

void ClothespressLayer::step(float)
{
    // The timer is stopped by the call after the last picture. With four steps at 0.2 s, pictures
    // change at 0.2 to 0.8 s and the timer ends at 1.0 s.
    if (swingStep_ > WardrobeFrame::kSwingSteps) {
        unschedule(schedule_selector(ClothespressLayer::step));
        return;
    }
    if (swingAll_) {
        for (Slot& slot : slots_) setSwingPicture(slot.hanger, swingStep_);
    } else {
        setSwingPicture(swingingHanger_, swingStep_);
    }
    ++swingStep_;
}

void ClothespressLayer::setSwingPicture(MenuItemSprite* hanger, int step)
{
    // yijiaanimate stores null when its sender is not a MenuItemSprite; the step then changes
    // nothing.
    if (hanger) hanger->setNormalImage(Sprite::create(WardrobeFrame::swingPicture(step)));
}

// The buy flow

void ClothespressLayer::buyClothes(Ref* sender)
{
    DicManager* manager = dic();
    if (manager->popupLock) return;
    auto* hanger = dynamic_cast<MenuItemSprite*>(sender);
    int slot = hanger ? hanger->getTag() : kNothingHit;
    if (slot < 0 || slot >= kSlots) {
        log("ClothespressLayer: buyClothes from something that is not one of the page's hangers");
        return;
    }
    // From here on, a path that opens nothing must release the lock before it returns, or later
    // hanger taps would be ignored. openBoard releases it when there is no board, and a
    // confirmation does so in its own close.
    manager->popupLock = true;
    manager->playEffect("yichuanjian.wav");
    // Kept for clothesActionYES, which learns only that yes was tapped. The slot still means the
    // same garment then, because the page refuses touches and cannot turn under an open board.
    tappedSlot_ = slot;
    swingAll_ = false;
    yijiaanimate(hanger);

    std::string id = garmentAt(garmentIndex(slot));
    if (id.empty()) {
        manager->popupLock = false;
        return;
    }
    // Tested before the price, so an owned garment opens its card even if it is priced 9999999.
    if (manager->hasClotheBuyed(id.c_str())) {
        DescriptionLayer* card = DescriptionLayer::create();
        if (card) {
            card->displayFileName(String::create(id));
            card->setDelegate(this);
        }
        openBoard(card);
        return;
    }
    const String* price = manager->getPriceByFileName(id.c_str());
    if (!price || price->getString().empty()) {
        // A garment without a price cannot be sold; nothing opens.
        log("ClothespressLayer: garment %s has no price", id.c_str());
        manager->popupLock = false;
        return;
    }
    // Has to come before the coin check: read as a plain number, 9999999 would be a cost that
    // enough coins could pay.
    if (price->getString() == kNotForSalePrice) {
        NoSacle* notice = NoSacle::create();
        if (notice) notice->setDelegate(this);
        openBoard(notice);
        return;
    }
    int cost = price->intValue();
    log("clothePrice------------------->%d", cost);
    // Coins equal to the cost are enough: 500 coins pay for a garment at 500, while 499 end here
    // with no board.
    if (coins() < cost) {
        manager->popupLock = false;
        return;
    }
    ClothesAction* confirmation = ClothesAction::create();
    if (confirmation) confirmation->setDelegate(this);
    openBoard(confirmation);
}

void ClothespressLayer::openBoard(Node* board)
{
    if (!board) {
        dic()->popupLock = false;
        return;
    }
    // The page refuses touches from here until one of the delegate calls below clears the flag.
    boardOpen_ = true;
    addChild(board, kBoardZ);
}

void ClothespressLayer::clothesActionYES()
{
    DicManager* manager = dic();
    std::string id = garmentAt(garmentIndex(tappedSlot_));
    // Price and coins are looked up afresh instead of being carried over from buyClothes, so the
    // purchase rests on their values at this moment.
    const String* price = id.empty() ? nullptr : manager->getPriceByFileName(id.c_str());
    if (!price || coins() < price->intValue()) {
        // Only the flag is reset, because ClothesAction takes its board away itself after this
        // call returns.
        boardOpen_ = false;
        return;
    }
    {
        // The coins and the garment are saved as one change.
        SavedChange purchase;
        manager->delMoney(price->intValue());
        manager->setClotheBuyed(id.c_str());
    }
    refreshMoneyLabel(nullptr);
    // Only the tapped slot has changed, so it is updated directly rather than refilling the page.
    slots_[tappedSlot_].questionMark->setVisible(false);
    slots_[tappedSlot_].price->setString(text(kOwnedText));
    boardOpen_ = false;
    Dictionary* news = Dictionary::create();
    // The notice carries the part's whole list, not just the garment bought.
    // ChangeClothesLayerRight looks at the first id alone to find the badge.
    news->setObject(garments_, "fileName");
    NotificationCenter::getInstance()->postNotification("newClothes", news);
}

// This and the two handlers after it only give touches back to the page; coins and ownership stay
// as they are.
void ClothespressLayer::clothesActionNO() { boardOpen_ = false; }

void ClothespressLayer::descriptionBack() { boardOpen_ = false; }

void ClothespressLayer::nosaleBack() { boardOpen_ = false; }

void ClothespressLayer::back(Ref*)
{
    // The back button can answer while a board is open. The lock belongs to the manager and would
    // outlive this page, blocking the hangers of the next one.
    dic()->popupLock = false;
    dic()->playEffect("anjianyin.wav");
    Director::getInstance()->popScene();
}

void ClothespressLayer::DuiHuan(Ref*)
{
    std::string code;
    Array* children = getChildren();
    // The first edit box among the direct children that has text supplies the code. With none,
    // nothing is sent.
    for (unsigned int i = 0; children && i < children->count() && code.empty(); ++i) {
        if (auto* box = dynamic_cast<EditBox*>(children->objectAtIndex(i))) code = box->getText();
    }
    if (!code.empty()) Orvex::getInstance()->exchange(code.c_str());
}

// The edit box callbacks stay empty because DuiHuan reads the text straight from the box when it
// runs.
void ClothespressLayer::editBoxEditingDidBegin(EditBox*) {}

void ClothespressLayer::editBoxEditingDidEnd(EditBox*) {}

void ClothespressLayer::editBoxTextChanged(EditBox*, const std::string&) {}

void ClothespressLayer::editBoxReturn(EditBox*) {}
