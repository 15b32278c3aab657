// TableViewCell is one row of a TableView. The table's data source makes
// cells (or takes recycled ones from TableView::dequeueCell) and fills them
// with its own children; the table sets the row index and the position.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    // The index a cell has while it is not showing any row.
    static constexpr unsigned int kInvalidIndex = static_cast<unsigned int>(-1);

    static TableViewCell* create();

    unsigned int getIdx() const { return idx_; }
    void setIdx(unsigned int idx) { idx_ = idx; }
    // Forgets the row before the cell goes back to the free list.
    void reset() { idx_ = kInvalidIndex; }

private:
    unsigned int idx_ = kInvalidIndex;
};

}  // namespace engine
