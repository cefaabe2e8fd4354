/*
 * Keeps a long list cheap by giving nodes only to the rows in sight. create wires the factory, the
 * filler and the scroll listener; reloadData sets the row count and inner height and marks the
 * cells spare; layoutCells then binds spare cells to visible rows and fills them. It runs on
 * scroll events and, through update, when the container's position differs from the one last laid
 * out.
 */
#include "promoter/PromoterTableView.h"

#include <algorithm>
#include <cmath>

namespace promoter {

std::shared_ptr<PromoterTableView> PromoterTableView::create(const engine::Size& viewSize,
                                                             const engine::Size& cellSize,
                                                             CellFactory factory,
                                                             CellFiller filler) {
    auto table = std::make_shared<PromoterTableView>();
    table->setDirection(Direction::VERTICAL);
    table->setClippingEnabled(true);
    table->setContentSize(viewSize);
    table->cellSize_ = cellSize;
    table->factory_ = std::move(factory);
    table->filler_ = std::move(filler);
    // A raw pointer, since a shared one stored in the table's own listener would keep the table
    // alive.
    PromoterTableView* self = table.get();
    table->addEventListener([self](ScrollView*, EventType type) {
        if (type == EventType::SCROLLING) self->layoutCells();
    });
    table->scheduleUpdate();
    return table;
}

void PromoterTableView::reloadData(size_t rows) {
    rows_ = rows;
    // Not less than the view, so a short list still hangs from the top: a single row of 120 in a
    // view of 300 sits at y = 180.
    const float height = std::max(getContentSize().height, cellSize_.height * rows);
    setInnerContainerSize({getContentSize().width, height});
    for (auto& cell : cells_) {
        // A cell that kept its row would be skipped by layoutCells and go on showing old data.
        cell.row.reset();
        cell.node->setVisible(false);
    }
    jumpToTop();
    layoutCells();
}

engine::NodePtr PromoterTableView::cellAtIndex(size_t row) const {
    for (const auto& cell : cells_)
        if (cell.row == row) return cell.node;
    return nullptr;
}

void PromoterTableView::update(float dt) {
    ScrollView::update(dt);
    const engine::Vec2& at = getInnerContainerPosition();
    if (at.x != laidAt_.x || at.y != laidAt_.y) layoutCells();
}

void PromoterTableView::layoutCells() {
    // Recorded before any return, so update does not repeat the layout on each frame.
    laidAt_ = getInnerContainerPosition();
    if (cellSize_.height <= 0) return;
    const float innerHeight = getInnerContainerSize().height;
    // The part of the inner container in sight, measured from its top.
    const float top = innerHeight + getInnerContainerPosition().y - getContentSize().height;
    const float bottom = top + getContentSize().height;
    // Ten rows of 120 in a view of 300 have an inner height of 1200. Scrolled down by 130, the
    // container's y is -770, so top is 130 and bottom 430: first is 1, end is 4, and rows 1 to 3
    // get cells.
    const size_t first = static_cast<size_t>(std::max(0.f, std::floor(top / cellSize_.height)));
    const size_t end = std::min(rows_, static_cast<size_t>(std::ceil(bottom / cellSize_.height)));

    // Cells of rows out of sight become spare.
    for (auto& cell : cells_)
        if (cell.row && (*cell.row < first || *cell.row >= end)) {
            cell.row.reset();
            cell.node->setVisible(false);
        }
    for (size_t row = first; row < end; ++row) {
        // A row that stays in sight keeps its cell and is not filled again.
        if (cellAtIndex(row)) continue;
        auto spare =
            std::find_if(cells_.begin(), cells_.end(), [](const Cell& c) { return !c.row; });
        if (spare == cells_.end()) {
            engine::NodePtr made = factory_ ? factory_() : nullptr;
            if (!made) return;
            addChild(made);
            cells_.push_back({made, std::nullopt});
            spare = cells_.end() - 1;
        }
        spare->row = row;
        spare->node->setVisible(true);
        spare->node->setContentSize(cellSize_);
        spare->node->setAnchorPoint({0, 0});
        // y grows upwards, so row 0 lies one row height below the container's top edge.
        spare->node->setPosition(0, innerHeight - cellSize_.height * (row + 1));
        if (filler_) filler_(*spare->node, row);
    }
}

}  // namespace promoter
