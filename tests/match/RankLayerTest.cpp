// The leaderboard dialog over boards held in UserInfo.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "hallclient.pb.h"
#include "client.pb.h"
#include "hall/PlazaNeighbours.h"
#include "match/RankLayer.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/Snapshot.h"

namespace match {
namespace {

// Builds one leaderboard row as JSON. The nickname is derived from the rank, so rank 3 becomes
// 玩家3, and the default gameid of 5000 is what a row later shows as ID:5000.
nlohmann::json entry(int64_t user, int64_t rank, int type, int64_t value, int64_t gameid = 5000) {
    return {{"userid", user}, {"ranking", rank}, {"photo", ""}, {"nick_name", "玩家" + std::to_string(rank)},
            {"valuesnum", value}, {"typeid", type}, {"gameid", gameid}, {"addTime", 0}};
}

// Each test fills user().rankInfo first and then calls open(). The map's keys are the board types
// written as text, the same number the entries carry in typeid.
class RankLayerTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }
    // Takes the dialog from the hall's own slot, as the running client does, and lets half a
    // second pass so that its list is built before a test reads it.
    std::shared_ptr<RankLayer> open() {
        auto view = std::dynamic_pointer_cast<RankLayer>(hall::PlazaNeighbours::get().RankLayer());
        hall()->addChild(view, 200);
        advance(0.5);
        return view;
    }
    // The index counts list items from 0, not ranks, and at() throws when the board has fewer
    // rows.
    engine::NodePtr row(const std::shared_ptr<RankLayer>& view, size_t i) {
        return childAt(view->list()->getItems().at(i), "phb_item/redBag_phb_item");
    }
};

TEST_F(RankLayerTest, OpensOnTheGoldBoardWithMedalsAndNumbers) {
    user().rankInfo["6"] = {entry(1, 3, 6, 100000), entry(2, 4, 6, 9999)};
    user().rankInfo["3"] = {entry(3, 1, 3, 1999)};
    auto view = open();
    EXPECT_EQ(view->currentType(), RankLayer::RANK_GOLD);
    // IsOpenSpringActivity is not set in this test, so the tab of the spring board stays hidden.
    EXPECT_FALSE(childAt(view->Image_bg, "menu_area/btn_chunjiehuodong")->isVisible());
    ASSERT_EQ(view->list()->getItems().size(), 2u);
    // Rank 3 gets a medal picture named after the rank, while rank 4 hides the medal and writes
    // its number instead.
    auto medal = std::dynamic_pointer_cast<engine::ui::ImageView>(childAt(row(view, 0), "mingci"));
    ASSERT_NE(medal, nullptr);
    EXPECT_TRUE(medal->isVisible());
    EXPECT_EQ(medal->getTextureName(), "phb_3.png");
    // Values are shortened in units of ten thousand: 100000 reads 10.00万, while 9999 below stays a
    // plain number.
    EXPECT_EQ(textOf(childAt(row(view, 0), "txtRank")), "10.00万");
    EXPECT_FALSE(childAt(row(view, 1), "mingci")->isVisible());
    EXPECT_EQ(textOf(childAt(row(view, 1), "mingci_2/nb")), "4");
    EXPECT_EQ(textOf(childAt(row(view, 1), "txtRank")), "9999");
    EXPECT_EQ(textOf(childAt(row(view, 1), "ID")), "ID:5000");
    ASSERT_NO_FATAL_FAILURE(snap("match_rank_gold"));
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});

    view->switchRankListTochEvent(RankLayer::RANK_REDBAG);
    ASSERT_EQ(view->list()->getItems().size(), 1u);
    // The red packet board shows hundredths, so 1999 reads 19.99.
    EXPECT_EQ(textOf(childAt(row(view, 0), "txtRank")), "19.99");
}

TEST_F(RankLayerTest, TheSpringBoardShowsItsAwards) {
    user().IsOpenSpringActivity = 1;
    // One entry for each kind of award: rank 1 shows Text_Iphone in place of the value, rank 15
    // shows a special award of 58, and rank 150 shows no special award.
    user().rankInfo["55"] = {entry(1, 1, 55, 10, 10000), entry(2, 15, 55, 5), entry(3, 150, 55, 1)};
    auto view = open();
    EXPECT_TRUE(childAt(view->Image_bg, "menu_area/btn_chunjiehuodong")->isVisible());
    view->switchRankListTochEvent(RankLayer::RANK_SPRINE);
    ASSERT_EQ(view->list()->getItems().size(), 3u);
    EXPECT_TRUE(childAt(row(view, 0), "Text_Iphone")->isVisible());
    EXPECT_FALSE(childAt(row(view, 0), "txtRank")->isVisible());
    EXPECT_TRUE(childAt(row(view, 1), "spec_award")->isVisible());
    EXPECT_EQ(textOf(childAt(row(view, 1), "spec_award/text")), "58");
    EXPECT_FALSE(childAt(row(view, 2), "spec_award")->isVisible());
}

TEST_F(RankLayerTest, FurtherPagesAndATouchedPlayerAreAskedFor) {
    user().rankInfo["6"] = {entry(42, 1, 6, 1)};
    // The counts exceed the rows held and decide how many pages are asked for. With ten rows to a
    // page, 35 needs four pages and 10 needs only the first.
    user().rankInfoCount["6"] = 35;
    user().rankInfoCount["3"] = 10;
    auto view = open();
    // Drops whatever was sent while booting and opening, so that the counts below cover the page
    // requests alone.
    clearSends();
    view->requestOtherRankData();
    EXPECT_TRUE(sentRecords().empty()) << "the pages go out 0.1 s later";
    advance(0.2);
    EXPECT_EQ(sentRecords().size(), 3u) << "pages 2 to 4 of the board of 35, none of the board of 10";
    clearSends();
    view->tableCellTouched(0);
    EXPECT_EQ(sentRecords().size(), 1u);
}

}  // namespace
}  // namespace match
