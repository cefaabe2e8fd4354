#pragma once
// The logon screens' tests run the client as it is assembled (real hub, real
// tip dialog) on the fake host, with the signing key of the web API as a
// host setting. The logon screen's neighbours that end the app or open pages
// outside the client record what they were asked instead.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "client.pb.h"
#include "core/UserInfo.h"
#include "hub/DataTrans.h"
#include "hub/LogonLayer.h"
#include "hub/LogonUI.h"
#include "hub/RegisterUI.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/app/AppFixture.h"

namespace hub {

// One postLoginReq the host was asked for: account, password, n.
struct LoginPost {
    std::string account;
    std::string password;
    int n = 0;
    bool operator==(const LoginPost&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const LoginPost& p) {
    return os << "(" << p.account << ", " << p.password << ", " << p.n << ")";
}

class LogonFixture : public testkit::AppFixture {
  protected:
    static constexpr const char* kSigningKey = "0123456789abcdef0123456789abcdef";
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Boots on the given platform ("android", "windows", "iphone", "linux");
    // the logon screen has entered. The fake host plays an Android phone on
    // Wi-Fi that enciphers web bodies.
    void bootLogon(const std::string& os = "android");
    // The network wait passes and, with no hall update to fetch, the login
    // view is shown; the notice server has nothing to announce.
    void reachLoginView();

    LogonLayer& screen();
    LogonUI& panel() { return *screen().logonui; }
    RegisterUI& registration() { return *screen().registerui; }
    DataTrans& hub() { return DataTrans::getInstance(); }
    core::UserInfo& user() { return core::UserInfo::getInstance(); }

    // The tip box of the running scene: open or not, its text, its OK.
    bool tipOpen() const;
    std::string tipText() const;
    void tapTipOk();

    // A tap at the centre of the node.
    void tapNode(const engine::NodePtr& node);
    // Taps the text box and types the text into it.
    void typeInto(const std::shared_ptr<engine::ui::Widget>& box, const std::string& text);
    // Ticks the agreement box by tapping it.
    void tickAgreement();
    // The server's login reply.
    // A successful reply names user 10001 unless told otherwise (0: none).
    void deliverLogin(int result, const std::string& info = "", int64_t userId = 10001);
    using Login = LoginPost;
    std::vector<Login> logins();
    // The bridge's Android calls by method name, in order.
    std::vector<std::string> androidMethods();
    // Runs frames until the condition holds (replies of real HTTP arrive on
    // the main thread between frames); fails after `limit` of real time.
    ::testing::AssertionResult waitFor(const std::function<bool()>& done,
                                       std::chrono::milliseconds limit = testkit::kWaitLimit);

    // The hall-update descriptor's server: it has none, so every check
    // finds no new version.
    testkit::LoopbackHttpServer updates;
    // What the neighbours were asked.
    std::vector<std::string> opened;
    std::vector<int> exits;
};

}  // namespace hub
