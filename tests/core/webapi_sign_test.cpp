// The signing rule of phone web-API requests, the wire form of their
// fields, and the password hash the web APIs take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client.pb.h"
#include "core/PasswordHash.h"
#include "core/RequiredSetting.h"
#include "core/SignedApiRequest.h"
#include "engine/Crypto.h"
#include "tests/core/webapi_fixture.h"

namespace webapitest {
namespace {

using core::SignedApiRequest;
using engine::crypto::md5Hex;

class WebApiSign : public WebApiFixture {};

TEST_F(WebApiSign, SmsCodeRequestIsSignedOverItsValuesInNameOrderThenTheKey) {
    SignedApiRequest request{{"userid", 10086},
                             {"password", "5f4dcc3b5aa765d61d8327deb882cf99"},
                             {"guid", "A1B2C3"},
                             {"phone", "13800138000"},
                             {"sendtype", 1}};
    request.sign();
    const std::string base =
        std::string("A1B2C3") + "5f4dcc3b5aa765d61d8327deb882cf99" + "13800138000" + "1" + "10086";
    EXPECT_EQ(request.fields().at("sign").text(), md5Hex(base + kSigningKey));
}

TEST_F(WebApiSign, SignBaseFollowsTheRule) {
    struct Case {
        const char* what;
        SignedApiRequest request;
        std::string base;
    };
    const std::vector<Case> cases = {
        {"an empty value adds nothing", {{"a", "x"}, {"b", ""}, {"c", "z"}}, "xz"},
        {"names compare byte by byte",
         {{"answer2", "B"}, {"answer10", "C"}, {"answer1", "A"}},
         "ACB"},
        {"capitals before '_' before small letters", {{"b", "3"}, {"B", "1"}, {"_", "2"}}, "123"},
        {"numbers in plain decimal", {{"gameid", 0}, {"amount", 12345}}, "123450"},
        {"an earlier sign stays out", {{"sign", "stale"}, {"x", "1"}}, "1"},
        {"free text signs as it is sent, encoded once", {{"nick", "a&b=c"}}, "a%26b%3Dc"},
        {"a desktop guid signs as sent", {{"guid", "aa:bb:cc"}}, "aa%3Abb%3Acc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.request.signWith(kSigningKey), md5Hex(c.base + kSigningKey));
    }
}

TEST_F(WebApiSign, UnsignedFieldIsSentButNotSigned) {
    SignedApiRequest request{{"userid", 5}};
    request.setUnsigned("remark", "hello");
    request.sign();
    EXPECT_EQ(request.fields().at("sign").text(), md5Hex(std::string("5") + kSigningKey));
    EXPECT_NE(request.queryText().find("remark=hello"), std::string::npos);
}

TEST_F(WebApiSign, WireValuesAreEscapedSoTypedTextCannotAddFields) {
    SignedApiRequest request{{"nick", "a&userid=1 中"}, {"userid", 7}, {"empty", ""}};
    const std::string query = request.queryText();
    EXPECT_EQ(query, "empty=&nick=a%26userid%3D1%20%E4%B8%AD&userid=7");
    auto pairs = splitQuery(query);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(percentDecode(pairs[1].second), "a&userid=1 中");
    EXPECT_EQ(pairs[2], std::make_pair(std::string("userid"), std::string("7")));
}

TEST_F(WebApiSign, TheSignCoversTheBytesOnTheWire) {
    // What the server reads before any decoding: each value encoded once
    // (no "%25"), and the sign over exactly those texts.
    SignedApiRequest request{{"guid", "aa:bb:cc"}, {"realname", "张三"}, {"userid", 7}};
    request.sign();
    std::string base;
    for (const auto& [name, value] : splitQuery(request.queryText())) {
        EXPECT_EQ(value.find("%25"), std::string::npos) << name;
        if (name != "sign") base += value;
    }
    EXPECT_EQ(base, "aa%3Abb%3Acc%E5%BC%A0%E4%B8%897");
    EXPECT_EQ(request.fields().at("sign").text(), md5Hex(base + kSigningKey));
}

TEST_F(WebApiSign, MissingSigningKeyIsAClearError) {
    script().settings.erase("phone_api_sign_key");
    SignedApiRequest request{{"userid", 5}};
    try {
        request.sign();
        FAIL() << "signed without a key";
    } catch (const core::MissingSetting& e) {
        EXPECT_EQ(e.key(), "phone_api_sign_key");
    }
    EXPECT_EQ(request.fields().count("sign"), 0u);
}

TEST_F(WebApiSign, PasswordShorterThan32CharactersIsHashed) {
    const std::string thirtyOne(31, 'p');
    const std::string thirtyTwo(32, 'p');
    // Eleven characters, 33 bytes: still shorter than 32 characters.
    const std::string chinese = "一二三四五六七八九十百";
    EXPECT_EQ(core::PasswordHash::forWebApi(thirtyOne), md5Hex(thirtyOne));
    EXPECT_EQ(core::PasswordHash::forWebApi(thirtyTwo), thirtyTwo);
    EXPECT_EQ(core::PasswordHash::forWebApi(chinese), md5Hex(chinese));
    EXPECT_EQ(core::PasswordHash::forWebApi(""), md5Hex(""));
}

TEST_F(WebApiSign, LoginPasswordComesFromTheHostsLoginReply) {
    bs::client::LoginRsp login;
    login.mutable_extra_info()->set_login_pass("secret1");
    script().loginReply = login.SerializeAsString();
    EXPECT_EQ(core::PasswordHash::loginPassword(), md5Hex("secret1"));
}

}  // namespace
}  // namespace webapitest
