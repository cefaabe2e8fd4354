#pragma once
// RegisterUI, the registration panel: a new player registers a brand account
// with a mobile phone number. Created hidden by the logon screen as its child
// "RegisterUI" and shown from the account panel's register link. The player
// asks for an SMS code (then the send button counts down 120 s), enters the
// code, a nickname and a password, ticks the terms box and registers; the
// panel talks to the phone web API at the root of the host's channel
// definition "apiUrl", and after a successful registration logs the new
// account in through the host view.
//
// Both requests carry their values percent-encoded, so that a nickname (or
// any other typed value) holding "&" or "=" cannot add or replace a field.
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/SignedApiRequest.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "hub/LogonUIEntryBox.h"

namespace core {
class Loading;
}

namespace hub {

class RegisterUI : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/register/hall_new_register.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static constexpr const char* kNodeName = "RegisterUI";
    static constexpr int kCountdownSeconds = 120;
    static constexpr double kSlideSeconds = 0.15;
    static constexpr const char* kSendTitle = "获取验证码";
    static constexpr const char* kLoadingText = "正在请求服务器 ...";
    static constexpr const char* kBadPhoneTip = "手机号码有误";
    static constexpr const char* kNoNicknameTip =
        "游戏昵称由4-18个字符组成（只能包括字母、数字和汉字）";
    static constexpr const char* kShortPasswordTip = "请输入6-20个数字或者字母作为密码";
    static constexpr const char* kNoCodeTip = "请填写验证码";
    static constexpr const char* kTermsTip = "请勾选阅读条款后才能注册";
    static constexpr const char* kNetworkTip = "网络延时较高或网络不可用";

    // What a reply handler is given: "completed" with the HTTP status and
    // body, or "failed" when the transfer did not complete.
    struct RequestEvent {
        std::string name;
        long status = 0;
        std::string body;
        static RequestEvent of(const engine::HttpResponse& response);
    };

    RegisterUI() { isNeedDoLayerOut = true; }
    const char* getDescription() const override { return "RegisterUI"; }
    void onCreate();

    void showAction();
    void hideAction();
    // The six buttons, by name.
    void touchEvent(engine::ui::Widget& button);
    // The SMS-code reply.
    void requestRsp(const RequestEvent& event);
    // The registration reply; the login goes out with the phone number and
    // the password as they were typed.
    void onGetInfo(const RequestEvent& event, const std::string& phone,
                   const std::string& password);

    // ---- the two web requests, open to the tests ----

    // "makemessage": a GET with machineid, phonenumber, gameid and sign in
    // the query, in this order.
    static engine::HttpRequest makeMessageRequest(const std::string& phone);
    // "register": a POST of the form body; the password goes as its MD5.
    static engine::HttpRequest registerRequest(const std::string& phone, const std::string& code,
                                               const std::string& nickname,
                                               const std::string& password);

    // The countdown runs; the seconds it still shows.
    bool isCountingDown() const { return remaining_.has_value(); }
    std::optional<int> remainingSeconds() const { return remaining_; }

    std::shared_ptr<engine::ui::Widget> Image_bg;
    engine::NodePtr Image_bg_kuang;
    std::shared_ptr<engine::ui::CheckBox> CheckBox;
    std::shared_ptr<engine::ui::Button> btn_send;
    LogonUIEntryBox phoneBox;
    LogonUIEntryBox codeBox;
    LogonUIEntryBox nicknameBox;
    LogonUIEntryBox passwordBox;
    std::shared_ptr<core::Loading> loading;

  private:
    void createEntryBoxes();
    void sendCode();
    void sendRegistration();
    void startCountdown();
    void tick();
    void stopCountdown();
    void clearBoxes();
    void backToLogin();
    static std::string apiRoot();

    std::optional<int> remaining_;
    // The countdown's timer key: the scheduler's global timers, not the
    // node's, so that it goes on while the logon scene is covered.
    int timerTarget_ = 0;
};

}  // namespace hub
