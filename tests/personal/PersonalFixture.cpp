/*
 * Boots the client against a loopback server that plays the web API, and lets tests script its
 * answers and read what was asked. The server's handler deciphers each request, records it in
 * seen_ and answers from replies_, both under one mutex because it runs beside the test. A test
 * sets a reply, acts on the screen, calls settle() and then looks at seen(), tips() or the
 * widgets.
 */
#include "tests/personal/PersonalFixture.h"

#include <algorithm>

#include "app/ResourceLookup.h"
#include "app/SlotTable.h"
#include "client.pb.h"
#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "core/redBag_UIglobal.h"
#include "core/sendMyHttpReq.h"
#include "engine/Crypto.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "hub/TipLog.h"
#include "tests/support/FormFields.h"
#include "tests/support/HttpWait.h"
#include "tests/support/Touch.h"

namespace personaltest {

// The first pair of that name wins. No value means the field was not sent, which differs from one
// sent empty.
std::optional<std::string> Seen::field(const std::string& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

std::vector<std::string> Seen::names() const {
    std::vector<std::string> out;
    for (const auto& pair : fields) out.push_back(pair.first);
    return out;
}

void PersonalFixture::SetUp() {
    AppFixture::SetUp();
    // Layouts are read through the search path, as the desktop app reads them.
    app::installResourceLookup();
    // Drops a client left by an earlier test; the next use creates a fresh one.
    engine::HttpClient::destroyInstance();
    bootConfig.os = "windows";
    host::FakeHostScript& s = script();
    s.settings["phone_api_sign_key"] = kSignKey;
    // Enciphers with the same key the handler below deciphers with, so the recorded fields are the
    // plain ones.
    s.desStr = [](const std::string& text) -> std::optional<std::string> {
        return testkit::desCipher(kDesKey, text);
    };
    s.windowsAnswers[{"MsgManger", "getWin32MacAddress"}] = kDevice;
    s.windowsAnswers[{"UserDefault", "custom_versionname"}] = kVersion;
    s.macAddress = kDevice;
    s.userId = kUser;
    bs::client::LoginRsp login;
    login.mutable_extra_info()->set_login_pass(kLoginPass);
    login.mutable_extra_info()->set_account(kAccount);
    login.mutable_extra_info()->set_user_id(kUser);
    s.loginReply = login.SerializeAsString();
    server.setHandler("/do.aspx", [this](const testkit::RecordedRequest& request) {
        Seen seen;
        seen.action = request.param("action").value_or("");
        // A body that cannot be deciphered is still recorded, only without fields.
        if (auto plain = testkit::desPlain(kDesKey, request.body))
            seen.fields = testkit::splitFormPairs(*plain);
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(seen);
        auto found = replies_.find(seen.action);
        // An action without a scripted reply gets a 404, so a test has to set its replies before
        // it acts.
        return found == replies_.end() ? testkit::HttpReply(404) : found->second;
    });

    // Whatever the boot chain asks of the web goes nowhere quickly.
    const std::string nowhere = "127.0.0.1:" + std::to_string(testkit::refusedPort());
    // Set before boot(), which reads them. The API roots are pointed at the loopback server only
    // after the boot, so the boot's own requests do not show up in seen().
    for (const char* host :
         {"phone_api_host", "phone_api_test_host", "phone_web_host", "phone_web_test_host",
          "ip_echo_host", "user_centre_host", "user_centre_test_host", "pay_web_host"})
        s.settings[host] = nowhere;
    const bool booted = boot();
    // Turns the client's log into failure messages before the assertion below ends the set-up.
    if (!booted)
        for (const auto& line : logLines()) ADD_FAILURE() << line;
    ASSERT_TRUE(booted);
    // The dialogs open over an empty scene of their own, away from the
    // logon screen's connection checks.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    advance(1.0 / 60);
    app::fillScreenSlots();
    hub::DataTrans::getInstance().setTipPresenter(std::make_unique<hub::TipLog>());
    user().setUserID(kUser);
    const std::string root = server.url("/do.aspx?");
    common::PhoneWebApi::get().setRoot(root);
    hub::DataTransWeb::getInstance().setRoots({root, server.url("/"), server.url("")});
    core::redBag_UIglobal::hooks().sendWebApi =
        [root](const std::string& action, const core::SignedApiRequest& request,
               const std::string& method, core::WebApiCallback callback) {
            core::sendMyHttpReqTo(root, action, request, method, std::move(callback));
        };
}

void PersonalFixture::TearDown() {
    // The client goes first, so no answer arrives while the app under it is being taken down.
    engine::HttpClient::destroyInstance();
    AppFixture::TearDown();
}

void PersonalFixture::replyJson(const std::string& action, const nlohmann::json& body, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[action] = testkit::HttpReply(status, body.dump(), "application/json");
}

void PersonalFixture::replyText(const std::string& action, const std::string& body,
                                const std::string& contentType) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[action] = testkit::HttpReply(200, body, contentType);
}

::testing::AssertionResult PersonalFixture::settle(size_t n) {
    auto delivered = testkit::awaitDelivered(server, n);
    if (!delivered) return delivered;
    // Whatever the reply started (a removal, a countdown) settles in a frame.
    advance(1.0 / 60);
    return delivered;
}

std::vector<Seen> PersonalFixture::seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

std::vector<Seen> PersonalFixture::seen(const std::string& action) {
    std::vector<Seen> out;
    // Filters the copy from seen(), which locks by itself. Taking the mutex here as well would
    // deadlock, as it is not recursive.
    for (const Seen& s : seen())
        if (s.action == action) out.push_back(s);
    return out;
}

std::vector<std::string> PersonalFixture::tips() const {
    std::vector<std::string> texts;
    // The cast throws if a test has put another presenter in place of the TipLog from SetUp().
    auto& log = dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter());
    for (const auto& request : log.requests()) texts.push_back(request.text);
    return texts;
}

void PersonalFixture::type(const std::string& path, const std::string& text) {
    auto node = testkit::findInRunningScene(path);
    ASSERT_NE(node, nullptr) << path;
    common::PersonalUi::setTextOf(node, text);
}

bool PersonalFixture::visible(const std::string& path) const {
    auto node = testkit::findInRunningScene(path);
    return node && node->isVisible();
}

std::string PersonalFixture::textAt(const std::string& path) const {
    return common::PersonalUi::textOf(testkit::findInRunningScene(path));
}

// Works out the sign anew from the recorded fields: sorted by name, values joined without "sign",
// key appended, then MD5. The pairs b=2 and a=1 give the digest of "12" followed by the key.
std::string PersonalFixture::expectedSign(const Seen& request) {
    auto fields = request.fields;
    std::sort(fields.begin(), fields.end());
    std::string base;
    for (const auto& [name, value] : fields)
        if (name != "sign") base += value;
    return engine::crypto::md5Hex(base + kSignKey);
}

}  // namespace personaltest
