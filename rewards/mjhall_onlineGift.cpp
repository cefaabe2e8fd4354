/*
 * Builds the strip of gift cells and lets one claim at a time through to the server. A touched
 * cell calls claim, which locks pending_, shows the loading overlay and sends the request; the
 * hall's answer comes back through the two drawOnlineGift methods, which hide the overlay. Cells
 * are named by their level number, and that name is how an answer finds its cell.
 */
#include "rewards/mjhall_onlineGift.h"

#include <algorithm>

#include "common/RewardsUi.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/customWidget.h"
#include "engine/ui/ScrollView.h"
#include "hub/DataTransBuilders.h"

namespace rewards {

void mjhall_onlineGift::onCreate() {
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    auto* self = this;
    // This callback is the one place in the class that clears pending_. Without it the first claim
    // would block all later ones.
    loading_->setCallBack([self] { self->pending_ = false; });
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) { self->close(); });
}

void mjhall_onlineGift::onEnter() {
    CXUiViewBase::onEnter();
    core::global_show(Image_bg);
    core::setEventPage("mjhall_onlineGift");
}

// Can be called again: the old cells are removed and the strip is rebuilt, so cell pointers kept
// from before no longer belong to it.
void mjhall_onlineGift::setInfo(const std::vector<bs::clientex::OnlineTaskItem>& levels,
                                int currentLevel) {
    auto strip = common::RewardsUi::find<engine::ui::ScrollView>(Image_bg, "ScrollView_Week");
    if (!strip) return;
    strip->removeAllChildren();
    strip->setScrollBarEnabled(false);
    // The server's list sizes the strip: at most kMostLevels cells.
    const size_t n = std::min(levels.size(), kMostLevels);
    const engine::Size size = strip->getContentSize();
    // Seven levels need 7 * 148 = 1036. If that is narrower than the strip, a fixed inner size is
    // used instead.
    const float width = static_cast<float>(n) * kCellWidth;
    strip->setInnerContainerSize(width >= size.width ? engine::Size{width, size.height}
                                                     : engine::Size{840, 350});
    auto* self = this;
    for (size_t i = 1; i <= n; ++i) {
        // Walks the kept levels backwards: with 7 levels the first cell takes levels[6]. When the
        // list is longer than the limit, its first 100 entries are kept.
        const auto& level = levels[n - i];
        auto cell = core::CXUiViewBase::create<mjhall_onlineGiftCell>(
            "", std::function<void(int)>([self](int claimed) { self->claim(claimed); }));
        cell->setCellInfo(level, currentLevel);
        cell->setName(std::to_string(level.task_level()));
        // Cells are placed by their centres: the first at 74, the second at 222.
        cell->setPosition({(static_cast<float>(i) - 0.5f) * kCellWidth, size.height / 2});
        strip->addChild(cell);
    }
    strip->jumpToLeft();
}

std::shared_ptr<mjhall_onlineGiftCell> mjhall_onlineGift::cell(int level) const {
    auto strip = common::RewardsUi::find(Image_bg, "ScrollView_Week");
    return strip ? std::dynamic_pointer_cast<mjhall_onlineGiftCell>(
                       strip->getChildByName(std::to_string(level)))
                 : nullptr;
}

// The lock is set before the request goes out, so touches on this or another cell are ignored
// while it is held.
void mjhall_onlineGift::claim(int level) {
    if (pending_) return;
    pending_ = true;
    loading_->show();
    hub::DataTransBuilders::get().onSend_DrawOnlineGiftReq(level);
}

// The overlay is hidden first, even if the strip no longer has a cell for that level; in that case
// nothing else changes.
void mjhall_onlineGift::drawOnlineGiftRsp(int taskLevel) {
    loading_->hide();
    if (auto claimed = cell(taskLevel)) claimed->showClaimed();
}

void mjhall_onlineGift::drawOnlineGiftRefused() {
    // The answer carries no text of its own; the cell stays claimable.
    loading_->hide();
}

// closing_ is never reset, so a second touch cannot start the hide again. The screen is removed
// from its parent in the hide callback, through a weak pointer in case it has already gone.
void mjhall_onlineGift::close() {
    if (closing_) return;
    closing_ = true;
    core::setEventPage("mjhall_landScape");
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        if (auto node = weak.lock()) node->removeFromParent();
    });
}

}  // namespace rewards
