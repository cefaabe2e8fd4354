/*
 * Fills the tab in stages: nickname and game id come at once from the user info, while level and
 * balance follow whenever DataSpreaderMgr raises its refresh event. The QR code needs two requests
 * in a row, first the login and then the platform list, and a failure of either ends the chain
 * without drawing it. The buttons share one handler, onPressButton, which picks the screen to open
 * from the button's name.
 */
#include "promoter/LayerTGMyReward.h"

#include "core/GlobalFunEvents.h"
#include "core/GlobalFunText.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/Sprite.h"
#include "hub/DataTrans.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/LayerTGApplyWithdraw.h"
#include "promoter/LayerTGProfitDetail.h"
#include "promoter/LayerTGTeamReport.h"
#include "promoter/LayerTGUserList.h"
#include "promoter/LayerTGWithdrawRecord.h"
#include "promoter/PromoterOpeners.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

// Button and the click record it reports.
constexpr std::pair<const char*, const char*> kButtons[] = {
    {"btnDetail", "global_EventId_tgy_jjxq"},     {"btnWithdraw", "global_EventId_tgy_txje"},
    {"btnShare", "global_EventId_tgy_fxzq"},      {"btnProfitDetail", "global_EventId_tgy_symx"},
    {"btnTGUsers", "global_EventId_tgy_tgcy"},    {"btnWithdrawRecord", "global_EventId_tgy_txjl"},
    {"btnTeamReport", "global_EventId_tgy_tdbb"},
};

// Gives the openers a plain function that makes a screen of type T, so the screen is built only if
// the opener calls it.
template <class T>
engine::NodePtr make() {
    return core::CXUiViewBase::create<T>();
}

}  // namespace

void LayerTGMyReward::onCreate() {
    if (!_frameBg) return;
    PromoterUi::loadFrames();
    for (const auto& [name, record] : kButtons)
        core::onCustomTouch(
            PromoterUi::find<engine::ui::Widget>(_frameBg, name),
            [this, button = std::string(name)](engine::ui::Widget&) { onPressButton(button); },
            true, core::eventConfig::get().record(record));
    const auto login = core::UserInfo::getInstance().getMoreUserInfo();
    PromoterUi::setText(PromoterUi::find(_frameBg, "lblGameName"),
                        core::subUTF8String(login.base_info().nick_name(), 16));
    PromoterUi::setText(PromoterUi::find(_frameBg, "lblGameId"),
                        std::to_string(login.base_info().game_id()));
    // Stands in until a refresh brings a getBalance value.
    PromoterUi::setText(PromoterUi::find(_frameBg, "balanceBg/lblBalance"), "0.00");
    // Registered before the login request goes out, so a refresh raised while it is being answered
    // is not missed.
    core::registerListenerWithSceneGraph(
        shared_from_this(),
        [](engine::Node& node, engine::EventCustom&) {
            static_cast<LayerTGMyReward&>(node).updateSpreaderInfo();
        },
        DataSpreaderMgr::kRefreshEvent);
    // The request can outlive the tab, so its callback must not hold a bare this.
    engine::NodeWeak weak = weak_from_this();
    DataSpreaderMgr::getInstance().sendLoginSpreaderSystemReq([weak](bool ok, const json&) {
        if (auto self = weak.lock()) static_cast<LayerTGMyReward&>(*self).onLoginSuccess(ok);
    });
}

// Runs on each refresh event. Fields are tested one by one, so an answer that lacks one leaves the
// text or icon already on screen, and a missing or non-object info changes nothing.
void LayerTGMyReward::updateSpreaderInfo() {
    const auto info = DataSpreaderMgr::getInstance().getSpreaderInfo();
    if (!info || !info->is_object()) return;
    if (PromoterUi::has(*info, "getBalance"))
        PromoterUi::setText(PromoterUi::find(_frameBg, "balanceBg/lblBalance"),
                            PromoterUi::field(*info, "getBalance"));
    if (PromoterUi::has(*info, "spreaderTypeName"))
        PromoterUi::setText(PromoterUi::find(_frameBg, "spreaderBg/lblSpreaderName"),
                            PromoterUi::field(*info, "spreaderTypeName"));
    // The level id is part of the frame name: id 2 selects "tg_jibie2.png".
    if (PromoterUi::has(*info, "spreaderTypeId"))
        if (auto icon = PromoterUi::find<engine::Sprite>(_frameBg, "spreaderBg/sprIcon"))
            icon->setSpriteFrame("tg_jibie" + PromoterUi::field(*info, "spreaderTypeId") + ".png");
}

// The platform list is asked for only after a successful login; otherwise the tab stays as it is.
void LayerTGMyReward::onLoginSuccess(bool success) {
    if (!success) return;
    engine::NodeWeak weak = weak_from_this();
    DataSpreaderMgr::getInstance().sendGetPlatformListReq([weak](bool ok, const json&) {
        if (auto self = weak.lock()) static_cast<LayerTGMyReward&>(*self).onGetPlatformConfig(ok);
    });
}

void LayerTGMyReward::onGetPlatformConfig(bool success) {
    if (!success) return;
    const auto entry = DataSpreaderMgr::getInstance().getPlatformConfig();
    // Without a share address there is nothing to encode, so the QR area is left untouched.
    if (!entry || !PromoterUi::has(*entry, "shareUrl")) return;
    auto qrCodeBg = PromoterUi::find(_frameBg, "qrCodeBg");
    // The edition selects the numbers passed on for the code: 123, 159 and 0.65 in one, 115, 157
    // and 0.7 in the other. The code is added first and finished afterwards.
    const bool tarn = PromoterUi::tarnEdition();
    PromoterUi::addHostQrCode(qrCodeBg, PromoterUi::field(*entry, "shareUrl"), tarn ? 123.f : 115.f,
                              tarn ? 159.f : 157.f);
    PromoterUi::finishQrCode(qrCodeBg, tarn ? 0.65f : 0.7f, 0.5f);
}

// The screen's node name is derived from the button, so "btnShare" opens "btnShareLayer". A name
// outside the chain below opens nothing.
void LayerTGMyReward::onPressButton(const std::string& button) {
    const std::string name = button + "Layer";
    if (button == "btnDetail") {
        PromoterOpeners::openUpgradeDetail(name, false);
    } else if (button == "btnWithdraw") {
        // On Windows the player gets a toast and the withdrawal dialog is never made.
        if (PromoterUi::onWindows()) {
            hub::DataTrans::getInstance().onTipToast(kNoWithdrawHere);
            return;
        }
        PromoterUi::openOnScene(name, make<LayerTGApplyWithdraw>);
    } else if (button == "btnShare") {
        PromoterOpeners::openShare(name, kNoWeChat, false);
    } else if (button == "btnProfitDetail") {
        PromoterUi::openOnScene(name, make<LayerTGProfitDetail>);
    } else if (button == "btnTGUsers") {
        PromoterUi::openOnScene(name, make<LayerTGUserList>);
    } else if (button == "btnWithdrawRecord") {
        PromoterUi::openOnScene(name, make<LayerTGWithdrawRecord>);
    } else if (button == "btnTeamReport") {
        PromoterUi::openOnScene(name, make<LayerTGTeamReport>);
    }
}

}  // namespace promoter
