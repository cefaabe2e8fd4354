// The two web pay pages of the payment service: the desktop page that takes
// one order, and the page that offers further payment methods.
#include <cstdio>

#include "bridge/help.h"
#include "common/Pay.h"
#include "common/PayPlatform.h"
#include "core/BuildSettings.h"
#include "core/Clock.h"
#include "core/RequiredSetting.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/sendMyHttpReq.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "host/Host.h"

namespace common {
namespace {

constexpr int kPayPageAppId = 10024;
constexpr int kDesktopPayPageAppId = 10003;
constexpr int kWeChatLogin = 4;

std::string format(const char* pattern, auto... args) {
    const int size = std::snprintf(nullptr, 0, pattern, args...);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, args...);
    return out;
}

std::string loginPassword() {
    return core::UserInfo::getInstance().getMoreUserInfo().extra_info().login_pass();
}

bool wechatLogin() {
    const auto kind = host::current().getChannelDef("nLoginType");
    return kind && core::Value(*kind).toNumber() == kWeChatLogin;
}

long long number(const std::string& text) { return core::Value(text).toInteger().value_or(0); }

}  // namespace

std::string Pay::payPageRoot() const {
    if (!roots_.payPage.empty()) return roots_.payPage;
    const bool test = core::webApiMode() == 1;
    return "https://" +
           core::BuildSettings::get().value(test ? kPayPageTestHostSetting : kPayPageHostSetting) +
           "/";
}

std::string Pay::desktopPayRoot() const {
    if (!roots_.desktopPay.empty()) return roots_.desktopPay;
    return "https://" + core::BuildSettings::get().value(kDesktopPayHostSetting);
}

std::optional<std::string> Pay::payDes(const std::string& text) {
    return host::current().getDesWebStr(text);
}

void Pay::webPay(double amount, const std::string& orderNum, int desktopCode) {
    // A login served by the host's plaza or by WeChat hands over the password
    // the server checks as it is; others hand over its digest.
    std::string password = loginPassword();
    if (!PayPlatform::isMosaPlaza() && !wechatLogin()) password = engine::crypto::md5Hex(password);
    const long long user = static_cast<long long>(userid);
    const std::string key = core::SignedApiRequest::signingKey();
    const std::string sign =
        engine::crypto::md5Hex(format("%s%.2f%s%d%lld%s", password.c_str(), amount,
                                      orderNum.c_str(), desktopCode, user, key.c_str()));
    const std::string query =
        format("userid=%lld&password=%s&payamount=%.2f&payorderid=%s&paytype=%d&sign=%s", user,
               password.c_str(), amount, orderNum.c_str(), desktopCode, sign.c_str());
    const auto cipher = host::current().getDesStr(query);
    if (!cipher) {
        engine::logLine("PayInfo: no cipher text for the desktop pay page");
        return;
    }
    PayPlatform::openInBrowser(desktopPayRoot() + "/do.aspx?action=submitpay&pm=" + *cipher);
}

std::string Pay::getPayViewURL() {
    const auto [unionId, siteId] = PayPlatform::channel();
    const std::string guid = bridge::help::getInstance().getModelID();
    const std::string encrypt = payDes(guid).value_or("");
    std::string password = loginPassword();
    if (password.size() < 32) password = engine::crypto::md5Hex(password);
    const int appId = PayPlatform::isDesktop() ? kDesktopPayPageAppId : kPayPageAppId;
    const long long code =
        core::Clock::current().nowSeconds() * 1000 + host::current().getMillisecond();
    const long long user = static_cast<long long>(
        core::UserInfo::getInstance().getMoreUserInfo().base_info().user_id());
    const std::string fields = format(
        "channelId=%lld&barId=%lld&userId=%lld&password=%s&appId=%d&guid=%s&encrypt=%s&code=%lld",
        number(unionId), number(siteId), user, password.c_str(), appId, guid.c_str(),
        encrypt.c_str(), code);
    const std::string sign =
        engine::crypto::md5Hex(fields + core::requiredSetting(kPayPageSignKeySetting));
    const auto cipher = payDes(fields + "&sign=" + sign);
    if (!cipher) return "";
    return payPageRoot() + "client_do.aspx?pm=" + *cipher;
}

}  // namespace common
