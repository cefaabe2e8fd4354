// A login again after a lost connection while the player sits at a table:
// the client asks for its table back, and when the server holds none (it
// restarted, or the round ended meanwhile) the game leaves with a tip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client.pb.h"
#include "tests/hub/HubFixture.h"

namespace hub {
namespace {

// The session that atTable() starts the game on and that backGameReply() addresses its answer to;
// both must use the same one for the answer to reach this game.
constexpr int64_t kSession = 7001;
constexpr int64_t kTable = 5;

// The defaults build an accepted login for user 10001. A non-zero result makes a refusal, and user
// 0 makes a reply that succeeds but names no user.
bs::client::LoginRsp loginReply(int result = 0, int64_t user = 10001) {
    bs::client::LoginRsp login;
    login.set_login_result(result);
    login.mutable_base_info()->set_user_id(user);
    return login;
}

class ReloginTest : public HubFixture {
  protected:
    // A game at a formed table, as the game's table status records it.
    void atTable(int64_t table = kTable) {
        // A fatal assertion inside bootToHall() ends only that helper. The wrapper makes it end
        // this one too, and the tests wrap atTable() for the same reason.
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        holdPlan(7);
        startGame(kSession);
        ASSERT_NE(game(), nullptr);
        // Table 0 skips this record, so the game then has the app id of its table server but no
        // table id.
        if (table) user().set_table_id(kSession, table);
        user().set_table_logic_appid(kSession, kTableApp);
        // Taken last, so that nothing sent while booting and starting the game counts as an effect
        // of the login.
        mark_ = sentRecords().size();
    }
    std::vector<host::MobileBase> sendsSinceMark() const {
        auto all = sentRecords();
        // The clamp keeps the start iterator within the list: a mark beyond its end gives an empty
        // result.
        return {all.begin() + static_cast<long>(std::min(mark_, all.size())), all.end()};
    }
    // Answers as the table server, whose app id atTable() recorded, and then runs time on so that
    // a scene change or tip it causes has taken place.
    void backGameReply(int result, const std::string& info = "") {
        bs::matchclient::BackGameRsp rsp;
        rsp.set_result_code(result);
        rsp.set_result_info(info);
        deliver(14, 22, rsp, kSession, {14, kTableApp});
        advance(1);
    }
    size_t mark_ = 0;
};

TEST_F(ReloginTest, ALoginAgainAtATableAsksForTheTableAndResynchronises) {
    // Done before atTable(), which starts the game, so that this game's client comes without the
    // operation.
    offered.erase(GameOp::requestGameData);
    ASSERT_NO_FATAL_FAILURE(atTable());
    deliver(13, 2, loginReply());
    const auto sends = sendsSinceMark();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].app_type, 14);
    EXPECT_EQ(sends[0].app_id, kTableApp);
    EXPECT_EQ(sends[0].kind_id, 14);
    EXPECT_EQ(sends[0].sub_id, 21);
    bs::matchclient::BackGameReq back;
    ASSERT_TRUE(back.ParseFromString(sends[0].buff));
    EXPECT_EQ(back.group_id(), 3);
    EXPECT_EQ(back.match_id(), 900);
    // The table id is the one atTable() recorded; the group and match ids are not set in this test
    // and come from the fixture's plan and game.
    EXPECT_EQ(back.table_id(), kTable);
    EXPECT_TRUE(hub().rejoinPending());

    // The server holds the table: its answer keeps the game, and the round
    // start brings the whole table.
    backGameReply(0);
    ASSERT_NE(game(), nullptr);
    deliverBytes(14, 12, "", kSession, {14, kTableApp});
    ASSERT_EQ(sendsSinceMark().size(), 2u);
    // Index 0 is still the request for the table; index 1 is what the round start caused.
    EXPECT_EQ(sendsSinceMark()[1].sub_id, 6);
    EXPECT_FALSE(hub().rejoinPending());
}

struct QuietCase {
    const char* name;
    int64_t table;
    bs::client::LoginRsp reply;
};

// GoogleTest finds this by the namespace of its argument and prints the case name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class ReloginQuiet : public ReloginTest, public testing::WithParamInterface<QuietCase> {};

TEST_P(ReloginQuiet, SendsNothing) {
    ASSERT_NO_FATAL_FAILURE(atTable(GetParam().table));
    deliver(13, 2, GetParam().reply);
    EXPECT_TRUE(sendsSinceMark().empty());
    EXPECT_FALSE(hub().rejoinPending());
}

// Each case breaks one condition for asking: no table id, a refused login (3), or user id 0. The
// lambda's text becomes part of the test name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Replies, ReloginQuiet,
                         testing::Values(QuietCase{"NoTableYet", 0, loginReply()},
                                         QuietCase{"LoginRefused", kTable, loginReply(3)},
                                         QuietCase{"NoUser", kTable, loginReply(0, 0)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ReloginTest, ALoginInTheHallAsksForNoTable) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    const size_t before = sentRecords().size();
    deliver(13, 2, loginReply());
    EXPECT_EQ(sentRecords().size(), before);
}

// The info is what the server sends with its refusal, the tip what the player must then read.
struct RefusalCase {
    const char* name;
    std::string info;
    std::string tip;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ReloginRefused : public ReloginTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ReloginRefused, LeavesTheGameForTheHallWithATip) {
    ASSERT_NO_FATAL_FAILURE(atTable());
    deliver(13, 2, loginReply());
    backGameReply(1, GetParam().info);
    EXPECT_EQ(game(), nullptr);
    EXPECT_EQ(runningView(), "KelHallView");
    ASSERT_FALSE(tips().requests().empty());
    EXPECT_EQ(tips().requests().back().text, GetParam().tip);
    EXPECT_EQ(tips().requests().back().mode, 1);
    EXPECT_FALSE(hub().rejoinPending());
}

// An empty server text falls back to the fixed tip; any other text is shown as it came.
INSTANTIATE_TEST_SUITE_P(Texts, ReloginRefused,
                         testing::Values(RefusalCase{"DefaultTip", "", "本桌已解散"},
                                         RefusalCase{"ServerText", "牌局已结束", "牌局已结束"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ReloginTest, ARefusalThatAnswersNoReturnChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(atTable());
    const size_t tipsBefore = tips().requests().size();
    // The same refusal closes the game in ReloginRefused. Here no login came before it, so no
    // request for the table is waiting and it must be ignored.
    backGameReply(1);
    EXPECT_NE(game(), nullptr);
    EXPECT_EQ(tips().requests().size(), tipsBefore);
}

}  // namespace
}  // namespace hub
