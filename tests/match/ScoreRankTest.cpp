// The score-rank query and the rank page the match list opens with it.
#include <gtest/gtest.h>

#include "engine/UserDefault.h"

#include <string>

#include "bridge/HelpCallTable.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "match/MatchRankWeb.h"
#include "match/MatchRoomNewList.h"
#include "match/MatchScoreRank.h"
#include "tests/match/MatchFixture.h"

namespace match {
namespace {

class ScoreRankTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // A store channel that is neither a search portal nor the App Store,
        // and a host that enciphers.
        host::FakeHostScript& s = script();
        s.androidAnswers[{std::string(bridge::android::AppActivity), "getChanel"}] = "164-7";
        s.androidAnswers[{std::string(bridge::android::DesUtil), "encryptDES"}] = "CIPHERTEXT";
        ASSERT_NO_FATAL_FAILURE(bootToHall("android"));
    }
};

TEST_F(ScoreRankTest, TheQuerySignsEverythingButTheGameId) {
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
    const std::string expected = core::SignedApiRequest::signValues(
        {"10016", field("guid"), field("password"), field("userid")},
        core::SignedApiRequest::signingKey());
    EXPECT_EQ(query.substr(query.find("&sign=") + 6), expected);
}

TEST_F(ScoreRankTest, TheListsButtonOpensThePageAndClosingAsksForFunds) {
    // The rule window of a first installation would cover the bar.
    engine::UserDefault::getInstance().setBoolForKey(MatchRoomNewList::kRuleShownKey, true);
    auto list = MatchRoomNewList::create();
    hall()->addChild(list, 150);
    advance(0.5);
    auto button = childAt(list->topContainer, "Image_9/btn_jifenpaihangbang");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    tapNode(button);
    auto page = std::dynamic_pointer_cast<MatchRankWeb>(scene()->getChildByName("common_rankWeb"));
    ASSERT_NE(page, nullptr) << "the fake host enciphers the query";
    clearSends();
    page->onCloseClick();
    EXPECT_EQ(sentOf(13, 10).size(), 1u) << "one balance query";
    EXPECT_EQ(scene()->getChildByName("common_rankWeb"), nullptr);
}

TEST_F(ScoreRankTest, TheServerSwitchHidesTheButton) {
    user().appConfig["match_score_rank"] = "0";
    auto list = MatchRoomNewList::create();
    EXPECT_FALSE(childAt(list->topContainer, "Image_9/btn_jifenpaihangbang")->isVisible());
}

}  // namespace
}  // namespace match
