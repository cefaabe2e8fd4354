// Payment, outside logins, bindings and the review and WeChat questions.
#include "bridge/BridgeRunner.h"
#include "bridge/HelpCallTable.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/Value.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace bridge {
namespace {

const core::Globals& globals() { return core::App::get().globals(); }

bool isNumber(const host::BridgeValue& v, double n) {
    auto number = v.toNumber();
    return number && *number == n;
}

}  // namespace

void help::registerScriptHandler(const Value& listener) {
    // The key goes with every registration: it is what the host looks for,
    // and the pay callers all hand over an empty listener.
    const IosCall& call = *HelpCallTable::find("registerScriptHandler").ios;
    BridgeRunner::iosDict(call, {{std::string(call.keys.front()), listener}});
}

// --- Payment ---

void help::start_alipay(const Value& order, const Value& price, const Value& gold) {
    run("start_alipay", {order, price, gold});
}

void help::alipayPay(const host::BridgeDict& dict, const Value& listener) {
    if (!globals().isIOS()) return;
    registerScriptHandler(listener);
    BridgeRunner::iosDict(*HelpCallTable::find("alipayPay").ios, dict);
}

void help::WxPay_android(const Value& partnerid, const Value& prepayid, const Value& package,
                         const Value& noncestr, const Value& timestamp, const Value& sign) {
    run("WxPay_android", {partnerid, prepayid, package, noncestr, timestamp, sign});
}

void help::WxPay_android_Second(const Value& partnerid, const Value& prepayid, const Value& package,
                                const Value& noncestr, const Value& timestamp, const Value& sign) {
    run("WxPay_android_Second", {partnerid, prepayid, package, noncestr, timestamp, sign});
}

void help::WxPay_IOS(const host::BridgeDict& dict, const Value& listener) {
    if (!globals().isIOS()) return;
    registerScriptHandler(listener);
    BridgeRunner::iosDict(*HelpCallTable::find("WxPay_IOS").ios, dict);
}

void help::start_vivopay(const Value& order, const Value& signature, const Value& price,
                         const Value& gold, const Value& description) {
    run("start_vivopay", {order, signature, price, gold, description});
}

void help::start_ios(const Value& order, const Value& amount, const Value& gold,
                     const Value& listener) {
    if (!globals().isIOS()) return;
    registerScriptHandler(listener);
    run("start_ios", {order, amount, gold});
}

void help::executeAppleStorePay(const Value& price, const Value& currencyType,
                                const Value& productId, const Value& payType, const Value& proId) {
    run("executeAppleStorePay",
        {price, currencyType, productId, payType, proId.isNil() ? Value(2) : proId});
}

void help::pgcz(const Value& price, const Value& payType, const Value& proId,
                const Value& platformNo, const Value& appStoreProId) {
    run("pgcz", {price, payType, proId, platformNo, appStoreProId});
}

void help::paySdk(const Value& order, const Value& a, const Value& b) {
    run("paySdk", {order, a, b});
}

void help::paySdk_more(const Value& itemType, const Value& zero, const Value& orderNum,
                       const Value& price, const Value& gold, const Value& userId,
                       const Value& subject) {
    run("paySdk_more", {itemType, zero, orderNum, price, gold, userId, subject});
}

void help::firstPay(const Value& price, const Value& payType, const Value& proId) {
    // The real-name dialog takes over; the player pays after verifying.
    if (realNameCheck_ && realNameCheck_()) return;
    run("firstPay", {price, payType, proId});
}

void help::showPay(const Value& listener) {
    if (globals().isIOS()) registerScriptHandler(listener);
    run("showPay");
}

// --- Review switches and WeChat questions ---

int help::isPGInCheck() { return 0; }

int help::isAppStoreInCheck() {
    Value answer = 1;
    if (globals().isIOS()) {
        // A stored "dumb_ass" of 1 forces the review state without the host.
        core::Value forced(engine::UserDefault::getInstance().getStringForKey("dumb_ass", "0"));
        if (forced.toNumber() == 1.0) return 1;
        answer = run("isAppStoreInCheck");
    }
    if (core::IsAppStoreChannel()) return isNumber(answer, 0) ? 0 : 1;
    return 0;
}

help::Value help::CheckIsWXAppInstalled() {
    Value answer = run("CheckIsWXAppInstalled");
    if (globals().isAndroid()) return answer.asBool().value_or(false) ? 1 : 0;
    return answer;
}

void help::exitWeChatLogin() { run("exitWeChatLogin"); }
void help::removeWxInfo() { run("removeWxInfo"); }
help::Value help::getWxHeadUrl() { return run("getWxHeadUrl"); }

help::Value help::getHeadPath(const Value& sex, const Value& faceId) {
    return run("getHeadPath", {sex, faceId});
}

help::Value help::getU8LogonType() { return run("getU8LogonType"); }

// --- Outside logins and bindings ---

void help::weixinLoginBySelf() { run("weixinLoginBySelf"); }
void help::weixinLogin() { run("weixinLogin", {"", ""}); }
void help::doSpecialThing(const Value& appId, const Value&) { run("doSpecialThing", {appId}); }
void help::SinaLogin() { run("SinaLogin"); }
void help::AliLogin() { run("AliLogin"); }
void help::WxBind() { run("WxBind"); }
void help::SinaBind() { run("SinaBind"); }
void help::AliBind() { run("AliBind"); }

void help::logonAlipay(const Value& authInfo) {
    const core::Globals& g = globals();
    if (g.isAndroid() || g.isIOS()) {
        run("logonAlipay", {authInfo});
        return;
    }
    // The authorisation text is a credential and stays out of the log.
    engine::logLine("logonAlipay: Alipay authorisation is not supported on platform %s",
                    g.platform.c_str());
}

void help::forgetPassword() { run("forgetPassword"); }
void help::cx_initGameCenter() { run("cx_initGameCenter"); }
void help::cx_loginGameCenter() { run("cx_loginGameCenter"); }

}  // namespace bridge
