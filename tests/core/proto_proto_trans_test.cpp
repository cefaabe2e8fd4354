// The message factory: making and parsing by name, the typed parsers and the
// match-request builders, all through the compiled schemas.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client.pb.h"
#include "clientex.pb.h"
#include "core/GameCmdDefine.h"
#include "core/protoTrans.h"
#include "gate.pb.h"

namespace {

using core::protoTrans;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

// Bytes that no message accepts: field 1 announces five bytes, two follow.
const std::string kTruncated(
    "\x0a\x05"
    "ab",
    4);

// The game-kind mapping of the hall, with a record of the kinds asked.
class ProtoTransTest : public ::testing::Test {
  protected:
    // Declared before trans because members are built in order and the mapping handed to trans
    // writes here.
    std::vector<int> askedKinds;
    protoTrans trans{[this](int kind) {
        askedKinds.push_back(kind);
        // Several kinds share one played kind: 728, 732 and 1002 become 722, and 555 becomes 519.
        // The table is static, so it is built once and not at each call.
        static const std::map<int, int> played{
            {501, 518}, {502, 518}, {505, 518}, {518, 518}, {523, 518},  {524, 518}, {519, 519},
            {555, 519}, {722, 722}, {728, 722}, {732, 722}, {1002, 722}, {729, 108}};
        auto it = played.find(kind);
        // A kind outside the table stands for itself, as 513, 711 and 733 do in the data id test.
        return it == played.end() ? kind : it->second;
    }};
};

// Runs the call and gives the text of its error, so a test can compare the exact wording. Only
// std::runtime_error is caught; another exception type leaves this function and fails the test.
// The text is copied into the returned string before the exception object goes away.
template <class T>
std::string errorOf(const T& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(ProtoTransTest, UnknownFullNameIsAScriptErrorWithTheExactText) {
    // The four ways to miss: an unknown message, a real name in the wrong letter case, an unknown
    // package and an empty name. The second row shows that the lookup is case-sensitive.
    const std::pair<const char*, const char*> names[] = {{"client", "NoSuchMessage"},
                                                         {"client", "QueryFundreq"},
                                                         {"nosuch", "QueryFundReq"},
                                                         {"client", ""}};
    for (const auto& [package, name] : names) {
        // The bytes are empty on purpose: they hold nothing malformed, so the error can only come
        // from the name.
        EXPECT_EQ(errorOf([&] { protoTrans::common_ParseItem(package, name, ""); }),
                  "invalid protoMessage name.")
            << package << "." << name;
        EXPECT_EQ(errorOf([&] { protoTrans::common_NewProto(package, name); }),
                  "invalid protoMessage name.");
    }
}

TEST_F(ProtoTransTest, NewProtoMakesAnEmptyMessageOfTheFullName) {
    auto message = protoTrans::common_NewProto("hallclient", "TitleMatchItem");
    ASSERT_NE(message, nullptr);
    // Callers give the package without "bs."; the factory puts it in front, so "hallclient" and
    // "TitleMatchItem" become "bs.hallclient.TitleMatchItem".
    EXPECT_EQ(message->GetTypeName(), "bs.hallclient.TitleMatchItem");
    // A size of zero bytes means that no field has been set.
    EXPECT_EQ(message->ByteSizeLong(), 0u);
    // A generated class, so callers may use its typed accessors.
    EXPECT_NE(dynamic_cast<bs::hallclient::TitleMatchItem*>(message.get()), nullptr);
}

TEST_F(ProtoTransTest, ParseItemReadsTheLogonReply) {
    bs::client::LoginRsp sent;
    sent.set_login_result(0);
    sent.set_login_info("欢迎");
    sent.mutable_session_info()->set_sim("46000");
    // Larger than 2147483647, the top of a signed 32-bit integer, so a narrowed user id would come
    // back changed.
    sent.mutable_base_info()->set_user_id(4000000001LL);
    sent.mutable_base_info()->set_nick_name("玩家");
    sent.mutable_extra_info()->set_account("acc");

    // The parser returns the base Message, since the type is chosen by name at run time. The cast
    // gives access to the typed fields, and it yields null if the factory made another class.
    auto parsed = protoTrans::common_ParseItem("client", "LoginRsp", sent.SerializeAsString());
    auto* reply = dynamic_cast<bs::client::LoginRsp*>(parsed.get());
    // ASSERT rather than EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(MessageDifferencer::Equals(*reply, sent));
    EXPECT_EQ(reply->base_info().user_id(), 4000000001LL);
}

TEST_F(ProtoTransTest, EnvelopeCarriesA64BitSession) {
    bs::gate::TransferDataReq envelope;
    envelope.set_data(std::string("\x08\x01", 2));
    envelope.set_att_apptype(14);
    envelope.set_att_appid(3);
    envelope.set_data_cmd_kind(14);
    envelope.set_data_cmd_subid(12);
    // This is 1099511627853. Cut to 32 bits it would be 77, so the comparison below fails if the
    // high half is lost. The LL suffix matters: shifting a plain 32-bit int by 40 is undefined.
    envelope.set_att_sessionid((1LL << 40) + 77);

    auto parsed =
        protoTrans::common_ParseItem("gate", "TransferDataReq", envelope.SerializeAsString());
    EXPECT_TRUE(MessageDifferencer::Equals(*parsed, envelope));
}

TEST_F(ProtoTransTest, BytesThatDoNotParseThrow) {
    // The text ends with the full type name, prefix included, so a log line tells which message
    // was bad.
    EXPECT_EQ(errorOf([] { protoTrans::common_ParseItem("client", "LoginRsp", kTruncated); }),
              "protoMessage parse failed: bs.client.LoginRsp");

    bs::client::GetMailListRsp list;
    // A default item encodes to an empty string, which parses. The failure must therefore come
    // from the second item, which shows that one bad item fails the whole list instead of being
    // dropped.
    list.add_items(bs::client::MailItem().SerializeAsString());
    list.add_items(kTruncated);
    EXPECT_THROW(protoTrans::RepeatedToTable(list.items(), "client", "MailItem"),
                 std::runtime_error);
    // The typed overload, which takes the class as a template argument and no names, must treat a
    // bad item in the same way.
    EXPECT_THROW(protoTrans::RepeatedToTable<bs::client::MailItem>(list.items()),
                 std::runtime_error);
}

TEST_F(ProtoTransTest, EveryNamedParserThrowsOnBytesThatDoNotParse) {
    using P = protoTrans;
    // The parsers return different message types, so each is wrapped in a lambda that drops the
    // result and gives them one signature. A new named parser is covered by adding a row; the
    // label is what a failure prints.
    const std::pair<const char*, std::function<void(const std::string&)>> parsers[] = {
        {"hallclient_TitleMatchItem",
         [](const std::string& b) { P::hallclient_TitleMatchItem(b); }},
        {"hallclient_PlanSimpleInfo",
         [](const std::string& b) { P::hallclient_PlanSimpleInfo(b); }},
        {"matchclient_JoinRsp", [](const std::string& b) { P::matchclient_JoinRsp(b); }},
        {"matchclient_MatchStart", [](const std::string& b) { P::matchclient_MatchStart(b); }},
        {"matchclient_EnterMatchRsp",
         [](const std::string& b) { P::matchclient_EnterMatchRsp(b); }},
        {"matchclient_GameData", [](const std::string& b) { P::matchclient_GameData(b); }},
        {"matchclient_FixedNumberPlanRsp",
         [](const std::string& b) { P::matchclient_FixedNumberPlanRsp(b); }},
        {"matchclient_TableStatus", [](const std::string& b) { P::matchclient_TableStatus(b); }},
        {"matchclient_RoundStart", [](const std::string& b) { P::matchclient_RoundStart(b); }},
        {"matchclient_RoundEnd", [](const std::string& b) { P::matchclient_RoundEnd(b); }},
        {"matchclient_StageEvent", [](const std::string& b) { P::matchclient_StageEvent(b); }},
        {"matchclient_OneTurnEvent", [](const std::string& b) { P::matchclient_OneTurnEvent(b); }},
        {"matchclient_DieoutStageEnding",
         [](const std::string& b) { P::matchclient_DieoutStageEnding(b); }},
        {"matchclient_MatchPrize", [](const std::string& b) { P::matchclient_MatchPrize(b); }},
        {"matchclient_RankInfoRsp", [](const std::string& b) { P::matchclient_RankInfoRsp(b); }},
        {"matchclient_TopRankList", [](const std::string& b) { P::matchclient_TopRankList(b); }},
        {"matchclient_BaseScoreEvent",
         [](const std::string& b) { P::matchclient_BaseScoreEvent(b); }},
        {"matchclient_PlayerActionRsp",
         [](const std::string& b) { P::matchclient_PlayerActionRsp(b); }},
        {"matchclient_TimeLimitedTaskInd",
         [](const std::string& b) { P::matchclient_TimeLimitedTaskInd(b); }},
        {"matchclient_DuelActionInd",
         [](const std::string& b) { P::matchclient_DuelActionInd(b); }},
        {"matchclient_IDRoomTaskPrizeInd",
         [](const std::string& b) { P::matchclient_IDRoomTaskPrizeInd(b); }},
        {"matchclient_QueryRingConfigRsp",
         [](const std::string& b) { P::matchclient_QueryRingConfigRsp(b); }},
        {"types_UserRoomInfo", [](const std::string& b) { P::types_UserRoomInfo(b); }},
    };
    for (const auto& [label, parse] : parsers) {
        EXPECT_THROW(parse(kTruncated), std::runtime_error) << label;
        EXPECT_NO_THROW(parse("")) << label;  // an empty message is a valid encoding
    }
    // The try variant reports the same bad bytes with an empty optional instead of an exception,
    // so its callers have to test the result.
    EXPECT_FALSE(protoTrans::tryHallclient_TitleMatchItem(kTruncated).has_value());
}

TEST_F(ProtoTransTest, NamedParsersReadNestedRecords) {
    // Nested records of several kinds: a list with two entries that set both their fields, and a
    // fee entry with only its count. The whole is compared after the round trip, then single
    // fields are read.
    bs::hallclient::TitleMatchItem plan;
    plan.set_plan_id(9001);
    plan.set_plan_type(10);
    auto* minimum = plan.add_match_config();
    minimum->set_item_id(10001);
    minimum->set_item_value("1000");
    auto* options = plan.add_match_config();
    options->set_item_id(38);
    options->set_item_value("局数=8#底分=100");
    plan.add_join_fee()->set_count(50);

    auto parsed = protoTrans::hallclient_TitleMatchItem(plan.SerializeAsString());
    EXPECT_TRUE(MessageDifferencer::Equals(parsed, plan));
    // ASSERT, because entry 1 is read next and must exist.
    ASSERT_EQ(parsed.match_config_size(), 2);
    EXPECT_EQ(parsed.match_config(1).item_value(), "局数=8#底分=100");
    EXPECT_FALSE(parsed.has_min_player_count());  // absent, not 0

    bs::matchclient::TableStatus table;
    table.set_table_id(77);
    table.set_table_stat(1);
    auto* seat = table.add_users_rm();
    // Does not fit in 32 bits, so the id of a seated player is checked for narrowing inside a
    // nested record too.
    seat->set_user_id(123456789012LL);
    seat->set_seat_index(2);
    seat->mutable_base_info()->set_nick_name("对手");
    auto status = protoTrans::matchclient_TableStatus(table.SerializeAsString());
    EXPECT_TRUE(MessageDifferencer::Equals(status, table));
}

TEST_F(ProtoTransTest, RepeatedToTableKeepsTheFieldsOrder) {
    bs::client::GetMailListRsp list;
    // The ids are in neither rising nor falling order, so a result that was sorted either way
    // would not match.
    for (int id : {3, 1, 2}) {
        bs::client::MailItem mail;
        mail.set_mail_id(id);
        // Only mail 3 gets type 3, which lets the typed check below recognise the first item by
        // its type alone.
        mail.set_mail_type(id == 3 ? 3 : 1);
        // The field holds each item as its own encoded bytes, not as a nested message, so
        // RepeatedToTable has to parse the elements one by one.
        list.add_items(mail.SerializeAsString());
    }

    // This overload finds the type by name and returns pointers to the base Message, so reading an
    // id takes a cast. The reference cast below throws std::bad_cast if an item is of another
    // class.
    auto items = protoTrans::RepeatedToTable(list.items(), "client", "MailItem");
    ASSERT_EQ(items.size(), 3u);
    std::vector<int64_t> ids;
    for (const auto& item : items)
        ids.push_back(dynamic_cast<bs::client::MailItem&>(*item).mail_id());
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 1, 2}));

    // The typed overload returns the messages by their own class, so fields are read without a
    // cast.
    auto typed = protoTrans::RepeatedToTable<bs::client::MailItem>(list.items());
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].mail_type(), 3);
    EXPECT_EQ(typed[2].mail_id(), 2);
}

TEST_F(ProtoTransTest, RepeatedToTableOfAnEmptyFieldIsEmptyButStillChecksTheName) {
    bs::clientex::TaskSystemListRsp reply;
    EXPECT_TRUE(
        protoTrans::RepeatedToTable(reply.tasksys_items(), "clientex", "TaskSystemItem").empty());
    // TaskItem is not a message of this package. The field has no items, so no parse would ever
    // meet the wrong name; the check has to happen before the items are walked.
    EXPECT_EQ(errorOf([&] {
                  protoTrans::RepeatedToTable(reply.tasksys_items(), "clientex", "TaskItem");
              }),
              "invalid protoMessage name.");
}

TEST_F(ProtoTransTest, GameDataIdFollowsTheMappedKind) {
    // Each pair is the kind passed in and the data id expected. The id is chosen after the
    // mapping: 1002 becomes 722 and gives 12, 555 becomes 519 and gives 10, 729 becomes 108 and
    // gives 10. Unmapped kinds choose by their own number: 513 gives 12, 711 gives 13 and 733
    // gives 10.
    const std::pair<int, int> cases[] = {
        {722, 12}, {1002, 12}, {728, 12}, {732, 12}, {513, 12}, {711, 13},
        {519, 10}, {555, 10},  {733, 10}, {518, 10}, {729, 10},
    };
    for (const auto& [kind, dataId] : cases) {
        bs::matchclient::GameData data;
        ASSERT_TRUE(data.ParseFromString(trans.matchclient_GameData_create(kind, 5)));
        EXPECT_EQ(data.data_id(), dataId) << kind;
        // For example, 1002 takes its data id from 722 but is still sent as 1002.
        EXPECT_EQ(data.game_kind(), kind);  // the kind as given, never the mapped one
        EXPECT_EQ(data.table_id(), 5);
        EXPECT_TRUE(data.data().empty());
    }
    // One builder call asks the mapping exactly once, so the eleven cases leave eleven entries.
    EXPECT_EQ(askedKinds.size(), std::size(cases));
    EXPECT_EQ(askedKinds.front(), 722);
}

// Parses a builder's bytes into T and returns it as the base type, so that one table can hold
// different messages. EXPECT is used because gtest's ASSERT macros work only in functions
// returning void; after a failed parse the message still goes on to the comparison.
template <class T>
std::unique_ptr<Message> decodedAs(const std::string& bytes) {
    auto message = std::make_unique<T>();
    EXPECT_TRUE(message->ParseFromString(bytes));
    return message;
}

TEST_F(ProtoTransTest, BuildersSetTheirFields) {
    // The expected messages are filled by hand. Within most of them the numbers differ from field
    // to field, as 4, 5 and 6 do for BackGameReq, so a builder that swapped two arguments would be
    // caught.
    bs::matchclient::EnterMatchReq enter;
    enter.set_enter_type(2);
    enter.set_match_id(7000000001LL);
    enter.set_match_group(3);
    bs::matchclient::PlayerActionReq ready;
    // The row below passes the plain number 5, so the test also ties this enum name to that value.
    ready.set_act_type(core::cmd::PlayerActionType::AT_SetReady);
    ready.set_match_id(11);
    ready.set_match_group(12);
    bs::matchclient::BackGameReq back;
    back.set_group_id(4);
    back.set_match_id(5);
    back.set_table_id(6);
    bs::matchclient::DuelActionInd create;
    create.set_act_kind(1);
    create.set_config_index(1);
    create.set_create_data("局数=8");
    // create_data is left unset here while the builder is given an empty string, so the two must
    // compare as equal. The create message is the opposite case: it has data but no room number.
    bs::matchclient::DuelActionInd join;
    join.set_act_kind(13);
    join.set_room_no(123456);
    join.set_config_index(1);
    // The builder is named after RankInfoReq, but the message it encodes is a RankListReq.
    bs::matchclient::RankListReq rank;
    rank.set_match_id(21);
    rank.set_match_group(22);
    rank.set_rank_object(23);
    rank.set_first_time(true);
    bs::matchclient::FixedNumberPlanReq fixed;
    fixed.set_match_id(31);
    bs::matchclient::QueryRingConfigReq ring;
    ring.set_magic_code("device-1");

    // decoded is owned by the row, while expected only refers to one of the locals above, which
    // must outlive the table. The unique_ptr makes a row movable but not copyable, hence the plain
    // array and the loop by reference.
    struct BuilderCase {
        const char* label;
        std::unique_ptr<Message> decoded;
        const Message& expected;
    };
    BuilderCase cases[] = {
        {"EnterMatchReq",
         decodedAs<bs::matchclient::EnterMatchReq>(
             protoTrans::matchclient_EnterMatchReq_create(2, 7000000001LL, 3)),
         enter},
        {"PlayerActionReq",
         decodedAs<bs::matchclient::PlayerActionReq>(
             protoTrans::matchclient_PlayerActionReq_create(5, 11, 12)),
         ready},
        {"BackGameReq",
         decodedAs<bs::matchclient::BackGameReq>(
             protoTrans::matchclient_BackGameReq_create(4, 5, 6)),
         back},
        {"DuelActionInd create",
         decodedAs<bs::matchclient::DuelActionInd>(
             protoTrans::matchclient_DuelAction_create(1, std::nullopt, 1, "局数=8")),
         create},
        {"DuelActionInd join",
         decodedAs<bs::matchclient::DuelActionInd>(
             protoTrans::matchclient_DuelAction_create(13, 123456, 1, "")),
         join},
        {"RankListReq",
         decodedAs<bs::matchclient::RankListReq>(
             protoTrans::matchclient_RankInfoReq_create(21, 22, 23, true)),
         rank},
        {"FixedNumberPlanReq",
         decodedAs<bs::matchclient::FixedNumberPlanReq>(
             protoTrans::matchclient_FixedNumberPlanReq_create(31)),
         fixed},
        {"QueryRingConfigReq",
         decodedAs<bs::matchclient::QueryRingConfigReq>(
             protoTrans::matchclient_QueryRingConfigReq_create("device-1")),
         ring},
    };
    // Equals needs both sides to be of the same message type, so the type given to decodedAs in a
    // row must match that row's expected message.
    for (const auto& c : cases)
        EXPECT_TRUE(MessageDifferencer::Equals(*c.decoded, c.expected)) << c.label;
}

TEST_F(ProtoTransTest, OptionalArgumentsLeaveTheirFieldOutOfTheBytes) {
    // Used for two parses in turn. ParseFromString clears the message first, so nothing of the
    // first result can make the second check pass.
    bs::matchclient::DuelActionInd duel;
    ASSERT_TRUE(
        duel.ParseFromString(protoTrans::matchclient_DuelAction_create(2, std::nullopt, 0, "")));
    EXPECT_FALSE(duel.has_room_no());
    // A given room number is sent even when it is 0.
    ASSERT_TRUE(duel.ParseFromString(protoTrans::matchclient_DuelAction_create(2, 0, 0, "")));
    EXPECT_TRUE(duel.has_room_no());

    bs::matchclient::QueryRingConfigReq ring;
    std::string none = protoTrans::matchclient_QueryRingConfigReq_create(std::nullopt);
    // With its only argument absent the request has no field set, and such a message encodes to no
    // bytes at all.
    EXPECT_TRUE(none.empty());
    ASSERT_TRUE(ring.ParseFromString(protoTrans::matchclient_QueryRingConfigReq_create("")));
    // An empty code that was given is still sent, so the receiver can tell it from an absent one.
    EXPECT_TRUE(ring.has_magic_code());
}

// Fields sent or read only when given must keep their presence on the wire.
TEST_F(ProtoTransTest, FieldsWhosePresenceMattersTrackIt) {
    // A check of the schemas themselves: each row is a full message name and a field in it. A
    // field without presence cannot tell "not given" from 0 or an empty string, and that
    // difference is what the rows guard.
    const std::pair<const char*, const char*> fields[] = {
        {"bs.hallclient.AllPlanReq", "game_kind"},
        {"bs.clientex.TaskSystemListReq", "game_kind"},
        {"bs.clientex.TaskSystemListReq", "plan_id"},
        {"bs.client.BankOperateReq", "game_id"},
        {"bs.client.BankOperateReq", "kind_id"},
        {"bs.client.BankOperateReq", "aid"},
        {"bs.clientex.GetActivityListReq", "user_gameid"},
        {"bs.clientex.RefreshActivityReq", "user_gameid"},
        {"bs.clientex.GetActivityRewardReq", "user_gameid"},
        {"bs.matchclient.DuelActionInd", "room_no"},
        {"bs.matchclient.QueryRingConfigReq", "magic_code"},
        {"bs.client.QueryBondCountRsp", "bond2diamond_rate"},
        {"bs.hallclient.TitleMatchItem", "min_player_count"},
    };
    for (const auto& [message, field] : fields) {
        std::string full(message);
        // Cuts the package out between "bs." and the last dot, as the factory adds the prefix
        // itself. In "bs.hallclient.AllPlanReq" the last dot is at index 13, so ten characters
        // from index 3 give "hallclient", and the rest after the dot is "AllPlanReq".
        std::string package = full.substr(3, full.rfind('.') - 3);
        auto made = protoTrans::common_NewProto(package, full.substr(full.rfind('.') + 1));
        const auto* descriptor = made->GetDescriptor()->FindFieldByName(field);
        // Null means that the schema has no field of this name, for instance after a rename.
        // ASSERT ends the test there, before the descriptor is used.
        ASSERT_NE(descriptor, nullptr) << message << "." << field;
        EXPECT_TRUE(descriptor->has_presence()) << message << "." << field;
    }
}

}  // namespace
