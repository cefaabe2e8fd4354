#include "personal/hall_new_grzx_bindPhone.h"

#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "common/SmsCountdown.h"
#include "core/GlobalFunChannel.h"
#include "core/SmsCodeSender.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/ui/TextField.h"
#include "hub/DataTransWeb.h"

namespace personal {
namespace {

constexpr const char* kBindPanel = "bangdingshouji";
constexpr const char* kBoundPanel = "yibangding";
constexpr const char* kUnbindPanel = "jiechubangding";

double numberOf(const std::string& text) { return core::Value(text).toNumber().value_or(0); }

}  // namespace

void hall_new_grzx_bindPhone::onCreate() {
    for (const char* name : {kBindPanel, kBoundPanel, kUnbindPanel})
        if (auto p = panel(name)) p->setVisible(false);
    masked_ = common::PersonalUi::maskPhone(core::UserInfo::getInstance().phone);

    auto* self = this;
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) { self->removeFromParent(); });
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(panel(kBindPanel), "queding"),
                        [self](engine::ui::Widget&) { self->onClickBind(); });
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(panel(kBoundPanel), "jiechu"),
                        [self](engine::ui::Widget&) { self->onClickYibang(); });
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(panel(kUnbindPanel), "jiechu"),
                        [self](engine::ui::Widget&) { self->onClickJiebang(); });
    wireSendButton(kBindPanel, "kuang2/Text_1", kBindPurpose);
    wireSendButton(kUnbindPanel, "kuang2/Text_1", kUnbindPurpose);
    for (const char* path : {"bangdingshouji/kuang1/Text_1", "bangdingshouji/kuang2/Text_1",
                             "bangdingshouji/kuang3/Text_1", "jiechubangding/kuang2/Text_1",
                             "jiechubangding/kuang3/Text_1"})
        common::PersonalUi::liftWithKeyboard(
            common::PersonalUi::find<engine::ui::TextField>(Image_bg, path), Image_bg,
            kKeyboardLift);

    engine::NodeWeak weak = weak_from_this();
    hub::DataTransWeb::getInstance().requestPhone([weak](const core::WebApiReply&) {
        auto node = weak.lock();
        if (!node) return;
        static_cast<hall_new_grzx_bindPhone&>(*node).showPanels(
            !core::UserInfo::getInstance().phone.empty());
    });
}

engine::NodePtr hall_new_grzx_bindPhone::panel(const char* name) const {
    return common::PersonalUi::find(Image_bg, name);
}

std::string hall_new_grzx_bindPhone::field(const char* path) const {
    return common::PersonalUi::textOf(common::PersonalUi::find(Image_bg, path));
}

void hall_new_grzx_bindPhone::wireSendButton(const char* panelName, const char* phonePath,
                                             int purpose) {
    auto button = common::PersonalUi::find<engine::ui::Widget>(panel(panelName), "yanzhenanniu");
    if (!button) return;
    if (auto countdown = button->getChildByName("Text_2")) countdown->setVisible(false);
    auto* self = this;
    const std::string phoneField = std::string(panelName) + "/" + phonePath;
    core::onCustomTouch(button, [self, phoneField, purpose](engine::ui::Widget& pressed) {
        auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(pressed.shared_from_this());
        self->sendMsgCode(self->field(phoneField.c_str()), widget, pressed.getChildByName("Text_1"),
                          pressed.getChildByName<engine::ui::Text>("Text_2"), purpose);
    });
}

void hall_new_grzx_bindPhone::showPanels(bool phoneBound) {
    if (auto p = panel(phoneBound ? kBoundPanel : kBindPanel)) p->setVisible(true);
    common::PersonalUi::setTextOf(common::PersonalUi::find(Image_bg, "yibangding/dianhua"),
                                  masked_);
    common::PersonalUi::setTextOf(common::PersonalUi::find(Image_bg, "jiechubangding/Text_8"),
                                  masked_);
}

void hall_new_grzx_bindPhone::sendMsgCode(const std::string& phone,
                                          const std::shared_ptr<engine::ui::Widget>& button,
                                          const engine::NodePtr& idle,
                                          const std::shared_ptr<engine::ui::Text>& countdown,
                                          int purpose) {
    if (!core::SmsCodeSender::isPhoneNumber(phone)) {
        common::PersonalUi::tip(core::SmsCodeSender::kBadPhoneTip);
        if (button) button->setEnabled(true);
        return;
    }
    core::SignedApiRequest fields{{"guid", common::PhoneWebApi::deviceId()},
                                  {"password", common::PhoneWebApi::loginPasswordHash()},
                                  {"phone", phone},
                                  {"sendtype", purpose},
                                  {"userid", common::PhoneWebApi::userIdText()}};
    common::SmsCountdown::send(button, {idle, countdown, std::nullopt}, std::move(fields));
}

void hall_new_grzx_bindPhone::onClickBind() {
    const std::string safePassword = field("bangdingshouji/kuang1/Text_1");
    const std::string phone = field("bangdingshouji/kuang2/Text_1");
    const std::string code = field("bangdingshouji/kuang3/Text_1");
    if (safePassword.empty()) return common::PersonalUi::tip("请输入保险箱密码");
    if (phone.empty()) return common::PersonalUi::tip("请输入手机号码");
    if (code.empty()) return common::PersonalUi::tip("请输入验证码");
    if (!common::PersonalUi::isDigits(phone, 11))
        return common::PersonalUi::tip("手机号码格式错误");
    if (!common::PersonalUi::isDigits(code, 6)) return common::PersonalUi::tip("验证码格式错误");

    const auto [unionId, siteId] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    core::SignedApiRequest fields{
        {"bxxpwd", common::PhoneWebApi::typedPasswordHash(safePassword)},
        {"code", code},
        {"gameid", 0},
        {"guid", common::PhoneWebApi::deviceId()},
        {"password", common::PhoneWebApi::loginPasswordHash()},
        {"phone", phone},
        {"siteid", numberOf(siteId)},
        {"unionid", numberOf(unionId)},
        {"userid", core::UserInfo::getInstance().getUserID()},
        {"version", common::PhoneWebApi::versionName()},
    };
    engine::NodeWeak weak = weak_from_this();
    common::PhoneWebApi::get().post("phonebindnew", std::move(fields),
                                    [weak, phone](const core::WebApiReply& reply) {
                                        common::PersonalUi::tip(reply.message());
                                        if (!reply.succeeded()) return;
                                        core::UserInfo::getInstance().phone = phone;
                                        if (auto node = weak.lock()) node->removeFromParent();
                                    });
}

void hall_new_grzx_bindPhone::onClickYibang() {
    if (auto p = panel(kBoundPanel)) p->setVisible(false);
    if (auto p = panel(kUnbindPanel)) p->setVisible(true);
}

void hall_new_grzx_bindPhone::onClickJiebang() {
    const std::string phone = field("jiechubangding/kuang2/Text_1");
    const std::string code = field("jiechubangding/kuang3/Text_1");
    if (phone.empty()) return common::PersonalUi::tip("请输入手机号码");
    if (code.empty()) return common::PersonalUi::tip("请输入验证码");
    if (!common::PersonalUi::isDigits(phone, 11))
        return common::PersonalUi::tip("手机号码格式错误");
    if (!common::PersonalUi::isDigits(code, 6)) return common::PersonalUi::tip("验证码格式错误");

    // The number only served the code request; the server checks the code.
    core::SignedApiRequest fields{{"code", code},
                                  {"guid", common::PhoneWebApi::deviceId()},
                                  {"password", common::PhoneWebApi::loginPasswordHash()},
                                  {"userid", core::UserInfo::getInstance().getUserID()}};
    engine::NodeWeak weak = weak_from_this();
    common::PhoneWebApi::get().post("cancelbindphone", std::move(fields),
                                    [weak](const core::WebApiReply& reply) {
                                        common::PersonalUi::tip(reply.message());
                                        if (!reply.succeeded()) return;
                                        core::UserInfo::getInstance().phone.clear();
                                        if (auto node = weak.lock()) node->removeFromParent();
                                    });
}

}  // namespace personal
