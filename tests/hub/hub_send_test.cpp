// The send path: one MobileBase per message, the app id of each server type,
// the game-message wrapper and the senders of a running match.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client.pb.h"
#include "core/ScriptEntryImpl.h"
#include "hub/AppIdRule.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/CaseNames.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests below start their match under this session id, and the same id then addresses that
// session's data in user().
constexpr int64_t kSession = 9001;

class SendTest : public HubFixture {};

TEST_F(SendTest, EachSendIsOneRecordWithItsAddressAndBytes) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // The arguments follow the field order of the record: app type, app id, kind id, sub id, size,
    // bytes. The 3 is the length of "abc"; the next call shows that an empty message still makes a
    // record, with size 0.
    hub().sendDataToC(9, 2, 13, 10, 3, "abc");
    hub().sendDataToC(10, 2, 18, 13, 0, "");
    const auto records = sentRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (host::MobileBase{9, 2, 13, 10, 3, "abc"}));
    EXPECT_EQ(records[1], (host::MobileBase{10, 2, 18, 13, 0, ""}));
}

TEST_F(SendTest, TheBuildersRoutineNeedsMessageAppIdAndSubId) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    bs::client::QueryFundReq query;
    query.set_user_id(42);
    EXPECT_THROW(hub().sendRequestToC(&query, std::nullopt, 10), std::runtime_error);
    EXPECT_THROW(hub().sendRequestToC(&query, 2, std::nullopt), std::runtime_error);
    // A plain try block is used because the text of the exception is compared too. FAIL() is
    // reached only when the null message is not refused.
    try {
        hub().sendRequestToC(nullptr, 2, 10);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Req, AppID, SubID must exist.");
    }
    // The three refused calls must leave nothing behind, so the check for the arguments has to
    // come before the send.
    EXPECT_THAT(sentRecords(), IsEmpty());
    // Just the app id and the sub id are passed in. App type 9 and kind 13, checked below, are
    // added by the routine itself.
    hub().sendRequestToC(&query, 2, 10);
    ASSERT_EQ(sentRecords().size(), 1u);
    EXPECT_EQ(sentRecords()[0].app_type, 9);
    EXPECT_EQ(sentRecords()[0].kind_id, 13);
    EXPECT_EQ(sentRecords()[0].nSize, static_cast<int>(query.ByteSizeLong()));
    EXPECT_EQ(sent<bs::client::QueryFundReq>(0).user_id(), 42);
}

TEST_F(SendTest, AGameMessageWaitsForTheTableAndCarriesTheSessionsKind) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    deliverMatchStart(kSession, 555);
    // Counting from here keeps records of the boot and the match start out of the checks.
    const size_t before = sentRecords().size();
    // The session has been given neither a table id nor a table app id yet, so the call returns
    // without a record and does not queue the message: after the table is set, the second call
    // adds one record, not two.
    core::sendGameDataToC(3, "move");
    EXPECT_EQ(sentRecords().size(), before);

    user().set_table_id(kSession, 12);
    user().set_table_logic_appid(kSession, kTableApp);
    core::sendGameDataToC(3, "move");
    ASSERT_EQ(sentRecords().size(), before + 1);
    const host::MobileBase record = sentRecords()[before];
    EXPECT_EQ(record.app_type, 14);
    EXPECT_EQ(record.app_id, kTableApp);
    EXPECT_EQ(record.kind_id, 14);
    EXPECT_EQ(record.sub_id, 6);
    const auto data = sent<bs::matchclient::GameData>(before);
    EXPECT_EQ(data.data_id(), 3);
    EXPECT_EQ(data.data(), "move");
    // 555 is the kind given to deliverMatchStart. It travels inside the wrapper and is separate
    // from the record's own kind_id, which is 14.
    EXPECT_EQ(data.game_kind(), 555);
    EXPECT_EQ(data.table_id(), 12);
}

// One balance checked against a plan with the limits 1000 and 5000. The text is compared only for
// a refused balance, so accepted cases leave it empty.
struct FundCase {
    const char* currency;  // item 10008, nullptr: absent
    double balance;
    bool ok;
    const char* text;
};

// GoogleTest calls this to describe a failing case. The currency passes through orNone because it
// may be nullptr, which must not be streamed as a C string.
void PrintTo(const FundCase& c, std::ostream* os) {
    *os << "currency " << testkit::orNone(c.currency) << " balance " << c.balance;
}

class FundCheckTest : public SendTest, public ::testing::WithParamInterface<FundCase> {};

TEST_P(FundCheckTest, TheBalanceMustLieWithinThePlansLimits) {
    const FundCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // Item 10001 is the lower limit and 10011 the upper one. The cases pin the edges: 1000 is
    // refused, 5000 is accepted and 5001 is refused.
    std::vector<std::pair<int, std::string>> config{{10001, "1000"}, {10011, "5000"}};
    if (c.currency) config.emplace_back(10008, c.currency);
    holdPlan(7, 1, config);
    // checkFundValue receives nothing but the balance, so the plan must be made the current match
    // detail before the call.
    user().setCurMatchDetail(*user().getMatchDetail(7));
    EXPECT_EQ(hub().checkFundValue(c.balance), c.ok);
    if (c.ok) {
        EXPECT_THAT(tips().requests(), IsEmpty());
        return;
    }
    ASSERT_EQ(tips().requests().size(), 1u);
    EXPECT_EQ(tips().requests()[0].text, c.text);
    EXPECT_EQ(tips().requests()[0].mode, 1);
}

// An absent currency and "2" are worded with 金币, while "1" is worded with 金豆.
INSTANTIATE_TEST_SUITE_P(Cases, FundCheckTest,
                         ::testing::Values(FundCase{nullptr, 1000, false,
                                                    "您的金币不足，无法进行游戏"},
                                           FundCase{"1", 1000, false, "您的金豆不足，无法进行游戏"},
                                           FundCase{"2", 5001, false, "您的金币太多，无法进行游戏"},
                                           FundCase{"1", 5001, false, "您的金豆太多，无法进行游戏"},
                                           FundCase{nullptr, 5000, true, ""}),
                         testkit::IndexedName());

TEST_F(SendTest, OkOnTheBalanceTipLeavesTheMatchOfTheCurrentSession) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    holdPlan(7, 1, {{10001, "1000"}});
    user().setMatchID(7, 900);
    startGame(kSession);
    // 10 lies below the limit of 1000 from item 10001, so SendPlayerReady opens a tip instead of
    // sending its request.
    user().redBag_coin = 10;
    const size_t before = sentRecords().size();
    hub().SendPlayerReady();
    EXPECT_EQ(sentRecords().size(), before);
    ASSERT_EQ(tips().requests().size(), 1u);
    // The recorded callback is run directly, without a dialog. It must both send the leave request
    // and drop the running game.
    tips().requests()[0].onOk();
    ASSERT_EQ(sentRecords().size(), before + 1);
    EXPECT_EQ(sent<bs::matchclient::EnterMatchReq>(before).enter_type(), 2);
    EXPECT_EQ(hub().runningGame(), nullptr);
}

TEST_F(SendTest, MatchActionsNeedASessionAndGoToItsMatchPhaseServer) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // No match has started, so there is no session to take an address from and each of the four
    // calls is dropped.
    hub().SendPlayerReady();
    hub().SendPlayerAcion(13);
    hub().send_DuelAction(1, std::nullopt, 1, "cfg");
    hub().send_SetHealthTakeReq(3000);
    EXPECT_THAT(sentRecords(), IsEmpty());

    deliverMatchStart(kSession, 519);
    const size_t before = sentRecords().size();
    hub().SendPlayerAcion(13);
    hub().send_DuelAction(1, std::nullopt, 1, "cfg");
    hub().send_DuelAction(13, 123456, 1);
    hub().send_SetHealthTakeReq(3000);
    const auto records = sentRecords();
    ASSERT_EQ(records.size(), before + 4);
    std::vector<int> subs;
    // The sub ids are gathered in send order, so the comparison after the loop also fixes which
    // action produced which record.
    for (size_t i = before; i < records.size(); ++i) {
        EXPECT_EQ(records[i].app_type, 15);
        EXPECT_EQ(records[i].app_id, kMatchPhaseApp);
        subs.push_back(records[i].sub_id);
    }
    EXPECT_THAT(subs, ElementsAre(1, 59, 59, 62));
    const auto action = sent<bs::matchclient::PlayerActionReq>(before);
    EXPECT_EQ(action.act_type(), 13);
    // 900 is not an argument of SendPlayerAcion, so the call has to fill it in itself.
    EXPECT_EQ(action.match_id(), 900);
    const auto create = sent<bs::matchclient::DuelActionInd>(before + 1);
    // A missing room number stays unset in the message and is not sent as 0, so the receiver can
    // tell the two apart.
    EXPECT_FALSE(create.has_room_no());
    EXPECT_EQ(create.create_data(), "cfg");
    EXPECT_EQ(sent<bs::matchclient::DuelActionInd>(before + 2).room_no(), 123456);
    EXPECT_EQ(sent<bs::matchclient::SetHealthTakeReq>(before + 3).new_health(), 3000);
}

TEST_F(SendTest, RankAndTimedTaskRequestsAddressTheirServers) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    deliverMatchStart(kSession, 519);
    const size_t before = sentRecords().size();
    hub().onSend_getListRank(std::nullopt, kSession);
    hub().onSend_getListRank(std::vector<int64_t>{5, 6}, kSession);
    hub().onSend_TimeLimitedTaskInd(40);
    const auto records = sentRecords();
    ASSERT_EQ(records.size(), before + 3);
    // The record's own size and bytes are put into the expected value, so this comparison decides
    // just the four address fields. The content is checked from the decoded message below.
    EXPECT_EQ(records[before],
              (host::MobileBase{16, 51, 14, 8, records[before].nSize, records[before].buff}));
    const auto rank = sent<bs::matchclient::RankListReq>(before);
    EXPECT_EQ(rank.match_id(), 900);
    EXPECT_EQ(rank.match_group(), 3);
    EXPECT_EQ(rank.rank_object(), 61);
    EXPECT_FALSE(rank.first_time());
    EXPECT_EQ(rank.user_list_size(), 0);
    EXPECT_THAT(sent<bs::matchclient::RankListReq>(before + 1).user_list(), ElementsAre(5, 6));
    EXPECT_EQ(records[before + 2].app_type, 15);
    EXPECT_EQ(records[before + 2].app_id, 41);
    EXPECT_EQ(sent<bs::matchclient::TimeLimitedTaskInd>(before + 2).ind_code(), 2);
}

TEST(AppIdRuleTest, ServiceTypesTakeConstantsAndMatchServersNone) {
    for (int type : {5, 9, 10, 25, 26, 27, 34, 37, 38, 39, 40, 41, 46, 47, 48}) {
        EXPECT_EQ(AppIdRule::fixedAppId(type), 2) << type;
    }
    EXPECT_EQ(AppIdRule::fixedAppId(36), 700);
    // These types have no constant, so their app id must come from the match: above, type 14 goes
    // to kTableApp and type 15 to kMatchPhaseApp.
    for (int type : {13, 14, 15, 16}) EXPECT_EQ(AppIdRule::fixedAppId(type), std::nullopt) << type;
}

}  // namespace
}  // namespace hub
