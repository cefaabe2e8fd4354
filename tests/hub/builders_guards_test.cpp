// The guards of the request builders (no user id, no plan id, no table id,
// no session: nothing is sent), the platform values the activity requests
// carry, and the entries the core's notice dispatcher calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "client.pb.h"
#include "clientex.pb.h"
#include "core/NoticeTargets.h"
#include "tests/hub/builders_fixture.h"

namespace hub {
namespace {

using ::testing::IsEmpty;

// One call that must send nothing. A row spoils a single condition and keeps the others good, so
// that silence can be put down to that condition.
struct Guard {
    std::string name;
    int64_t hostUser;  // the host's user id
    bool withTable;    // the session's table is known
    std::function<void(DataTrans& hub, const DataTransBuilders& b)> call;
};

std::ostream& operator<<(std::ostream& out, const Guard& g) { return out << g.name; }

class BuilderGuardTest : public BuildersFixture, public ::testing::WithParamInterface<Guard> {};

// The fixture's constants are protected and out of reach for the table below, so the host's id is
// repeated here. Inside the test bodies, kUser means the fixture's 555 instead.
constexpr int64_t kUser = 777;

// The first row takes away the host's user id, while the next two keep it and pass 0 and -3 as the
// user. The two BeforeTheTable rows drop the table, and the WithoutSession rows rely on the hub
// having seen no session.
const Guard kGuards[] = {
    {"BalanceWithoutHostUser", 0, true,
     [](DataTrans&, const DataTransBuilders& b) { b.onSend_QueryFundReq(); }},
    {"BalanceOfUserZero", kUser, true,
     [](DataTrans&, const DataTransBuilders& b) { b.onSend_QueryFundReq(0); }},
    {"BalanceOfNegativeUser", kUser, true,
     [](DataTrans&, const DataTransBuilders& b) { b.onSend_QueryFundReq(-3); }},
    {"SignUpWithoutPlan", kUser, true,
     [](DataTrans& hub, const DataTransBuilders&) { hub.onSend_SignUp(30, std::nullopt, false); }},
    {"SignUpToRoomWithoutPlan", kUser, true,
     [](DataTrans&, const DataTransBuilders& b) {
         b.onSend_SignUpToRoom(30, std::nullopt, false);
     }},
    {"ChestBeforeTheTable", kUser, false,
     [](DataTrans&, const DataTransBuilders& b) { b.onSend_OpenBoxReq(); }},
    {"GameDataBeforeTheTable", kUser, false,
     [](DataTrans& hub, const DataTransBuilders&) { hub.sendGameDataToC(3, "move"); }},
    {"ReadyWithoutSession", kUser, true,
     [](DataTrans& hub, const DataTransBuilders&) { hub.SendPlayerReady(); }},
    {"ActionWithoutSession", kUser, true,
     [](DataTrans& hub, const DataTransBuilders&) { hub.SendPlayerAcion(13); }},
    {"FriendRoomWithoutSession", kUser, true,
     [](DataTrans& hub, const DataTransBuilders&) {
         hub.send_DuelAction(1, std::nullopt, 1, "cfg");
     }},
    {"CarryWithoutSession", kUser, true,
     [](DataTrans& hub, const DataTransBuilders&) { hub.send_SetHealthTakeReq(3000); }},
};

TEST_P(BuilderGuardTest, SendsNothing) {
    const Guard& g = GetParam();
    scriptHost();
    // Overrides the 777 that scriptHost has just set, so it has to come after that call and before
    // the boot.
    script().userId = g.hostUser;
    ASSERT_NO_FATAL_FAILURE(bootLoggedOn());
    // The stored session the client plays in; the hub itself has seen no
    // session on any envelope.
    enterSession(g.withTable);
    // The user records name session 9001 while the hub's own session is still 0. The
    // WithoutSession rows depend on this difference, so the test stops if it does not hold.
    ASSERT_EQ(hub().currentSessionId(), 0);
    // Taken after the boot, so whatever the boot itself sent is not counted against the guard.
    const size_t before = mark();
    g.call(hub(), builders());
    EXPECT_EQ(sentRecords().size(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryGuard, BuilderGuardTest, ::testing::ValuesIn(kGuards),
                         [](const ::testing::TestParamInfo<Guard>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in the table and made of letters, digits and underscores.
                             return info.param.name;
                         });

struct PlatformCase {
    std::string os;
    int clientOs;
    std::optional<std::string> channel;  // "user_gameid"; nothing: unset
};

std::ostream& operator<<(std::ostream& out, const PlatformCase& c) { return out << c.os; }

class ActivityPlatformTest : public BuildersFixture,
                             public ::testing::WithParamInterface<PlatformCase> {};

// The same request is built on each host. Android reports the packaged 164-7, iPhone the scripted
// channel definition 173-2, and the two desktop systems have no channel to report.
TEST_P(ActivityPlatformTest, CarriesThePlatformsOsCodeAndChannel) {
    const PlatformCase& c = GetParam();
    scriptHost(c.os);
    ASSERT_NO_FATAL_FAILURE(bootLoggedOn());
    const size_t before = mark();
    builders().requestActivityListReq();
    ASSERT_EQ(sentRecords().size(), before + 1);
    const auto request = sent<bs::clientex::GetActivityListReq>(before);
    EXPECT_EQ(request.client_os(), c.clientOs);
    // Presence is turned into an optional, so a channel sent as an empty string would fail the
    // desktop rows, which expect the field to be unset.
    EXPECT_EQ(request.has_user_gameid() ? std::optional(request.user_gameid()) : std::nullopt,
              c.channel);
}

INSTANTIATE_TEST_SUITE_P(Platforms, ActivityPlatformTest,
                         ::testing::Values(PlatformCase{"android", 4, "164-7"},
                                           PlatformCase{"iphone", 10, "173-2"},
                                           PlatformCase{"windows", 1, std::nullopt},
                                           PlatformCase{"linux", 0, std::nullopt}),
                         [](const ::testing::TestParamInfo<PlatformCase>& info) {
                             return info.param.os;
                         });

class BuilderNoticeTest : public BuildersFixture {
  protected:
    void SetUp() override {
        BuildersFixture::SetUp();
        scriptHost();
        ASSERT_NO_FATAL_FAILURE(bootLoggedOn());
        // Must follow the boot, as the entries lead to the hub's builders. The tests then go
        // through this table and not through a builder object, as the notice dispatcher does.
        DataTransBuilders::offerNoticeTargets(core::NoticeTargets::get().DataTrans);
    }
    core::NoticeTargets::DataTransCalls& calls() { return core::NoticeTargets::get().DataTrans; }
};

// Four calls give two records: the text "500" and the number 200 are sent, while "5e" and 2.5 are
// dropped. An absent password goes out as an empty one.
TEST_F(BuilderNoticeTest, SafeBoxNoticesSendTheOperationWithTheAmountAsANumber) {
    const size_t before = mark();
    calls().onSend_BankOperateReq(core::Value(), core::Value("500"), 1);
    calls().onSend_BankOperateReq(core::Value("e10adc39"), core::Value(200), 0);
    // An amount that is no whole number has no field value to carry.
    calls().onSend_BankOperateReq(core::Value(""), core::Value("5e"), 1);
    calls().onSend_BankOperateReq(core::Value(""), core::Value(2.5), 1);
    ASSERT_EQ(sentRecords().size(), before + 2);
    const auto deposit = sent<bs::client::BankOperateReq>(before);
    EXPECT_EQ(deposit.password(), "");
    EXPECT_EQ(deposit.op_value(), 500);
    EXPECT_EQ(deposit.op_type(), 1);
    EXPECT_FALSE(deposit.has_game_id());
    const auto withdraw = sent<bs::client::BankOperateReq>(before + 1);
    EXPECT_EQ(withdraw.password(), "e10adc39");
    EXPECT_EQ(withdraw.op_value(), 200);
    EXPECT_EQ(withdraw.op_type(), 0);
}

TEST_F(BuilderNoticeTest, WebGameLevelTakesOneForAMissingNumber) {
    const size_t before = mark();
    calls().onSendUserH5LevelReq(std::nullopt, 3.0);
    // 1e12 is far beyond a 32-bit integer. The call sends nothing instead of falling back to 1,
    // which is why one record is expected from two calls.
    calls().onSendUserH5LevelReq(1e12, 3.0);
    ASSERT_EQ(sentRecords().size(), before + 1);
    const auto level = sent<bs::clientex::UserLegendLevelNotify>(before);
    EXPECT_EQ(level.game_level(), 1);
    EXPECT_EQ(level.server_id(), 3);
}

// Five calls give six records, because the balance query is followed by a refresh of the base user
// info: 10 and 104 come from the first call, then 16, 57, 20 and 98 from one call each.
TEST_F(BuilderNoticeTest, TheOtherEntriesReachTheirBuilders) {
    const size_t before = mark();
    calls().onSend_QueryFundReq();
    calls().onSend_QueryBondCountReq(1);
    calls().onSend_GetReliveCardListReq();
    calls().onSend_GoldSuccorReq(0);
    calls().onSend_GetNobleRewardReq();
    std::vector<int> subs;
    const auto records = sentRecords();
    for (size_t i = before; i < records.size(); ++i) subs.push_back(records[i].sub_id);
    EXPECT_EQ(subs, (std::vector<int>{10, 104, 16, 57, 20, 98}));
}

}  // namespace
}  // namespace hub
