/*
 * Leads the user through a password reset in three panels, of which one shows at a time: choosing
 * the route, checking the phone code and typing the new password. onClickEvent moves to the phone
 * panel, and a successful "findpsw2" reply moves on to the password panel. onClickChange then
 * sends the new password together with the same code, and success closes the dialog. The panels
 * are only hidden, so typed text outlives a switch. Replies arrive through weak references, as the
 * dialog may be gone by then.
 */
#include "personal/RetrievePwdDialog.h"

#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "common/SmsCountdown.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace personal {
namespace {

// Paths below Image_bg; the first three are the panels, the others the input fields inside them.
constexpr const char* kRoutePanel = "tongguozhaohui";
constexpr const char* kPhonePanel = "shoujiyanzheng";
constexpr const char* kPasswordPanel = "yanzheng";
constexpr const char* kCodeField = "shoujiyanzheng/xiugaimima/kuang2/Text_1";
constexpr const char* kNewField = "yanzheng/xiugaimima/kuang2/Text_1";
constexpr const char* kRepeatField = "yanzheng/xiugaimima/kuang3/Text_1";

}  // namespace

void RetrievePwdDialog::onCreate() {
    if (auto p = at(kRoutePanel)) p->setVisible(true);
    if (auto p = at(kPhonePanel)) p->setVisible(false);
    if (auto p = at(kPasswordPanel)) p->setVisible(false);
    // The countdown label belongs to the code button and stays hidden until a code is requested.
    if (auto countdown = at("shoujiyanzheng/Button_4/Text_2")) countdown->setVisible(false);

    auto* self = this;
    // Binds a button to a member function, so that the steps below read as a table of path and
    // action.
    const auto wire = [this](const char* path, void (RetrievePwdDialog::*method)()) {
        core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_bg, path),
                            [this, method](engine::ui::Widget&) { (this->*method)(); });
    };
    wire("tongguozhaohui/shouji/Button_1", &RetrievePwdDialog::onClickEvent);
    wire("shoujiyanzheng/Button_4", &RetrievePwdDialog::sendCode);
    wire("shoujiyanzheng/xiugaimima/queding", &RetrievePwdDialog::onClickPhone);
    wire("yanzheng/xiugaimima/queding", &RetrievePwdDialog::onClickChange);
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_bg, "guanbi"),
                        [self](engine::ui::Widget&) { self->removeFromParent(); });
    // Each of the three input fields lifts Image_bg along with the keyboard.
    for (const char* path : {kCodeField, kNewField, kRepeatField})
        common::PersonalUi::liftWithKeyboard(
            common::PersonalUi::find<engine::ui::TextField>(Image_bg, path), Image_bg,
            kKeyboardLift);
}

engine::NodePtr RetrievePwdDialog::at(const char* path) const {
    return common::PersonalUi::find(Image_bg, path);
}

std::string RetrievePwdDialog::typed(const char* path) const {
    return common::PersonalUi::textOf(at(path));
}

// A panel that is not found is skipped, and the other one still switches.
void RetrievePwdDialog::switchPanels(const char* from, const char* to) {
    if (auto p = at(from)) p->setVisible(false);
    if (auto p = at(to)) p->setVisible(true);
}

void RetrievePwdDialog::setNumber(const std::string& number) {
    common::PersonalUi::setTextOf(at("shoujiyanzheng/yanzhengchenggong"), number);
}

void RetrievePwdDialog::onClickEvent() { switchPanels(kRoutePanel, kPhonePanel); }

void RetrievePwdDialog::sendCode() {
    auto button = common::PersonalUi::find<engine::ui::Widget>(Image_bg, "shoujiyanzheng/Button_4");
    // The button is needed below to reach its two labels, so without it no code is requested.
    if (!button) return;
    // Nobody is logged in at the login screen: no password, and the account
    // name stands where the user id would.
    core::SignedApiRequest fields{{"guid", common::PhoneWebApi::deviceId()},
                                  {"password", ""},
                                  {"phone", core::UserInfo::getInstance().phone},
                                  {"sendtype", kRetrievePurpose},
                                  {"userid", accountName()}};
    // The button's own labels go along with the request: Text_1 as its caption and Text_2 as the
    // countdown that onCreate hid.
    common::SmsCountdown::send(button,
                               {button->getChildByName("Text_1"),
                                button->getChildByName<engine::ui::Text>("Text_2"), std::nullopt},
                               std::move(fields), secondsWhenMissing());
}

void RetrievePwdDialog::onClickPhone() {
    // Trimmed before the test, so a code of blanks alone counts as empty. onClickChange trims in
    // the same way, so both requests carry the same code.
    const std::string code = common::PersonalUi::trim(typed(kCodeField));
    if (code.empty()) return common::PersonalUi::tip("请输入验证码");
    core::SignedApiRequest fields{
        {"code", code}, {"guid", common::PhoneWebApi::deviceId()}, {"username", accountName()}};
    // The reply may come after the dialog was closed; a weak reference neither keeps it alive nor
    // leaves a dangling pointer.
    engine::NodeWeak weak = weak_from_this();
    common::PhoneWebApi::get().post(
        "findpsw2", std::move(fields), [weak](const core::WebApiReply& reply) {
            // A refused code leaves the phone panel open, so the user can correct it and try
            // again.
            if (!reply.succeeded()) return common::PersonalUi::tip(reply.message());
            if (auto node = weak.lock())
                static_cast<RetrievePwdDialog&>(*node).switchPanels(kPhonePanel, kPasswordPanel);
        });
}

void RetrievePwdDialog::onClickChange() {
    const std::string password = typed(kNewField);
    const std::string repeat = typed(kRepeatField);
    // The order decides which tip shows: empty fields first, then a mismatch, then the length.
    // Typing "abc" twice gets the length tip, "abc" and "abd" the mismatch tip. The passwords are
    // not trimmed, so blanks count as characters.
    if (password.empty()) return common::PersonalUi::tip("请输入新密码");
    if (repeat.empty()) return common::PersonalUi::tip("请再次输入新密码");
    if (password != repeat) return common::PersonalUi::tip("新密码和确认密码不一致");
    if (password.size() < 6) return common::PersonalUi::tip("新密码长度低于6位");

    // Computed once and captured by the reply handler, so passwordChanged receives the very hash
    // that was sent, even if the fields were edited meanwhile.
    const std::string hash = common::PhoneWebApi::typedPasswordHash(password);
    // The code that the check accepted is still in the hidden phone panel.
    core::SignedApiRequest fields{{"answer1", ""},
                                  {"answer2", ""},
                                  {"code", common::PersonalUi::trim(typed(kCodeField))},
                                  {"guid", common::PhoneWebApi::deviceId()},
                                  {"newpsw", hash},
                                  {"type", 2},
                                  {"username", accountName()}};
    engine::NodeWeak weak = weak_from_this();
    common::PhoneWebApi::get().post(
        "setnewpsw", std::move(fields), [weak, hash](const core::WebApiReply& reply) {
            // Shown for success and failure alike, and even when the dialog has been closed in the
            // meantime.
            common::PersonalUi::tip(reply.message());
            if (!reply.succeeded()) return;
            // The locked pointer keeps the dialog alive through both calls below, including its
            // own removal. The cast holds because the weak reference was taken from this dialog.
            auto node = weak.lock();
            if (!node) return;
            static_cast<RetrievePwdDialog&>(*node).passwordChanged(hash);
            node->removeFromParent();
        });
}

}  // namespace personal
