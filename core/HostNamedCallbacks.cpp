/*
 * Answers the host's named calls by turning each into hub, bridge or user-centre requests, most of
 * them sent through callIfOffered. Registration wraps the functions in handlers that convert the
 * host's arguments, and the host's call then arrives through HostCallbacks by name. The payment
 * path also reads and updates shared state: PayState describes the purchase, UserInfo holds the
 * first-charge level, and an event tells the rest of the client once both are up to date.
 */
#include "core/HostNamedCallbacks.h"

#include <array>
#include <string_view>

#include "core/App.h"
#include "core/GlobalFunEvents.h"
#include "core/HostCallbacks.h"
#include "core/NoticeTargets.h"
#include "core/PayState.h"
#include "core/UserInfo.h"
#include "core/onresult.h"

namespace core {
namespace {

// Looked up at each use rather than stored, so a call filled in after registration is still found.
NoticeTargets::DataTransCalls& hub() { return NoticeTargets::get().DataTrans; }
NoticeTargets::HelpCalls& help() { return NoticeTargets::get().help; }

// An unset flag and a text that is no number both count as off.
bool tarnEdition() {
    const std::optional<std::string>& flag = App::get().globals().Global_ENABLE_TARNDDZ;
    if (!flag) return false;
    std::optional<double> n = parseNumeral(*flag);
    return n && *n == 1;
}

// One more first-charge tier bought: after the fourth every tier is bought
// (-1), and a later gift purchase leaves it so instead of starting over.
int nextFirstPayLevel(int level) {
    if (level < 0) return level;
    // Level 2 becomes 3; level 3 would reach 4 and becomes -1 instead.
    return level + 1 >= 4 ? -1 : level + 1;
}

// Runs only while bGiftPay is set and clears it at the end, so a later success notice without a
// new gift purchase does not advance the first-charge level again.
void afterGiftPay(PayState& pay) {
    if (tarnEdition()) {
        callIfOffered(hub().redBagFirstGetReq);
        // Both limits matter: an amount of 9 with 500 gold passes, while an amount of 10 or 501
        // gold does not.
        if (pay.nGiftType == 4 && pay.currencyAmount < 10 && pay.nGetGold <= 500)
            callIfOffered(hub().onChargeSuccess);
    }
    UserInfo& user = UserInfo::getInstance();
    // The new level is stored before the hub is told, so UserInfo and the argument of
    // refreshFirstPay agree.
    user.levelOfFirstPay = nextFirstPayLevel(user.levelOfFirstPay);
    callIfOffered(hub().refreshFirstPay, user.levelOfFirstPay);
    pay.bGiftPay = false;
}

// One host state and the record fields it sets. The texts are literals, so the views and pointers
// stay valid for the whole run.
struct SocketState {
    std::string_view state;
    const char* eventId;
    const char* itState;
    const char* describe;  // nullptr: the description stays as it is
    bool report;           // the logon view's states are reported
};

// Logon view rows carry event id "0" and game view rows "3"; in both groups itState is "0" for
// connected and "1" for a timeout or a disconnection.
constexpr std::array<SocketState, 8> kSocketStates = {{
    {"KelLogonView_OnConnected", "0", "0", nullptr, true},
    {"KelLogonView_OnConnectTimeout", "0", "1", "大厅连接超时", true},
    {"KelLogonView_WaitingTimeout", "0", "1", "大厅连接超时", true},
    {"KelLogonView_ServerTimeOut", "0", "1", "能连接服务器但是服务器没响应超时", true},
    {"KelGameView_OnConnected", "3", "0", nullptr, false},
    {"KelGameView_OnConnectTimeout", "3", "1", nullptr, false},
    {"KelGameView_OnDisconnected", "3", "1", nullptr, false},
    {"KelGameView_WaitingTimeout", "3", "1", nullptr, false},
}};

// The first argument as text; nothing when the host gave none.
std::optional<std::string> textArg(const host::BridgeArgs& args) {
    // A missing argument and a nil one are treated alike. Handlers that need a plain text turn the
    // result into "", while the account and head image handlers receive the absence itself.
    if (args.empty() || args[0].isNil()) return std::nullopt;
    return args[0].toText();
}

}  // namespace

// The general refreshes go out for every payment, and the branches below add what the gift type or
// payment type calls for. The event comes last, so its listeners find the first-charge level and
// the panic-buying state already updated.
void kelGlobalFunction_QueryFundReq_WhenSuccess() {
    callIfOffered(hub().getUserInfo);
    callIfOffered(hub().hideLoadingView);
    callIfOffered(hub().onSend_GetNobleRewardReq);

    PayState& pay = PayState::get();
    if (pay.bGiftPay) afterGiftPay(pay);
    if (pay.nGiftType == 10) {
        callIfOffered(hub().onSend_GetReliveCardListReq);
        callIfOffered(hub().onSend_GoldSuccorReq, 0);
    } else if (pay.nGiftType == 15) {
        callIfOffered(hub().requestMatchPackage);
    }
    if (pay.paymentType == "alipay") callIfOffered(hub().showChargeSuccessForPanicBuy);
    // Marked and recorded before the list is requested, so code run by that request already sees
    // this purchase.
    pay.bPanicBuyBack = true;
    pay.recordPanicBought();
    callIfOffered(hub().requestPanicBuyingList, true);
    dispatchEventByName("Pay_Change_Success");
}

void kelGlobalFunction_QueryFundReq() {
    callIfOffered(hub().hideLoadingView);
    callIfOffered(hub().onSend_QueryFundReq);
    callIfOffered(hub().onSend_QueryBondCountReq, 1);
}

void kelGlobalFunction_WxShareSuccess() { callIfOffered(hub().onWxShareSuccess); }

// The empty body still has a use as a registered handler: without one, HostCallbacks would log the
// call as unhandled and return false.
void kelGlobalFunction_JavaDataToKel(const std::string&) {}

void kelGlobalFunction_JavaH5GameLevelToKel(const std::string& text) {
    // The first two pieces between "&"; anything after a second "&" is not read.
    const size_t amp = text.find('&');
    // Without an "&" the position is npos and the whole text becomes the level, leaving the server
    // piece empty.
    const std::string level = text.substr(0, amp);
    std::string server;
    if (amp != std::string::npos) {
        const size_t end = text.find('&', amp + 1);
        // For "12&7&x" the separators are at 2 and 4, so one character is taken and the server is
        // "7".
        server = text.substr(amp + 1, end == std::string::npos ? std::string::npos : end - amp - 1);
    }
    callIfOffered(hub().onSendUserH5LevelReq, parseNumeral(level), parseNumeral(server));
}

void kelGlobalFunction_JavaRefreshH5GameToKel() {
    callIfOffered(NoticeTargets::get().UCE.refreshH5Game);
}

void kelGlobalFunction_exitU8Logon() {
    callIfOffered(help().logoutSdk);
    callIfOffered(hub().BackToLogonView);
}

// A state outside the table changes nothing. "KelGameView_OnDisconnected", for example, sets event
// "3" and state "1", passes no description and sends no report.
void onSocketStateToKel(const std::string& state) {
    for (const SocketState& row : kSocketStates) {
        if (row.state != state) continue;
        // Left without a value, not set to "", when the row has no description, so the bridge can
        // tell "keep the old one" from an empty text.
        std::optional<std::string> describe;
        if (row.describe) describe = row.describe;
        callIfOffered(help().setITEvent, row.eventId, row.itState, describe);
        if (row.report) callIfOffered(help().getITEventServerInfo);
        return;
    }
}

void UpdateWxFace() { callIfOffered(hub().UpdateFaceFromWx); }

// None of these requests looks at PayState, so the refresh needs no finished payment.
void win32OnFocusUpdateFund() {
    callIfOffered(hub().onSend_QueryFundReq);
    callIfOffered(hub().onSend_QueryBondCountReq, 1);
    callIfOffered(hub().redBagFirstGetReq);
    callIfOffered(hub().onSend_GetReliveCardListReq);
    callIfOffered(hub().onSend_GoldSuccorReq, 0);
}

void onwxaccount(const std::optional<std::string>& account) {
    // Returning here keeps an account stored earlier and starts no transfer.
    if (!account || account->empty()) return;
    UserInfo::getInstance().sarvo_wxaccount = *account;
    callIfOffered(hub().wealthTransferSVToDDZ);
}

void onsvwxface(const std::optional<std::string>& url) {
    // Unlike the account above, a missing URL does overwrite the earlier one.
    UserInfo::getInstance().sarvo_headurl = url.value_or("");
}

// HostCallbacks replaces a handler of the same name, so calling this again does not stack
// handlers. The lambdas capture nothing and find their state when they run.
void registerHostNoticeHandlers() {
    HostCallbacks& callbacks = HostCallbacks::get();
    using Args = const host::BridgeArgs&;
    callbacks.set("onresult", [](Args a) { onresult(textArg(a).value_or("")); });
    callbacks.set("kelGlobalFunction_QueryFundReq_WhenSuccess",
                  [](Args) { kelGlobalFunction_QueryFundReq_WhenSuccess(); });
    callbacks.set("kelGlobalFunction_QueryFundReq", [](Args) { kelGlobalFunction_QueryFundReq(); });
    callbacks.set("kelGlobalFunction_WxShareSuccess",
                  [](Args) { kelGlobalFunction_WxShareSuccess(); });
    callbacks.set("kelGlobalFunction_JavaDataToKel",
                  [](Args a) { kelGlobalFunction_JavaDataToKel(textArg(a).value_or("")); });
    callbacks.set("kelGlobalFunction_JavaH5GameLevelToKel",
                  [](Args a) { kelGlobalFunction_JavaH5GameLevelToKel(textArg(a).value_or("")); });
    callbacks.set("kelGlobalFunction_JavaRefreshH5GameToKel",
                  [](Args) { kelGlobalFunction_JavaRefreshH5GameToKel(); });
    callbacks.set("kelGlobalFunction_exitU8Logon", [](Args) { kelGlobalFunction_exitU8Logon(); });
    callbacks.set("onSocketStateToKel",
                  [](Args a) { onSocketStateToKel(textArg(a).value_or("")); });
    callbacks.set("UpdateWxFace", [](Args) { UpdateWxFace(); });
    callbacks.set("win32OnFocusUpdateFund", [](Args) { win32OnFocusUpdateFund(); });
    callbacks.set("onwxaccount", [](Args a) { onwxaccount(textArg(a)); });
    callbacks.set("onsvwxface", [](Args a) { onsvwxface(textArg(a)); });
}

}  // namespace core
