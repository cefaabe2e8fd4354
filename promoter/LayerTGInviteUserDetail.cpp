/*
 * Takes its own copy of the cached users and shows it through a table of two-item lines, which
 * calls fillLine for each line it needs.
 */
#include "promoter/LayerTGInviteUserDetail.h"

#include "core/GlobalFunView.h"
#include "core/customWidget.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/NodeTGUserItem.h"
#include "promoter/PromoterUi.h"

namespace promoter {

void LayerTGInviteUserDetail::onCreate() {
    if (!_frameBg) return;
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnClose"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    PromoterUi::loadFrames();
    users_ = DataSpreaderMgr::getInstance().getAllInviteUserList();
    if (!users_.empty())
        if (auto none = PromoterUi::find(_frameBg, "ImgNoDataTip")) none->setVisible(false);
    table_ = makeUserLineTable(
        PromoterUi::find(_frameBg, "panel"), _frameBg,
        [this](engine::Node& cell, size_t line) { fillLine(cell, line); }, kLineWidth, kLineHeight);
    // Rounds up so that an odd last user still gets a line: 5 users make 3 lines.
    table_->reloadData((users_.size() + 1) / 2);
}

void LayerTGInviteUserDetail::show() {
    setVisible(true);
    core::global_show(_frameBg);
}

void LayerTGInviteUserDetail::fillLine(engine::Node& cell, size_t line) {
    auto& lineCell = static_cast<UserLineCell&>(cell);
    for (int c = 1; c <= 2; ++c) {
        const auto& item = lineCell.item(c);
        if (!item || !item->node()) continue;
        const size_t at = 2 * line + c - 1;
        if (at >= users_.size()) {
            item->node()->setVisible(false);
            continue;
        }
        // Shown again explicitly, because an earlier fill may have hidden this item.
        item->node()->setVisible(true);
        // The position, counted from 1, is written into this screen's copy for the item to read.
        users_[at]["index"] = at + 1;
        item->updateUI(users_[at]);
    }
}

}  // namespace promoter
