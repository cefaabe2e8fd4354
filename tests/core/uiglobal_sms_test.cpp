// The shared SMS-code button: the phone check, the signed "sendmessage"
// request over loopback HTTP, and the countdown the reply starts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client.pb.h"
#include "core/NoticeTargets.h"
#include "core/TipSink.h"
#include "core/UserInfo.h"
#include "core/WebApiCipher.h"
#include "core/redBag_UIglobal.h"
#include "engine/Crypto.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/core/uiglobal_fixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using core::redBag_UIglobal;
using core::SmsCodeSender;

constexpr const char* kSignKey = "0123456789abcdef0123456789abcdef";

std::map<std::string, std::string> pairsOf(const std::string& query) {
    std::map<std::string, std::string> out;
    size_t at = 0;
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos) out[pair.substr(0, eq)] = pair.substr(eq + 1);
        at = end + 1;
    }
    return out;
}

class SmsCodeTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        globals().platform = "android";
        script().settings["phone_api_sign_key"] = kSignKey;
        script().settings["phone_api_body_key"] = "bodykey8";
        bs::client::LoginRsp login;
        login.mutable_extra_info()->set_login_pass("secret");
        script().loginReply = login.SerializeAsString();
        core::UserInfo::getInstance().userID = 7001;
        core::NoticeTargets::get().help.getModelID = [] { return std::string("dev-1"); };
        core::TipSink::get().onTip = [this](const std::string& text, int mode) {
            tips.push_back(text + "|" + std::to_string(mode));
        };
        // The host's DES stands in as a marked copy of the plain text.
        core::WebApiCipher::get().EncryptByDES = [this](const std::string& text,
                                                        const std::string& key) {
            plainBodies.push_back(text);
            keys.push_back(key);
            return host::BridgeValue("DES(" + text + ")");
        };
        redBag_UIglobal::hooks().sendWebApi =
            [this](const std::string& action, const core::SignedApiRequest& request,
                   const std::string& method, core::WebApiCallback callback) {
                core::sendMyHttpReqTo(server.url("/do.aspx?"), action, request, method,
                                      std::move(callback));
            };
        button->setEnabled(false);  // the screen disables it as it is pressed
        hint->setVisible(true);
        countdown->setVisible(false);
        scene->addChild(button);
        scene->addChild(hint);
        scene->addChild(countdown);
    }

    void send(const std::string& phone = "13912345678") {
        redBag_UIglobal::sendMsgCode(phone, button, hint, countdown);
    }

    void replyWith(const std::string& json) {
        server.setReply("/do.aspx", testkit::HttpReply(200, json, "application/json"));
    }

    // Runs until the reply has been handled: the countdown text shows.
    void waitForCountdown() {
        ASSERT_TRUE(waitUntil([&] { return countdown->isVisible(); })) << "no countdown";
    }

    testkit::LoopbackHttpServer server;
    std::vector<std::string> tips, plainBodies, keys;
    std::shared_ptr<engine::ui::Button> button = engine::ui::Button::create();
    engine::NodePtr hint = engine::Node::create();
    std::shared_ptr<engine::ui::Text> countdown = engine::ui::Text::create();
};

struct PhoneCase {
    const char* phone;
    bool valid;
};

TEST(SmsPhoneCheck, ElevenDigitsStartingWithOneAndAMobilePrefix) {
    const PhoneCase cases[] = {
        {"13912345678", true},   {"14012345678", true},
        {"15012345678", true},   {"17012345678", true},
        {"18012345678", true},   {"12912345678", false},
        {"16912345678", false},  {"19912345678", false},
        {"23912345678", false},  {"1391234567", false},
        {"139123456789", false}, {"1391234567a", false},
        {"+3912345678", false},  {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SmsCodeSender::isPhoneNumber(c.phone), c.valid) << c.phone;
}

TEST_F(SmsCodeTest, AMalformedNumberTipsEnablesTheButtonAndSendsNothing) {
    send("1291234567");
    EXPECT_EQ(tips, std::vector<std::string>{"手机号格式错误|1"});
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(plainBodies.empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SmsCodeTest, TheRequestIsSignedEncipheredAndPosted) {
    replyWith(R"({"Result": 10000, "Seconds": 60})");
    send();
    ASSERT_NO_FATAL_FAILURE(waitForCountdown());
    ASSERT_EQ(plainBodies.size(), 1u);
    EXPECT_EQ(keys[0], "bodykey8");
    auto fields = pairsOf(plainBodies[0]);
    const std::string password = engine::crypto::md5Hex("secret");
    EXPECT_EQ(fields["userid"], "7001");
    EXPECT_EQ(fields["password"], password);
    EXPECT_EQ(fields["guid"], "dev-1");
    EXPECT_EQ(fields["phone"], "13912345678");
    EXPECT_EQ(fields["sendtype"], "0");
    EXPECT_EQ(fields["sign"],
              engine::crypto::md5Hex("dev-1" + password + "13912345678" + "0" + "7001" + kSignKey));
    EXPECT_EQ(fields.size(), 6u);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].param("action"), "sendmessage");
    EXPECT_EQ(requests[0].body, "DES(" + plainBodies[0] + ")");
}

TEST_F(SmsCodeTest, TheServersSecondsCountDownOnTheButton) {
    replyWith(R"({"Result": 10000, "Seconds": 3})");
    send();
    ASSERT_NO_FATAL_FAILURE(waitForCountdown());
    EXPECT_EQ(countdown->getString(), "3s后重新发送");
    EXPECT_FALSE(hint->isVisible());

    const char* const shown[] = {"2s后重新发送", "1s后重新发送", "0s后重新发送"};
    for (const char* text : shown) {
        advance(1.0);
        EXPECT_EQ(countdown->getString(), text);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(countdown->isVisible());
    }
    // One second after 0 shows, the button can be pressed again.
    advance(1.0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_TRUE(hint->isVisible());
    advance(3.0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(countdown->getString(), "0s后重新发送");
}

TEST_F(SmsCodeTest, ATextualSecondsCountsToo) {
    replyWith(R"({"Seconds": "2"})");
    send();
    ASSERT_NO_FATAL_FAILURE(waitForCountdown());
    EXPECT_EQ(countdown->getString(), "2s后重新发送");
    advance(3.0);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(SmsCodeTest, AReplyWithoutPositiveSecondsLeavesTheButtonAsItWas) {
    const char* const replies[] = {
        R"({"Result": 0, "Message": "发送太频繁"})",
        R"({"Result": 10000, "Seconds": 0})",
        R"({"Seconds": "-5"})",
        R"({"Seconds": "soon"})",
        // Beyond any countdown the web API gives: refused, not a lock for years.
        R"({"Seconds": 301})",
        R"({"Seconds": 1e300})",
        R"({"Seconds": "9223372036854775808"})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        server.clearRequests();
        replyWith(reply);
        send();
        ASSERT_TRUE(testkit::awaitDelivered(server, 1));
        advance(2.0);
        EXPECT_FALSE(countdown->isVisible());
        EXPECT_TRUE(hint->isVisible());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(tips.empty());
    }
}

TEST_F(SmsCodeTest, ATapWhileTheCodeRequestWaitsSendsNothing) {
    // A reply the client never hears of (status 500) holds the button for
    // the loading time-out; a reply it hears frees the button at once.
    server.setReply("/do.aspx", testkit::HttpReply(500, "", "text/plain"));
    send();
    send();
    EXPECT_EQ(plainBodies.size(), 1u);
    ASSERT_TRUE(testkit::awaitDelivered(server, 1));
    advance(9.5);
    send();
    EXPECT_EQ(plainBodies.size(), 1u);
    advance(1.0);
    replyWith(R"({"Result": 10000, "Seconds": 0})");
    send();
    send();
    EXPECT_EQ(plainBodies.size(), 2u);
    ASSERT_TRUE(testkit::awaitDelivered(server, 2));
    send();
    EXPECT_EQ(plainBodies.size(), 3u);
    ASSERT_TRUE(testkit::awaitDelivered(server, 3));

    // Countdowns of one button: one per reply, never two for one tap.
    replyWith(R"({"Result": 10000, "Seconds": 2})");
    send();
    send();
    ASSERT_NO_FATAL_FAILURE(waitForCountdown());
    EXPECT_EQ(plainBodies.size(), 4u);
    advance(1.0);
    EXPECT_EQ(countdown->getString(), "1s后重新发送");
}

}  // namespace
