// A connection that fails in the middle of a round, played by the real
// client: hall_client --autoplay enters the gold room and plays; right after
// the table accepted the player's first play (or first bid) the server cuts
// the connection off, and what the table says meanwhile is lost. The desktop host
// reconnects and logs in again by itself; the client, still at the table,
// asks for it back (BackGameReq), the server answers with the table status
// and the round start, and the client asks for the whole table. The round
// is then played to its end with every play accepted, and the hall shows
// the server's balance, with no script error on the way.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "matchclient.pb.h"
#include "tests/e2e/WorldFixture.h"
#include "tools/TwoDdzTable.h"

namespace {

using namespace std::chrono_literals;
using Envelope = tools::GameTestServer::Envelope;

constexpr int kKindClient = 13;
constexpr int kKindMatch = 14;
constexpr int kLoginReq = 1;
constexpr int kGameData = 6;
constexpr int kEnterMatchReq = 10;
constexpr int kBackGameReq = 21;

// What the client sent after its second login, in order, as short names.
std::vector<std::string> afterSecondLogin(const std::vector<Envelope>& received) {
    std::vector<std::string> out;
    int logins = 0;
    for (const Envelope& e : received) {
        const int kind = e.data_cmd_kind();
        const int sub = e.data_cmd_subid();
        if (kind == kKindClient && sub == kLoginReq) ++logins;
        if (logins < 2 || kind != kKindMatch) continue;
        if (sub == kEnterMatchReq) {
            bs::matchclient::EnterMatchReq enter;
            if (enter.ParseFromString(e.data()))
                out.push_back("enter " + std::to_string(enter.enter_type()));
        } else if (sub == kBackGameReq) {
            bs::matchclient::BackGameReq back;
            if (back.ParseFromString(e.data()))
                out.push_back("back to table " + std::to_string(back.table_id()));
        } else if (sub == kGameData) {
            bs::matchclient::GameData data;
            if (data.ParseFromString(e.data()) &&
                data.data_id() == tools::TwoDdzTable::kGameDataReq) {
                out.push_back(data.data().empty() ? "whole table" : "whole table (checked)");
            }
        }
    }
    return out;
}

int loginsOf(const std::vector<Envelope>& received) {
    int logins = 0;
    for (const Envelope& e : received)
        logins += e.data_cmd_kind() == kKindClient && e.data_cmd_subid() == kLoginReq;
    return logins;
}

// Where in the round the connection goes.
struct DropCase {
    const char* name;
    void (tools::LoopbackWorld::*arm)(int);
    int after;
    std::size_t minPlays;  // plays of the player at least, those after the rejoin included
};

const DropCase kDrops[] = {
    // The accept of the play and the bot's answer are lost.
    {"AfterTheFirstPlay", &tools::LoopbackWorld::dropConnectionAfterPlays, 1, 2},
    // The end of the bidding, the bottom cards, the concession and the
    // bot's lead all go by while the player is away.
    {"AfterTheFirstBid", &tools::LoopbackWorld::dropConnectionAfterBids, 1, 1},
};

class RejoinRoad : public testkit::WorldFixture, public ::testing::WithParamInterface<DropCase> {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        tools::LoopbackWorld::Options options;
        options.timing.bot = 100ms;
        ASSERT_NO_FATAL_FAILURE(startWorld(options));
    }
};

TEST_P(RejoinRoad, ADropMidRoundReconnectsRejoinsTheTableAndTheRoundEnds) {
    (world_.get()->*GetParam().arm)(GetParam().after);
    const auto result = runClient({"--autoplay"}, true, 180s);
    ASSERT_EQ(result.code, 0) << result.output;
    expectACleanRoad(result);

    // Cut off once, back by itself with the same login, back at the table.
    EXPECT_EQ(world_->connectionsDropped(), 1);
    const auto received = server_->received();
    EXPECT_EQ(loginsOf(received), 2);
    EXPECT_NE(result.output.find("session back after a reconnect"), std::string::npos)
        << result.output;
    EXPECT_EQ(world_->rejoins(), 1);
    // The table id is the one the world gave the first connection's table.
    const std::vector<std::string> road = afterSecondLogin(received);
    ASSERT_GE(road.size(), 2u) << result.output;
    EXPECT_EQ(road[0].rfind("back to table ", 0), 0u) << road[0];
    EXPECT_NE(road[0], "back to table 0");
    EXPECT_EQ(road[1], "whole table");

    // One round, played on after the rejoin with the cards the table holds
    // for the player: a card the client still showed after the drop would be
    // refused.
    EXPECT_NE(result.output.find("autoplay: the round ended"), std::string::npos);
    EXPECT_EQ(world_->roundsEnded(), 1);
    const auto plays = world_->humanPlays();
    EXPECT_GE(plays.size(), GetParam().minPlays) << "no play after the rejoin";
    for (const auto& play : plays) EXPECT_EQ(play.errcode, 0) << "a play was refused";

    std::smatch balance;
    const std::regex shown("the server's balance (-?[0-9]+)");
    ASSERT_TRUE(std::regex_search(result.output, balance, shown)) << result.output;
    EXPECT_EQ(std::stoll(balance[1]), world_->gold(account().userId).value_or(-1));
}

INSTANTIATE_TEST_SUITE_P(Drops, RejoinRoad, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
