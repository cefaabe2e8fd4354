/*
 * Boots the client against a loopback promoter API and records what it sends. SetUp only prepares
 * the host script and the login reply; start then boots the app, so a test's changes to the script
 * belong between the two. Each answered action gets a handler that decodes the request, checks its
 * sign and stores it. Handlers run on the server's thread while tests read on their own, so the
 * recorded requests and the replies are shared under one mutex. Tests drive the main loop with
 * runUntil or settle before they look at results.
 */
#include "tests/promoter/PromoterFixture.h"

#include <algorithm>

#include "app/ResourceLookup.h"
#include "client.pb.h"
#include "core/Loading.h"
#include "core/UserInfo.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "hub/DataTrans.h"
#include "hub/LogonScreen.h"
#include "tests/support/HttpWait.h"

namespace promotertest {
namespace {

// A logon screen that only waits: the promoter tests need a running scene.
class QuietLogon : public engine::Layer, public hub::LogonScreen {
  public:
    void onClientMessage(int, int, int, const std::string&, int64_t) override {}
};

}  // namespace

// Computes the sign from the received fields: appId first, then the non-empty fields sorted by
// name, then the secret, all hashed with MD5. For appId "a", b = 2 and an empty c the base is
// "appId=a&b=2" before the secret is added.
std::string expectedSign(const nlohmann::json& fields) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, value] : fields.items()) {
        // appId already leads the base string, and the sign cannot be part of its own input.
        if (name == "appId" || name == "sign") continue;
        // Strings are taken as they are, because dump() would put quotes round them; numbers and
        // other values use their JSON text.
        std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        pairs.emplace_back(name, text);
    }
    std::sort(pairs.begin(), pairs.end());
    std::string base = "appId=" + fields.value("appId", std::string());
    for (const auto& [name, text] : pairs)
        if (!text.empty()) base += "&" + name + "=" + text;
    return engine::crypto::md5Hex(base + "&appsecret=" + kSecret);
}

std::string replyBody(const nlohmann::json& data, const std::string& code, const std::string& msg) {
    return nlohmann::json{{"code", code}, {"msg", msg}, {"data", data}}.dump();
}

void PromoterFixture::SetUp() {
    AppFixture::SetUp();
    // The hub with its least logon screen: these tests need a running
    // scene, not the logon screen's layout.
    factories.DataTrans = [](core::App& app) {
        // Runs when the app creates its hub, so the small logon screen is in place before the hub
        // needs one. The cast relies on createDataTrans returning a hub::DataTrans.
        core::HubEntry* entry = hub::createDataTrans(app);
        static_cast<hub::DataTrans*>(entry)->setLogonLayerFactory(
            [] { return std::make_shared<QuietLogon>(); });
        return entry;
    };
    script().channelDefs["test"] = "1";
    // The server is a member and exists before SetUp runs, so its port can be written into the
    // settings here.
    script().settings["promoter_api_test_host"] = "127.0.0.1:" + std::to_string(server.port());
    script().settings["promoter_app_secret"] = kSecret;
    script().windowsAnswers[{"MsgManger", "getWin32MacAddress"}] = kDevice;
    script().windowsAnswers[{"UserDefault", "custom_versionname"}] = kVersion;
    script().macAddress = kDevice;
    script().userId = kUser;
    bs::client::LoginRsp login;
    login.mutable_extra_info()->set_login_pass("secret");
    login.mutable_extra_info()->set_user_id(kUser);
    login.mutable_base_info()->set_nick_name(kNick);
    login.mutable_base_info()->set_game_id(kGameId);
    script().loginReply = login.SerializeAsString();
}

void PromoterFixture::TearDown() { AppFixture::TearDown(); }

// The platform and the channel switch must be set before boot(). If booting fails, the log lines
// are reported first, since the assertion then leaves the function and tips_ stays null.
void PromoterFixture::start(const std::string& os, bool tarn) {
    bootConfig.os = os;
    if (tarn) script().channelDefs["ENABLE_TARNDDZ"] = "1";
    const bool booted = boot();
    if (!booted)
        for (const auto& line : logLines()) ADD_FAILURE() << line;
    ASSERT_TRUE(booted);
    // The shipped layouts, behind the writable folder as in the client.
    engine::FileUtils::getInstance().addSearchPath(HALL_RES_DIR);
    app::installResourceLookup();
    advance(1.0 / 60);
    auto presenter = std::make_unique<RecordingTips>();
    // The plain pointer is taken before the hub gets ownership; tips() is usable only while the
    // hub keeps this presenter.
    tips_ = presenter.get();
    hub::DataTrans::getInstance().setTipPresenter(std::move(presenter));
    core::UserInfo::getInstance().setUserID(kUser);
}

void PromoterFixture::answerRaw(const std::string& action, testkit::HttpReply reply) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The reply is stored before the handler is registered, so the first request already finds
        // it. A later call for the same action replaces it.
        replies_[action] = reply;
    }
    server.setHandler(
        "/client/promoters/" + action, [this, action](const testkit::RecordedRequest& r) {
            Seen s;
            s.path = r.path;
            s.action = action;
            // A body that is not Base64 leaves the fields null, and one that is not JSON gives a
            // discarded value instead of an exception. Neither is an object, so signOk becomes
            // false before value(), which would throw, is reached.
            if (auto plain = engine::crypto::base64Decode(r.body))
                s.fields = nlohmann::json::parse(*plain, nullptr, false);
            s.signOk = s.fields.is_object() &&
                       s.fields.value("sign", std::string()) == expectedSign(s.fields);
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(s);
            // The reply is copied out while the lock is still held.
            return replies_[action];
        });
}

void PromoterFixture::answer(const std::string& action, const nlohmann::json& data,
                             const std::string& code, const std::string& msg) {
    answerRaw(action, {200, replyBody(data, code, msg), "application/json"});
}

std::vector<Seen> PromoterFixture::seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

// Filters a copy made by the other overload and takes no lock itself, as locking this mutex twice
// on one thread is not allowed.
std::vector<Seen> PromoterFixture::seen(const std::string& action) const {
    std::vector<Seen> out;
    for (const auto& s : seen())
        if (s.action == action) out.push_back(s);
    return out;
}

size_t PromoterFixture::requestCount() const { return server.requests().size(); }

::testing::AssertionResult PromoterFixture::runUntil(const std::function<bool()>& done,
                                                     const std::string& what) {
    return testkit::runUntil(done, what, [this] { advance(1.0 / 60); });
}

::testing::AssertionResult PromoterFixture::settle(size_t n) {
    // Chained requests go out from reply handlers, which run meanwhile.
    auto delivered = testkit::awaitDelivered(server, n);
    // On a failed wait the reason is passed on and no further frame runs. n counts all requests so
    // far, so a test with earlier traffic adds to requestCount().
    if (!delivered) return delivered;
    // Whatever the reply started (an overlay's removal) settles in a frame.
    advance(1.0 / 60);
    return delivered;
}

// Looks at the scene's direct children only, and gives 0 when no scene is running.
size_t PromoterFixture::overlays() {
    const auto& scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return 0;
    size_t n = 0;
    for (const auto& child : scene->getChildren())
        if (std::dynamic_pointer_cast<core::Loading>(child)) ++n;
    return n;
}

// Needs start() to have run, since that sets tips_. Toasts are kept apart and do not appear here.
std::vector<std::string> PromoterFixture::tipTexts() const {
    std::vector<std::string> out;
    for (const auto& t : tips_->tips) out.push_back(t.text);
    return out;
}

}  // namespace promotertest
