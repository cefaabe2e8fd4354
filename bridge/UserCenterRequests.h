#pragma once
// The user-centre requests of the global library: opening an H5 game with
// an authorisation code, the in-game mail, the account name, the WeChat,
// Weibo and Alipay bindings, the login tokens and their refresh, and the
// list of played games; with them the real-name gate of the payment paths
// and the days since registration. Each request is posted through UCE and
// its reply stores tokens, raises a custom event, calls back or shows a tip.
//
// Tokens live sealed in the key-value store (UserCenterCommonParams keys)
// and are never logged. A request that carries the access token and hears
// that it expired ("30012") refreshes the token once and, when that brought
// a new one, goes once more with it.
//
// Custom events carry an nlohmann::json object as their user data:
//   "Fresh_Mail_Data"  {"data": [mail records]}
//   "OnBlindSuccess"   {"bindType": 11 account changed, 6 WeChat, 13 Weibo, 14 Alipay}
//   "OnBindStateResp"  {"olvane", "weixin", "weibo", "alipay"} as the reply has them
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace bridge {

// "User_ReqMail_Type" + user id: the mode of the last mail-list request.
inline constexpr const char* kReqMailTypeKey = "User_ReqMail_Type";
// User id + "Mail_Operation_Type": the last mail operation started.
inline constexpr const char* kMailOperationKey = "Mail_Operation_Type";

// Asks for the H5 game's address; done (when given) runs on success, before
// the web view opens (mode 1 with done, 2 reloading the open one without).
void refreshH5Game(std::function<void()> done = {});
// True when the payment must not start: the player has to be verified by
// name first (the real-name form was opened, or this client has none).
bool checkPopVertify();
// Whole days from the registration time of the login reply to now; 0 when
// that time is not in the past or cannot be read.
long long getRegisterDay();
// Mode 1 shows the mailbox, 2 only recounts the unread mail.
void getNewMailList(int mode = 1);
// Operation 2 reads, 3 takes the attachment, any other deletes. On success
// of a take collect gets the mail, then done runs; a refusal is a tip of the
// server's message and code, and neither runs.
void operationNewMail(int operation, const nlohmann::json& mail, std::function<void()> done = {},
                      std::function<void(const nlohmann::json& mail)> collect = {});
void postChangeAccont(const std::string& newAccount, const std::string& newPassword);
void bindWX(const std::string& wxAccessToken, const std::string& openId);
void bindSina(const std::string& wbAccessToken, const std::string& wbUid);
void bindAli(const std::string& authCode);
void getAccountBindState();
// Login tokens: stored on success; the Alipay and Weibo ones then go to the
// host's logon view, the account one asks the mail count.
void getAliLoginToken(const std::string& authCode);
void getSinaLoginToken(const std::string& wbAccessToken, const std::string& wbUid);
void getAccessToken(const std::string& account, const std::string& password);
void getLoginNum();
void refreshAccessToken();

}  // namespace bridge
