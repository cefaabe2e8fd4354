/*
 * Takes an amount, checks it against the cached balance and minimum, and sends it as a withdrawal.
 * The press stores the amount in money_, and processWithdraw either sends it at once or starts the
 * Alipay login and waits. The host answers with an event, and its handler resumes with the waiting
 * amount. takeAmount empties money_ at the moment of sending, which ties one press to at most one
 * request. Money is compared in integer cents throughout.
 */
#include "promoter/LayerTGApplyWithdraw.h"

#include <any>
#include <nlohmann/json.hpp>

#include "bridge/help.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterSign.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

DataSpreaderMgr& mgr() { return DataSpreaderMgr::getInstance(); }

void toast(const std::string& text) { hub::DataTrans::getInstance().onTipToast(text); }

// A text field of the host's notice event; empty when it has none.
std::string noticeField(const engine::EventCustom& event, const char* name) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so a foreign notice reads as empty.
    const auto* data = std::any_cast<json>(&event.getUserData());
    if (!data || !data->is_object() || !data->contains(name)) return "";
    return PromoterSign::valueText((*data)[name]);
}

// A missing or unreadable balance counts as 0, so the press handler then refuses any amount above
// zero.
long long balanceOf(const std::optional<json>& info) {
    if (!info) return 0;
    return PromoterUi::parseCents(PromoterUi::field(*info, "getBalance")).value_or(0);
}

}  // namespace

void LayerTGApplyWithdraw::onCreate() {
    if (!_frameBg) return;
    const auto info = mgr().getSpreaderInfo();
    const auto config = mgr().getSpreaderConfig();
    balanceCents_ = balanceOf(info);
    PromoterUi::setText(PromoterUi::find(_frameBg, "lblMoney"),
                        info && PromoterUi::has(*info, "getBalance")
                            ? PromoterUi::field(*info, "getBalance")
                            : "0.00");
    if (info)
        spreaderId_ =
            core::Value(PromoterUi::field(*info, "spreaderTypeId")).toInteger().value_or(0);
    if (config)
        minWithdrawCents_ =
            PromoterUi::parseCents(PromoterUi::field(*config, "minWithdraw")).value_or(100);

    if (auto icon = PromoterUi::find(_frameBg, "sprWXIcon")) icon->setVisible(false);
    PromoterUi::setText(PromoterUi::find(_frameBg, "textDes1"), kToAlipay);
    auto des2 = PromoterUi::find(_frameBg, "textDes2");
    // The second entry is the one shown here. A missing list defaults to null, fails the array
    // test and hides the label.
    const json notes = config ? config->value("withdrawDescription", json()) : json();
    if (notes.is_array() && notes.size() >= 2) {
        PromoterUi::setText(des2, PromoterUi::urlDecode(PromoterSign::valueText(notes[1])));
    } else if (des2) {
        des2->setVisible(false);
    }

    field_ = PromoterUi::find<engine::ui::TextField>(_frameBg, "editBoxBg/textField");
    if (field_) {
        // The amount stands at the right of its box, centred in height.
        field_->setTextHorizontalAlignment(engine::TextHAlignment::RIGHT);
        field_->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
        field_->setCursorEnabled(true);
        field_->addEventListener([this](engine::ui::TextField*,
                                        engine::ui::TextField::EventType t) { onFieldEvent(t); });
    }

    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnClose"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnWithdrawCash"),
                        [this](engine::ui::Widget&) { onPressWithdrawCashBtn(); });

    // The handlers get the dialog back as their node argument and capture nothing, so they add no
    // owning reference that could keep it alive.
    auto self = shared_from_this();
    core::registerListenerWithSceneGraph(
        self,
        [](engine::Node& n, engine::EventCustom&) {
            static_cast<LayerTGApplyWithdraw&>(n).updateMoney();
        },
        DataSpreaderMgr::kRefreshEvent);
    core::registerListenerWithSceneGraph(
        self,
        [](engine::Node& n, engine::EventCustom& e) {
            static_cast<LayerTGApplyWithdraw&>(n).onLoginAliPay(e);
        },
        "OnLoginAliPay");
    core::registerListenerWithSceneGraph(
        self,
        [](engine::Node& n, engine::EventCustom& e) {
            static_cast<LayerTGApplyWithdraw&>(n).onGetTARNTOpenId(e);
        },
        "OnGetTARNTOpenId");
}

void LayerTGApplyWithdraw::show() {
    setVisible(true);
    core::global_show(_frameBg);
}

void LayerTGApplyWithdraw::onFieldEvent(engine::ui::TextField::EventType type) {
    // The text is rewritten only when the keyboard lets go of the field, not in the middle of
    // typing. Text that does not parse stays for the user to correct.
    if (type != engine::ui::TextField::EventType::DETACH_WITH_IME || !field_) return;
    if (auto cents = PromoterUi::parseCents(field_->getString()))
        field_->setString(PromoterUi::formatCents(*cents));
}

void LayerTGApplyWithdraw::onPressWithdrawCashBtn() {
    if (spreaderId_ == 0) return toast(kNotPromoter);
    const auto cents = PromoterUi::parseCents(field_ ? field_->getString() : "");
    if (!cents) return toast(kBadInput);
    // The balance is tested before the minimum. With 5000 cents held and a minimum of 1000, an
    // entry of 6000 is told the balance is short, 500 is told the minimum, and 1000 goes through.
    if (*cents > balanceCents_) return toast(kNotEnough);
    // A withdrawal of nothing is no withdrawal, whatever the minimum says.
    if (*cents < minWithdrawCents_ || *cents == 0) {
        std::string text = kBelowMinimum;
        // The minimum is shown in whole yuan, 1000 cents as "10". kBelowMinimum must contain "%d":
        // otherwise find gives npos and replace throws.
        text.replace(text.find("%d"), 2, std::to_string(minWithdrawCents_ / 100));
        return toast(text);
    }
    money_ = *cents;
    processWithdraw();
}

// Reading and clearing are one step, so a repeated notice finds money_ empty and stops at its
// check.
std::optional<long long> LayerTGApplyWithdraw::takeAmount() {
    auto amount = money_;
    money_.reset();
    return amount;
}

void LayerTGApplyWithdraw::clearAmount() {
    if (field_) field_->setString("");
}

// Runs up to twice for one press. With a cached Alipay user id the amount is sent now. Otherwise
// the login is started, with the cached authorisation text or one fetched first, and money_ keeps
// waiting; onLoginAliPay stores the id and calls this again, which then takes the first branch.
// The amount comes from money_, so editing the field during the login does not change it.
void LayerTGApplyWithdraw::processWithdraw() {
    if (!money_) return;
    engine::NodeWeak weak = weak_from_this();
    auto onResult = [weak](bool ok, const json&) {
        if (auto node = weak.lock())
            static_cast<LayerTGApplyWithdraw&>(*node).onWithdrawCallFunc(ok);
    };
    if (mgr().getAlipayUserId()) {
        clearAmount();
        // takeAmount can be dereferenced because money_ was checked on entry and clearAmount only
        // empties the text field.
        mgr().sendApplyAlipayWithdrawReq(DataSpreaderMgr::Cents{*takeAmount()}, onResult);
        return;
    }
    if (auto info = mgr().getAlipayAuthInfo()) {
        bridge::help::getInstance().logonAlipay(*info);
        return;
    }
    mgr().sendGetAlipayAuthInfoReq([weak](bool ok, const json& info) {
        // The dialog that waits for the host's answer must still be there.
        if (!ok || !info.is_string() || !weak.lock()) return;
        bridge::help::getInstance().logonAlipay(info.get<std::string>());
    });
}

void LayerTGApplyWithdraw::onLoginAliPay(const engine::EventCustom& event) {
    std::string userId = noticeField(event, "alipay_user_id");
    // A notice for no withdrawal of this dialog, or one already sent, sends nothing.
    if (userId.empty() || !money_) return;
    // The id must be stored before the call, or processWithdraw would start the login again.
    mgr().setAlipayUserId(std::move(userId));
    processWithdraw();
}

// Draws on the same money_ as the Alipay notice, so whichever notice comes first uses the amount
// and the other finds nothing.
void LayerTGApplyWithdraw::onGetTARNTOpenId(const engine::EventCustom& event) {
    const std::string openId = noticeField(event, "openid");
    if (openId.empty() || !money_) return;
    clearAmount();
    engine::NodeWeak weak = weak_from_this();
    mgr().sendApplyWXWithdrawReq(
        DataSpreaderMgr::Cents{*takeAmount()}, openId, [weak](bool ok, const json&) {
            if (auto node = weak.lock())
                static_cast<LayerTGApplyWithdraw&>(*node).onWithdrawCallFunc(ok);
        });
}

void LayerTGApplyWithdraw::onWithdrawCallFunc(bool success) {
    // After a failure the form stays up, but amount and field are already empty, so the user has
    // to enter the sum again.
    if (!success) return;
    // Asks for the record anew because the balance has changed; updateMoney takes it over when
    // kRefreshEvent arrives.
    mgr().sendGetSpreaderInfoReq();
    if (_frameBg) _frameBg->setVisible(false);
    showWithdrawSuccessResult();
}

void LayerTGApplyWithdraw::showWithdrawSuccessResult() {
    if (getChildByName(kResultName)) return;
    auto panel = engine::createNodeFromLayout(kResultLayout);
    if (!panel) return;
    panel->setName(kResultName);
    addChild(panel);
    if (auto backdrop = PromoterUi::find(panel, "Panel"))
        backdrop->setContentSize(engine::Director::getInstance().getVisibleSize());
    auto frame = PromoterUi::find(panel, "frameBg");
    // The result frame copies the size and position of the form's frame, which was hidden just
    // before, and so stands in its place.
    if (frame && _frameBg) {
        frame->setContentSize(_frameBg->getContentSize());
        frame->setPosition(_frameBg->getPosition());
        core::global_show(frame);
    }
    PromoterUi::setText(PromoterUi::find(panel, "textMsg"), kCheckAlipay);
    // The handler sits on a button inside the panel; an owning pointer there would form a cycle
    // and keep the panel alive.
    engine::NodeWeak weakPanel = panel;
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(panel, "btnClose"),
                        [this, weakPanel](engine::ui::Widget&) {
                            // The form comes back before the panel goes, ready for another
                            // withdrawal.
                            if (_frameBg) _frameBg->setVisible(true);
                            if (auto shown = weakPanel.lock()) shown->removeFromParent();
                        });
}

void LayerTGApplyWithdraw::updateMoney() {
    const auto info = mgr().getSpreaderInfo();
    if (!info) return;
    // Stored balance and label change together, so the press handler checks against the sum the
    // user sees. With no record cached both keep their old values.
    balanceCents_ = balanceOf(info);
    PromoterUi::setText(PromoterUi::find(_frameBg, "lblMoney"),
                        PromoterUi::field(*info, "getBalance"));
}

}  // namespace promoter
