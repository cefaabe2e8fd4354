// The loopback web stand-in on its own: HTTPS whose peer a client can verify
// with the stand-in's certificate (and only with it), answers by action,
// unknown requests refused and recorded, and the game package update that
// tests can offer: a version, the package and its digest that agree.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Crypto.h"
#include "tests/support/TempDir.h"
#include "tools/web/WebStandIn.h"

namespace {

class WebStandInTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(web_.start(0));
        caFile_ = (dir_.path() / "ca.pem").string();
        std::ofstream(caFile_) << web_.certificatePem();
    }
    std::unique_ptr<httplib::SSLClient> verified() {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", web_.port());
        client->set_ca_cert_path(caFile_.c_str());
        client->enable_server_certificate_verification(true);
        return client;
    }

    testkit::TempDir dir_;
    tools::WebStandIn web_;
    std::string caFile_;
};

TEST_F(WebStandInTest, AnswersTheApiOverVerifiedTls) {
    auto client = verified();
    auto reply = client->Get("/do.aspx?action=Gameischecknew&gameid=0&sign=x");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    const auto body = nlohmann::json::parse(reply->body, nullptr, false);
    ASSERT_TRUE(body.is_object());
    EXPECT_EQ(body.value("Result", 0), 10000);

    auto unknown = client->Post("/do.aspx?action=nosuchaction", "x=1", "text/plain");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    const auto seen = web_.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].action, "Gameischecknew");
    EXPECT_EQ(seen[1].status, 404);
}

TEST_F(WebStandInTest, ThePhoneApiChecksTheSignOfTheBytesItReceived) {
    const tools::WebStandIn::PhoneApiKeys keys{"sign-key", "desKey08", "desIv008"};
    web_.checkPhoneApiSigns(keys);
    auto post = [&](const std::string& plain) {
        const auto cipher = engine::crypto::desEncrypt(engine::crypto::BlockMode::Cbc, keys.desKey,
                                                       keys.desIv, plain);
        return verified()->Post("/do.aspx?action=synredpackage",
                                engine::crypto::base64Encode(*cipher), "text/plain");
    };
    // The sign over the values as sent, encoded: accepted. The same sign
    // taken over the decoded values, or a value encoded twice: refused.
    const std::string wire = "guid=aa%3Abb&nick=%E7%8C%AB&userid=7";
    const std::string good = engine::crypto::md5Hex("aa%3Abb%E7%8C%AB7sign-key");
    const std::string decoded = engine::crypto::md5Hex("aa:bb猫7sign-key");
    struct Case {
        std::string body;
        int status;
    };
    const Case cases[] = {
        {wire + "&sign=" + good, 200},
        {wire + "&sign=" + decoded, 403},
        {"guid=aa%253Abb&nick=%E7%8C%AB&userid=7&sign=" + good, 403},
        {"userid=7", 200},  // an unsigned action
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto reply = post(c.body);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(web_.seen().back().badSign, c.status == 403);
    }
    // A signed GET is read from its query as it arrived.
    const std::string query = "gameid=0&guid=aa%3Abb";
    auto get = verified()->Get("/do.aspx?action=Gameischecknew&" + query +
                               "&sign=" + engine::crypto::md5Hex("0aa%3Abbsign-key"));
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
}

TEST_F(WebStandInTest, TheScoreRankPageAnswersAPostedQueryOnly) {
    auto client = verified();
    auto page = client->Post("/center.aspx", "ENCIPHERED", "application/x-www-form-urlencoded");
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("积分排行"), std::string::npos);
    EXPECT_EQ(client->Get("/center.aspx")->status, 400);
    const auto seen = web_.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].bodyDigest, engine::crypto::sha256Hex("ENCIPHERED"));
    EXPECT_EQ(seen[1].bodyDigest, "");
}

TEST_F(WebStandInTest, APeerThatIsNotTrustedIsRefused) {
    // The system's certificates do not vouch for the stand-in.
    httplib::SSLClient client("127.0.0.1", web_.port());
    client.enable_server_certificate_verification(true);
    EXPECT_FALSE(client.Get("/ip"));
}

TEST_F(WebStandInTest, NoGameUpdateUntilOneIsOffered) {
    httplib::Client plain("127.0.0.1", std::stoi(web_.plainHost().substr(10)));
    auto version = plain.Get("/matchhall/12345/gameversion519.php");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->body, "0");
    EXPECT_EQ(plain.Get("/matchhall/12345/game519.zip")->status, 404);
    auto hall = plain.Get("/matchhall/12345/hallRes_new_version_pc.php");
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->body, "1");

    web_.offerGameUpdate(519, 3, "PK package bytes");
    EXPECT_EQ(plain.Get("/matchhall/99/gameversion519.php")->body, "3");
    auto zip = plain.Get("/matchhall/99/game519.zip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->body, "PK package bytes");
    auto digest = plain.Get("/matchhall/99/game519.zip.sha256");
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->body.substr(0, 64), engine::crypto::sha256Hex("PK package bytes"));
    // Other games stay without an update.
    EXPECT_EQ(plain.Get("/matchhall/99/gameversion518.php")->body, "0");
}

}  // namespace
