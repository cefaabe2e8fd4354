#include "personal/hall_new_grzx_ChangePwd.h"

#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "common/redBag_bindPhone.h"
#include "core/PasswordHash.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/ui/TextField.h"
#include "personal/hall_new_grzx_RetrevePwd.h"

namespace personal {
void hall_new_grzx_ChangePwd::onCreate() {
    for (int box = 1; box <= 3; ++box) {
        auto text = common::PersonalUi::find<engine::ui::TextField>(
            Image_bg, "xiugaimima/kuang" + std::to_string(box) + "/Text_1");
        if (text) text->setCursorEnabled(true);
        common::PersonalUi::liftWithKeyboard(text, Image_bg, kKeyboardLift);
    }
    loading_ = core::Loading::create();
    addChild(loading_, 1000);
    auto* self = this;
    core::onCustomTouch(
        common::PersonalUi::find<engine::ui::Widget>(Image_bg, "xiugaimima/queding"),
        [self](engine::ui::Widget&) { self->onClickEvent(); });
    core::onCustomTouch(
        common::PersonalUi::find<engine::ui::Widget>(Image_bg, "xiugaimima/wangjimima"),
        [self](engine::ui::Widget&) { self->onClickForgot(); });
    engine::NodeWeak weak = weak_from_this();
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [weak](engine::ui::Widget&) {
                            if (auto node = weak.lock()) node->removeFromParent();
                        });
}

std::string hall_new_grzx_ChangePwd::field(int box) const {
    return common::PersonalUi::textOf(
        common::PersonalUi::find(Image_bg, "xiugaimima/kuang" + std::to_string(box) + "/Text_1"));
}

std::optional<std::string> hall_new_grzx_ChangePwd::check(const std::string& oldPwd,
                                                          const std::string& newPwd,
                                                          const std::string& again) {
    if (oldPwd.empty()) return "请您输入原密码";
    if (newPwd.empty()) return "请您输入新密码";
    if (again.empty()) return "请再次输入新密码";
    if (oldPwd.size() < 6) return "原密码长度不得低于6位";
    if (newPwd.size() < 6) return "新密码长度不得低于6位";
    if (again.size() < 6) return "确认密码长度低于6位";
    // Compared in the web API's hash form: the host keeps the logon
    // password either as typed or as its hash, and either must match.
    if (core::PasswordHash::forWebApi(oldPwd) != core::PasswordHash::loginPassword())
        return "原密码错误";
    if (newPwd != again) return "新密码和确认密码不一致";
    return std::nullopt;
}

void hall_new_grzx_ChangePwd::onClickEvent() {
    if (loading_->isVisible()) return;
    const std::string oldPwd = field(1);
    const std::string newPwd = field(2);
    if (auto failed = check(oldPwd, newPwd, field(3))) return common::PersonalUi::tip(*failed);

    const std::string newHash = core::PasswordHash::forWebApi(newPwd);
    core::SignedApiRequest fields{{"userid", core::UserInfo::getInstance().getUserID()},
                                  {"oldpwd", core::PasswordHash::forWebApi(oldPwd)},
                                  {"guid", common::PhoneWebApi::deviceId()},
                                  {"newpwd", newHash}};
    // The change waits under the overlay until its answer or the overlay's time-out.
    loading_->show();
    engine::NodeWeak weak = weak_from_this();
    common::PhoneWebApi::get().post(
        "editpwd", std::move(fields), [weak, newHash](const core::WebApiReply& reply) {
            common::PersonalUi::tip(reply.message());
            auto node = weak.lock();
            if (node) static_cast<hall_new_grzx_ChangePwd&>(*node).loading_->hide();
            if (reply.succeeded()) {
                // The signed requests of this run, and this dialog's check, read
                // the logon password from here until the next logon.
                core::UserInfo::getInstance().changedLoginPass = newHash;
                if (node) node->removeFromParent();
                return;
            }
        });
}

void hall_new_grzx_ChangePwd::onClickForgot() {
    if (core::UserInfo::getInstance().phone.empty()) {
        addChild(core::CXUiViewBase::create<common::redBag_bindPhone>());
        return;
    }
    auto retrieve = core::CXUiViewBase::create<hall_new_grzx_RetrevePwd>();
    retrieve->setName("my_mima");
    addChild(retrieve);
}

}  // namespace personal
