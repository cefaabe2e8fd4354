#include "personal/hall_new_grzx_RetrevePwd.h"

#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "core/UserInfo.h"

namespace personal {

void hall_new_grzx_RetrevePwd::onCreate() {
    RetrievePwdDialog::onCreate();
    setNumber(common::PersonalUi::maskPhone(core::UserInfo::getInstance().phone));
}

std::string hall_new_grzx_RetrevePwd::accountName() const {
    return core::UserInfo::getInstance().getMoreUserInfo().extra_info().account();
}

void hall_new_grzx_RetrevePwd::check() {
    core::SignedApiRequest fields{{"guid", common::PhoneWebApi::deviceId()},
                                  {"password", common::PhoneWebApi::loginPasswordHash()},
                                  {"userid", core::UserInfo::getInstance().getUserID()}};
    common::PhoneWebApi::get().post(
        "issetprotectorpbind", std::move(fields), [](const core::WebApiReply& reply) {
            if (!reply.succeeded()) return;
            const auto& json = reply.json();
            auto bound = json.find("IsPhoneBind");
            double n = 0;
            if (bound != json.end() && bound->is_number()) n = bound->get<double>();
            if (bound != json.end() && bound->is_string())
                n = core::Value(bound->get<std::string>()).toNumber().value_or(-1);
            if (n == 0) common::PersonalUi::tip("请绑定手机后再操作");
        });
}

}  // namespace personal
