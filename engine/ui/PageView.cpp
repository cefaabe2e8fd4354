#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

std::shared_ptr<PageView> PageView::create() { return std::make_shared<PageView>(); }

PageView::PageView() {
    setDirection(Direction::HORIZONTAL);
    setGravity(Gravity::CENTER_VERTICAL);
}

long PageView::clampIndex(long index) const {
    if (items_.empty()) return -1;
    return std::clamp(index, 0L, static_cast<long>(items_.size()) - 1);
}

Vec2 PageView::pagePosition(long index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return inner_->getPosition();
    const Size view = Layout::getContentSize();
    Vec2 o = itemOrigin(static_cast<size_t>(index));
    const Size& s = items_[static_cast<size_t>(index)]->getContentSize();
    // The page's centre on the view's centre.
    if (direction_ == Direction::VERTICAL) {
        return clampPosition({inner_->getPositionX(), view.height / 2 - (o.y + s.height / 2)});
    }
    return clampPosition({view.width / 2 - (o.x + s.width / 2), inner_->getPositionY()});
}

void PageView::doLayout() {
    markPaintDirty();
    ListView::doLayout();
    if (items_.empty()) {
        current_ = -1;
        return;
    }
    current_ = clampIndex(current_ < 0 ? 0 : current_);
    if (!isAutoScrolling() && !dragging_) inner_->setPosition(pagePosition(current_));
}

void PageView::removePage(const std::shared_ptr<Widget>& page) {
    markPaintDirty();
    long i = getIndex(page.get());
    if (i >= 0) removeItem(static_cast<size_t>(i));
}

void PageView::setCurrentPageIndex(long index) {
    markPaintDirty();
    stopAutoScroll();
    turning_ = false;
    current_ = clampIndex(index);
    if (current_ >= 0) inner_->setPosition(pagePosition(current_));
}

void PageView::scrollToPage(long index, double time) {
    markPaintDirty();
    current_ = clampIndex(index);
    if (current_ < 0) return;
    turning_ = true;
    autoScrollTo(pagePosition(current_), time, true);
}

void PageView::onAutoScrollEnded() {
    ListView::onAutoScrollEnded();
    if (!turning_) return;
    turning_ = false;
    if (pageCallback_) pageCallback_(this, EventType::TURNING);
}

void PageView::handlePressLogic(Touch* touch) {
    ListView::handlePressLogic(touch);
    turning_ = false;
    pressContainer_ = inner_->getPosition();
}

void PageView::handleReleaseLogic(Touch* touch) {
    bool wasDragging = dragging_;
    ListView::handleReleaseLogic(touch);
    if (!wasDragging || items_.empty()) return;
    bool vertical = direction_ == Direction::VERTICAL;
    const Size view = Layout::getContentSize();
    Vec2 now = inner_->getPosition();
    // Moving the content left (or up) by more than the threshold turns forward.
    float moved = vertical ? now.y - pressContainer_.y : pressContainer_.x - now.x;
    float threshold = threshold_ > 0 ? threshold_ : (vertical ? view.height : view.width) / 2;
    long nearest = current_;
    float best = -1;
    for (long i = 0; i < static_cast<long>(items_.size()); ++i) {
        Vec2 p = pagePosition(i);
        float d = vertical ? std::fabs(p.y - now.y) : std::fabs(p.x - now.x);
        if (best < 0 || d < best) {
            best = d;
            nearest = i;
        }
    }
    long target = nearest;
    if (nearest == current_ && moved > threshold) target = current_ + 1;
    if (nearest == current_ && moved < -threshold) target = current_ - 1;
    scrollToPage(target);
}

}  // namespace engine::ui
