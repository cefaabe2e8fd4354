#include "hub/RegisterUI.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bridge/help.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/Loading.h"
#include "core/WebApiReply.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/ActionInterval.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/KelLogonView.h"
#include "hub/LogonLayer.h"
#include "hub/LogonLayerParts.h"
#include "hub/LogonUI.h"

namespace hub {
namespace {

constexpr const char* kCountdownKey = "register_sms_countdown";

float displayHeight() { return engine::Director::getInstance().getWinSize().height; }

bool onPhone() {
    const core::Globals& g = core::App::get().globals();
    return g.isAndroid() || g.isIOS();
}

void tip(const std::string& text) { DataTrans::getInstance().onTip(text, 1); }

// A half of the channel id as the whole number the server expects; nothing
// when it is no number.
core::Value wholeNumber(const std::string& text) {
    auto n = core::Value(text).toInteger();
    return n ? core::Value(*n) : core::Value();
}

core::SignedApiRequest signedFields(core::SignedApiRequest request) {
    request.setUnsigned("gameid", core::App::get().globals().global_game_id);
    request.sign();
    return request;
}

core::WebApiReply decoded(const std::string& body) {
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) throw std::runtime_error("RegisterUI: the reply is no JSON object");
    return core::WebApiReply::fromJson(std::move(parsed));
}

}  // namespace

RegisterUI::RequestEvent RegisterUI::RequestEvent::of(const engine::HttpResponse& response) {
    return RequestEvent{response.succeed ? "completed" : "failed", response.responseCode,
                        response.body};
}

void RegisterUI::onCreate() {
    if (Image_bg) Image_bg_kuang = Image_bg->getChildByName("Image_bg_kuang");
    if (!Image_bg_kuang) return;
    const std::pair<const char*, const char*> buttons[] = {
        {"btn_close", "g_event_register_close"},
        {"btn_register", "g_event_register_btn_ok"},
        {"Button_Text", "g_event_register_btn_url"},
        {"button_privacy", "g_event_register_privacy"},
        {"btn_send", "g_event_register_send"},
        {"button_denglu", "g_event_register_btn_login"},
    };
    for (const auto& [name, event] : buttons) {
        core::onCustomTouch(
            Image_bg_kuang->getChildByName<engine::ui::Widget>(name),
            [this](engine::ui::Widget& pressed) { touchEvent(pressed); }, true,
            core::eventConfig::get().record(event));
    }
    CheckBox = Image_bg_kuang->getChildByName<engine::ui::CheckBox>("CheckBox");
    if (CheckBox) CheckBox->setSelected(false);
    btn_send = Image_bg_kuang->getChildByName<engine::ui::Button>("btn_send");
    createEntryBoxes();
    loading = core::Loading::create();
    loading->setText(kLoadingText);
    addChild(loading, 1000);
    setVisible(false);
}

void RegisterUI::createEntryBoxes() {
    using Box = engine::ui::EditBox;
    const bool phone = onPhone();
    auto field = [this](const char* name) {
        return Image_bg_kuang->getChildByName<engine::ui::TextField>(name);
    };
    auto options = [](const char* placeholder, Box::InputMode mode, int maxLength,
                      Box::InputFlag flag = Box::InputFlag::SENSITIVE) {
        LogonUIEntryBox::Options o;
        o.placeholder = placeholder;
        o.mode = mode;
        o.flag = flag;
        o.maxLength = maxLength;
        return o;
    };
    const auto number = options("11位手机号码", Box::InputMode::PHONE_NUMBER, 11);
    const auto code = options("手机验证码", Box::InputMode::NUMERIC, 0);
    const auto nickname = options("昵称4-18个字符组成", Box::InputMode::SINGLE_LINE, 0);
    const auto password = options("密码6-20个数字或者字母", Box::InputMode::SINGLE_LINE, 20,
                                  Box::InputFlag::PASSWORD);
    phoneBox = LogonUIEntryBox::over(field("TextField_acc"), number, phone);
    codeBox = LogonUIEntryBox::over(field("TextField_CheckCode"), code, phone);
    nicknameBox = LogonUIEntryBox::over(field("TextField_NickName"), nickname, phone);
    passwordBox = LogonUIEntryBox::over(field("TextField_pwd"), password, phone);
}

// ---- show and hide ----

void RegisterUI::showAction() {
    if (!isVisible()) {
        setVisible(true);
        if (Image_bg)
            Image_bg->runAction(engine::MoveBy::create(kSlideSeconds, {0, displayHeight()}));
    }
    core::setEventPage("RegisterUI");
    bridge::help::getInstance().eventWithId_Ex(
        core::eventConfig::get().record("global_EventId_dl_zcan"));
}

void RegisterUI::hideAction() {
    if (!isVisible()) return;
    setVisible(false);
    if (Image_bg) Image_bg->runAction(engine::MoveBy::create(kSlideSeconds, {0, -displayHeight()}));
}

// ---- buttons ----

void RegisterUI::touchEvent(engine::ui::Widget& button) {
    const std::string& name = button.getName();
    LogonLayerParts& parts = LogonLayerParts::get();
    if (name == "btn_close") {
        hideAction();
    } else if (name == "btn_send") {
        sendCode();
    } else if (name == "btn_register") {
        sendRegistration();
    } else if (name == "button_denglu") {
        backToLogin();
    } else if (name == "Button_Text") {
        parts.openPage(LogonLayerParts::kServiceAgreementSetting);
    } else if (name == "button_privacy") {
        parts.openPage(LogonLayerParts::kPrivacyPolicySetting);
    }
}

void RegisterUI::backToLogin() {
    hideAction();
    auto* screen = dynamic_cast<LogonLayer*>(getParent());
    if (screen && screen->logonui) screen->logonui->showAction();
}

// ---- web requests ----

std::string RegisterUI::apiRoot() {
    auto root = host::current().getChannelDef("apiUrl");
    if (!root || root->empty()) throw std::runtime_error("RegisterUI: the host has no apiUrl");
    return *root;
}

engine::HttpRequest RegisterUI::makeMessageRequest(const std::string& phone) {
    core::SignedApiRequest request = signedFields(core::SignedApiRequest{
        {"machineid", bridge::help::getInstance().getModelID()}, {"phonenumber", phone}});
    std::string url = apiRoot() + "action=makemessage";
    for (const char* name : {"machineid", "phonenumber", "gameid", "sign"}) {
        url += std::string("&") + name + "=" +
               core::SignedApiRequest::wireText(request.fields().at(name));
    }
    engine::HttpRequest http;
    http.method = engine::HttpRequest::Method::Get;
    http.url = std::move(url);
    return http;
}

engine::HttpRequest RegisterUI::registerRequest(const std::string& phone, const std::string& code,
                                                const std::string& nickname,
                                                const std::string& password) {
    const auto [union_id, site_id] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    core::SignedApiRequest request = signedFields(core::SignedApiRequest{
        {"phonenumber", phone},
        {"checkcode", code},
        {"nickname", nickname},
        {"password", engine::crypto::md5Hex(password)},
        {"unionid", wholeNumber(union_id)},
        {"siteid", wholeNumber(site_id)},
        {"machineid", bridge::help::getInstance().getModelID()},
    });
    engine::HttpRequest http;
    http.method = engine::HttpRequest::Method::Post;
    http.url = apiRoot() + "action=register";
    http.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    http.body = request.queryText();
    return http;
}

void RegisterUI::sendCode() {
    const std::string phone = phoneBox.text();
    if (phone.size() < 11) return tip(kBadPhoneTip);
    engine::HttpRequest http = makeMessageRequest(phone);
    std::weak_ptr<RegisterUI> self = std::static_pointer_cast<RegisterUI>(shared_from_this());
    http.onComplete = [self](const engine::HttpResponse& response) {
        if (auto panel = self.lock()) panel->requestRsp(RequestEvent::of(response));
    };
    engine::logLine("RegisterUI: asking for an SMS code");
    engine::HttpClient::getInstance().send(std::move(http));
}

void RegisterUI::sendRegistration() {
    const std::string phone = phoneBox.text();
    const std::string nickname = nicknameBox.text();
    const std::string password = passwordBox.text();
    const std::string code = codeBox.text();
    // The order of the checks decides which tip an empty form shows.
    if (phone.size() < 11) return tip(kBadPhoneTip);
    if (nickname.empty()) return tip(kNoNicknameTip);
    if (password.size() < 6) return tip(kShortPasswordTip);
    if (code.empty()) return tip(kNoCodeTip);
    if (!CheckBox || !CheckBox->isSelected()) return tip(kTermsTip);
    engine::HttpRequest http = registerRequest(phone, code, nickname, password);
    std::weak_ptr<RegisterUI> self = std::static_pointer_cast<RegisterUI>(shared_from_this());
    http.onComplete = [self, phone, password](const engine::HttpResponse& response) {
        if (auto panel = self.lock()) panel->onGetInfo(RequestEvent::of(response), phone, password);
    };
    engine::logLine("RegisterUI: registering a phone account");
    engine::HttpClient::getInstance().send(std::move(http));
    loading->setText(kLoadingText);
    loading->show();
}

// ---- replies ----

void RegisterUI::requestRsp(const RequestEvent& event) {
    if (event.name == "failed") {
        loading->hide();
        return tip(kNetworkTip);
    }
    if (event.status != 200) return;
    const core::WebApiReply reply = decoded(event.body);
    if (reply.succeeded()) {
        startCountdown();
    } else {
        tip(reply.message());
        if (btn_send) btn_send->setEnabled(true);
    }
    loading->hide();
}

void RegisterUI::onGetInfo(const RequestEvent& event, const std::string& phone,
                           const std::string& password) {
    if (event.name == "failed") {
        tip(kNetworkTip);
        loading->hide();
        return;
    }
    // The overlay hides itself after its own time-out.
    if (event.status != 200) return;
    const core::WebApiReply reply = decoded(event.body);
    if (reply.succeeded()) {
        engine::Node* screen = getParent();
        if (!screen || !dynamic_cast<KelLogonView*>(screen->getParent()))
            throw std::runtime_error("RegisterUI: the logon screen has no host view");
        bridge::help::getInstance().ITEvent_login_start_time = core::Clock::current().nowMs();
        host::current().postLoginReq(phone, password, 1);
        clearBoxes();
    } else {
        tip(reply.message());
    }
    loading->hide();
}

void RegisterUI::clearBoxes() {
    for (const LogonUIEntryBox* box : {&phoneBox, &codeBox, &nicknameBox, &passwordBox})
        box->setText("");
}

// ---- SMS-code countdown ----

void RegisterUI::startCountdown() {
    if (btn_send) btn_send->setEnabled(false);
    remaining_ = kCountdownSeconds;
    // A second success while one runs starts it afresh: same target and key.
    engine::Director::getInstance().getScheduler().scheduleForTarget(
        [this](float) { tick(); }, &timerTarget_, kCountdownKey, 1.0,
        engine::Scheduler::REPEAT_FOREVER, 0.0, false, lifeToken());
}

void RegisterUI::tick() {
    if (!btn_send || !btn_send->getParent()) return stopCountdown();
    if (!remaining_ || *remaining_ <= 0) {
        stopCountdown();
        btn_send->setEnabled(true);
        btn_send->setTitleText(kSendTitle);
        return;
    }
    --*remaining_;
    btn_send->setTitleText(std::to_string(*remaining_));
}

void RegisterUI::stopCountdown() {
    remaining_.reset();
    engine::Director::getInstance().getScheduler().unschedule(kCountdownKey, &timerTarget_);
}

}  // namespace hub
