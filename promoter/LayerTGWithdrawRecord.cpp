/*
 * Fetches the withdrawal records once and draws them page by page into a fixed set of row nodes.
 * onCreate makes the rows, the first onEnter sends the request, and the reply stores the list that
 * fillPage reads for each page.
 */
#include "promoter/LayerTGWithdrawRecord.h"

#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

}  // namespace

void LayerTGWithdrawRecord::onCreate() {
    if (!_frameBg) return;
    wirePager();
    rows_ = makeRows(kItemLayout);
}

void LayerTGWithdrawRecord::onEnter() {
    LayerTGPagedList::onEnter();
    if (requested_) return;
    requested_ = true;
    engine::NodeWeak weak = weak_from_this();
    // One request serves all pages; the weak pointer drops a reply that comes after the screen is
    // gone.
    DataSpreaderMgr::getInstance().sendGetWithdrawRecordReq(
        {{"pageSize", 200}}, [weak](bool ok, const json& records) {
            auto self = weak.lock();
            if (!ok || !self) return;
            auto& screen = static_cast<LayerTGWithdrawRecord&>(*self);
            screen.list_ = records.is_array() ? records : json::array();
            screen.showNoData("panel/ImgNoDataTip");
            screen.setList(screen.list_);
        });
}

void LayerTGWithdrawRecord::fillPage(int page) {
    // Pages count from 1: with 10 rows to a page, page 3 starts at record 2 * 10 = 20.
    fillRows(rows_, static_cast<size_t>(page - 1) * rowsPerPage(), list_,
             [](engine::Node& row, const json& record, size_t at) {
                 setRowText(row, "lblId", std::to_string(at + 1));
                 setRowText(row, "lblMoney", PromoterUi::field(record, "amount"));
                 setRowText(row, "lblTime", dateOf(PromoterUi::field(record, "addTimes")));
                 setRowText(row, "lblState", PromoterUi::field(record, "returnMes"));
             });
}

}  // namespace promoter
