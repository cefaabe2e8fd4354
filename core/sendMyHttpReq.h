#pragma once
// The common client of the phone web API. A request goes to the web-API
// root of the current environment followed by "action=" and the action
// name; a POST carries the fields as one body enciphered by the host, a GET
// carries them in the query. The reply reaches the callback on the main
// thread, decoded as JSON (or XML for the few actions that answer XML).
//
// Failures: a POST without a cipher text shows the network tip and sends
// nothing; a transfer failure or a status other than 200 ends the request
// without a callback; a blank body gives the callback a reply with
// `Result` "0" and `Message` "返回的json 数据是空"; a body that does not
// decode shows the network tip instead of calling back.
//
// Only the root, the action and the method are logged: the fields hold
// passwords and signs.
#include <functional>
#include <string>

#include "core/SignedApiRequest.h"
#include "core/WebApiReply.h"

namespace core {

using WebApiCallback = std::function<void(const WebApiReply& reply)>;

// TEST_MODE read as a number, as the web roots take it: 1 selects the test
// environment, 0 stands for every other value.
int webApiMode();

// Sends the action with the fields the caller filled and signed. The
// method is "POST" or "GET" (anything else sends nothing); the format
// "json" or "xml".
void sendMyHttpReq(const std::string& action, const SignedApiRequest& request,
                   const std::string& method, WebApiCallback callback = {},
                   const std::string& format = "json");
// The same against a given root ending in "?" (the roots of the build are
// HTTPS hosts; tests talk to a loopback server).
void sendMyHttpReqTo(const std::string& root, const std::string& action,
                     const SignedApiRequest& request, const std::string& method,
                     WebApiCallback callback = {}, const std::string& format = "json");

}  // namespace core
