// The league table's pages as the hall keeps them: a player's row is the
// latest the server sent, each player once per board, in the order first met.
#include <gtest/gtest.h>

#include "client.pb.h"
#include "core/UserInfo.h"
#include "tests/hall/HallScreenFixture.h"

namespace hall {
namespace {

class HallLeagueRowsTest : public HallScreenFixture {
  protected:
    // A page of one board: the players and their scores.
    void deliverPage(int board, const std::vector<std::pair<int64_t, int64_t>>& players) {
        bs::client::LeagueItem items;
        for (const auto& [player, score] : players) {
            items.add_type_id(board);
            items.add_user_id(player);
            items.add_ranking(static_cast<int>(items.user_id_size()));
            items.add_photo("");
            items.add_nick_name("p" + std::to_string(player));
            items.add_valuesnum(score);
            items.add_game_id(519);
            items.add_add_time("2026-12-31 20:00:00");
        }
        bs::client::GetLeagueTableRsp reply;
        reply.set_total_count(40);
        reply.set_items_buff(items.SerializeAsString());
        deliver(kClient, 52, reply);
    }
    // "player:score" of a board's rows, in their order.
    static std::vector<std::string> rowsOf(int board) {
        std::vector<std::string> out;
        for (const auto& row : core::UserInfo::getInstance().rankInfo[std::to_string(board)])
            out.push_back(std::to_string(row["userid"].get<int64_t>()) + ":" +
                          std::to_string(row["valuesnum"].get<int64_t>()));
        return out;
    }
};

TEST_F(HallLeagueRowsTest, APlayerSentAgainReplacesTheRowAndNewPlayersFollow) {
    bootRealHall();
    deliverPage(1, {{11, 900}, {12, 800}, {11, 950}});
    deliverPage(2, {{11, 5}});
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{"11:950", "12:800"}));
    deliverPage(1, {{13, 700}, {12, 850}, {14, 600}, {13, 710}});
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{"11:950", "12:850", "13:710", "14:600"}));
    EXPECT_EQ(rowsOf(2), (std::vector<std::string>{"11:5"}));
}

}  // namespace
}  // namespace hall
