/*
 * Shows who the player is from data already held, and fills in the profit figures when the server
 * answers. onCreate writes the name, id and balance; onEnter sends the request, and a successful
 * reply goes through onCallBack to updateUI. The labels are driven by the kFigures table, so
 * another figure needs a new pair there and a label of that name in the layout.
 */
#include "promoter/LayerTGTeamReport.h"

#include "core/GlobalFunText.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

// Label and the field of the profit summary it shows.
constexpr std::pair<const char*, const char*> kFigures[] = {
    {"lblTotalProfit", "allGet"},
    {"lblProWeekProfit", "proWeekGet"},
    {"lblProWeekEffCnt", "proWeekEffUserCount"},
    {"lblYesProfit", "yesGet"},
    {"lblYesChargeProfit", "yesPayGet"},
    {"lblYesEffCnt", "yesEffUserCount"},
    {"lblTodayEffCnt", "todayEffUserCount"},
    {"lblWeekProfit", "weekGet"},
    {"lblWeekGameProfit", "weekGameGet"},
    {"lblWeekEffCnt", "weekEffUserCount"},
};

}  // namespace

void LayerTGTeamReport::onCreate() {
    if (!_frameBg) return;
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnClose"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    const auto login = core::UserInfo::getInstance().getMoreUserInfo();
    PromoterUi::setText(PromoterUi::find(_frameBg, "lblNickName"),
                        core::subUTF8String(login.base_info().nick_name(), 16));
    PromoterUi::setText(PromoterUi::find(_frameBg, "lblGameId"),
                        std::to_string(login.base_info().game_id()));
    // With no promoter info or no getBalance in it, the label keeps the text the layout gave it.
    if (auto info = DataSpreaderMgr::getInstance().getSpreaderInfo();
        info && PromoterUi::has(*info, "getBalance"))
        PromoterUi::setText(PromoterUi::find(_frameBg, "lblBalance"),
                            PromoterUi::field(*info, "getBalance") + "元");
}

void LayerTGTeamReport::onEnter() {
    CXUiViewBase::onEnter();
    // btnClose can remove the screen while the request is pending; a reply that comes after the
    // screen is gone is ignored.
    engine::NodeWeak weak = weak_from_this();
    DataSpreaderMgr::getInstance().sendGetProfitInfoReq(
        [weak](bool ok, const nlohmann::json& summary) {
            if (auto self = weak.lock())
                static_cast<LayerTGTeamReport&>(*self).onCallBack(ok, summary);
        });
}

void LayerTGTeamReport::show() {
    setVisible(true);
    core::global_show(_frameBg);
}

void LayerTGTeamReport::onCallBack(bool success, const nlohmann::json& summary) {
    // A failed reply leaves the figures as they were.
    if (success) updateUI(summary);
}

void LayerTGTeamReport::updateUI(const nlohmann::json& summary) {
    // Each figure stands alone: a summary holding only weekGet changes lblWeekProfit and no other
    // label.
    for (const auto& [label, name] : kFigures)
        if (PromoterUi::has(summary, name))
            PromoterUi::setText(PromoterUi::find(_frameBg, label),
                                PromoterUi::field(summary, name));
}

}  // namespace promoter
