#include "personal/hall_new_login_forgetpassword.h"

#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "common/redBag_bindPhone.h"
#include "core/customWidget.h"
#include "personal/hall_new_login_RetrevePwd.h"

namespace personal {
namespace {

double flag(const nlohmann::json& reply, const char* name) {
    auto it = reply.find(name);
    if (it == reply.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return core::Value(it->get<std::string>()).toNumber().value_or(0);
    return 0;
}

void route(const core::WebApiReply& reply, const std::string& account) {
    if (!reply.succeeded()) return common::PersonalUi::tip(reply.message());
    const double questions = flag(reply.json(), "IsSetProtect");
    const double phoneBound = flag(reply.json(), "IsPhoneBind");
    auto scene = common::PersonalUi::runningScene();
    if (questions == 0 && phoneBound == 0) {
        if (scene) scene->addChild(core::CXUiViewBase::create<common::redBag_bindPhone>());
    } else if (questions == 1) {
        common::PersonalUi::tip("请联系客服");
    } else {
        auto retrieve = core::CXUiViewBase::create<hall_new_login_RetrevePwd>();
        const auto phone = reply.json().find("Phone");
        retrieve->setData(account, phone != reply.json().end() && phone->is_string()
                                       ? phone->get<std::string>()
                                       : std::string());
        retrieve->setName("my_mima");
        if (scene) scene->addChild(retrieve);
    }
}

}  // namespace

void hall_new_login_forgetpassword::onCreate() {
    auto* self = this;
    core::onCustomTouch(
        common::PersonalUi::find<engine::ui::Widget>(Image_bg, "xiugaimima/queding"),
        [self](engine::ui::Widget&) { self->onClickEvent(); });
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) { self->removeFromParent(); });
}

void hall_new_login_forgetpassword::onClickEvent() {
    const std::string account =
        common::PersonalUi::textOf(common::PersonalUi::find(Image_bg, "xiugaimima/kuang1/Text_1"));
    if (account.empty()) return common::PersonalUi::tip("请您输入游戏账号");
    core::SignedApiRequest fields{{"guid", common::PhoneWebApi::deviceId()}, {"username", account}};
    common::PhoneWebApi::get().post(
        "findpswchkun", std::move(fields),
        [account](const core::WebApiReply& reply) { route(reply, account); });
}

}  // namespace personal
