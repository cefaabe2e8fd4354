// UCE, the user-centre client, against a loopback user centre with real
// AES and Base64.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/UCE.h"
#include "core/NoticeTargets.h"
#include "core/SignedApiRequest.h"
#include "core/sendMyHttpReq.h"
#include "engine/Crypto.h"
#include "tests/bridge/uce_fixture.h"
#include "tests/support/Checked.h"

namespace ucetest {
namespace {

using bridge::UCE;
using bridge::UserCenterReply;

// Sends through the real client and reads the result twice: as the loopback server unwrapped it,
// and as the FakeHost recorded its calls. Replies gather in one list that lasts for the whole
// test, so a test with several passes sees those of earlier passes too.
class UceClient : public UceFixture {
  protected:
    UCE& uce() { return UCE::getInstance(); }
    // The parameters of the login-token request of the hall edition.
    UCE::Params hallParams() const {
        // gameId is a number and scene an empty text, so one request covers both sides of the
        // signing rule: a zero counts as a value, an empty text does not.
        return {{"appId", "100005"}, {"gameId", 0},        {"unionId", "164"},
                {"siteId", "2"},     {"version", "1.0.0"}, {"scene", ""}};
    }
    std::vector<UserCenterReply> replies;
    // The callback holds this, so the fixture has to outlive each reply; TearDown destroys the
    // HttpClient before the members go.
    UCE::ReplyCallback keep() {
        return [this](const UserCenterReply& reply) { replies.push_back(reply); };
    }
};

// SetUp sets TEST_MODE to "1" before the client is asked for, and the app it then holds is the one
// whose secret setting the fixture supplies.
TEST_F(UceClient, TakesTheAppOfTheEnvironmentAtLoad) { EXPECT_EQ(uce().appId(), kTestApp); }

TEST_F(UceClient, BodyIsSignedEncodedAndEncipheredUnderTheKeyTheTrailerNames) {
    struct Case {
        int offset;
        std::string key;
        std::string trailer;
    };
    // The key is 16 characters of the lower-cased secret from the offset on: offset 7 skips
    // "0a1b2c3" and gives "d4e5f60718293a4b". Offset 16 is the last that fits in 32 characters. In
    // the trailer the offset takes two digits after the first six characters, so 7 is written
    // "07", and the request's appId follows 15 characters later.
    const std::vector<Case> cases = {
        {0, "0a1b2c3d4e5f6071", "FEDCBA009876543210FEDCB100005A9876543210"},
        {7, "d4e5f60718293a4b", "FEDCBA079876543210FEDCB100005A9876543210"},
        {16, "8293a4b5c6d7e8f9", "FEDCBA169876543210FEDCB100005A9876543210"},
    };
    answer("v1/user/authorize", {R"({"code":"10000"})"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        fixOffset(c.offset);
        // Drops the host calls of the pass before, so that the count of exactly one EncryptionAES
        // call below holds in each pass.
        fake().clear();
        uce().sendUserCenterRequest(hallParams(), "POST", keep(), "json", "v1/user/authorize");
        ASSERT_TRUE(settle());

        // The list of unwrapped requests grows over the passes; the last entry is this pass's
        // request.
        const Unwrapped u = testkit::last(seen());
        EXPECT_EQ(u.path, "/v1/user/authorize");
        EXPECT_EQ(u.contentType, "application/json; charset=utf-8");
        ASSERT_TRUE(u.decoded);
        EXPECT_EQ(u.offset, c.offset);
        EXPECT_EQ(u.appId, "100005");
        // The empty scene travels, but stays out of the sign.
        EXPECT_EQ(u.params["scene"], "");
        EXPECT_EQ(u.params["gameId"], 0);
        // The sign text starts with the lower-case name appid, then takes the other non-empty
        // parameters in name order and ends with the secret. The request names app 100005, yet the
        // secret is the one set for 100047, the client's own app.
        EXPECT_EQ(u.params["sign"],
                  engine::crypto::md5Hex(std::string("appid=100005&gameId=0&siteId=2&unionId=164&"
                                                     "version=1.0.0&appsecret=") +
                                         kSecret));
        EXPECT_TRUE(u.signOk);
        auto aes = fake().callsNamed("EncryptionAES");
        ASSERT_EQ(aes.size(), 1u);
        EXPECT_EQ(aes[0].args[1].toText(), c.key);
        // The trailer is compared as raw text here, because unwrap() skips over its constant parts
        // once they match.
        auto body = nlohmann::json::parse(server.requests().back().body);
        const std::string data = body["data"];
        EXPECT_EQ(data.substr(data.size() - 40), c.trailer);
    }
}

// Code 30050 is no success, but sendUserCenterRequest leaves that judgement to the callback and
// shows nothing itself.
TEST_F(UceClient, EveryDecodedReplyReachesTheCallback) {
    answer("v1/user/wx_appbind", {R"({"code":"30050","msg":"已绑定","data":{"x":1}})"});
    uce().sendUserCenterRequest({{"appId", kTestApp}}, "POST", keep(), "json",
                                "v1/user/wx_appbind");
    ASSERT_TRUE(settle());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].code(), "30050");
    EXPECT_EQ(replies[0].msg(), "已绑定");
    EXPECT_EQ(replies[0].data()["x"], 1);
    EXPECT_FALSE(replies[0].isSuccess());
}

TEST_F(UceClient, FailedStatusesAndBodiesThatDoNotDecodeEndWithoutACallback) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // The first body would be a success, so it is the status alone that stops it. The last one
    // parses as JSON but is an array, which cannot be read as a reply.
    const std::vector<Case> cases = {
        {"status 500", 500, R"({"code":"10000"})"},
        {"not JSON", 200, "<html>502 Bad Gateway</html>"},
        {"cut-off JSON", 200, R"({"code":"100)"},
        {"JSON that is no object", 200, R"(["10000"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer("v1/user/tpystatus", {c.body}, c.status);
        uce().sendUserCenterRequest({{"appId", kTestApp}}, "POST", keep(), "json",
                                    "v1/user/tpystatus");
        ASSERT_TRUE(settle());
        // replies is not cleared between passes, so this also holds for a late callback of an
        // earlier pass.
        EXPECT_TRUE(replies.empty());
        EXPECT_TRUE(tips.empty());
    }
}

// Unlike sendUserCenterRequest, this path handles failures itself: the tip is the message with the
// code joined on, such as "余额不足" and 30001. The quiet flag turns the tip into a log line, and the
// callback gets the data member in either case.
TEST_F(UceClient, SendRequestShowsOrLogsFailuresAndCallsBackAlways) {
    struct Case {
        const char* what;
        std::string body;
        bool quiet;
        std::vector<std::string> tips;
        std::string logLine;
    };
    const std::vector<Case> cases = {
        {"success", R"({"code":"10000","data":{"n":1}})", false, {}, ""},
        {"failure",
         R"({"code":"30001","msg":"余额不足","data":{"n":2}})",
         false,
         {"余额不足30001"},
         ""},
        {"quiet failure",
         R"({"code":"30012","msg":"过期","data":{"n":3}})",
         true,
         {},
         "error code 过期30012"},
    };
    // n counts the requests answered in all and also matches the n in each scripted body, so a
    // reply delivered to the wrong pass would show.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tips.clear();
        answer("v1/market/goods", {c.body});
        std::vector<nlohmann::json> data;
        uce().sendRequest(
            "v1/market/goods", {{"appId", kTestApp}}, "POST",
            [&](const nlohmann::json& d, const UserCenterReply&) { data.push_back(d); }, "json",
            c.quiet);
        // The wait goes by answered requests, as these log no address for settle() to count. It
        // must end within the pass, since the callback writes to data, which lives for one pass.
        ASSERT_TRUE(complete(++n));
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0]["n"], n);
        std::vector<std::string> shown;
        for (const Tip& t : tips) shown.push_back(t.text);
        EXPECT_EQ(shown, c.tips);
        if (!c.logLine.empty()) {
            EXPECT_TRUE(logged(c.logLine));
        }
    }
}

TEST_F(UceClient, NothingButTheAddressIsLogged) {
    // A fixed offset makes the AES key known, so the log can be searched for it.
    fixOffset(3);
    answer("v1/user/authorize", {R"({"code":"10000"})"});
    UCE::Params params = hallParams();
    params["password"] = engine::crypto::md5Hex("hunter2");
    uce().sendUserCenterRequest(params, "POST", keep(), "json", "v1/user/authorize");
    ASSERT_TRUE(settle());
    const Unwrapped u = testkit::last(seen());
    ASSERT_TRUE(u.decoded);

    // settle() counts lines that begin with this text, so a change to the wording has to be made
    // in sentCount() as well.
    EXPECT_TRUE(logged("UCE request " + server.url("/v1/user/authorize")));
    // The second entry is the key of offset 3, "b2ddc5c580d83b98". The word "appsecret" would give
    // away a logged sign text, and the last entry is a piece of the body as sent.
    const std::string secrets[] = {kSecret,
                                   lower(kSecret).substr(3, 16),
                                   u.params["sign"].get<std::string>(),
                                   params["password"].text(),
                                   "appsecret",
                                   server.requests().back().body.substr(10, 24)};
    for (const std::string& secret : secrets) EXPECT_FALSE(logged(secret)) << secret;
}

TEST_F(UceClient, MissingSettingsAreClearErrorsAndNothingIsSent) {
    // One setting is missing per pass and is put back afterwards, so each error can only come from
    // the setting named in the trace.
    for (const char* setting : {"user_centre_secret_100047", "user_centre_trailer"}) {
        SCOPED_TRACE(setting);
        script().settings.erase(setting);
        // A client of its own for each pass keeps the test apart from whatever the shared instance
        // may hold.
        UCE fresh;
        EXPECT_THROW(fresh.sendUserCenterRequest({{"appId", kTestApp}}, "POST", keep()),
                     std::runtime_error);
        script().settings[setting] =
            setting == std::string("user_centre_trailer") ? kTrailer : kSecret;
    }
    EXPECT_TRUE(fake().callsNamed("EncryptionAES").empty());
}

TEST_F(UceClient, HostWithoutACipherTextSendsNothing) {
    script().aesEncrypt = nullptr;
    answer("v1/user/tpystatus", {R"({"code":"10000"})"});
    uce().sendUserCenterRequest({{"appId", kTestApp}}, "POST", keep(), "json", "v1/user/tpystatus");
    // A later request is the only one the user centre sees.
    script().aesEncrypt = [](const std::string& text, const std::string&) { return text; };
    uce().sendUserCenterRequest({{"appId", kTestApp}}, "POST", keep(), "json", "v1/user/tpystatus");
    ASSERT_TRUE(runUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(UceClient, OffersItsRequestsToTheHostNoticeDispatcher) {
    // Called for its effect: the client has to exist before the dispatcher's entries are used.
    uce();
    auto& calls = core::NoticeTargets::get().UCE;
    answer("v1/game-gate/getGameGate", {R"({"code":"10000","data":"gates"})"});
    answer("v1/user/wx_appbind", {R"({"code":"10000"})"});
    std::vector<nlohmann::json> gateReplies;
    calls.sendUserCenterRequest(
        {{"appId", kTestApp}, {"userId", 42}, {"os", "windows"}}, "POST",
        [&](const nlohmann::json& r) { gateReplies.push_back(r); }, "json",
        "v1/game-gate/getGameGate");
    // A notice without its open id sends the empty text.
    calls.bindWX(core::Value("wx-token"), core::Value());
    ASSERT_TRUE(settle());

    ASSERT_EQ(gateReplies.size(), 1u);
    // This callback receives the whole reply, so "gates" is found under data, whereas sendRequest
    // hands over the data member itself.
    EXPECT_EQ(gateReplies[0]["data"], "gates");
    auto requests = seen();
    ASSERT_EQ(requests.size(), 2u);
    for (const Unwrapped& u : requests) {
        ASSERT_TRUE(u.decoded);
        EXPECT_TRUE(u.signOk);
        // Both requests are under way together, so they are told apart by path and not by order of
        // arrival.
        if (u.path == "/v1/game-gate/getGameGate") {
            EXPECT_EQ(u.params["userId"], 42);
        } else {
            EXPECT_EQ(u.params["wx_accessToken"], "wx-token");
            EXPECT_EQ(u.params["openId"], "");
        }
    }
}

TEST_F(UceClient, OffersThePhoneHostsBodyCipherToThePhoneWebApi) {
    globals().platform = "android";
    script().settings["phone_api_body_key"] = "Bk7Qx2Lm";
    script().androidAnswers[{"org/mosakit/cpp/DesUtil", "encryptDES"}] = "CIPHER-TEXT";
    // Creating the client is what makes the body cipher available to the phone request below,
    // which is sent by a different function.
    uce();
    server.setReply("/do.aspx", {200, R"({"Result":10000})"});
    std::vector<core::WebApiReply> phone;
    core::sendMyHttpReqTo(server.url("/do.aspx?"), "editpwd", core::SignedApiRequest{{"userid", 1}},
                          "POST", [&](const core::WebApiReply& r) { phone.push_back(r); });
    ASSERT_TRUE(runUntil([&] { return !phone.empty(); }));
    // The body is the host's answer unchanged. The host is given the plain form text first and the
    // key from the settings second.
    EXPECT_EQ(server.requests().back().body, "CIPHER-TEXT");
    auto calls = fake().bridgeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "encryptDES");
    ASSERT_EQ(calls.back().args.size(), 2u);
    EXPECT_EQ(calls.back().args[0].toText(), "userid=1");
    EXPECT_EQ(calls.back().args[1].toText(), "Bk7Qx2Lm");
}

}  // namespace
}  // namespace ucetest
