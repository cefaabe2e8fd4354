#include "common/PhoneWebApi.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/PasswordHash.h"
#include "core/UserInfo.h"

namespace common {

PhoneWebApi& PhoneWebApi::get() { return core::App::get().lazy<PhoneWebApi>(); }

void PhoneWebApi::post(const std::string& action, core::SignedApiRequest fields,
                       core::WebApiCallback callback, const std::string& format) const {
    fields.sign();
    if (root_.empty())
        core::sendMyHttpReq(action, fields, "POST", std::move(callback), format);
    else
        core::sendMyHttpReqTo(root_, action, fields, "POST", std::move(callback), format);
}

std::string PhoneWebApi::deviceId() { return bridge::help::getInstance().getModelID(); }

std::string PhoneWebApi::versionName() {
    return bridge::help::getInstance().getVersionName().toText();
}

std::string PhoneWebApi::userIdText() {
    return std::to_string(core::UserInfo::getInstance().getUserID());
}

std::string PhoneWebApi::loginPasswordHash() { return core::PasswordHash::loginPassword(); }

std::string PhoneWebApi::typedPasswordHash(const std::string& typed) {
    return core::PasswordHash::forWebApi(typed);
}

}  // namespace common
