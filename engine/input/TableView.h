// TableView is a vertical list of rows on a ScrollView. Only the rows in
// view have cells: when a row scrolls out its cell is handed to the
// delegate's tableCellWillRecycle and kept on a free list, from which the
// data source takes it again with dequeueCell for a row scrolling in.
//
// Rows are laid out in the container from the top down (row 0 at the top,
// the default) or from the bottom up; the first layout shows the content's
// top. reloadData asks the data source again for the row count and sizes and
// rebuilds the visible cells (recycling every shown one first), keeping the
// view at the same distance from the end the rows fill from, within range. A tap (a touch that never became a drag) on a row's cell
// reaches the delegate's tableCellTouched; the touched cell is highlighted
// while the finger rests on it.
#pragma once

#include <vector>

#include "engine/input/ScrollView.h"
#include "engine/input/TableViewCell.h"

namespace engine {

class TableView;

// Supplies the rows. Sizes: override tableCellSizeForIndex for rows of
// different sizes, or only cellSizeForTable when all rows are alike.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int idx) { return cellSizeForTable(table); }
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

// Told about taps, highlights and recycling, and (as a scroll view
// delegate) about every scroll.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // A table of the given view size; autoreleased. The data source is
    // asked for its rows at once.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    ~TableView() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    // Collaborators (not owned).
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }

    // Layout.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void reloadData();

    // Cells.
    // A cell from the free list (autoreleased), or null when there is none.
    TableViewCell* dequeueCell();
    // The cell showing the row, or null when the row is not in view.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    unsigned int numberOfCells() const { return static_cast<unsigned int>(rowStarts_.size()); }
    // The row under a point in the container's space, or kInvalidIndex.
    unsigned int indexAtContainerPoint(Point point) const;

protected:
    void didScroll() override;
    void onTouchClaimed(Touch* touch) override;
    void onDragStarted() override;
    void onTouchReleased(Touch* touch, bool tap) override;

private:
    void updateRowLayout();
    Point rowOrigin(unsigned int idx) const;
    // The rows in view, first and last; false when none is.
    bool visibleRows(unsigned int& first, unsigned int& last) const;
    void recycleCell(TableViewCell* cell);
    void showCell(unsigned int idx);
    void clearHighlight();

    // Collaborators.
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;

    // Row layout: distance of each row's start from the content's end where
    // filling starts (the top for TopDown), the row heights and the total.
    std::vector<float> rowStarts_;
    std::vector<float> rowHeights_;
    float contentHeight_ = 0.0f;

    // Cells in view (retained, children of the container) and free cells
    // (retained, without parent).
    std::vector<TableViewCell*> usedCells_;
    std::vector<TableViewCell*> freeCells_;
    TableViewCell* highlighted_ = nullptr;
};

}  // namespace engine
