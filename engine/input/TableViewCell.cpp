/*
 * Makes autoreleased table cells, or gives null when the node's init fails.
 */
#include "engine/input/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create()
{
    auto* cell = new TableViewCell();
    if (!cell->init()) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

}  // namespace engine
