// Cipher keys, passwords, tokens and authorisations go to the host calls
// that need them and nowhere else: no log line and no analytics record
// carries one, on any platform.
#include <set>

#include "core/Table.h"
#include "engine/Log.h"
#include "tests/bridge/HelpFixture.h"

namespace {

using bridgetest::HelpFixture;
using host::BridgeValue;

// The order is fixed: runSecretCarryingWrappers takes the key, password, token and authorisation
// by index, 0 to 3. Each value is unusual enough not to turn up in ordinary text, which matters
// because it is searched for as a substring.
const std::vector<std::string> kSecrets = {"KEY-9f3c51", "PW-7a1e08", "TOK-55d2aa", "AUTH-c0de77"};

// Searches for a substring instead of testing equality, so a secret buried in a longer text is
// found too, as in "accounts=alice,password=" followed by the password.
bool holdsSecret(const std::string& text) {
    for (const auto& s : kSecrets)
        if (text.find(s) != std::string::npos) return true;
    return false;
}

// Checks the positional arguments and then the dictionary values, since a call may carry its data
// in either. Values are compared as text; method names and dictionary keys are not searched.
bool holdsSecret(const host::BridgeCall& call) {
    for (const auto& a : call.args)
        if (holdsSecret(a.toText())) return true;
    if (call.dict)
        for (const auto& [k, v] : *call.dict)
            if (holdsSecret(v.toText())) return true;
    return false;
}

// Decides which rule a recorded call falls under: a method named here must carry no secret, while
// any other may. A new analytics method has to be added, or a secret in it would be counted as a
// legitimate secret call instead of failing the test.
const std::set<std::string> kAnalyticsMethods = {"version",
                                                 "setUserId",
                                                 "setGameID",
                                                 "pageAppearWithName",
                                                 "pagerStart_hall",
                                                 "pageDisappearWithName",
                                                 "pagerEnd_hall",
                                                 "playStareWithName",
                                                 "playStart_hall",
                                                 "playEndWithName",
                                                 "playEnd_hall",
                                                 "eventWithId",
                                                 "eventReport_hall",
                                                 "eventBeginWithId",
                                                 "eventEndWithId",
                                                 "eventEndReport_hall",
                                                 "reportLogonInWithType",
                                                 "eventLogin_hall",
                                                 "reportItMessageWithEventID",
                                                 "eventByItReport_hall",
                                                 "reportErrorEventWithId",
                                                 "eventErrorReport_hall",
                                                 "reportEventPagerWithEventId",
                                                 "reportEventEventType",
                                                 "getPingWithHostName"};

class HelpSecrets : public HelpFixture {
  protected:
    void SetUp() override {
        HelpFixture::SetUp();
        // The sink captures this fixture, and setLogSink hands back the one it replaces, which
        // TearDown needs.
        previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        // Put back before the base teardown, so that no later log line reaches lines_ through a
        // fixture that is gone.
        engine::setLogSink(previous_);
        HelpFixture::TearDown();
    }

    // Runs the same calls whatever the platform and ignores their results; the test judges only
    // the recorded host calls and the log lines.
    void runSecretCarryingWrappers() {
        const std::string key = kSecrets[0], password = kSecrets[1], token = kSecrets[2],
                          auth = kSecrets[3];
        help().EncryptByDES("a=1", key);
        help().encryptUseDES({{"kAuthKey", key}, {"kPlainText", "a=1"}});
        help().EncryptByAES("{}", key);
        help().DecryptByAES("cipher", key);
        help().logonAlipay(auth);
        help().start_alipay(token, 6, 60000);
        help().alipayPay({{"orderInfo", token}});
        help().WxPay_android("p", "q", "Sign=WXPay", "n", "t", token);
        help().WxPay_IOS({{"sign", token}});
        help().paySdk_more(1, 0, token, 6, 60000, 42, "游戏服务");
        auto app = core::Table::make();
        app->set("processid", "com.fish");
        auto params = core::Table::make();
        params->set("accounts", "alice");
        params->set("password", password);
        // The password travels in two shapes, as a table field here and inside one parameter text
        // in the next call, so both forms of gotoAppGame are exercised.
        help().gotoAppGame(app, params);
        help().gotoAppGame("fish", "accounts=alice,password=" + password);
        help().copyToPasteBoard("code-1");
        // The report that follows a login carries the account only.
        help().ITEvent_Account = "alice";
        // itEventReportEx takes no arguments, so the event fields have to be set on the helper
        // beforehand.
        help().ITEvent_eventID = "0";
        help().ITEvent_state = "2";
        help().itEventReportEx();
        core::EventRecord click{"H10001-1", "登录"};
        help().eventWithId_Ex(&click);
        help().reportLogonInWithType(1, 1);
    }

    // Gathers lines across all four platforms; clearing the fake host does not empty it.
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

TEST_F(HelpSecrets, NoSecretInLogLinesOrAnalyticsRecords) {
    script().offered = {host::OptionalOp::getITEventServerInfo};
    script().itEventServerInfo = "10.0.0.1|9000";
    size_t analyticsRecords = 0, secretCalls = 0;
    for (const char* platform : {"android", "IOS", "windows", "linux"}) {
        SCOPED_TRACE(platform);
        onPlatform(platform);
        // Drops the calls of the previous platform, which would otherwise be counted twice.
        fake_.clear();
        runSecretCarryingWrappers();
        for (const auto& call : bridgeCalls()) {
            if (kAnalyticsMethods.count(call.method)) {
                ++analyticsRecords;
                EXPECT_FALSE(holdsSecret(call)) << call;
            } else if (holdsSecret(call)) {
                ++secretCalls;
            }
        }
    }
    // The secrets did reach their own host calls, and reports were made.
    EXPECT_GE(secretCalls, 10u);
    // These lower bounds keep the test from passing on nothing: with no recorded calls, no
    // EXPECT_FALSE in the loop would ever run.
    EXPECT_GE(analyticsRecords, 6u);
    // The unsupported Alipay authorisation is logged on the other platforms.
    EXPECT_FALSE(lines_.empty());
    for (const auto& line : lines_) EXPECT_FALSE(holdsSecret(line)) << line;
}

}  // namespace
