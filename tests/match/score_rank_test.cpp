// The score-rank query and the rank page the match list opens with it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>

#include "bridge/HelpCallTable.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/WebView.h"
#include "match/MatchRankWeb.h"
#include "match/MatchRoomNewList.h"
#include "match/MatchScoreRank.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/TempDir.h"
#include "tools/web/WebStandIn.h"

namespace match {
namespace {

// Boots the client as an Android one whose host answers are set beforehand, so whatever the boot
// asks for already finds them.
class ScoreRankTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // A store channel that is neither a search portal nor the App Store,
        // and a host that enciphers.
        host::FakeHostScript& s = script();
        s.androidAnswers[{std::string(bridge::android::AppActivity), "getChanel"}] = "164-7";
        // The fake answers with this same word whatever text it is given, so the tests can compare
        // the posted body with a literal.
        s.androidAnswers[{std::string(bridge::android::DesUtil), "encryptDES"}] = "CIPHERTEXT";
        ASSERT_NO_FATAL_FAILURE(bootToHall("android"));
    }
};

TEST_F(ScoreRankTest, TheQuerySignsEverythingButTheGameId) {
    // Checks the shape of the readable query: userid comes first, and gameid stands directly
    // before the sign. On failure only the length of the query is printed, not its contents, which
    // include the password field.
    const std::string query = MatchScoreRank::query();
    EXPECT_NE(query.find("&appid=10016&"), std::string::npos) << query.size();
    EXPECT_NE(query.find("&gameid=0&sign="), std::string::npos);
    EXPECT_EQ(query.rfind("userid=", 0), 0u);
    // The sign is the last pair and covers appid, guid, password, userid.
    const auto field = [&](const std::string& name) {
        const auto at = query.find(name + "=");
        const auto from = at + name.size() + 1;
        return query.substr(from, query.find('&', from) - from);
    };
    // Only the values are signed, in the alphabetical order of their keys: appid, guid, password,
    // userid. Another order gives another sign.
    const std::string expected = core::SignedApiRequest::signValues(
        {"10016", field("guid"), field("password"), field("userid")},
        core::SignedApiRequest::signingKey());
    // The 6 is the length of "&sign=", so the rest of the query is the bare sign.
    EXPECT_EQ(query.substr(query.find("&sign=") + 6), expected);
}

// The page over the loopback world's web stand-in: the test plays the
// phone's web view, which posts what the page asks it to post.
class ScoreRankPageTest : public ScoreRankTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(web_.start(0));
        caFile_ = (dir_.path() / "ca.pem").string();
        // The certificate goes to a file because the HTTP client takes a path. The stream is a
        // temporary, closed at the end of this statement, so the file is complete before it is
        // read.
        std::ofstream(caFile_) << web_.certificatePem();
        script().settings["phone_web_host"] = web_.host();
        engine::ui::WebView::setPostHandler([this](const std::string& url,
                                                   const std::string& body) {
            const std::string prefix = "https://" + web_.host();
            ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
            httplib::SSLClient client("127.0.0.1", web_.port());
            client.set_ca_cert_path(caFile_.c_str());
            client.enable_server_certificate_verification(true);
            auto reply =
                client.Post(url.substr(prefix.size()), body, "application/x-www-form-urlencoded");
            ASSERT_TRUE(reply) << httplib::to_string(reply.error());
            lastStatus_ = reply->status;
        });
        ScoreRankTest::SetUp();
    }
    void TearDown() override {
        // The handler is static and captures this fixture, so it must be gone before the fixture
        // is.
        engine::ui::WebView::setPostHandler(nullptr);
        ScoreRankTest::TearDown();
    }
    // Returns null when the button or the page is not there, since a fatal assertion cannot be
    // used in a function that returns a value. The callers have to check for it.
    std::shared_ptr<MatchRankWeb> openFromTheList() {
        // The rule window of a first installation would cover the bar.
        engine::UserDefault::getInstance().setBoolForKey(MatchRoomNewList::kRuleShownKey, true);
        list_ = MatchRoomNewList::create();
        hall()->addChild(list_, 150);
        advance(0.5);
        auto button = childAt(list_->topContainer, "Image_9/btn_jifenpaihangbang");
        EXPECT_TRUE(button && button->isVisible());
        if (!button) return nullptr;
        tapNode(button);
        return std::dynamic_pointer_cast<MatchRankWeb>(scene()->getChildByName("common_rankWeb"));
    }
    std::string picture(const engine::NodePtr& bar, const char* button, const char* image) {
        auto node = std::dynamic_pointer_cast<engine::ui::ImageView>(
            childAt(bar, std::string(button) + "/" + image));
        return node ? node->getTextureName() : "<none>";
    }

    testkit::TempDir dir_;
    tools::WebStandIn web_;
    std::string caFile_;
    int lastStatus_ = 0;
    std::shared_ptr<MatchRoomNewList> list_;
};

TEST_F(ScoreRankPageTest, TheListsButtonPostsTheQueryAndShowsThePageOnceLoaded) {
    auto page = openFromTheList();
    ASSERT_NE(page, nullptr) << "the fake host enciphers the query";
    ASSERT_NE(page->Image_bottom, nullptr);
    EXPECT_EQ(page->webView()->getUrl(), "https://" + web_.host() + "/center.aspx");
    EXPECT_EQ(page->webView()->getPostBody(), "CIPHERTEXT");
    std::vector<tools::WebStandIn::Seen> posted;
    for (const auto& seen : web_.seen())
        if (seen.path == "/center.aspx") posted.push_back(seen);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].method, "POST");
    EXPECT_EQ(posted[0].status, 200);
    EXPECT_EQ(posted[0].bodyDigest, engine::crypto::sha256Hex("CIPHERTEXT"));
    EXPECT_EQ(lastStatus_, 200);
    EXPECT_FALSE(page->webView()->isVisible()) << "hidden until the first load ends";
    EXPECT_TRUE(page->loading()->isVisible());
    ASSERT_NO_FATAL_FAILURE(snap("match_score_rank_loading"));

    // The test plays the platform's callback here; no real page is loaded, so nothing would end
    // the loading state otherwise.
    page->webView()->notifyDidFinishLoading(page->webView()->getUrl());
    EXPECT_FALSE(page->webView()->isVisible()) << "drawn on the next frame";
    advance(0.1);
    EXPECT_TRUE(page->webView()->isVisible());
    EXPECT_FALSE(page->loading()->isVisible());
    // Nothing has been visited besides the first page, so both arrows carry the picture ending in
    // 2. The back arrow changes to the one ending in 1 once a link has been followed.
    EXPECT_EQ(picture(page->Image_bottom, "btn_last", "Image_3"), "inter_btn_xiaoyu2.png");
    EXPECT_EQ(picture(page->Image_bottom, "btn_forward", "Image_4"), "inter_btn_dayu2.png");
    ASSERT_NO_FATAL_FAILURE(snap("match_score_rank_loaded"));

    // A link on the page, then back: the page is posted its query again.
    page->webView()->loadURL("https://" + web_.host() + "/ip");
    page->webView()->notifyDidFinishLoading(page->webView()->getUrl());
    EXPECT_EQ(picture(page->Image_bottom, "btn_last", "Image_3"), "inter_btn_xiaoyu1.png");
    advance(0.1);
    tapNode(childAt(page->Image_bottom, "btn_last"));
    page->webView()->notifyDidFinishLoading(page->webView()->getUrl());
    advance(0.1);
    EXPECT_EQ(page->webView()->getPostBody(), "CIPHERTEXT");
    size_t posts = 0;
    // Each comparison adds 0 or 1. The two posts are the opening and the return by the back
    // button; the visit to "/ip" has another path and does not count.
    for (const auto& seen : web_.seen()) posts += seen.path == "/center.aspx";
    EXPECT_EQ(posts, 2u);

    clearSends();
    tapNode(childAt(page->Image_bottom, "btn_back_game"));
    // The sends were cleared just before the tap, so this query comes from leaving the page.
    EXPECT_EQ(sentOf(13, 10).size(), 1u) << "one balance query";
    EXPECT_EQ(scene()->getChildByName("common_rankWeb"), nullptr);
}

TEST_F(ScoreRankPageTest, AFailedLoadShowsTheViewAtOnce) {
    auto page = openFromTheList();
    ASSERT_NE(page, nullptr);
    page->webView()->notifyDidFailLoading(page->webView()->getUrl());
    // No frame is advanced first: a failed load shows the view within the callback, while a
    // finished one waits for the next frame.
    EXPECT_TRUE(page->webView()->isVisible());
    EXPECT_FALSE(page->loading()->isVisible());
    // Opened twice, one page each time.
    page->onCloseClick();
    // The first page is still held by the test, so the second cannot be given the same address and
    // the comparison of pointers means something.
    auto again = openFromTheList();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, page);
}

TEST_F(ScoreRankTest, TheServerSwitchHidesTheButton) {
    // The switch is a string and is set before the list is created. The button is checked with no
    // frame in between, so it has to be hidden by the time create() returns.
    user().appConfig["match_score_rank"] = "0";
    auto list = MatchRoomNewList::create();
    EXPECT_FALSE(childAt(list->topContainer, "Image_9/btn_jifenpaihangbang")->isVisible());
}

}  // namespace
}  // namespace match
