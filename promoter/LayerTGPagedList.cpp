/*
 * Keeps the whole list in memory and turns pages without asking for data again. A derived screen
 * calls wirePager and makeRows to set up, then setList when its data arrives; from there every
 * page change goes through showListByPageIndex, which calls the screen's fillPage and refreshes
 * the buttons and label.
 */
#include "promoter/LayerTGPagedList.h"

#include <algorithm>

#include "core/GlobalFunView.h"
#include "core/customWidget.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hub/DataTrans.h"
#include "promoter/PromoterUi.h"

namespace promoter {

// Text shorter than 10 characters, including empty text, comes back whole.
std::string dateOf(const std::string& dateTime) { return dateTime.substr(0, 10); }

void setRowText(engine::Node& row, const char* name, const std::string& text) {
    // shared_from_this requires the row to be held by a shared pointer already, as the rows from
    // makeRows are.
    PromoterUi::setText(PromoterUi::find(row.shared_from_this(), name), text);
}

// Rounds up, then clamps: 41 entries at 20 a page give 3 pages, none give 1, and 500 give 25, cut
// to 20.
int LayerTGPagedList::pagesFor(size_t entries, size_t perPage) {
    if (perPage == 0) return 1;
    const size_t pages = (entries + perPage - 1) / perPage;
    return static_cast<int>(std::clamp<size_t>(pages, 1, kPageLimit));
}

void LayerTGPagedList::show() {
    setVisible(true);
    core::global_show(_frameBg);
}

void LayerTGPagedList::wirePager() {
    if (!_frameBg) return;
    for (const char* name : {"btnFirstPage", "btnProPage", "btnNextPage", "btnLastPage"})
        core::onCustomTouch(
            PromoterUi::find<engine::ui::Widget>(_frameBg, std::string("bottomBg/") + name),
            [this, name](engine::ui::Widget&) { onPressPageBtn(name); });
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnClose"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    PromoterUi::setText(PromoterUi::find(_frameBg, "bottomBg/lblPage"), "1/1");
}

void LayerTGPagedList::setList(nlohmann::json list) {
    // Anything but an array, such as null from a failed answer, becomes an empty list, so size and
    // index calls stay valid.
    list_ = list.is_array() ? std::move(list) : nlohmann::json::array();
    _curPage = 1;
    // The page count must be set before the page is shown, as the buttons and the label read it.
    _totalPage = pagesFor(list_.size(), rowsPerPage_);
    showListByPageIndex(1);
}

const nlohmann::json& LayerTGPagedList::entry(size_t i) const {
    // Static, so the returned reference stays valid after the call.
    static const nlohmann::json none;
    return i < list_.size() ? list_[i] : none;
}

void LayerTGPagedList::onPressPageBtn(const std::string& name) {
    if (_totalPage <= 0) return;
    int target = _curPage;
    if (name == "btnNextPage")
        target = _curPage + 1;
    else if (name == "btnProPage")
        target = _curPage - 1;
    else if (name == "btnFirstPage")
        target = 1;
    else if (name == "btnLastPage")
        target = _totalPage;
    // Previous on page 1 gives 0 and next on the last page gives one too many; both stop here, as
    // does a press that would redraw the current page.
    if (target < 1 || target > _totalPage || target == _curPage) return;
    showListByPageIndex(target);
    if (target == kPageLimit) hub::DataTrans::getInstance().onTipToast(kPageLimitToast);
}

// Does not check the range, so a caller must pass a page from 1 to _totalPage.
void LayerTGPagedList::showListByPageIndex(int page) {
    _curPage = page;
    fillPage(page);
    updateBtnsEnabled();
    PromoterUi::setText(PromoterUi::find(_frameBg, "bottomBg/lblPage"),
                        std::to_string(_curPage) + "/" + std::to_string(_totalPage));
}

void LayerTGPagedList::updateBtnsEnabled() {
    const auto touch = [this](const char* name, bool on) {
        if (auto b =
                PromoterUi::find<engine::ui::Widget>(_frameBg, std::string("bottomBg/") + name))
            b->setTouchEnabled(on);
    };
    // On "1/1" all four buttons are off.
    touch("btnProPage", _curPage > 1);
    touch("btnFirstPage", _curPage > 1);
    touch("btnNextPage", _curPage < _totalPage);
    touch("btnLastPage", _curPage < _totalPage);
}

std::vector<engine::NodePtr> LayerTGPagedList::makeRows(const char* itemLayout) {
    std::vector<engine::NodePtr> rows;
    auto list = PromoterUi::find<engine::ui::ListView>(_frameBg, "panel/listView");
    if (!list) return rows;
    list->setTouchEnabled(false);
    for (size_t i = 0; i < rowsPerPage_; ++i) {
        auto layout = engine::createNodeFromLayout(itemLayout);
        auto row =
            layout ? std::dynamic_pointer_cast<engine::ui::Widget>(layout->getChildByName("itemBg"))
                   : nullptr;
        // A missing layout or itemBg ends the loop, so the result may hold fewer rows than
        // rowsPerPage_; callers should go by its size.
        if (!row) break;
        // The row must leave its layout before the list can take it as a child; the local pointer
        // keeps it alive in between.
        row->removeFromParent();
        row->setVisible(false);
        list->pushBackCustomItem(row);
        rows.push_back(row);
    }
    return rows;
}

// Reads list_, so it gives the right answer only after setList.
void LayerTGPagedList::showNoData(const std::string& path) {
    if (auto none = PromoterUi::find(_frameBg, path)) none->setVisible(list_.empty());
}

}  // namespace promoter
