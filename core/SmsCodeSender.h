#pragma once
// The shared "send SMS code" button: checks the phone number, asks the phone
// web API ("sendmessage") for a code, and counts the seconds the server
// names in the reply down on the button before it can be pressed again.
//
//     core::SmsCodeSender::send(phone, btnSend, idleHint, countdownText);
//
// While counting, the countdown text shows "<n>s后重新发送" and the button
// is disabled; one second after 0 shows, the button is enabled again, the
// countdown text hidden and the idle hint shown. A reply without a positive
// "Seconds" (a failed one too) starts no countdown and shows nothing.
#include <functional>
#include <memory>
#include <string>

#include "core/SignedApiRequest.h"
#include "core/sendMyHttpReq.h"
#include "engine/Node.h"

namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

namespace core {

class SmsCodeSender {
  public:
    static constexpr const char* kAction = "sendmessage";
    static constexpr const char* kBadPhoneTip = "手机号格式错误";
    static constexpr const char* kCountdownSuffix = "s后重新发送";
    // The longest countdown a reply may start; a longer one starts none.
    static constexpr long long kMaxSeconds = 300;

    // How the request reaches the web API; empty: sendMyHttpReq.
    using Transport = std::function<void(const std::string& action, const SignedApiRequest& request,
                                         const std::string& method, WebApiCallback callback)>;

    // 11 characters: "1", one of 3 4 5 7 8, nine more digits.
    static bool isPhoneNumber(const std::string& phone);

    // A malformed number shows the tip "手机号格式错误" and enables the
    // button; nothing is sent. While a request of the same button awaits its
    // reply (the loading time-out at most), a send does nothing.
    static void send(const std::string& phone, const std::shared_ptr<engine::ui::Widget>& button,
                     const engine::NodePtr& idleHint,
                     const std::shared_ptr<engine::ui::Text>& countdownText,
                     const Transport& transport = {});

    // The request's fields, signed: userid, password, guid, phone, sendtype 0.
    static SignedApiRequest request(const std::string& phone);
};

}  // namespace core
