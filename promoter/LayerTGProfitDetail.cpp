/*
 * Shows the promoter's totals and the paged profit records. onCreate fills the header from data
 * the manager already holds, wires the pager and builds the row nodes. onEnter then asks for the
 * records, and the reply passes them to setList of the paged base. fillPage writes one page of
 * list_ into the same row nodes each time.
 */
#include "promoter/LayerTGProfitDetail.h"

#include "core/GlobalFunText.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

}  // namespace

void LayerTGProfitDetail::onCreate() {
    if (!_frameBg) return;
    wirePager();
    auto& mgr = DataSpreaderMgr::getInstance();
    const auto config = mgr.getSpreaderConfig();
    const auto info = mgr.getSpreaderInfo();
    PromoterUi::setText(PromoterUi::find(_frameBg, "textDes"),
                        config ? PromoterUi::field(*config, "dataRemark") : "");
    PromoterUi::setText(PromoterUi::find(_frameBg, "lblTotalCount"),
                        info && PromoterUi::has(*info, "effUserCount")
                            ? PromoterUi::field(*info, "effUserCount")
                            : "0");
    PromoterUi::setText(
        PromoterUi::find(_frameBg, "lblTotalProfit"),
        info && PromoterUi::has(*info, "allGet") ? PromoterUi::field(*info, "allGet") : "0.00");
    rows_ = makeRows(kItemLayout);
}

void LayerTGProfitDetail::onEnter() {
    LayerTGPagedList::onEnter();
    // Set before the request goes out, so entering the scene again sends nothing more, even after
    // a failed reply.
    if (requested_) return;
    requested_ = true;
    // The reply may come after the screen has gone; the lock then fails and the reply is dropped.
    engine::NodeWeak weak = weak_from_this();
    DataSpreaderMgr::getInstance().sendGetAllProfitRecordReq([weak](bool ok, const json&) {
        auto self = weak.lock();
        if (!ok || !self) return;
        auto& screen = static_cast<LayerTGProfitDetail&>(*self);
        screen.list_ = DataSpreaderMgr::getInstance().getAllProfitList();
        screen.showNoData("panel/ImgNoDataTip");
        screen.setList(screen.list_);
    });
}

void LayerTGProfitDetail::fillPage(int page) {
    // Pages count from 1: with 7 rows a page, page 2 starts at index (2 - 1) * 7 = 7.
    fillRows(rows_, static_cast<size_t>(page - 1) * rowsPerPage(), list_,
             [](engine::Node& row, const json& record, size_t) {
                 setRowText(row, "lblGameId", PromoterUi::field(record, "gameId"));
                 setRowText(row, "lblNickName",
                            core::subUTF8String(PromoterUi::field(record, "nickName"), 14));
                 setRowText(row, "lblType", PromoterUi::field(record, "profitType"));
                 setRowText(row, "lblTime", dateOf(PromoterUi::field(record, "date")));
                 setRowText(row, "lblMoney", PromoterUi::field(record, "amount"));
             });
}

}  // namespace promoter
