// sendMyHttpReq against a real HTTP server on the loopback interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/NoticeTargets.h"
#include "core/RequiredSetting.h"
#include "core/SignedApiRequest.h"
#include "core/WebApiCipher.h"
#include "core/sendMyHttpReq.h"
#include "engine/Crypto.h"
#include "tests/core/webapi_fixture.h"
#include "tests/support/Checked.h"

namespace webapitest {
namespace {

using core::SignedApiRequest;
using engine::crypto::md5Hex;

// The tests compare tips with this text byte for byte, so it must stay identical to the one the
// client shows.
constexpr const char* kNetworkTip = "网络异常，请您稍后再试";

// What the server made of one request.
struct Seen {
    std::string method;
    std::string action;
    // Values stay as they stood on the wire, not percent-decoded, because the sign is computed
    // over that form. The action is kept apart since it is not signed.
    std::vector<std::pair<std::string, std::string>> fields;
    std::string body;
};

// The phone web API's own check of a sign: the values in name order and
// the key, hashed here without the client's code.
std::string expectedSign(std::vector<std::pair<std::string, std::string>> fields) {
    // Pairs sort by name first. For userid=42 and version=1.2.0 the hashed text is "421.2.0"
    // followed by the key. The sign itself is skipped below, so the fields can be passed just as
    // they were received.
    std::sort(fields.begin(), fields.end());
    std::string base;
    for (const auto& [name, value] : fields)
        if (name != "sign") base += value;
    return md5Hex(base + kSigningKey);
}

std::optional<std::string> field(const Seen& seen, const std::string& name) {
    for (const auto& [n, v] : seen.fields)
        if (n == name) return v;
    return std::nullopt;
}

class WebApiClient : public WebApiFixture {
  protected:
    // Serves the web API with one reply; POST bodies are deciphered with `key`.
    void serve(testkit::HttpReply reply, std::string key = kDesktopDesKey) {
        // The reply and the key are captured by value, since serve() has returned by the time a
        // request comes in.
        server.setHandler("/do.aspx", [this, reply, key](const testkit::RecordedRequest& r) {
            Seen s{r.method, r.param("action").value_or(""), {}, r.body};
            if (r.method == "POST") {
                // A body that does not decipher leaves the fields empty, so the test fails on its
                // field checks.
                if (auto plain = desPlain(key, r.body)) s.fields = splitQuery(*plain);
            } else {
                // A GET has its fields in the query next to the action. The action is taken out so
                // that what remains is the set of signed fields, as with a POST.
                const size_t mark = r.target.find('?');
                const std::string query =
                    mark == std::string::npos ? "" : r.target.substr(mark + 1);
                for (const auto& pair : splitQuery(query))
                    if (pair.first != "action") s.fields.push_back(pair);
            }
            // The lock guards the list between the handler and the test body, which reads it
            // through seen().
            std::lock_guard<std::mutex> lock(seenMutex_);
            seen_.push_back(std::move(s));
            return reply;
        });
    }
    std::vector<Seen> seen() {
        // The list is copied under the lock, so callers can index the result without holding it.
        std::lock_guard<std::mutex> lock(seenMutex_);
        return seen_;
    }

  private:
    std::mutex seenMutex_;
    std::vector<Seen> seen_;
};

TEST_F(WebApiClient, PostCarriesTheSignedFieldsEncipheredByTheHost) {
    serve({200, R"({"Result":10000,"Message":"ok"})"});
    // The phone value contains "&" and "=". Sent without escaping, it would split and bring in a
    // second userid field.
    SignedApiRequest request{{"userid", 10086},
                             {"password", md5Hex("pw")},
                             {"guid", "A1B2C3"},
                             {"phone", "138&userid=1"},
                             {"sendtype", 1}};
    request.sign();
    core::sendMyHttpReqTo(root(), "sendmessage", request, "POST", keep());
    ASSERT_TRUE(waitForReplies(1));

    auto requests = seen();
    ASSERT_EQ(requests.size(), 1u);
    const Seen& s = requests[0];
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.action, "sendmessage");
    // Five fields plus the sign. An unescaped phone value would make it seven.
    EXPECT_EQ(s.fields.size(), 6u);
    // Read as it arrived: encoded once, and signed in that form.
    EXPECT_EQ(field(s, "phone"), "138%26userid%3D1");
    EXPECT_EQ(field(s, "userid"), "10086");
    // The sign is recomputed from the values that arrived, so it matches only if the client signed
    // the encoded form and not the raw one.
    EXPECT_EQ(field(s, "sign"), expectedSign(s.fields));
    EXPECT_TRUE(replies[0].succeeded());
    EXPECT_EQ(replies[0].message(), "ok");
}

TEST_F(WebApiClient, GetCarriesThePairsInTheQueryInClear) {
    serve({200, R"({"Result":"10000"})"});
    // In UTF-8 the Chinese character is the bytes E6 9D 8E, and "&" and "=" become %26 and %3D,
    // which gives the text expected below.
    SignedApiRequest request{{"userid", 7}, {"name", "李&x=1"}};
    request.sign();
    core::sendMyHttpReqTo(root(), "getjdlist", request, "GET", keep());
    ASSERT_TRUE(waitForReplies(1));

    // seen() returns a temporary, so the element is copied; a reference to it would dangle after
    // this line.
    const Seen s = seen().at(0);
    EXPECT_EQ(s.method, "GET");
    EXPECT_EQ(s.action, "getjdlist");
    EXPECT_TRUE(s.body.empty());
    EXPECT_EQ(field(s, "name"), "%E6%9D%8E%26x%3D1");
    EXPECT_EQ(field(s, "sign"), expectedSign(s.fields));
}

TEST_F(WebApiClient, RepliesReachTheCallbackDecoded) {
    struct Case {
        const char* what;
        std::string body;
        std::string format;
        std::optional<double> result;
        std::string message;
        bool xml;
    };
    // A blank body still reaches the callback, with result 0 and a fixed message, even when XML
    // was asked for. An XML document has no numeric result, hence no value in the last case.
    const std::vector<Case> cases = {
        {"result as number", R"({"Result":10000,"Message":"成功"})", "json", 10000, "成功", false},
        {"result as text", R"({"Result":"10000","Message":"成功"})", "json", 10000, "成功", false},
        {"failure", R"({"Result":"-3","Message":"验证码错误"})", "json", -3, "验证码错误", false},
        {"blank body", " \r\n\t", "json", 0, "返回的json 数据是空", false},
        {"blank body of an XML action", "", "xml", 0, "返回的json 数据是空", false},
        {"XML document", R"(<?xml version="1.0"?><goods count="2"><item/></goods>)", "xml",
         std::nullopt, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // waitForReplies counts all replies held, so one left over from the previous case would
        // end the wait at once.
        replies.clear();
        serve({200, c.body});
        core::sendMyHttpReqTo(root(), "getgoodstabs", SignedApiRequest{{"userid", 1}}, "GET",
                              keep(), c.format);
        ASSERT_TRUE(waitForReplies(1));
        const core::WebApiReply& reply = replies[0];
        EXPECT_EQ(reply.result(), c.result);
        EXPECT_EQ(reply.message(), c.message);
        // An absent result compares unequal to 10000, so the XML case is expected not to count as
        // a success.
        EXPECT_EQ(reply.succeeded(), c.result == 10000);
        EXPECT_EQ(reply.isXml(), c.xml);
        if (c.xml) {
            EXPECT_STREQ(reply.xml().name(), "goods");
            EXPECT_EQ(reply.xml().attribute("count").as_int(), 2);
        }
    }
}

TEST_F(WebApiClient, FailedTransfersAndOtherStatusesAreDroppedSilently) {
    struct Case {
        const char* what;
        std::string root;
    };
    // The body is a valid success reply, so the status alone must cause the drop.
    serve({500, R"({"Result":10000})"});
    const std::vector<Case> cases = {
        {"status 500", root()},
        {"connection refused",
         "http://127.0.0.1:" + std::to_string(testkit::refusedPort()) + "/do.aspx?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::sendMyHttpReqTo(c.root, "getnoticenew", SignedApiRequest{{"userid", 1}}, "POST",
                              keep());
        // No callback is expected, so there is no reply to wait for. The wait is for the finished
        // transfer instead; without it the empty lists below would prove nothing.
        ASSERT_TRUE(waitForCompletion());
        EXPECT_TRUE(replies.empty());
        EXPECT_TRUE(tips.empty());
    }
}

TEST_F(WebApiClient, BodyThatDoesNotDecodeShowsTheNetworkTipInsteadOfCallingBack) {
    struct Case {
        const char* what;
        std::string body;
        std::string format;
    };
    // The second body is valid JSON but an array, so it has no Result to look up and counts as
    // undecodable too. The last case is read as XML and must end in the same tip.
    const std::vector<Case> cases = {
        {"HTML page", "<html><body>busy</body></html>", "json"},
        {"JSON that is no object", "[1,2,3]", "json"},
        {"cut-off JSON", R"({"Result":100)", "json"},
        {"broken XML", "<goods><item></goods", "xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing per case lets the size check below mean one tip for each body.
        tips.clear();
        serve({200, c.body});
        core::sendMyHttpReqTo(root(), "syngamehall", SignedApiRequest{{"userid", 1}}, "POST",
                              keep(), c.format);
        ASSERT_TRUE(waitForCompletion());
        EXPECT_TRUE(replies.empty());
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].text, kNetworkTip);
        EXPECT_EQ(tips[0].mode, 1);
    }
}

TEST_F(WebApiClient, PostWithoutACipherShowsTheTipOnceAndSendsNothing) {
    struct Case {
        const char* what;
        const char* platform;
        bool hostCipher;
    };
    const std::vector<Case> cases = {
        {"platform without a cipher", "linux", true},
        {"desktop host that gives no cipher text", "windows", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tips.clear();
        replies.clear();
        // The server's record spans both cases, so it is emptied to let the count of one request
        // hold for each of them.
        server.clearRequests();
        globals().platform = c.platform;
        // The host answers, but with an empty text. That has to count as a failure just like a
        // missing cipher, or an empty body would be posted.
        if (!c.hostCipher)
            script().desStr = [](const std::string&) -> std::optional<std::string> { return ""; };
        serve({200, R"({"Result":10000})"});
        core::sendMyHttpReqTo(root(), "editpwd", SignedApiRequest{{"userid", 1}}, "POST", keep());
        // There is no wait before this check: the tip has to be raised inside the call itself,
        // before anything is queued.
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].text, kNetworkTip);
        // A later request is the only one the server ever sees.
        core::sendMyHttpReqTo(root(), "getjdlist", SignedApiRequest{}, "GET", keep());
        ASSERT_TRUE(waitForReplies(1));
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].method, "GET");
    }
}

TEST_F(WebApiClient, TipFallsBackToTheHubsTipBoxOfTheNoticeTargets) {
    // The fixture's own handler would catch the tip, so it is removed to bring the fallback into
    // play.
    core::TipSink::get().onTip = nullptr;
    std::vector<std::pair<std::string, int>> shown;
    core::NoticeTargets::get().DataTrans.onTip = [&](const std::string& text, int mode,
                                                     std::function<bool()> onOk,
                                                     std::function<void()> onCancel) {
        // Both handlers have to arrive empty: the tip only informs and asks for no decision.
        EXPECT_FALSE(onOk);
        EXPECT_FALSE(onCancel);
        shown.emplace_back(text, mode);
    };
    // A platform without a cipher raises the tip at once, so this test needs neither a server
    // handler nor a wait.
    globals().platform = "linux";
    core::sendMyHttpReqTo(root(), "editpwd", SignedApiRequest{{"userid", 1}}, "POST", keep());
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{kNetworkTip, 1}}));
}

TEST_F(WebApiClient, PhoneHostsEncipherWithTheBodyKey) {
    std::vector<std::string> keysSeen;
    auto& cipher = core::WebApiCipher::get();
    // The two host bridges differ in shape: this one takes the text and the key as arguments, the
    // next a dictionary holding both. Each records the key it was given.
    cipher.EncryptByDES = [&](const std::string& text, const std::string& key) {
        keysSeen.push_back(key);
        return host::BridgeValue(desCipher(key, text));
    };
    cipher.encryptUseDES = [&](const host::BridgeDict& dict) {
        keysSeen.push_back(dict.at("kAuthKey").toText());
        return host::BridgeValue(
            desCipher(dict.at("kAuthKey").toText(), dict.at("kPlainText").toText()));
    };
    // The server now deciphers with the body key instead of the desktop one, so the fields read
    // back correctly only if the client used that key.
    serve({200, R"({"Result":10000})"}, kBodyKey);
    for (const char* platform : {"android", "IOS"}) {
        SCOPED_TRACE(platform);
        replies.clear();
        globals().platform = platform;
        SignedApiRequest request{{"userid", 42}, {"version", "1.2.0"}};
        request.sign();
        core::sendMyHttpReqTo(root(), "receivemonthcard", request, "POST", keep());
        ASSERT_TRUE(waitForReplies(1));
        // The server's list keeps growing across the two platforms while the replies are cleared,
        // so the newest request is the one to check.
        EXPECT_EQ(field(testkit::last(seen()), "userid"), "42");
        EXPECT_EQ(field(testkit::last(seen()), "sign"), expectedSign(testkit::last(seen()).fields));
    }
    // One entry per platform: each POST is enciphered once, with the body key from the settings.
    EXPECT_EQ(keysSeen, (std::vector<std::string>{kBodyKey, kBodyKey}));
}

TEST_F(WebApiClient, PhoneHostWithoutABodyKeyIsAClearError) {
    // The cipher hook is set below, so the missing key is the one thing that can stop the request.
    // It must surface as an exception to the caller and not as a network tip.
    script().settings.erase("phone_api_body_key");
    globals().platform = "android";
    core::WebApiCipher::get().EncryptByDES = [](const std::string&, const std::string&) {
        return host::BridgeValue("cipher");
    };
    EXPECT_THROW(
        core::sendMyHttpReqTo(root(), "editpwd", SignedApiRequest{{"userid", 1}}, "POST", keep()),
        core::MissingSetting);
}

TEST_F(WebApiClient, OnlyTheAddressAndTheMethodAreLogged) {
    serve({200, R"({"Result":10000})"});
    const std::string passwordHash = md5Hex("hunter2");
    SignedApiRequest post{{"userid", 9}, {"password", passwordHash}, {"newpwd", "n3wSecret"}};
    post.sign();
    const std::string sign = post.fields().at("sign").text();
    core::sendMyHttpReqTo(root(), "editpwd", post, "POST", keep());
    // A GET has its fields in the query, so the logged address must end after the action and not
    // repeat the full URL.
    SignedApiRequest get{{"userid", 9}, {"password", passwordHash}};
    get.sign();
    core::sendMyHttpReqTo(root(), "getjdlist", get, "GET", keep());
    // Both transfers are finished before the log is searched, so lines written on completion are
    // covered as well.
    ASSERT_TRUE(waitForReplies(2));

    EXPECT_TRUE(logged("POST " + root() + "action=editpwd"));
    EXPECT_TRUE(logged("GET " + root() + "action=getjdlist"));
    // The list includes the whole query text and its enciphered form. ECB takes no initial vector,
    // so enciphering the same text again gives exactly the body that was posted.
    for (const std::string& secret :
         {passwordHash, sign, std::string("n3wSecret"), std::string(kSigningKey),
          std::string(kBodyKey), post.queryText(), desCipher(kDesktopDesKey, post.queryText())}) {
        EXPECT_FALSE(logged(secret)) << "logged: " << secret;
    }
}

TEST_F(WebApiClient, RootFollowsTheTestMode) {
    script().settings["phone_api_host"] = "phone-api.invalid";
    script().settings["phone_api_test_host"] = "phone-api-test.invalid";
    // The mode is the text "1" or "0" and is read on each call, so the switch takes effect without
    // building a new App.
    globals().TEST_MODE = "1";
    core::sendMyHttpReq("getnoticenew", SignedApiRequest{}, "GET");
    globals().TEST_MODE = "0";
    core::sendMyHttpReq("getnoticenew", SignedApiRequest{}, "GET");
    // Names under .invalid never resolve, so no reply can come. The log lines are enough because
    // the address is logged during the call, before any transfer ends.
    EXPECT_TRUE(logged("GET https://phone-api-test.invalid/do.aspx?action=getnoticenew"));
    EXPECT_TRUE(logged("GET https://phone-api.invalid/do.aspx?action=getnoticenew"));
}

}  // namespace
}  // namespace webapitest
