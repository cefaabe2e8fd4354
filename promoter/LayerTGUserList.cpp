/*
 * Shows the promoter's users in two tabs, two users to a table line. onEnter requests the users
 * once, and the reply opens tab 1 through changeList, which takes a list from the manager and
 * gives it to the paged base. fillPage copies one page into pageUsers_ and reloads the table,
 * whose cells are then drawn from that copy by fillLine.
 */
#include "promoter/LayerTGUserList.h"

#include "core/customWidget.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/NodeTGUserItem.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

constexpr float kLineWidth = 806;
constexpr float kLineHeight = 120;

}  // namespace

void LayerTGUserList::onCreate() {
    if (!_frameBg) return;
    wirePager();
    PromoterUi::loadFrames();
    table_ = makeUserLineTable(
        PromoterUi::find(_frameBg, "listView"), _frameBg,
        [this](engine::Node& cell, size_t line) { fillLine(cell, line); }, kLineWidth, kLineHeight);
    for (int tab : {1, 2})
        core::onCustomTouch(
            PromoterUi::find<engine::ui::Widget>(_frameBg, "btnTab" + std::to_string(tab)),
            [this](engine::ui::Widget& button) { changeList(static_cast<int>(button.getTag())); },
            false);
}

void LayerTGUserList::onEnter() {
    LayerTGPagedList::onEnter();
    if (requested_) return;
    requested_ = true;
    engine::NodeWeak weak = weak_from_this();
    DataSpreaderMgr::getInstance().sendGetAllSpreaderUserList(
        [weak](bool ok, const nlohmann::json&) {
            auto self = weak.lock();
            if (!self) return;
            // On failure the screen closes itself instead of showing empty tabs.
            if (ok)
                static_cast<LayerTGUserList&>(*self).changeList(1);
            else
                self->removeFromParent();
        });
}

void LayerTGUserList::changeList(int tab) {
    auto& mgr = DataSpreaderMgr::getInstance();
    list_ = tab == 1 ? mgr.getValidUserList() : mgr.getInvalidUserList();
    // The code below and fillPage rely on an array, so anything else becomes an empty list.
    if (!list_.is_array()) list_ = nlohmann::json::array();
    showNoData("ImgNoDataTip");
    if (list_.empty())
        PromoterUi::setText(PromoterUi::find(_frameBg, "ImgNoDataTip/textTip"),
                            tab == 1 ? kNoValidUsers : kNoOrdinaryUsers);
    setList(list_);
    for (int n : {1, 2})
        if (auto b = PromoterUi::find<engine::ui::Widget>(_frameBg, "btnTab" + std::to_string(n))) {
            // The open tab's button is dimmed and takes no touches, so its list cannot be chosen
            // again.
            b->setTouchEnabled(n != tab);
            b->setBright(n != tab);
        }
}

void LayerTGUserList::fillPage(int page) {
    pageUsers_ = nlohmann::json::array();
    const size_t first = static_cast<size_t>(page - 1) * rowsPerPage();
    for (size_t i = first; i < first + rowsPerPage() && i < list_.size(); ++i)
        pageUsers_.push_back(list_[i]);
    // Rounded up so that an odd user gets a line: 5 users give (5 + 1) / 2 = 3 lines.
    if (table_) table_->reloadData((pageUsers_.size() + 1) / 2);
}

void LayerTGUserList::fillLine(engine::Node& cell, size_t line) {
    auto& lineCell = static_cast<UserLineCell&>(cell);
    for (int c = 1; c <= 2; ++c) {
        const auto& item = lineCell.item(c);
        if (!item || !item->node()) continue;
        const size_t at = 2 * line + c - 1;
        if (at >= pageUsers_.size()) {
            item->node()->setVisible(false);
            continue;
        }
        // A cell may be filled more than once, so an item hidden for an odd last user must be
        // shown again.
        item->node()->setVisible(true);
        // The running number across pages, from 1: if a page held 10, index 3 on page 2 would give
        // 10 + 3 + 1 = 14. It is written to the page copy, so list_ stays unchanged.
        pageUsers_[at]["index"] = rowsPerPage() * static_cast<size_t>(_curPage - 1) + at + 1;
        item->updateUI(pageUsers_[at]);
        item->showFlag(false);
    }
}

}  // namespace promoter
