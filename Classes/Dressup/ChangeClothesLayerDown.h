// ChangeClothesLayerDown is the dressing strip: a vertical table of
// ClothesCell rows that slides in beside the right panel and lists the
// player's owned garments of one part, or the five hub backgrounds. A tap on
// a garment row puts it on or takes it off, a tap on a background changes
// the hub's background; a touch outside the table tells the hub, which then
// closes the strip or leaves dressing mode. All of it goes through the hub's
// ChangeClothesDelegate.
//
// The hub makes a strip each time dressing mode starts, sets its open and
// remove-after-slide flags as it slides it, and removes it once it has slid
// out at the end of dressing mode (clearSpriteFrame).
#pragma once

#include <string>
#include <vector>

#include "engine/input/TableView.h"
#include "engine/scene/Layer.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class ChangeClothesDelegate;
class ClothesCell;

class ChangeClothesLayerDown : public engine::Layer,
                               public engine::TableViewDataSource,
                               public engine::TableViewDelegate {
public:
    // The part tag of the background strip.
    static constexpr int kBackgroundTag = 99;
    // The selected index when no row is selected.
    static constexpr unsigned int kNoSelection = 999999;

    static ChangeClothesLayerDown* create();
    ~ChangeClothesLayerDown() override;
    bool init() override;
    const char* typeName() const override { return "ChangeClothesLayerDown"; }

    void setDelegate(ChangeClothesDelegate* delegate) { delegate_ = delegate; }

    // Fills the strip for a part 1..8 (owned garments with an icon; the
    // outfit, when given, tells which one is worn) or for the backgrounds
    // (99), and scrolls to the top.
    void refreshWithTag(int tag, engine::Dictionary* outfit);
    // Run when a slide ends: asks the hub to remove the strip when it is to
    // go.
    void clearSpriteFrame();

    // Flags the hub sets as it slides the strip.
    void setOpen(bool open) { open_ = open; }
    bool isOpen() const { return open_; }
    void setRemoveAfterSlide(bool remove) { removeAfterSlide_ = remove; }
    bool isRemoveAfterSlide() const { return removeAfterSlide_; }

    // Touches: a targeted handler at priority 0 that does not swallow. A
    // touch outside the table is claimed and reported to the hub.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The rectangle, in the strip's space, of touches that belong to the
    // table: exactly where the table is drawn.
    engine::Rect hitRect() const;

    // Table data source and delegate.
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // State, for the hub and for tests.
    engine::TableView* getTableView() const { return tableView_; }
    int getPartTag() const { return partTag_; }
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    const std::string& getSelectedId() const { return selectedId_; }
    const std::vector<std::string>& getEntries() const { return entries_; }

private:
    void initDictionary();
    void fillBackgrounds();
    void fillGarments(int tag, engine::Dictionary* outfit);
    void scrollToTop();
    bool isBackgroundList() const;
    ClothesCell* cellAt(unsigned int row) const;

    // Layout.
    float sx_ = 1;
    float sy_ = 1;
    engine::Size windowSize_;

    // What the strip shows.
    std::vector<std::string> partKeys_;
    engine::TableView* tableView_ = nullptr;
    std::vector<std::string> entries_;
    unsigned int selectedIndex_ = kNoSelection;
    std::string selectedId_;
    int partTag_ = 0;

    // Set by the hub.
    bool open_ = false;
    bool removeAfterSlide_ = false;
    ChangeClothesDelegate* delegate_ = nullptr;
};
