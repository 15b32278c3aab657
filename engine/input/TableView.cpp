/*
 * Shows a long list of rows in a scroll view while keeping cells only for the rows in view.
 * reloadData asks the data source for the row sizes and sets the offset; from then on didScroll
 * compares the visible rows with the cells in use, recycling those that left and requesting those
 * that are missing. A cell is in either usedCells_ or freeCells_, and the table owns one reference
 * to it in both. Row starts are distances from the end the rows fill from, so top-down tables flip
 * them against the content height to get container coordinates, whose y grows upwards.
 */
#include "engine/input/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    auto* table = new TableView();
    table->setDataSource(dataSource);
    if (!table->initWithViewSize(viewSize)) {
        table->release();
        return nullptr;
    }
    // Needs the data source for the rows and the initialised view for its size and container, so
    // it comes last.
    table->reloadData();
    table->autorelease();
    return table;
}

TableView::~TableView()
{
    for (TableViewCell* cell : usedCells_) cell->release();
    for (TableViewCell* cell : freeCells_) cell->release();
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(Direction::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    tableDelegate_ = delegate;
    // The base class keeps its own pointer for scroll events; both must name the same delegate.
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    reloadData();
}

void TableView::reloadData()
{
    // Keep the view where it was, measured from the end the rows fill from.
    const float oldHeight = contentHeight_;
    const Point offset = getContentOffset();
    // Top-down example: height 1000, view 400 and offset -600 give 0, the top of the list. If the
    // new height is 1200, y below becomes -800, which is the top again.
    const float fromStart = fillOrder_ == VerticalFillOrder::TopDown
                                ? oldHeight + offset.y - getViewSize().height
                                : offset.y;
    // recycleCell erases from usedCells_, so the loop runs over a copy.
    std::vector<TableViewCell*> shown = usedCells_;
    for (TableViewCell* cell : shown) recycleCell(cell);
    updateRowLayout();
    const float y = fillOrder_ == VerticalFillOrder::TopDown
                        ? fromStart - contentHeight_ + getViewSize().height
                        : fromStart;
    const Point low = minContainerOffset();
    // The lower limit is applied last, so it wins when the content is shorter than the view and
    // the minimum offset is above 0.
    setContentOffset(Point(0, std::max(low.y, std::min(0.0f, y))));
}

TableViewCell* TableView::dequeueCell()
{
    if (freeCells_.empty()) return nullptr;
    TableViewCell* cell = freeCells_.front();
    freeCells_.erase(freeCells_.begin());
    // The list's reference passes to the autorelease pool, so the data source can fill and return
    // the cell; showCell then retains it anew.
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const
{
    for (TableViewCell* cell : usedCells_) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

unsigned int TableView::indexAtContainerPoint(Point point) const
{
    if (point.y < 0 || point.y >= contentHeight_ || point.x < 0 || point.x > getViewSize().width) {
        return TableViewCell::kInvalidIndex;
    }
    // With a content height of 300 and rows of 100, a top-down point at y 250 is 50 from the
    // start, in row 0.
    const float fromStart =
        fillOrder_ == VerticalFillOrder::TopDown ? contentHeight_ - point.y : point.y;
    for (unsigned int i = 0; i < numberOfCells(); ++i) {
        if (fromStart >= rowStarts_[i] && fromStart < rowStarts_[i] + rowHeights_[i]) return i;
    }
    return TableViewCell::kInvalidIndex;
}

void TableView::didScroll()
{
    unsigned int first = 0;
    unsigned int last = 0;
    const bool any = visibleRows(first, last);
    // Cells that left the view are recycled before new ones are requested, so the data source can
    // dequeue them for the rows coming in.
    std::vector<TableViewCell*> shown = usedCells_;
    for (TableViewCell* cell : shown) {
        if (!any || cell->getIdx() < first || cell->getIdx() > last) recycleCell(cell);
    }
    // Without a visible row, first and last are both still 0, and only the test of any keeps row 0
    // from being shown.
    for (unsigned int idx = first; any && idx <= last; ++idx) {
        if (!cellAtIndex(idx)) showCell(idx);
    }
    ScrollView::didScroll();
}

void TableView::onTouchClaimed(Touch* touch)
{
    const unsigned int idx = indexAtContainerPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
    TableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;
    highlighted_ = cell;
    if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
}

void TableView::onDragStarted()
{
    clearHighlight();
}

void TableView::onTouchReleased(Touch* touch, bool tap)
{
    // Runs for drags and cancels too, and before the tap is reported, so the delegate hears the
    // unhighlight first.
    clearHighlight();
    if (!tap || !tableDelegate_) return;
    // The row is looked up again where the touch ended, which may differ from the highlighted row
    // after a move too short to be a drag.
    const unsigned int idx = indexAtContainerPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
    if (TableViewCell* cell = cellAtIndex(idx)) tableDelegate_->tableCellTouched(this, cell);
}

void TableView::updateRowLayout()
{
    rowStarts_.clear();
    rowHeights_.clear();
    contentHeight_ = 0.0f;
    const unsigned int count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    for (unsigned int i = 0; i < count; ++i) {
        float height = dataSource_->tableCellSizeForIndex(this, i).height;
        // Written as a negation so that NaN is caught along with negative heights.
        if (!(height >= 0.0f)) {
            log("TableView: row %u has a bad height %f, using 0", i, height);
            height = 0.0f;
        }
        // Each row starts where the previous ones end: heights 50 and 30 give starts 0 and 50 and
        // a content height of 80.
        rowStarts_.push_back(contentHeight_);
        rowHeights_.push_back(height);
        contentHeight_ += height;
    }
    setContainerSize(Size(getViewSize().width, contentHeight_));
}

Point TableView::rowOrigin(unsigned int idx) const
{
    // The lower edge of the row: with heights 50 and 30, top-down row 0 sits at y 30 and row 1 at
    // 0.
    const float y = fillOrder_ == VerticalFillOrder::TopDown
                        ? contentHeight_ - rowStarts_[idx] - rowHeights_[idx]
                        : rowStarts_[idx];
    return Point(0, y);
}

bool TableView::visibleRows(unsigned int& first, unsigned int& last) const
{
    // The view's lower and upper edge in the container's space, then as
    // distances from the end the rows fill from.
    const float bottom = -getContentOffset().y;
    const float top = bottom + getViewSize().height;
    const bool topDown = fillOrder_ == VerticalFillOrder::TopDown;
    const float from = topDown ? contentHeight_ - top : bottom;
    const float to = topDown ? contentHeight_ - bottom : top;
    bool any = false;
    for (unsigned int i = 0; i < numberOfCells(); ++i) {
        // The comparisons are strict, so a row that only touches the view's edge does not count.
        const bool inView = rowHeights_[i] > 0 && rowStarts_[i] < to && rowStarts_[i] + rowHeights_[i] > from;
        if (!inView) continue;
        if (!any) first = i;
        last = i;
        any = true;
    }
    return any;
}

void TableView::recycleCell(TableViewCell* cell)
{
    // Done while the cell still has its index and parent, so the delegate can tell which row loses
    // its highlight or is being recycled. The cell must be in usedCells_.
    if (cell == highlighted_) clearHighlight();
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    usedCells_.erase(std::find(usedCells_.begin(), usedCells_.end(), cell));
    if (cell->getParent()) cell->removeFromParentAndCleanup(true);
    cell->reset();
    freeCells_.push_back(cell);
}

void TableView::showCell(unsigned int idx)
{
    TableViewCell* cell = dataSource_ ? dataSource_->tableCellAtIndex(this, idx) : nullptr;
    if (!cell) {
        log("TableView: the data source gave no cell for row %u", idx);
        return;
    }
    // A cell taken straight from the free list brings the table's reference along; one in neither
    // list, new or dequeued, is retained.
    auto freed = std::find(freeCells_.begin(), freeCells_.end(), cell);
    if (freed != freeCells_.end()) {
        freeCells_.erase(freed);
        usedCells_.push_back(cell);
    } else if (std::find(usedCells_.begin(), usedCells_.end(), cell) == usedCells_.end()) {
        cell->retain();
        usedCells_.push_back(cell);
    }
    cell->setIdx(idx);
    // Anchored at its lower-left corner, which is the point rowOrigin gives.
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(rowOrigin(idx));
    // The cell covers its row, as the data source sizes it.
    cell->setContentSize(dataSource_->tableCellSizeForIndex(this, idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
}

void TableView::clearHighlight()
{
    TableViewCell* cell = highlighted_;
    // Cleared before the call, so a delegate that causes another clearHighlight gets no second
    // notice.
    highlighted_ = nullptr;
    if (cell && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

}  // namespace engine
