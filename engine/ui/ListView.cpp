/*
 * Stacks widgets in a column or row inside the scrolled inner_ node. items_ gives the order of the
 * list and is kept beside the scroll view's own children, so adding or removing an item must
 * change both and then call doLayout(). That method sizes inner_ to the items, keeps the scroll
 * position and places the items. A direction other than HORIZONTAL counts as vertical.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

std::shared_ptr<ListView> ListView::create() { return std::make_shared<ListView>(); }

ListView::ListView() { setDirection(Direction::VERTICAL); }

void ListView::addChildHelper(const NodePtr& child, int z, std::optional<int64_t> tag,
                              std::optional<std::string> name) {
    ScrollView::addChildHelper(child, z, tag, std::move(name));
    // Widgets added to a list are its items.
    if (auto w = std::dynamic_pointer_cast<Widget>(child)) {
        items_.push_back(w);
        doLayout();
    }
}

void ListView::pushBackCustomItem(const std::shared_ptr<Widget>& item) {
    markPaintDirty();
    if (item) addChild(item);
}

void ListView::pushBackCustomItems(const std::vector<std::shared_ptr<Widget>>& items) {
    markPaintDirty();
    for (const auto& item : items) {
        if (!item) continue;
        // The base helper is called directly: the override in this class would add the item to
        // items_ itself and lay out once per item.
        ScrollView::addChildHelper(item, item->getLocalZOrder(), std::nullopt, std::nullopt);
        items_.push_back(item);
    }
    doLayout();
}

void ListView::insertCustomItem(const std::shared_ptr<Widget>& item, size_t index) {
    markPaintDirty();
    if (!item) return;
    ScrollView::addChildHelper(item, item->getLocalZOrder(), std::nullopt, std::nullopt);
    // An index past the end is clamped, so index 9 in a list of 3 appends.
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), item);
    doLayout();
}

void ListView::removeItem(size_t index) {
    markPaintDirty();
    if (index >= items_.size()) return;
    // This copy keeps the widget alive after the erase. The item leaves items_ before
    // removeChild(), so if that leads to onInnerChildRemoved(), the search finds nothing and no
    // extra layout runs.
    auto item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    ScrollView::removeChild(item, true);
    doLayout();
}

void ListView::removeLastItem() {
    markPaintDirty();
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    markPaintDirty();
    auto items = std::move(items_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    items_.clear();
    for (const auto& it : items) ScrollView::removeChild(it, true);
    doLayout();
}

// Drops a child from items_ when it was removed by another way than removeItem(); a child that is
// not an item changes nothing.
void ListView::onInnerChildRemoved(Node* child) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [child](const auto& i) { return i.get() == child; });
    if (it == items_.end()) return;
    items_.erase(it);
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    doLayout();
}

std::shared_ptr<Widget> ListView::getItem(size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

long ListView::getIndex(const Widget* item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item) return static_cast<long>(i);
    }
    return -1;
}

void ListView::setItemsMargin(float margin) {
    markPaintDirty();
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity g) {
    markPaintDirty();
    gravity_ = g;
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

// index must be below items_.size(), because itemOriginAt() reads that item directly.
Vec2 ListView::itemOrigin(size_t index) const {
    bool vertical = direction_ != Direction::HORIZONTAL;
    float along = 0;
    for (size_t i = 0; i < index && i < items_.size(); ++i) {
        const Size& s = items_[i]->getContentSize();
        along += (vertical ? s.height : s.width) + margin_;
    }
    return itemOriginAt(index, along);
}

Vec2 ListView::itemOriginAt(size_t index, float along) const {
    const Size inner = inner_->getContentSize();
    bool vertical = direction_ != Direction::HORIZONTAL;
    const Size& s = items_[index]->getContentSize();
    if (vertical) {
        float x = 0;
        if (gravity_ == Gravity::RIGHT)
            x = inner.width - s.width;
        else if (gravity_ == Gravity::CENTER_HORIZONTAL)
            x = (inner.width - s.width) / 2;
        // y grows upwards while the list runs down: inner height 300, along 50 and item height 40
        // give y = 210.
        return {x, inner.height - along - s.height};
    }
    float y = (inner.height - s.height) / 2;
    if (gravity_ == Gravity::TOP)
        y = inner.height - s.height;
    else if (gravity_ == Gravity::BOTTOM)
        y = 0;
    return {along, y};
}

void ListView::doLayout() {
    markPaintDirty();
    const Size view = Layout::getContentSize();
    bool vertical = direction_ != Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size& s = items_[i]->getContentSize();
        // Margins lie between items only: three of height 40 with margin 10 make 140.
        total += (vertical ? s.height : s.width) + (i ? margin_ : 0);
    }
    // Keep what the view shows: the same distance from the content's top
    // (vertical) or left (horizontal) edge.
    Vec2 pos = inner_->getPosition();
    // Measured before inner_ is resized. View 100, content 300 and y = -150 give 50; if the
    // content grows to 340, keep becomes 100 - 340 + 50 = -190, and the same part stays at the
    // top.
    float fromTop = (pos.y + inner_->getContentSize().height) - view.height;
    float fromLeft = pos.x;
    if (vertical)
        inner_->setContentSize({view.width, std::max(total, view.height)});
    else
        inner_->setContentSize({std::max(total, view.width), view.height});
    const Size inner = inner_->getContentSize();
    Vec2 keep = vertical ? Vec2(0, view.height - inner.height + fromTop) : Vec2(fromLeft, 0);
    inner_->setPosition(clampPosition(keep));
    // One pass: each item starts where the one before it ended.
    float along = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Vec2 o = itemOriginAt(i, along);
        Vec2 ap = items_[i]->isIgnoreAnchorPointForPosition() ? Vec2()
                                                              : items_[i]->getAnchorPointInPoints();
        // o is the lower-left corner, but a position refers to the anchor point, so the anchor's
        // offset is added.
        items_[i]->setPosition(o + ap);
        const Size& s = items_[i]->getContentSize();
        along += (vertical ? s.height : s.width) + margin_;
    }
}

void ListView::jumpToItem(size_t index) {
    markPaintDirty();
    if (index >= items_.size()) return;
    stopAutoScroll();
    const Size view = Layout::getContentSize();
    Vec2 o = itemOrigin(index);
    const Size& s = items_[index]->getContentSize();
    // Aims the item's top at the view's top: view 100, o.y 210 and height 40 give y = -150. The
    // result still passes through clampPosition().
    if (direction_ != Direction::HORIZONTAL)
        inner_->setPosition(clampPosition({0, view.height - (o.y + s.height)}));
    else
        inner_->setPosition(clampPosition({-o.x, 0}));
}

}  // namespace engine::ui
