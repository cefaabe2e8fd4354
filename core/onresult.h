#pragma once
// The host-notice dispatcher. The host reports what happened outside the
// client (a payment, an account switch, the app going to the background, an
// outside login or binding) as a JSON object text whose "type" names the
// notice; the hub's poll hands each one here. Unknown types, empty texts and
// texts that are not a JSON object do nothing.
//
// What a notice asks of the hub, the bridge, the user centre and the screens
// goes through NoticeTargets; a call that is not offered is skipped.
//
// The custom events raised here ("OnGetTARNTOpenId", "OnLoginAliPay",
// "IphoneXSRPos") are dispatched only when somebody listens, with a
// nlohmann::json object as the event's user data that holds the notice's
// field under its own name (no member when the notice had none):
//
//     const auto& data = std::any_cast<const nlohmann::json&>(event.getUserData());
//     std::string openid = data.value("openid", "");
//
// Notices may carry passwords and tokens: nothing here writes a notice or
// any of its values to the log.
#include <string>

namespace core {

// Seconds between an outside-login or binding notice (and the share action
// of the H5 game) and its handling.
inline constexpr double kNoticeDelaySeconds = 0.6;

// Handles one notice text.
void onresult(const std::string& json);

}  // namespace core
