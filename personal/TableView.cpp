/*
 * Shows a scrolling list of any length with a small pool of row nodes. layoutRows turns the
 * container's position into a range of indices, moves rows that left the range from shown_ to
 * spare_, and has takeRow supply a node for each index that entered it. Scroll events, the
 * per-frame update and reloadData all end in that one method. The source has to be set before
 * reloadData for rows to appear.
 */
#include "personal/TableView.h"

#include <algorithm>
#include <cmath>

namespace personal {

std::shared_ptr<TableView> TableView::create(const engine::Size& size, float rowHeight) {
    auto view = std::make_shared<TableView>();
    view->setDirection(Direction::VERTICAL);
    view->setContentSize(size);
    view->setClippingEnabled(true);
    view->rowHeight_ = rowHeight;
    // The view itself stores this listener, so a strong pointer here would form a cycle and the
    // view would never be freed.
    engine::NodeWeak weak = view;
    view->addEventListener([weak](engine::ui::ScrollView*, EventType type) {
        if (type != EventType::SCROLLING && type != EventType::AUTOSCROLL_ENDED &&
            type != EventType::SCROLLING_ENDED)
            return;
        if (auto self = std::static_pointer_cast<TableView>(weak.lock())) self->layoutRows();
    });
    return view;
}

void TableView::setSource(std::function<size_t()> count, Fill fill, Tap tap) {
    count_ = std::move(count);
    fill_ = std::move(fill);
    tap_ = std::move(tap);
}

size_t TableView::rowCount() const { return count_ ? count_() : 0; }

void TableView::reloadData() {
    // Every row returns to the pool, so each visible index is filled again even if only its data
    // changed.
    for (auto& [index, row] : shown_) {
        row->setVisible(false);
        spare_.push_back(row);
    }
    shown_.clear();
    const float height = static_cast<float>(rowCount()) * rowHeight_;
    setInnerContainerSize({getContentSize().width, std::max(height, getContentSize().height)});
    jumpToTop();
    layoutRows();
}

std::shared_ptr<engine::ui::Layout> TableView::rowAt(size_t index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second;
}

std::shared_ptr<engine::ui::Layout> TableView::takeRow(bool& fresh) {
    fresh = spare_.empty();
    if (!fresh) {
        auto row = spare_.back();
        spare_.pop_back();
        row->setVisible(true);
        return row;
    }
    auto row = engine::ui::Layout::create();
    row->setContentSize({getContentSize().width, rowHeight_});
    row->setTouchEnabled(true);
    // Lets a drag that starts on a row still reach the scroll view.
    row->setSwallowTouches(false);
    addChild(row);
    return row;
}

void TableView::onEnter() {
    ScrollView::onEnter();
    scheduleUpdate();
}

void TableView::update(float dt) {
    ScrollView::update(dt);
    if (!(getInnerContainerPosition() == laidOutAt_)) layoutRows();
}

void TableView::layoutRows() {
    laidOutAt_ = getInnerContainerPosition();
    const size_t count = rowCount();
    const float innerHeight = getInnerContainerSize().height;
    const float viewHeight = getContentSize().height;
    // The band of the inner container the view shows, from its bottom up.
    const float bottom = -getInnerContainerPosition().y;
    const float top = bottom + viewHeight;
    size_t first = 0, last = 0;
    if (count > 0) {
        // With an inner height of 500, a view of 200, rows of 50 and the container at y = -275,
        // the band runs from 275 to 475, so first = floor(0.5) = 0 and last = ceil(4.5) = 5, one
        // past the final row.
        first = static_cast<size_t>(std::max(0.0f, std::floor((innerHeight - top) / rowHeight_)));
        last = std::min(count, static_cast<size_t>(std::ceil((innerHeight - bottom) / rowHeight_)));
    }
    // Rows are released before new ones are taken, so the same pass can reuse them.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first < first || it->first >= last) {
            it->second->setVisible(false);
            spare_.push_back(it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = first; i < last; ++i) {
        if (shown_.count(i)) continue;
        bool fresh = false;
        auto row = takeRow(fresh);
        row->setPosition(0, innerHeight - static_cast<float>(i + 1) * rowHeight_);
        engine::NodeWeak weak = weak_from_this();
        row->addClickEventListener([weak, i](engine::ui::Widget*) {
            auto self = std::static_pointer_cast<TableView>(weak.lock());
            if (self && self->tap_ && !self->isAutoScrolling()) self->tap_(i);
        });
        // Recorded before the fill, so rowAt(i) already finds the row inside the callback.
        shown_[i] = row;
        if (fill_) fill_(*row, i, fresh);
    }
}

}  // namespace personal
