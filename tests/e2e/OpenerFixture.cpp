#include "tests/e2e/OpenerFixture.h"

#include <algorithm>
#include <cmath>

#include "client.pb.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "gate.pb.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/PlazaView.h"
#include "hub/DataTrans.h"
#include "tests/support/Touch.h"
#include "tools/LoopbackSettings.h"

namespace testkit {
namespace {

using namespace std::chrono_literals;

constexpr double kFrame = 1.0 / 60.0;
// What the fake host's DES bridge calls answer on the phones: the web
// stand-in answers by action and never reads the body.
constexpr const char* kCipherText = "0123456789abcdef";

}  // namespace

const char* profileName(Profile profile) {
    switch (profile) {
        case Profile::windows:
            return "windows";
        case Profile::android:
            return "android";
        case Profile::appStore:
            return "appStore";
    }
    return "?";
}

void OpenerFixture::SetUp() {
    AppFixture::SetUp();
    engine::HttpClient::destroyInstance();
    const auto accounts = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
    ASSERT_FALSE(accounts.all().empty());
    account_ = accounts.all().front();
    script().userId = account_.userId;
    web_ = std::make_unique<tools::WebStandIn>();
    ASSERT_TRUE(web_->start(0));
    server_ = std::make_unique<tools::GameTestServer>(accounts);
    world_ = std::make_unique<tools::LoopbackWorld>(*server_, worldOptions());
    ASSERT_TRUE(server_->start(0));
    ASSERT_TRUE(wire_.connect(server_->port()));
    ASSERT_NO_FATAL_FAILURE(useLoopbackWeb());
}

void OpenerFixture::TearDown() {
    // The scenes and their requests first, then the peers they talk to.
    AppFixture::TearDown();
    engine::HttpClient::destroyInstance();
    wire_.close();
    if (server_) server_->stop();
    world_.reset();
    server_.reset();
    if (web_) web_->stop();
    web_.reset();
}

// Every web host of the client names the stand-in; its certificate is the
// one the client trusts.
void OpenerFixture::useLoopbackWeb() {
    const std::string file = writablePath() + "loopback_settings.json";
    ASSERT_TRUE(
        tools::LoopbackSettings::write(tools::LoopbackSettings::templatePath(), *web_, file));
    const auto values = tools::LoopbackSettings::load(file);
    ASSERT_TRUE(values);
    for (const auto& [key, value] : *values)
        if (!key.empty() && key[0] != '_') script().settings[key] = value;
    // As the desktop client trusts a deployment's web certificates.
    engine::HttpClient::Settings http = engine::HttpClient::getInstance().settings();
    http.caFile = values->at("web_ca_file");
    engine::HttpClient::getInstance().setSettings(http);
}

void OpenerFixture::applyProfile(Profile profile) {
    profile_ = profile;
    host::FakeHostScript& s = script();
    // The full hall with its game list, as the shipped channel definitions
    // have it.
    s.channelDefs["use_mosa_gameplaza"] = "0";
    switch (profile) {
        case Profile::windows:
            bootConfig.os = "windows";
            s.desStr = [](const std::string& text) -> std::optional<std::string> { return text; };
            s.desWebStr = s.desStr;
            s.aesEncrypt = [](const std::string& text, const std::string&) { return text; };
            s.windowsAnswers[{"MsgManger", "getWin32MacAddress"}] = "00-11-22-33-44-55";
            s.macAddress = "00-11-22-33-44-55";
            break;
        case Profile::android:
            bootConfig.os = "android";
            // A packaged channel of its own: without one the channel counts
            // as a search-portal channel, whose hall hides buttons.
            s.androidAnswers[{"org/mosakit/cpp/AppActivity", "getChanel"}] = "164-2";
            s.androidAnswers[{"org/mosakit/cpp/DesUtil", "encryptDES"}] = kCipherText;
            s.androidAnswers[{"org/mosakit/cpp/AesUtil", "encryptAES"}] = kCipherText;
            break;
        case Profile::appStore:
            bootConfig.os = "iphone";
            s.channelDefs["channel_ios"] = "173-2";
            s.iosAnswers["encryptUseDES"] = kCipherText;
            s.iosAnswers["encryptUseAES"] = kCipherText;
            break;
    }
}

void OpenerFixture::enterHall(Profile profile) {
    applyProfile(profile);
    const bool booted = boot();
    if (!booted)
        for (const auto& line : logLines()) ADD_FAILURE() << line;
    ASSERT_TRUE(booted);
    bs::client::LoginReq login;
    login.set_account(account_.account);
    login.set_password(account_.password);
    login.set_login_mode(1);
    ASSERT_TRUE(wire_.send(13, 1, login));
    auto reply = wire_.waitFor(13, 2, 10s);
    ASSERT_TRUE(reply);
    // The host keeps the login reply the hub and the screens read back.
    script().loginReply = reply->data();
    deliverEnvelope(reply->SerializeAsString());
    ASSERT_TRUE(pumpUntil([this] { return hallScreen() && hallScreen()->isRunning(); }))
        << "the hall was not reached on " << profileName(profile);
    // The slide-in, and the answers of the entry's requests.
    settle(1.5);
    ASSERT_TRUE(pumpUntil([this] { return webRequests("getgoodstabs") > 0; }))
        << "the hall's entry requests never reached the web:\n"
        << webSummary();
    // The sign-in record: the hall's sign button and its entry pop-ups
    // read it, and the world answers it after the quicker replies.
    ASSERT_TRUE(pumpUntil([] {
        return core::UserInfo::getInstance().getSignDataRsp().has_value();
    })) << "the world never answered the sign-in configuration";
    // Its answer runs the entry pop-up chain, which counts the entry; on a
    // day's first entry the chain asks for the flash-sale list. A row's
    // own requests are counted from after that.
    const std::string countKey = std::to_string(account_.userId) + "User_Logon_Count";
    if (!waitForEntryChain) return;
    ASSERT_TRUE(pumpUntil([&] {
        return engine::UserDefault::getInstance().getIntegerForKey(countKey, 0) >= 2;
    })) << "the entry pop-up chain never ran";
    pumpUntil([this] { return webRequests("getpanicbuyinglist") > 0; }, 3s);
    settle(0.5);
}

void OpenerFixture::forward() {
    const auto records = sentRecords();
    for (; forwarded_ < records.size(); ++forwarded_) {
        const auto& r = records[forwarded_];
        bs::gate::TransferDataReq envelope;
        envelope.set_data(r.buff);
        envelope.set_att_apptype(r.app_type);
        envelope.set_att_appid(r.app_id);
        envelope.set_data_cmd_kind(r.kind_id);
        envelope.set_data_cmd_subid(r.sub_id);
        EXPECT_TRUE(wire_.sendRaw(envelope.SerializeAsString()));
    }
    while (auto message = wire_.next(1ms)) deliverEnvelope(message->SerializeAsString());
}

bool OpenerFixture::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        forward();
        advance(kFrame);
        if (done()) return true;
    }
    return false;
}

void OpenerFixture::pumpFor(std::chrono::milliseconds span) {
    pumpUntil([] { return false; }, span);
}

void OpenerFixture::settle(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) {
        forward();
        advance(kFrame);
    }
}

std::shared_ptr<hall::mjhall_landScape> OpenerFixture::hallScreen() const {
    auto controller = std::dynamic_pointer_cast<hall::PlazaView>(
        hub::DataTrans::getInstance().hallControllerNode());
    return controller ? std::dynamic_pointer_cast<hall::mjhall_landScape>(controller->screenNode())
                      : nullptr;
}

engine::NodePtr OpenerFixture::hallButton(const std::string& name) const {
    auto screen = hallScreen();
    return screen ? findByPath(*screen, name) : nullptr;
}

bool OpenerFixture::tapNode(const engine::NodePtr& node) {
    if (!node) {
        ADD_FAILURE() << "nothing to tap";
        return false;
    }
    tapAt(worldCentre(*node));
    return true;
}

void OpenerFixture::tapEmptySpot() {
    // The nickname is a label: a touch there reaches no button.
    if (auto nick = hallButton("label_nick")) tapAt(worldCentre(*nick));
}

bool OpenerFixture::isShown(const engine::NodePtr& node) {
    if (!node || !node->isRunning()) return false;
    const engine::Node* at = node.get();
    for (; at->getParent(); at = at->getParent())
        if (!at->isVisible()) return false;
    return at == engine::Director::getInstance().getRunningScene().get();
}

float OpenerFixture::worldScale(const engine::Node& node) {
    float x = 1, y = 1;
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        x *= at->getScaleX();
        y *= at->getScaleY();
    }
    return std::min(std::fabs(x), std::fabs(y));
}

size_t OpenerFixture::webRequests(const std::string& what) const {
    size_t n = 0;
    for (const auto& seen : web_->seen())
        if (seen.action == what || (seen.action.empty() && seen.path == what)) ++n;
    return n;
}

std::string OpenerFixture::webSummary() const {
    std::string out;
    for (const auto& seen : web_->seen())
        out += seen.method + " " + seen.path + " " + seen.action + " " +
               std::to_string(seen.status) + "\n";
    for (const auto& line : logLines()) out += line + "\n";
    return out;
}

size_t OpenerFixture::sends(int kind, int sub) const {
    size_t n = 0;
    for (const auto& record : sentRecords())
        if (record.kind_id == kind && record.sub_id == sub) ++n;
    return n;
}

}  // namespace testkit
