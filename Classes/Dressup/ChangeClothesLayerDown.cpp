#include "Dressup/ChangeClothesLayerDown.h"

#include "Data/DicManager.h"
#include "Dressup/ChangeClothesDelegate.h"
#include "Dressup/ClothesCell.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// Table and row sizes, in design points.
const float kTableWidth = 240;
const float kTableHeight = 920;
const float kRowHeight = 120;
// The table's bottom sits on the banner band, this share of the window up.
const float kTableBottom = 0.08f;

const char* const kFrameFile = "D_fendravolilan1-hd.png";
const float kFrameX = 380;
const float kFrameY = 26;

// The outfit keys of the parts 1..8.
const char* const kPartKeys[] = {"toufa", "lianyiqun", "waitao", "shangyin", "xiazhuang", "wazi", "xiezi", "shipin"};
const int kPartCount = 8;

// Backgrounds 0..4, each a group of three rows: a blank, its picture, a
// blank. A tap on any row of a group chooses the group's background.
const char* const kBackgroundRows[] = {
    "dummy.png", "M_beijing-hd_.png", "dummy.png",
    "dummy.png", "sprios_bg1_.png",   "dummy.png",
    "dummy.png", "sprios_bg2_.png",   "dummy.png",
    "dummy.png", "sprios_bg3_.png",   "dummy.png",
    "dummy.png", "sprios_bg4_.png",   "dummy.png",
};
const unsigned int kRowsPerBackground = 3;

bool isPicture(const std::string& entry)
{
    return entry.find(".png") != std::string::npos;
}

// A row's icon: a background's picture, or a garment's "icon<id>.png".
std::string iconName(const std::string& entry)
{
    return isPicture(entry) ? entry : "icon" + entry + ".png";
}

bool iconExists(const std::string& name)
{
    // A frame from a loaded icon sheet is enough; a loose picture file is the second choice.
    return SpriteFrameCache::getInstance()->spriteFrameByName(name) || FileUtils::getInstance()->isFileExist(name);
}

}  // namespace

ChangeClothesLayerDown* ChangeClothesLayerDown::create()
{
    return engine::createInitialized<ChangeClothesLayerDown>();
}

// Dropping the strip at the end of dressing mode is also when the icon
// sheets' textures, now held by no node, are freed.
ChangeClothesLayerDown::~ChangeClothesLayerDown()
{
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // The table was given this strip as data source and delegate, so both links are cut before the
    // teardown goes on.
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
    // The children must go before the texture sweep below: sprites still alive would keep their
    // textures in use, and the base class would drop them only after this destructor.
    removeAllChildrenWithCleanup(true);
    TextureCache* textures = TextureCache::getInstance();
    textures->dumpCachedTextureInfo();
    textures->removeUnusedTextures();
    textures->dumpCachedTextureInfo();
}

bool ChangeClothesLayerDown::init()
{
    if (!Layer::init()) return false;
    windowSize_ = Director::getInstance()->getWinSize();
    sx_ = ScreenLayout::sx();
    sy_ = ScreenLayout::sy();

    Sprite* frame = Sprite::create(kFrameFile);
    frame->setAnchorPoint(Point(0, 1));
    frame->setPosition(ScreenLayout::toScreen(kFrameX, kFrameY));
    frame->setScaleX(sx_);
    frame->setScaleY(sy_);
    addChild(frame, 0);

    initDictionary();
    open_ = false;

    tableView_ = TableView::create(this, Size(kTableWidth * sx_, kTableHeight * sy_));
    tableView_->setDelegate(this);
    // The table's right edge meets the window's right edge, since its x is the window width less
    // its own scaled width.
    tableView_->setPosition(windowSize_.width - kTableWidth * sx_, windowSize_.height * kTableBottom);
    tableView_->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    addChild(tableView_, 0);
    return true;
}

void ChangeClothesLayerDown::initDictionary()
{
    partKeys_.assign(std::begin(kPartKeys), std::end(kPartKeys));
}

void ChangeClothesLayerDown::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

// Where the table is drawn, in the strip's own layout (as when slid in).
Rect ChangeClothesLayerDown::hitRect() const
{
    return Rect(tableView_->getPosition(), tableView_->getViewSize());
}

bool ChangeClothesLayerDown::ccTouchBegan(Touch* touch, Event*)
{
    // A touch on the table is declined here and left to the table; a touch anywhere else is
    // claimed and reported to the delegate.
    if (hitRect().containsPoint(touch->getLocation())) return false;
    if (delegate_) delegate_->changeClothesLayerDownBackgroundTouched();
    return true;
}

// ---------------------------------------------------------------------------
// Filling the strip.

void ChangeClothesLayerDown::refreshWithTag(int tag, Dictionary* outfit)
{
    // The old index refers to the previous list. Kept, it would make the next tap clear the mark
    // of an unrelated row; tableCellAtIndex sets it again when it builds the worn garment's row.
    selectedIndex_ = kNoSelection;
    if (tag == kBackgroundTag) {
        fillBackgrounds();
    } else if (tag >= 1 && tag <= kPartCount) {
        fillGarments(tag, outfit);
    } else {
        log("ChangeClothesLayerDown::refreshWithTag: no strip for tag %d; it stays empty", tag);
        entries_.clear();
    }
    partTag_ = tag;
    // The order matters: the reload reads the new entries_, and scrollToTop needs the content
    // height that results from it.
    tableView_->reloadData();
    scrollToTop();
}

void ChangeClothesLayerDown::fillBackgrounds()
{
    // The background icons are frames of the last icon sheet, which may
    // have been freed since the hub loaded it.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icon9-hd.plist");
    entries_.assign(std::begin(kBackgroundRows), std::end(kBackgroundRows));
}

void ChangeClothesLayerDown::fillGarments(int tag, Dictionary* outfit)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(format("icon%d-hd.plist", tag));
    if (outfit) selectedId_ = outfit->valueForKey(partKeys_[tag - 1])->getString();

    entries_.clear();
    Array* owned = DicManager::shareDicManager()->getBuyedArrayByClothesType(tag - 1);
    for (Ref* item : *owned) {
        const std::string id = static_cast<String*>(item)->getString();
        const std::string icon = iconName(id);
        if (iconExists(icon)) {
            entries_.push_back(id);
        } else {
            // The icon's name alone: the garment is left out of the strip.
            log("%s", icon.c_str());
        }
    }
}

void ChangeClothesLayerDown::scrollToTop()
{
    // The offset is the view height less the content height, which brings row 0 to the top edge.
    // Ten rows are 1200 design points high, giving 920 - 1200 = -280; three rows give 920 - 360 =
    // 560.
    tableView_->setContentOffset(Point(0, kTableHeight * sy_ - tableView_->getContentSize().height));
}

bool ChangeClothesLayerDown::isBackgroundList() const
{
    // The kind of list is read from its first entry, so the background rows must begin with a
    // blank. An empty strip counts as a garment list.
    return !entries_.empty() && entries_.front().find("dummy") != std::string::npos;
}

ClothesCell* ChangeClothesLayerDown::cellAt(unsigned int row) const
{
    return static_cast<ClothesCell*>(tableView_->cellAtIndex(row));
}

void ChangeClothesLayerDown::clearSpriteFrame()
{
    // The delegate removes the strip in this call, so no member should be used after it.
    if (removeAfterSlide_ && delegate_) delegate_->clearLayerDown();
}

// ---------------------------------------------------------------------------
// The table.

Size ChangeClothesLayerDown::cellSizeForTable(TableView*)
{
    return Size(kTableWidth * sx_, kRowHeight * sy_);
}

Size ChangeClothesLayerDown::tableCellSizeForIndex(TableView* table, unsigned int)
{
    return cellSizeForTable(table);
}

unsigned int ChangeClothesLayerDown::numberOfCellsInTableView(TableView*)
{
    return static_cast<unsigned int>(entries_.size());
}

TableViewCell* ChangeClothesLayerDown::tableCellAtIndex(TableView* table, unsigned int idx)
{
    // A reused cell still carries the look of its former row, so picture and mark are both set
    // anew below.
    auto* cell = static_cast<ClothesCell*>(table->dequeueCell());
    if (!cell) cell = ClothesCell::create();
    if (idx >= entries_.size()) return cell;

    const std::string& entry = entries_[idx];
    cell->setImage(iconName(entry));
    cell->setSelected(false);
    if (entry == selectedId_) {
        cell->setSelected(true);
        // Keeps the index on the worn garment's row, so that a tap on another row knows which mark
        // to clear.
        selectedIndex_ = idx;
    }
    return cell;
}

void ChangeClothesLayerDown::tableCellWillRecycle(TableView*, TableViewCell* cell)
{
    static_cast<ClothesCell*>(cell)->setSelected(false);
}

void ChangeClothesLayerDown::tableCellTouched(TableView*, TableViewCell* touched)
{
    if (!open_) return;
    unsigned int row = touched->getIdx();
    if (row >= entries_.size()) return;
    const bool backgrounds = isBackgroundList();
    // Moves the tap to the middle row of its group, the one with the picture: rows 6, 7 and 8 all
    // become 7, which setBG below receives as (7 - 1) / 3 = 2.
    if (backgrounds) row = row / kRowsPerBackground * kRowsPerBackground + 1;
    ClothesCell* cell = cellAt(row);
    if (!cell) return;

    // A copy, because it is read again after the delegate's call, during which entries_ could be
    // refilled.
    const std::string entry = entries_[row];
    Dictionary* record = nullptr;
    if (!backgrounds) {
        record = DicManager::shareDicManager()->getFileDicByFileName(entry.c_str());
        // Checked before any mark changes, so a garment without a record leaves the selection
        // untouched.
        if (!record) {
            log("ChangeClothesLayerDown: garment %s is not in the catalogue; it cannot be worn", entry.c_str());
            return;
        }
    }

    if (selectedIndex_ != kNoSelection && selectedIndex_ != row) {
        // The previous row may have no cell at the moment. Nothing is lost then, as
        // tableCellAtIndex sets the mark from selectedId_ when the row is built again.
        if (ClothesCell* previous = cellAt(selectedIndex_)) previous->setSelected(false);
    }
    cell->setSelected(!cell->isSelected());
    selectedIndex_ = row;

    if (backgrounds) {
        if (delegate_) delegate_->setBG(static_cast<int>((row - 1) / kRowsPerBackground));
        return;
    }
    // The delegate receives nothing but the cell, so the id, the record and the part tag must be
    // on it before the call.
    cell->setGarment(entry, record);
    cell->setTag(partTag_);
    if (delegate_) delegate_->changeClothes(cell);
    // The mark follows what the hub left on: hair stays selected, a garment
    // taken off no longer counts as worn when its row scrolls back.
    selectedId_ = cell->isSelected() ? entry : std::string();
}
