/*
 * SetUp boots the client, registers the host notice handlers and then fills the slots of the
 * NoticeTargets singleton with lambdas that each test can read back. A test drives the client
 * through notice or hostCalls and compares calls with the lines it expects, so order and arguments
 * are checked together. The show overloads turn one argument into text, and rec builds on them a
 * recorder for a slot that returns nothing. Slots whose answer matters to the handlers are written
 * by hand. The recorders hold the fixture's this, so they may be called only while the fixture
 * lives.
 */
#pragma once
// Host notices and named host callbacks on a booted client. Every call the
// handlers may make into the hub, the bridge, the user centre and the
// screens is a recorder that notes "name(arg,arg)" in order; notices reach
// the client through the fake host's entry, as the hub's poll hands them.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/HostNamedCallbacks.h"
#include "core/NoticeTargets.h"
#include "core/eventConfig.h"
#include "engine/MainThreadQueue.h"
#include "tests/support/app/AppFixture.h"

namespace noticetest {

// The calls noted, in order: "name(arg,arg)".
using Calls = std::vector<std::string>;

inline std::string show(const std::string& s) { return s; }
// Needed beside the std::string overload: without it a literal would convert to bool, which the
// language prefers to a class conversion, and be noted as "true".
inline std::string show(const char* s) { return s; }
inline std::string show(bool b) { return b ? "true" : "false"; }
inline std::string show(int n) { return std::to_string(n); }
// Without this one a 64-bit argument would be ambiguous between the bool, int and double
// overloads.
inline std::string show(std::int64_t n) { return std::to_string(n); }
// std::to_string would write 30 as "30.000000"; the core formatter is used instead.
inline std::string show(double n) { return core::formatNumber(n); }
inline std::string show(const std::optional<double>& n) { return n ? show(*n) : "none"; }
inline std::string show(const std::optional<std::string>& s) { return s ? *s : "none"; }
inline std::string show(const core::Value& v) { return v.toText(); }
// A record is noted by its key alone, so a difference in its other fields does not show in calls.
inline std::string show(const core::EventRecord* r) { return r ? r->key : "none"; }
inline std::string show(const nlohmann::json& j) { return j.dump(); }

class NoticeFixture : public testkit::AppFixture {
  protected:
    void SetUp() override {
        testkit::AppFixture::SetUp();
        // A failed boot returns from SetUp here, and gtest then skips the test body, so no test
        // runs on a half-started client.
        ASSERT_TRUE(boot());
        core::registerHostNoticeHandlers();
        // Last, so that nothing done by the boot or the registration is noted in calls.
        recordEverything();
    }

    // A notice as the host hands it to the client.
    void notice(const nlohmann::json& fields) { notice(fields.dump()); }
    // dump() yields a std::string, which matches this overload exactly and so is not wrapped in
    // json again.
    void notice(const std::string& text) { host().scriptEntry()->onresult(text); }
    // A named global as the host calls it.
    void hostCalls(const std::string& name, host::BridgeArgs args = {}) {
        host().injectGlobalCall(name, std::move(args));
        // Runs what the call left on the main-thread queue, so a test can check the effects as
        // soon as hostCalls returns.
        engine::MainThreadQueue::instance().drain();
    }

    // The comma goes before each argument but the first: "onTip" with "hi" and "2" gives
    // "onTip(hi,2)", and no arguments give "onTip()".
    void note(const char* name, std::vector<std::string> args = {}) {
        std::string line = std::string(name) + "(";
        for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
        calls.push_back(line + ")");
    }
    // A recorder for a call that returns nothing.
    template <class... A>
    std::function<void(A...)> rec(const char* name) {
        // Only the pointer to the name is kept, so pass a literal. rec<int>("popShare") called
        // with 3 notes "popShare(3)".
        return [this, name](A... a) { note(name, {show(a)...}); };
    }

    // Every call offered, each noting itself.
    void recordEverything() {
        core::NoticeTargets& t = core::NoticeTargets::get();
        auto& d = t.DataTrans;
        // The two callbacks are kept rather than noted, so a test can answer the tip through tipOk
        // or tipCancel. A later tip replaces both.
        d.onTip = [this](const std::string& text, int mode, std::function<bool()> ok,
                         std::function<void()> cancel) {
            note("onTip", {text, show(mode)});
            tipOk = std::move(ok);
            tipCancel = std::move(cancel);
        };
        d.onTipToast = rec<const std::string&>("onTipToast");
        d.hideLoadingView = rec("hideLoadingView");
        // verified is read at the time of the call, so a test may change the answer between
        // notices.
        d.verifyID = [this] {
            note("verifyID");
            return verified;
        };
        d.onLogin_change = rec("onLogin_change");
        d.Quit_To_Logon = rec("Quit_To_Logon");
        d.BackToLogonView = rec("BackToLogonView");
        d.appEnterBackOrForeGround = rec<bool>("appEnterBackOrForeGround");
        d.refreshFirstPay = rec<int>("refreshFirstPay");
        d.onSend_QueryFundReq = rec("onSend_QueryFundReq");
        d.onSend_QueryBondCountReq = rec<int>("onSend_QueryBondCountReq");
        d.onSend_BankOperateReq =
            rec<const core::Value&, const core::Value&, int>("onSend_BankOperateReq");
        d.onSendUserH5LevelReq =
            rec<std::optional<double>, std::optional<double>>("onSendUserH5LevelReq");
        d.onSend_GetReliveCardListReq = rec("onSend_GetReliveCardListReq");
        d.onSend_GoldSuccorReq = rec<int>("onSend_GoldSuccorReq");
        d.onSend_GetNobleRewardReq = rec("onSend_GetNobleRewardReq");
        d.sdkJumpToGame = rec<const core::Value&>("sdkJumpToGame");
        d.onWxShareSuccess = rec("onWxShareSuccess");
        d.onChargeSuccess = rec("onChargeSuccess");
        d.UpdateFaceFromWx = rec("UpdateFaceFromWx");
        d.getUserInfo = rec("getUserInfo");
        d.redBagFirstGetReq = rec("redBagFirstGetReq");
        d.show_fromSDKtoShop = rec("show_fromSDKtoShop");
        d.popShare = rec<int>("popShare");
        d.requestMatchPackage = rec("requestMatchPackage");
        d.showChargeSuccessForPanicBuy = rec("showChargeSuccessForPanicBuy");
        d.requestPanicBuyingList = rec<bool>("requestPanicBuyingList");
        d.wealthTransferSVToDDZ = rec("wealthTransferSVToDDZ");
        d.postIpAndPort = rec<const std::string&, int>("postIpAndPort");
        d.postSaveIpAndPort = rec("postSaveIpAndPort");

        auto& h = t.help;
        h.exitWeChatLogin = rec("exitWeChatLogin");
        h.removeWxInfo = rec("removeWxInfo");
        h.finishSDK = rec("finishSDK");
        h.showPay = rec("showPay");
        h.setMyInfoVisible = rec<bool>("setMyInfoVisible");
        h.setSafeboxResult =
            rec<int, std::int64_t, std::int64_t, const std::string&>("setSafeboxResult");
        h.closeMyWebView = rec("closeMyWebView");
        h.logoutSdk = rec("logoutSdk");
        h.eventWithId = rec<const std::string&, const std::string&>("eventWithId");
        h.eventWithId_Ex = rec<const core::EventRecord*>("eventWithId_Ex");
        // An absent third argument is noted as "none", as in "setITEvent(a,b,none)".
        h.setITEvent =
            rec<const std::string&, const std::string&, const std::optional<std::string>&>(
                "setITEvent");
        h.setITEventAccount = rec<const core::Value&>("setITEventAccount");
        h.getITEventServerInfo = rec("getITEventServerInfo");
        h.itEventReportEx = rec("itEventReportEx");
        // These two queries answer with fixed text and note nothing, so expected lists hold no
        // line for them.
        h.getVersionName = [] { return std::string("2.3.1"); };
        h.getModelID = [] { return std::string("device-7"); };

        auto& u = t.UCE;
        u.refreshH5Game = rec("refreshH5Game");
        u.getAccessToken = rec<const core::Value&, const core::Value&>("getAccessToken");
        u.getAliLoginToken = rec<const core::Value&>("getAliLoginToken");
        u.getSinaLoginToken = rec<const core::Value&, const core::Value&>("getSinaLoginToken");
        u.bindAli = rec<const core::Value&>("bindAli");
        u.bindSina = rec<const core::Value&, const core::Value&>("bindSina");
        u.bindWX = rec<const core::Value&, const core::Value&>("bindWX");

        t.screens.resumeBackgroundMusic = rec("resumeBackgroundMusic");
    }

    Calls calls;
    bool verified = true;
    // Empty until onTip has been called; calling an empty std::function throws
    // std::bad_function_call.
    std::function<bool()> tipOk;
    std::function<void()> tipCancel;
};

}  // namespace noticetest
