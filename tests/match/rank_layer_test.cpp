// The leaderboard dialog over boards held in UserInfo.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "client.pb.h"
#include "core/NetSprite.h"
#include "engine/FileUtils.h"
#include "engine/render/ImageCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "hall/PlazaNeighbours.h"
#include "hallclient.pb.h"
#include "match/RankLayer.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Snapshot.h"

namespace match {
namespace {

// Builds one board record with the keys the dialog reads. The photo stays empty, so a row asks for
// no head unless withHead() puts a URL in, and the nickname follows the rank. The default gameid
// is what the tests later read as "ID:5000".
nlohmann::json entry(int64_t user, int64_t rank, int type, int64_t value, int64_t gameid = 5000) {
    return {{"userid", user},     {"ranking", rank},
            {"photo", ""},        {"nick_name", "玩家" + std::to_string(rank)},
            {"valuesnum", value}, {"typeid", type},
            {"gameid", gameid},   {"addTime", 0}};
}

class RankLayerTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // A fatal failure inside bootToHall() only leaves that function. The wrapper makes it
        // leave SetUp() too, and the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }
    // Adds the dialog to the hall and lets half a second pass, so the rows are built when it
    // returns. Boards meant for the first showing have to be in rankInfo before the call; a later
    // change needs reloadTargetView() or a switch of board.
    std::shared_ptr<RankLayer> open() {
        auto view = std::dynamic_pointer_cast<RankLayer>(hall::PlazaNeighbours::get().RankLayer());
        hall()->addChild(view, 200);
        advance(0.5);
        return view;
    }
    // Looks the row up anew on each call, since cells are filled again when the board changes.
    // at() throws on a row that is not there, so the tests check the size of the list first.
    engine::NodePtr row(const std::shared_ptr<RankLayer>& view, size_t i) {
        return childAt(view->list()->getItems().at(i), "phb_item/redBag_phb_item");
    }
};

TEST_F(RankLayerTest, OpensOnTheGoldBoardWithMedalsAndNumbers) {
    // The two entries take the two ways a row can look: rank 3 has a medal picture and rank 4 a
    // plain number, while 100000 is shortened to 10.00万 and 9999 is written out.
    user().rankInfo["6"] = {entry(1, 3, 6, 100000), entry(2, 4, 6, 9999)};
    user().rankInfo["3"] = {entry(3, 1, 3, 1999)};
    auto view = open();
    EXPECT_EQ(view->currentType(), RankLayer::RANK_GOLD);
    // The spring button stays hidden because this test leaves IsOpenSpringActivity alone; the next
    // test sets it to 1 and sees the button.
    EXPECT_FALSE(childAt(view->Image_bg, "menu_area/btn_chunjiehuodong")->isVisible());
    ASSERT_EQ(view->list()->getItems().size(), 2u);
    auto medal = std::dynamic_pointer_cast<engine::ui::ImageView>(childAt(row(view, 0), "mingci"));
    ASSERT_NE(medal, nullptr);
    EXPECT_TRUE(medal->isVisible());
    EXPECT_EQ(medal->getTextureName(), "phb_3.png");
    EXPECT_EQ(textOf(childAt(row(view, 0), "txtRank")), "10.00万");
    EXPECT_FALSE(childAt(row(view, 1), "mingci")->isVisible());
    EXPECT_EQ(textOf(childAt(row(view, 1), "mingci_2/nb")), "4");
    EXPECT_EQ(textOf(childAt(row(view, 1), "txtRank")), "9999");
    EXPECT_EQ(textOf(childAt(row(view, 1), "ID")), "ID:5000");
    ASSERT_NO_FATAL_FAILURE(snap("match_rank_gold"));
    // Has to follow snap(), since it speaks of the last snapshot taken. An empty list means that
    // no picture was replaced by a placeholder.
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});

    view->switchRankListTochEvent(RankLayer::RANK_REDBAG);
    ASSERT_EQ(view->list()->getItems().size(), 1u);
    // Red-packet values are held in hundredths: 1999 is shown as 19.99, where the gold board would
    // show the number as it is.
    EXPECT_EQ(textOf(childAt(row(view, 0), "txtRank")), "19.99");
}

TEST_F(RankLayerTest, TheSpringBoardShowsItsAwards) {
    user().IsOpenSpringActivity = 1;
    // Three ranks for three kinds of award: rank 1 gets the phone text, rank 15 the special award
    // of 58, and rank 150 no special award.
    user().rankInfo["55"] = {entry(1, 1, 55, 10, 10000), entry(2, 15, 55, 5), entry(3, 150, 55, 1)};
    auto view = open();
    EXPECT_TRUE(childAt(view->Image_bg, "menu_area/btn_chunjiehuodong")->isVisible());
    view->switchRankListTochEvent(RankLayer::RANK_SPRINE);
    ASSERT_EQ(view->list()->getItems().size(), 3u);
    EXPECT_TRUE(childAt(row(view, 0), "Text_Iphone")->isVisible());
    // On the first row the award text stands in place of the value, so both must not be visible
    // together.
    EXPECT_FALSE(childAt(row(view, 0), "txtRank")->isVisible());
    EXPECT_TRUE(childAt(row(view, 1), "spec_award")->isVisible());
    EXPECT_EQ(textOf(childAt(row(view, 1), "spec_award/text")), "58");
    EXPECT_FALSE(childAt(row(view, 2), "spec_award")->isVisible());
}

// Cells are filled again for the board now shown: the spring board's first
// row hides the id and the value, which the next board's row shows again.
TEST_F(RankLayerTest, ACellShownAgainShowsOnlyItsNewEntry) {
    user().IsOpenSpringActivity = 1;
    user().rankInfo["55"] = {entry(1, 1, 55, 10, 10000), entry(2, 15, 55, 5), entry(3, 150, 55, 1)};
    user().rankInfo["6"] = {entry(4, 4, 6, 9999)};
    auto view = open();
    // The round ends on gold after two visits to the spring board, so row 0 has to undo what the
    // spring board's rank 1 set. Going from three rows to one also shows that surplus rows go
    // away.
    for (int type : {RankLayer::RANK_SPRINE, RankLayer::RANK_GOLD, RankLayer::RANK_SPRINE,
                     RankLayer::RANK_GOLD}) {
        view->switchRankListTochEvent(type);
        ASSERT_EQ(view->list()->getItems().size(), type == RankLayer::RANK_GOLD ? 1u : 3u);
    }
    // Taken after the last switch, so it is the cell as the gold board filled it. The two lists
    // below name the nodes that must be back and those that must be gone; the medal is among the
    // latter because rank 4 has none.
    const auto cell = row(view, 0);
    for (const char* shown : {"Image_3", "ID", "txtRank", "tb_gold", "mingci_2"})
        EXPECT_TRUE(childAt(cell, shown)->isVisible()) << shown;
    for (const char* hidden : {"Text_Iphone", "IphoneX", "spec_award", "mingci", "tb_tuiguang"})
        EXPECT_FALSE(childAt(cell, hidden)->isVisible()) << hidden;
    EXPECT_EQ(textOf(childAt(cell, "ID")), "ID:5000");
    EXPECT_EQ(textOf(childAt(cell, "txtRank")), "9999");
    EXPECT_EQ(textOf(childAt(cell, "mingci_2/nb")), "4");
    // A touch asks for the player the cell shows now.
    clearSends();
    view->tableCellTouched(0);
    ASSERT_EQ(sentRecords().size(), 1u);
    bs::client::GetLeagueUserInfoReq asked;
    ASSERT_TRUE(asked.ParseFromString(sentRecords()[0].buff));
    // User 4 is the gold entry. A cell still tied to the spring board's first row would ask for
    // user 1.
    EXPECT_EQ(asked.user_id(), 4);
}

TEST_F(RankLayerTest, FurtherPagesAndATouchedPlayerAreAskedFor) {
    user().rankInfo["6"] = {entry(42, 1, 6, 1)};
    // The first page counts as already held. A count of 35 makes four pages of ten, so three are
    // asked for; a count of 10 fits in one page and asks for nothing.
    user().rankInfoCount["6"] = 35;
    user().rankInfoCount["3"] = 10;
    auto view = open();
    clearSends();
    view->requestOtherRankData();
    EXPECT_TRUE(sentRecords().empty()) << "the pages go out 0.1 s later";
    // Longer than the 0.1 s delay, so the requests are out when they are counted.
    advance(0.2);
    EXPECT_EQ(sentRecords().size(), 3u)
        << "pages 2 to 4 of the board of 35, none of the board of 10";
    clearSends();
    view->tableCellTouched(0);
    EXPECT_EQ(sentRecords().size(), 1u);
}

TEST_F(RankLayerTest, ABoardCountFromTheServerAsksForBoundedPages) {
    // The count does not fit in 32 bits and would mean a flood of requests if taken at its word.
    // The dialog stops at kMaxPages, and as the first page is not asked for again, kMaxPages - 1
    // sends remain.
    user().rankInfoCount["6"] = 1000000000000;  // a wild count
    auto view = open();
    clearSends();
    view->requestOtherRankData();
    advance(0.2);
    EXPECT_EQ(sentRecords().size(), static_cast<size_t>(RankLayer::kMaxPages - 1));
}

// Heads come through the URL image cache from the loopback web.
class RankHeadsTest : public RankLayerTest {
  protected:
    void SetUp() override {
        RankLayerTest::SetUp();
        // A real picture from the resources is served, so that the image cache has something it
        // can decode. The check for empty bytes keeps a wrong path from looking like a fault in
        // the heads.
        const auto bytes = engine::FileUtils::getInstance().getStringFromFile(
            engine::FileUtils::getInstance().fullPathForFilename("commonModule/comm_redpoint.png"));
        ASSERT_FALSE(bytes.empty());
        server.serveBytes("/head.png", bytes, "image/png");
    }
    // Works on its own copy of the record. The URL carries the address of the running server, so
    // it can only be made inside a test.
    nlohmann::json withHead(nlohmann::json e) {
        e["photo"] = server.url("/head.png");
        return e;
    }
    // Accepts a null holder and returns null, which lets a wait poll it before the picture is
    // there.
    static engine::NodePtr face(const engine::NodePtr& holder) {
        return holder ? holder->getChildByName("FaceImg") : nullptr;
    }
    testkit::LoopbackHttpServer server;
};

// A head that arrives for a cell shown again for another player does not
// land on it.
TEST_F(RankHeadsTest, ALateHeadStaysOffACellShownAgain) {
    // Opens with a player without a photo, so the cell exists before any head has been asked for.
    user().rankInfo["6"] = {entry(2, 1, 6, 10)};
    auto view = open();
    // The head is fetched; its answer comes while no time goes by, so its
    // picture is still to be put in when the cell is shown again.
    user().rankInfo["6"] = {withHead(entry(1, 1, 6, 10))};
    view->reloadTargetView(RankLayer::RANK_GOLD);
    const auto holder = childAt(row(view, 0), "Image_3");
    // advance(0) lets the answer be handled but no time pass, so the "rankHead" step is scheduled
    // and not yet run. The wait therefore ends exactly between the answer and the picture.
    ASSERT_TRUE(testkit::runUntil([&] { return holder->isScheduled("rankHead"); },
                                  "the head's answer", [this] { advance(0); }));
    // Same rank, other user, no photo: a face found in this cell could only be the first player's
    // late head.
    user().rankInfo["6"] = {entry(2, 1, 6, 10)};
    view->reloadTargetView(RankLayer::RANK_GOLD);
    // Time enough for the scheduled step to run, had it not been dropped when the cell was filled
    // again.
    advance(0.3);
    EXPECT_EQ(face(childAt(row(view, 0), "Image_3")), nullptr);
}

TEST_F(RankHeadsTest, RowsAndTheCardShowTheHeadsAndLetGoOfThemOnLeaving) {
    user().rankInfo["6"] = {withHead(entry(1, 1, 6, 10))};
    user().rankInfoCount["6"] = 1;
    auto view = open();
    const auto holder = childAt(row(view, 0), "Image_3");
    // Unlike the test above, each turn lets 0.05 s go by, so the scheduled step runs and the
    // picture is put in.
    ASSERT_TRUE(testkit::runUntil([&] { return face(holder) != nullptr; }, "the row's head",
                                  [this] { advance(0.05); }));
    EXPECT_EQ(face(holder)->getContentSize().width, RankLayer::kRowHeadSide);
    EXPECT_EQ(server.requests().size(), 1u);

    // Cached now: the card shows it at once, and grows in.
    view->tableCellTouched(0);
    // The third figure, 1999, is in hundredths and is read below as "19.99".
    view->showUserInfoView(100, 200, 1999, 300);
    const auto card = childAt(view->card(), "Image_bg");
    const auto cardHead = face(childAt(card, "xx_touxiang"));
    ASSERT_NE(cardHead, nullptr);
    EXPECT_EQ(cardHead->getContentSize().width, RankLayer::kCardHeadSide);
    // No time has passed since the card opened, so it stands at its starting scale; 0.15 s later
    // it must have reached full size.
    EXPECT_FLOAT_EQ(card->getScale(), 0.3f);
    advance(0.15);
    EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
    EXPECT_EQ(textOf(childAt(card, "txt_hongbao")), "19.99");
    EXPECT_EQ(server.requests().size(), 1u) << "one fetch per head";
    ASSERT_NO_FATAL_FAILURE(snap("match_rank_card"));

    // The head's picture is in the image cache while the dialog is up.
    const std::string file = core::NetSprite::fileNameOf(server.url("/head.png"));
    auto& images = engine::render::ImageCache::shared();
    ASSERT_NE(images.get(file), nullptr);
    const size_t before = images.size();
    // The test still holds the view, so the picture must be let go on leaving the scene and not on
    // destruction. Row and card share one cached picture, hence the cache shrinks by exactly one.
    view->removeFromParent();
    EXPECT_EQ(images.size(), before - 1);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(file)) << "the file stays";
}

}  // namespace
}  // namespace match
