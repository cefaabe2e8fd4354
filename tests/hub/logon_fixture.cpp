/*
 * Prepares a client that shows its logon screen on a scripted host, and gives tests the means to
 * drive it and read it back. SetUp has to finish before bootLogon, because the settings, bridge
 * answers and wrapped factories it leaves are used while the client boots. From there a test calls
 * reachLoginView, acts through taps, typed text and server replies, and reads the results from the
 * tip box, the host's call records and the lists of opened pages and exit codes. Time moves by
 * simulated frames, except that waitFor also waits for real HTTP replies.
 */
#include "tests/hub/logon_fixture.h"

#include <thread>

#include "app/ResourceLookup.h"
#include "bridge/HelpCallTable.h"
#include "core/TipLayer.h"
#include "engine/Director.h"
#include "engine/ResourceReader.h"
#include "hub/LogonLayerParts.h"
#include "hub/TipDialogPresenter.h"
#include "tests/support/HttpWait.h"
#include "tests/support/Touch.h"

namespace hub {
namespace {

// The box is looked up anew on each call, so a closed dialog or a changed scene gives null and not
// a stale pointer.
std::shared_ptr<core::TipDlg> tipBox() {
    engine::ScenePtr scene = DataTrans::currentScene();
    return scene ? scene->getChildByName<core::TipDlg>(TipDialogPresenter::kBoxName) : nullptr;
}

}  // namespace

void LogonFixture::SetUp() {
    AppFixture::SetUp();
    // Layouts and pictures come from the client's resource folder.
    app::installResourceLookup();
    script().settings["phone_api_sign_key"] = kSigningKey;
    script().settings["hall_descriptor_publish_root"] = updates.url("/publish/");
    script().settings["hall_descriptor_demo_root"] = updates.url("/demo/");
    // An Android device on Wi-Fi whose host enciphers web bodies.
    script().settings["phone_api_body_key"] = "Bk7Qx2Lm";
    script().androidAnswers[{std::string(bridge::android::Main), "sdkbrimo_getNetType"}] = "WIFI";
    script().androidAnswers[{std::string(bridge::android::DesUtil), "encryptDES"}] = "CIPHER";
    LogonLayerParts& parts = LogonLayerParts::get();
    // Recording replaces the real effect, so a test can go on after the client has asked to end.
    parts.openURL = [this](const std::string& address) { opened.push_back(address); };
    parts.endApp = [this](int code) { exits.push_back(code); };
    // These tests read the logon screen's own least marquee, web view and
    // update prompt: put them back after the hall installs its screens.
    const auto assembled = factories.DataTrans;
    // The assembled factory was copied out first and is captured by value; calling
    // factories.DataTrans in here would call this wrapper again. It runs before the three parts
    // are replaced, since it would otherwise overwrite them. Other parts stay as the hall
    // installed them.
    factories.DataTrans = [assembled](core::App& app) {
        core::HubEntry* entry = assembled(app);
        const LogonLayerParts least;
        LogonLayerParts& installed = LogonLayerParts::get();
        installed.MarqueeText = least.MarqueeText;
        installed.mjhall_web = least.mjhall_web;
        installed.common_update_tips = least.common_update_tips;
        return entry;
    };
    // The hall's web-view service would install its own web view as well.
    factories.mjhall_web = nullptr;
}

void LogonFixture::TearDown() {
    AppFixture::TearDown();
    // The resolver is static state that outlives the fixture, so it is cleared, and only after the
    // base class has taken the client down.
    engine::ResourceReader::setResolver(nullptr);
}

// The platform must be set before boot(). A failed boot first reports the client's log lines as
// failures, because the assertion after them ends this function.
void LogonFixture::bootLogon(const std::string& os) {
    bootConfig.os = os;
    const bool booted = boot();
    if (!booted) {
        for (const std::string& line : logLines()) ADD_FAILURE() << line;
    }
    ASSERT_TRUE(booted);
    advance(kFrame);
    ASSERT_NE(hub().logonLayerNode(), nullptr);
}

void LogonFixture::reachLoginView() {
    // The extra frame carries the clock past the end of the wait and not merely up to it.
    advance(LogonLayer::kNetworkWaitSeconds + kFrame);
    ASSERT_TRUE(waitFor([this] { return screen().loginView->isVisible(); }));
    // The notice server has nothing to announce (its answer also takes the
    // overlay away, which would keep every tap from the buttons).
    screen().getNoticeSuccess(core::WebApiReply::fromJson({{"Result", 10000}}));
}

// Throws when no logon layer is up, so a test fails with a message and not on a null pointer. The
// reference lasts only while the hub or scene keeps the layer.
LogonLayer& LogonFixture::screen() {
    auto layer = std::dynamic_pointer_cast<LogonLayer>(hub().logonLayerNode());
    if (!layer) throw std::logic_error("no logon screen");
    return *layer;
}

bool LogonFixture::tipOpen() const { return tipBox() != nullptr; }

// An empty text can mean no box as well as a box without text; tipOpen tells them apart.
std::string LogonFixture::tipText() const {
    auto box = tipBox();
    return box && box->Text_Info ? box->Text_Info->getString() : "";
}

void LogonFixture::tapTipOk() {
    auto box = tipBox();
    ASSERT_NE(box, nullptr);
    testkit::tapAt(testkit::worldCentre(*box->btn_sure));
    advance(kFrame);
}

// Unlike tapTipOk, no frame is run afterwards, so a caller that expects a delayed effect must
// advance time itself.
void LogonFixture::tapNode(const engine::NodePtr& node) {
    ASSERT_NE(node, nullptr);
    testkit::tapAt(testkit::worldCentre(*node));
}

void LogonFixture::typeInto(const std::shared_ptr<engine::ui::Widget>& box,
                            const std::string& text) {
    ASSERT_NE(box, nullptr);
    testkit::tapAt(testkit::worldCentre(*box));
    // The text goes to the Director and not to the box, so the tap before it must have given the
    // box the focus.
    engine::Director::getInstance().injectText(text);
}

void LogonFixture::tickAgreement() {
    ASSERT_TRUE(tap("loginView/checkbox_agree"));
    ASSERT_TRUE(screen().bCheckBoxSelected);
}

void LogonFixture::deliverLogin(int result, const std::string& info, int64_t userId) {
    bs::client::LoginRsp reply;
    reply.set_login_result(result);
    reply.set_login_info(info);
    // With a user id of 0 or less the reply carries no base_info at all, which differs from one
    // that names user 0.
    if (userId > 0) reply.mutable_base_info()->set_user_id(userId);
    reply.mutable_session_info()->set_sim("中国移动");
    deliver(13, 2, reply);
    advance(kFrame);
}

std::vector<LogonFixture::Login> LogonFixture::logins() {
    std::vector<Login> all;
    for (const host::HostCall& call : host().callsNamed("postLoginReq")) {
        // An n that is not a number becomes -1, so it shows up as a mismatch in comparisons with
        // an expected 1.
        all.push_back({call.args.at(0).toText(), call.args.at(1).toText(),
                       static_cast<int>(call.args.at(2).toNumber().value_or(-1))});
    }
    return all;
}

std::vector<std::string> LogonFixture::androidMethods() {
    std::vector<std::string> methods;
    for (const host::BridgeCall& call : host().bridgeCalls()) methods.push_back(call.method);
    return methods;
}

::testing::AssertionResult LogonFixture::waitFor(const std::function<bool()>& done,
                                                 std::chrono::milliseconds limit) {
    return testkit::runUntil(
        done, "the awaited screen state", [this] { advance(kFrame); }, limit);
}

}  // namespace hub
