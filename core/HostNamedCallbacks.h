#pragma once
// The globals that the host calls by name, and the payment-success handler
// among them. No client code calls them except the notice dispatcher, which
// runs the payment-success handler for a finished payment.
//
// registerHostNoticeHandlers() puts onresult and every one of these into
// the running App's HostCallbacks under the host's names, converting the
// host's arguments; the boot chain calls it once the host entry is set up.
//
// What the handlers ask of the hub, the bridge and the user centre goes
// through NoticeTargets; a call that is not offered is skipped.
#include <optional>
#include <string>

namespace core {

// Registers "onresult" and the named host callbacks below.
void registerHostNoticeHandlers();

// A payment finished: refreshes what the purchase changed, as the pay-state
// globals describe it (PayState), and raises "Pay_Change_Success".
void kelGlobalFunction_QueryFundReq_WhenSuccess();
// Hides the hub's loading views and asks for the funds and the bond count.
void kelGlobalFunction_QueryFundReq();
void kelGlobalFunction_WxShareSuccess();
// The host hands a text that nothing uses.
void kelGlobalFunction_JavaDataToKel(const std::string& text);
// "level&serverId": both sent as numbers; a piece that is missing or no
// number is left for the request to default.
void kelGlobalFunction_JavaH5GameLevelToKel(const std::string& text);
void kelGlobalFunction_JavaRefreshH5GameToKel();
// The channel SDK logged out.
void kelGlobalFunction_exitU8Logon();
// Fills the connection-quality record from the host's connection state;
// the logon view's states are also reported.
void onSocketStateToKel(const std::string& state);
void UpdateWxFace();
// Windows: the window got the focus.
void win32OnFocusUpdateFund();
// Partner edition: the WeChat account. A non-empty account is kept in
// UserInfo's sarvo_wxaccount and starts the wealth transfer, which sends it.
void onwxaccount(const std::optional<std::string>& account);
// Partner edition: the WeChat head image URL, kept in sarvo_headurl (the
// empty text when the host gave none).
void onsvwxface(const std::optional<std::string>& url);

}  // namespace core
