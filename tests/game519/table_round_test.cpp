// A whole round at the drawn table, played through the real buttons and
// touches the way a person (or the autoplay driver) plays it: the server's
// messages come through reveDataFromC, each decision is a tap on the named
// button, and what the client sent is read back decoded. Snapshots of the
// deal, a bid, a play, a bomb and the result are written for a person to
// look at and checked for what must be drawn.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameEndView.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/redBag_GameEndView.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

std::string bytes(const CardBytes& cards) { return std::string(cards.begin(), cards.end()); }

class TableRoundTest : public GameClientFixture {
  protected:
    // The named button is up and may be pressed (what the driver checks).
    bool pressable(const std::string& name) {
        auto node = std::dynamic_pointer_cast<engine::ui::Widget>(
            testkit::findInRunningScene("GameView/" + name));
        return node && node->isVisibleInTree() && node->isEnabled();
    }
    // A tap on the named button through the touch path; fails when the
    // button is not there to press.
    bool press(const std::string& name) {
        if (!pressable(name)) {
            ADD_FAILURE() << name << " is not pressable";
            return false;
        }
        closeNetworkTip();
        testkit::tap("GameView/" + name);
        return true;
    }
    std::string shot(const std::string& name) {
        closeNetworkTip();
        const std::string png =
            testkit::snapshot(*engine::Director::getInstance().getRunningScene(), name);
        EXPECT_FALSE(png.empty()) << name;
        // The table shows its art: no missing picture stands in a box.
        EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{}) << name;
        return png;
    }
    void bid(int seat, int flag, int yes, int robs) {
        bs::twoddz::bid_score message;
        message.set_u8seatid(seat);
        message.set_u8actionflag(flag);
        message.set_uyesorno(yes);
        message.set_uqiangcnt(robs);
        game(4, message);
    }
    // The red rank glyph of a heart or diamond is drawn in the card's strip.
    static bool redNear(const testkit::SnapshotImage& image, engine::Vec2 world) {
        const int x = static_cast<int>(world.x), y = image.height() - 1 - static_cast<int>(world.y);
        return image.countNear(x - 20, y - 20, 40, 40, {200, 30, 30, 255}, 40) > 10;
    }
};

TEST_F(TableRoundTest, ARoundPlayedThroughTheButtons) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1, /*planType=*/10));
    // The free match sends ready by itself 1 s after the client is made and
    // waits for its table; the server then forms it.
    advance(1.1);
    tableStatus(1);
    ASSERT_FALSE(client()->findSelf_view(game519::GameClient::kWaitStartView));
    game(1, bs::twoddz::game_begin());
    // Four 9s and the small joker; the big joker comes with the bottom cards.
    const CardBytes hand = testkit::cards("3 4 5 6 7 8 9 9 9 9 J Q K A 2 SJ 3");
    deal(1, hand, /*firstBanker=*/1, hand[0]);
    ASSERT_EQ(table().sp_handcard_list.size(), hand.size());
    {
        const auto image = testkit::SnapshotImage::load(shot("table_deal"));
        ASSERT_TRUE(image.valid());
        // The own row and the opponent's fan are drawn.
        EXPECT_TRUE(image.hasDetail(100, 640 - 150, 900, 130));
        EXPECT_TRUE(image.hasDetail(400, 60, 400, 80));
    }

    // Calling: the own turn shows the call row; a tap on "btn_call" calls.
    mark();
    game(3, turn(1, 2, 17));
    EXPECT_TRUE(pressable("btn_call"));
    EXPECT_TRUE(pressable("btn_nocall"));
    ASSERT_TRUE(press("btn_call"));
    // A second tap before the server answers sends nothing more.
    EXPECT_FALSE(pressable("btn_call"));
    testkit::tap("GameView/btn_call");
    auto bids = gameSendsOf<bs::twoddz::bid_score>(4);
    ASSERT_EQ(bids.size(), 1u);
    EXPECT_EQ(bids[0].u8actionflag(), 1);
    EXPECT_EQ(bids[0].uyesorno(), 1);
    bid(1, 1, 1, 0);
    EXPECT_FALSE(pressable("btn_call"));
    EXPECT_TRUE(panel(1).getChildByName("player_call")->isVisible());
    shot("table_bid");

    // The opponent does not rob; the own seat is the banker.
    game(3, turn(2, 3, 17));
    EXPECT_FALSE(pressable("btn_qiang"));
    bid(2, 2, 0, 0);
    const CardBytes bottom = {0xcf, 0x43, 0x44};  // big joker, 5 and 6 of clubs
    bidEnd(1, bottom);
    advance(1.4);
    ASSERT_EQ(table().sp_handcard_list.size(), 20u);
    EXPECT_TRUE(table().sp_handcard_list.back()->hasMark("land_flag"));

    // The banker's concession: no.
    mark();
    game(3, turn(1, 4, 20));
    ASSERT_TRUE(press("btn_norang"));
    testkit::tap("GameView/btn_norang");
    auto concessions = gameSendsOf<bs::twoddz::giveup_first>(6);
    ASSERT_EQ(concessions.size(), 1u);
    EXPECT_EQ(concessions[0].byesorno(), 0);

    // Leading: pass is greyed, play waits for raised cards; hint then play
    // sends a legal play.
    mark();
    game(3, turn(1, 5, 20));
    EXPECT_TRUE(pressable("btn_tishi"));
    EXPECT_FALSE(pressable("btn_pass"));
    EXPECT_FALSE(pressable("btn_out"));
    ASSERT_TRUE(press("btn_tishi"));
    EXPECT_TRUE(pressable("btn_out"));
    ASSERT_TRUE(press("btn_out"));
    testkit::tap("GameView/btn_out");
    auto plays = gameSendsOf<bs::twoddz::out_cards_req>(7);
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_EQ(plays[0].kelcards().size(), 1u);
    const std::uint8_t led = static_cast<std::uint8_t>(plays[0].kelcards()[0]);
    EXPECT_GT(plays[0].pt(), 0);
    played(1, {led}, turn(2, 6, 17));
    EXPECT_EQ(table().sp_handcard_list.size(), 19u);
    shot("table_play");

    // The opponent bombs with four 10s: the own four 9s are lower, the
    // rocket is the answer the hint finds.
    const CardBytes bomb = {0x28, 0x48, 0x68, 0x88};
    mark();
    played(2, bomb, turn(1, 6, 19));
    EXPECT_EQ(table().lay_outcard[1].cards, bomb);
    ASSERT_TRUE(press("btn_tishi"));
    ASSERT_TRUE(press("btn_out"));
    plays = gameSendsOf<bs::twoddz::out_cards_req>(7);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].kelcards().size(), 2u);  // the rocket beats the bomb
    {
        const auto image = testkit::SnapshotImage::load(shot("table_bomb"));
        ASSERT_TRUE(image.valid());
        EXPECT_TRUE(image.hasDetail(400, 640 - 560, 300, 120));
    }
    played(1, CardBytes(plays[0].kelcards().begin(), plays[0].kelcards().end()), turn(2, 6, 13));

    // The opponent passes: the own player leads again.
    played(2, {}, turn(1, 5, 17));
    EXPECT_TRUE(pressable("btn_tishi"));

    // The result: the panel with the own change and the leave and continue buttons.
    bs::twoddz::game_end end;
    for (std::int64_t delta : {300, -300}) {
        auto* line = end.add_results();
        line->set_deltascore(delta);
        line->set_bwin(delta > 0);
        line->set_count(2);
        line->set_kelcards(delta > 0 ? bytes({0x21, 0x22}) : bytes({0x41, 0x42}));
    }
    end.set_umultinum(4);
    game(9, end);
    auto panel = std::dynamic_pointer_cast<game519::redBag_GameEndView>(
        testkit::findInRunningScene("GameView/redBag_GameEndView"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->child("Panel_Bg_Win")->isVisible());
    EXPECT_EQ(panel->child("Panel_Bg_Win/delta_number")->getName(), "delta_number");
    shot("table_result");
    EXPECT_TRUE(pressable("btn_result_leave"));
    EXPECT_TRUE(pressable("btn_result_continue"));
    ASSERT_TRUE(press("btn_result_leave"));
    advance(0.6);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(errorMessages().empty());
}

TEST_F(TableRoundTest, CardFacesAreReadableRedAndBlack) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    game(1, bs::twoddz::game_begin());
    // Hearts 3 (red) and spades K (black).
    table().setHandCardData({0x61, 0x8b}, 2);
    const auto image = testkit::SnapshotImage::load(shot("table_faces"));
    ASSERT_TRUE(image.valid());
    const auto& list = table().sp_handcard_list;
    const auto stripOf = [&](size_t i) {
        const engine::Vec2 at = table().lay_handcard->convertToWorldSpace(list[i]->getPosition());
        return engine::Vec2{at.x - game519::CardManger::kWidth / 2 + 24,
                            at.y + game519::CardManger::kHeight / 2 - 24};
    };
    // The K of spades leads the sorted row; the 3 of hearts follows, red.
    EXPECT_FALSE(redNear(image, stripOf(0)));
    EXPECT_TRUE(redNear(image, stripOf(1)));
}

}  // namespace
}  // namespace game519test
