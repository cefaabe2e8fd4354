// The command vocabulary against the values the servers use.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "core/GameCmdDefine.h"
#include "core/protoTrans.h"

namespace {

using core::GameCmdDefine;
using Table = GameCmdDefine::Table;
namespace kind = core::cmd::Command_Kind_ID;

// The table is a reference, so a case copies no map and refers to the very object the accessor
// returns.
struct TableCase {
    const char* label;
    const Table& table;
    size_t entries;
};

// The counts are of names, not of numbers: Game and GameStart both stand for 288 and count as two
// entries of Command_Kind_ID.
TEST(GameCmdDefine, EachTableHasItsEntryCount) {
    const TableCase cases[] = {
        {"Server_AppType_ID", GameCmdDefine::Server_AppType_ID(), 33},
        {"Command_Kind_ID", GameCmdDefine::Command_Kind_ID(), 28},
        {"CMDID_Client", GameCmdDefine::CMDID_Client(), 91},
        {"CMDID_ClientEx", GameCmdDefine::CMDID_ClientEx(), 42},
        {"CMDID_HallClient", GameCmdDefine::CMDID_HallClient(), 21},
        {"CMDID_MatchClient", GameCmdDefine::CMDID_MatchClient(), 57},
        {"CMDID_Friend", GameCmdDefine::CMDID_Friend(), 17},
        {"PlayerActionType", GameCmdDefine::PlayerActionType(), 11},
    };
    // A map drops a repeated name silently, so a count short of the list
    // also reveals a name written twice.
    for (const auto& c : cases) EXPECT_EQ(c.table.size(), c.entries) << c.label;
}

struct ValueCase {
    const Table& table;
    const char* name;
    int value;
};

TEST(GameCmdDefine, NamesGiveTheServersValues) {
    // Many of the rows stand at the edges of a table or of a gap in it, where a shifted number
    // shows first. For example, CMDID_Client has 78 and 91 on the two sides of the unassigned 79
    // to 90, and CMDID_ClientEx has 16 and 19 around 17 and 18.
    const ValueCase cases[] = {
        // Server application types, addressed and server-side ones.
        {GameCmdDefine::Server_AppType_ID(), "All", 1},
        {GameCmdDefine::Server_AppType_ID(), "Gate", 5},
        {GameCmdDefine::Server_AppType_ID(), "Fund", 9},
        {GameCmdDefine::Server_AppType_ID(), "Match", 13},
        {GameCmdDefine::Server_AppType_ID(), "MatchPhase", 15},
        {GameCmdDefine::Server_AppType_ID(), "Conect_To_Gold", 19},
        {GameCmdDefine::Server_AppType_ID(), "ConfigApp", 36},
        {GameCmdDefine::Server_AppType_ID(), "SignIn_Unify", 39},
        {GameCmdDefine::Server_AppType_ID(), "AmuseData", 48},
        {GameCmdDefine::Server_AppType_ID(), "Tool", 224},
        {GameCmdDefine::Server_AppType_ID(), "Last", 254},
        // Command kinds.
        {GameCmdDefine::Command_Kind_ID(), "RPC", 1},
        {GameCmdDefine::Command_Kind_ID(), "Client", 13},
        {GameCmdDefine::Command_Kind_ID(), "MatchClient", 14},
        {GameCmdDefine::Command_Kind_ID(), "HallClient", 18},
        {GameCmdDefine::Command_Kind_ID(), "ClientEx", 33},
        {GameCmdDefine::Command_Kind_ID(), "Friend", 36},
        {GameCmdDefine::Command_Kind_ID(), "DdsClient", 41},
        {GameCmdDefine::Command_Kind_ID(), "PrivateEnd", 272},
        {GameCmdDefine::Command_Kind_ID(), "Game", 288},
        {GameCmdDefine::Command_Kind_ID(), "GameStart", 288},
        {GameCmdDefine::Command_Kind_ID(), "Last", 4094},
        // Client, including every pair outside the request/reply rule.
        {GameCmdDefine::CMDID_Client(), "IDLoginReq", 1},
        {GameCmdDefine::CMDID_Client(), "IDLoginRsp", 2},
        {GameCmdDefine::CMDID_Client(), "IDMessagePrompt", 7},
        {GameCmdDefine::CMDID_Client(), "IDQueryFundRsp", 11},
        {GameCmdDefine::CMDID_Client(), "IDCombinedFundReq", 13},
        {GameCmdDefine::CMDID_Client(), "IDCombinedFundInd", 14},
        {GameCmdDefine::CMDID_Client(), "IDSetUserFlagReq", 26},
        {GameCmdDefine::CMDID_Client(), "IDSignInConfigReq", 27},
        {GameCmdDefine::CMDID_Client(), "IDSignInActionReq", 29},
        {GameCmdDefine::CMDID_Client(), "IDRollMessage", 50},
        {GameCmdDefine::CMDID_Client(), "IDGiveFund99ReliveCardReq", 65},
        {GameCmdDefine::CMDID_Client(), "IDDrawJuBaoPointRsp", 78},
        {GameCmdDefine::CMDID_Client(), "IDConfigAppChangeNotify", 91},
        {GameCmdDefine::CMDID_Client(), "IDConfigAppChangeReq", 92},
        {GameCmdDefine::CMDID_Client(), "IDRefreshBaseUserInfo", 104},
        {GameCmdDefine::CMDID_Client(), "IDSuccorRsp", 107},
        {GameCmdDefine::CMDID_Client(), "IDPersonalGameList", 111},
        {GameCmdDefine::CMDID_Client(), "IDLast", 200},
        // ClientEx.
        {GameCmdDefine::CMDID_ClientEx(), "IDTaskSystemListReq", 1},
        {GameCmdDefine::CMDID_ClientEx(), "IDDrawOnlineTaskGiftReq", 13},
        {GameCmdDefine::CMDID_ClientEx(), "IDTaskStateChangeNotify", 16},
        {GameCmdDefine::CMDID_ClientEx(), "IDGetActivityListReq", 19},
        {GameCmdDefine::CMDID_ClientEx(), "IDLegEndGameLevel", 26},
        {GameCmdDefine::CMDID_ClientEx(), "IDExchangeWordReq", 31},
        {GameCmdDefine::CMDID_ClientEx(), "IDUpdateAmuseNoviceSchedule", 43},
        {GameCmdDefine::CMDID_ClientEx(), "IDLast", 100},
        // HallClient.
        {GameCmdDefine::CMDID_HallClient(), "IDAllGroupReq", 1},
        {GameCmdDefine::CMDID_HallClient(), "IDAllPlanReq", 7},
        {GameCmdDefine::CMDID_HallClient(), "IDDisplayPlanUpdateReq", 9},
        {GameCmdDefine::CMDID_HallClient(), "IDPlanAllStartPoint", 10},
        {GameCmdDefine::CMDID_HallClient(), "IDGetMatchDetailReq", 13},
        {GameCmdDefine::CMDID_HallClient(), "IDGetAllPageToPlanRsp", 22},
        {GameCmdDefine::CMDID_HallClient(), "IDLast", 100},
        // MatchClient.
        {GameCmdDefine::CMDID_MatchClient(), "IDPlayerActionReq", 1},
        {GameCmdDefine::CMDID_MatchClient(), "IDTableStatusInd", 5},
        {GameCmdDefine::CMDID_MatchClient(), "IDGameData", 6},
        {GameCmdDefine::CMDID_MatchClient(), "IDRankInfoReq", 8},
        {GameCmdDefine::CMDID_MatchClient(), "IDRankInfoRsp", 9},
        {GameCmdDefine::CMDID_MatchClient(), "IDEnterMatchRsp", 11},
        {GameCmdDefine::CMDID_MatchClient(), "IDUserInfoInd", 13},
        {GameCmdDefine::CMDID_MatchClient(), "IDMatchStart", 15},
        {GameCmdDefine::CMDID_MatchClient(), "IDBackGameRsp", 22},
        {GameCmdDefine::CMDID_MatchClient(), "IDMayIBack2MP", 25},
        {GameCmdDefine::CMDID_MatchClient(), "IDRingActionReq", 36},
        {GameCmdDefine::CMDID_MatchClient(), "IDRingActionInd", 37},
        {GameCmdDefine::CMDID_MatchClient(), "IDInviteHostActReq", 53},
        {GameCmdDefine::CMDID_MatchClient(), "IDInviteHostActInd", 54},
        {GameCmdDefine::CMDID_MatchClient(), "IDTimeLimitedTaskInd", 58},
        {GameCmdDefine::CMDID_MatchClient(), "IDDuelActionInd", 59},
        {GameCmdDefine::CMDID_MatchClient(), "IDSetHealthTakeRsp", 63},
        {GameCmdDefine::CMDID_MatchClient(), "IDLast", 100},
        // Friend.
        {GameCmdDefine::CMDID_Friend(), "IDGetRecommFriendListReq", 1},
        {GameCmdDefine::CMDID_Friend(), "IDFriendCheckPass", 9},
        {GameCmdDefine::CMDID_Friend(), "IDFriendCheckPassRsp", 10},
        {GameCmdDefine::CMDID_Friend(), "IDGetFriendApplyRsp", 16},
        {GameCmdDefine::CMDID_Friend(), "IDLast", 100},
        // Player actions.
        {GameCmdDefine::PlayerActionType(), "AT_TakeSeat", 1},
        {GameCmdDefine::PlayerActionType(), "AT_LookOn", 4},
        {GameCmdDefine::PlayerActionType(), "AT_SetReady", 5},
        {GameCmdDefine::PlayerActionType(), "AT_Leave", 7},
        {GameCmdDefine::PlayerActionType(), "AT_EnterTable", 13},
        {GameCmdDefine::PlayerActionType(), "AT_PlayerBreaked", 15},
        {GameCmdDefine::PlayerActionType(), "AT_ChangeTable", 16},
    };
    // get throws on an unknown name, so a misspelt row ends the test with an exception instead of
    // reporting a wrong value.
    for (const auto& c : cases) EXPECT_EQ(GameCmdDefine::get(c.table, c.name), c.value) << c.name;
}

// The vocabulary can be reached in two ways, by constant and by name in a table. The constants are
// checked against literal numbers here; some of them, such as IDLoginRsp = 2 and GameStart = 288,
// are also checked in the tables above, so a change made to one form alone is noticed.
TEST(GameCmdDefine, TypedConstantsMatchTheTables) {
    namespace cmd = core::cmd;
    const std::pair<int, int> cases[] = {
        {cmd::Server_AppType_ID::TableLogic, 14},
        {cmd::Server_AppType_ID::Friend, 38},
        {cmd::Command_Kind_ID::Friend, 36},
        {cmd::Command_Kind_ID::GameStart, 288},
        {cmd::CMDID_Client::IDLoginRsp, 2},
        {cmd::CMDID_Client::IDOpenBoxRsp, 103},
        {cmd::CMDID_ClientEx::IDLegEndGameLevel, 26},
        {cmd::CMDID_HallClient::IDGetPageDataReq, 19},
        {cmd::CMDID_MatchClient::IDQueryRingConfigRsp, 61},
        {cmd::CMDID_Friend::IDDeleteFriendReq, 11},
        {cmd::PlayerActionType::AT_DisableAutoNextRound, 11},
    };
    for (const auto& [constant, value] : cases) EXPECT_EQ(constant, value);
}

// The two lookups differ on a name that is not there: find returns an empty optional and get
// throws std::out_of_range. Use find where a missing name is a normal outcome.
TEST(GameCmdDefine, UnknownNameIsAbsentOrThrows) {
    const Table& client = GameCmdDefine::CMDID_Client();
    EXPECT_FALSE(GameCmdDefine::find(client, "IDNoSuchThing").has_value());
    // Names are exact: spelling and case matter.
    EXPECT_FALSE(GameCmdDefine::find(client, "IDLogonRsp").has_value());
    // The table's key is Conect_To_Gold, with the value 19. Callers must use that exact spelling,
    // and no second spelling is accepted.
    EXPECT_FALSE(
        GameCmdDefine::find(GameCmdDefine::Server_AppType_ID(), "Connect_To_Gold").has_value());
    EXPECT_THROW(GameCmdDefine::get(client, "idloginrsp"), std::out_of_range);
}

// Collects the numbers in use. Names that share a number fall together, so the set can be smaller
// than the table.
std::set<int> valuesOf(const Table& table) {
    std::set<int> values;
    for (const auto& [name, value] : table) values.insert(value);
    return values;
}

// A new entry placed on one of these numbers fails here until the number is taken out of the list.
// The gaps also agree with the entry counts tested above: for CMDID_ClientEx, 1 to 43 without 17
// and 18 makes 41 numbers, and IDLast at 100 makes 42 entries.
TEST(GameCmdDefine, GapsStayUnassigned) {
    struct GapCase {
        const char* label;
        const Table& table;
        std::set<int> gaps;
    };
    // Nine single numbers and the run from 79 to 90 make 21 gaps. The numbers 1 to 111 without
    // them are 90, and IDLast at 200 brings the table to its 91 entries.
    std::set<int> clientGaps{47, 48, 49, 63, 64, 75, 76, 108, 109};
    for (int v = 79; v <= 90; ++v) clientGaps.insert(v);
    const GapCase cases[] = {
        {"CMDID_Client", GameCmdDefine::CMDID_Client(), clientGaps},
        {"CMDID_ClientEx", GameCmdDefine::CMDID_ClientEx(), {17, 18}},
        {"CMDID_HallClient", GameCmdDefine::CMDID_HallClient(), {5, 6}},
        {"CMDID_MatchClient", GameCmdDefine::CMDID_MatchClient(), {34, 35, 47, 48, 49, 50, 55}},
    };
    for (const auto& c : cases) {
        std::set<int> values = valuesOf(c.table);
        // The label and the number are printed because several tables share this one check.
        for (int gap : c.gaps) EXPECT_EQ(values.count(gap), 0u) << c.label << " " << gap;
    }
}

TEST(GameCmdDefine, KindsNameTheirPackageAndTable) {
    // The package can't be worked out from the kind's name: four of them are the name in lower
    // case, but Friend belongs to bs.friends.
    const std::tuple<int, const char*, const Table*> cases[] = {
        {kind::Client, "bs.client", &GameCmdDefine::CMDID_Client()},
        {kind::MatchClient, "bs.matchclient", &GameCmdDefine::CMDID_MatchClient()},
        {kind::HallClient, "bs.hallclient", &GameCmdDefine::CMDID_HallClient()},
        {kind::ClientEx, "bs.clientex", &GameCmdDefine::CMDID_ClientEx()},
        {kind::Friend, "bs.friends", &GameCmdDefine::CMDID_Friend()},
    };
    for (const auto& [k, package, table] : cases) {
        EXPECT_EQ(GameCmdDefine::packageOfKind(k), package);
        // This compares addresses, so the function must return the shared table itself and not an
        // equal copy.
        EXPECT_EQ(GameCmdDefine::subIdTableOfKind(k), table);
    }
    // A downloaded game's kind and the server-side kinds have no package here.
    for (int k : {kind::DdsClient, kind::Gate, kind::Game}) {
        EXPECT_FALSE(GameCmdDefine::packageOfKind(k).has_value()) << k;
        // A kind without a table gives a null pointer, which a caller has to test before using the
        // result.
        EXPECT_EQ(GameCmdDefine::subIdTableOfKind(k), nullptr) << k;
    }
}

// A sub id means nothing without its kind. The number 13 is a fund request for Client, a user info
// message for MatchClient and a match detail request for HallClient, so a lookup by number has to
// pick the table by kind first.
TEST(GameCmdDefine, SameSubIdNamesDifferentMessagesPerKind) {
    const std::pair<int, const char*> cases[] = {
        {kind::Client, "IDCombinedFundReq"},
        {kind::MatchClient, "IDUserInfoInd"},
        {kind::HallClient, "IDGetMatchDetailReq"},
        {kind::ClientEx, "IDDrawOnlineTaskGiftReq"},
    };
    for (const auto& [k, name] : cases) {
        // The pointer is used without a test because these four kinds are among those shown above
        // to have a table.
        EXPECT_EQ(GameCmdDefine::get(*GameCmdDefine::subIdTableOfKind(k), name), 13) << name;
    }
}

// These are the kinds that have both a package and a table. The loops below dereference
// subIdTableOfKind for each of them without a null test, so a kind without a table must not be
// added.
const int kExchangeKinds[] = {kind::Client, kind::ClientEx, kind::HallClient, kind::MatchClient,
                              kind::Friend};

// Finds the pairs by name instead of from a list, so a pair added later is covered without a
// change here. For IDLoginReq = 1, the last three letters are cut off and Rsp is put on, and
// IDLoginRsp has to be 2.
TEST(GameCmdDefine, EveryReqRspPairSitsAtNAndNPlusOne) {
    int pairs = 0;
    for (int k : kExchangeKinds) {
        const Table& table = *GameCmdDefine::subIdTableOfKind(k);
        for (const auto& [name, value] : table) {
            // The length is tested first because size() is unsigned: for a name shorter than three
            // letters, size() - 3 would wrap round to a huge position and compare would throw.
            if (name.size() < 3 || name.compare(name.size() - 3, 3, "Req") != 0) continue;
            auto reply = GameCmdDefine::find(table, name.substr(0, name.size() - 3) + "Rsp");
            // A request may have no Rsp of the same name. IDCombinedFundReq, for one, is answered
            // by an Ind; such cases are left to the next test.
            if (!reply) continue;
            ++pairs;
            EXPECT_EQ(*reply, value + 1) << name;
            // replyIdOf has to agree with what the table says, not just the table with the rule.
            EXPECT_EQ(GameCmdDefine::replyIdOf(k, name), value + 1) << name;
        }
    }
    // Without a lower bound the test would also pass if the suffix test matched no name and
    // nothing was compared.
    EXPECT_GT(pairs, 60);
}

TEST(GameCmdDefine, ReplyRuleExceptions) {
    struct ReplyCase {
        int kind;
        const char* request;
        // An empty optional means that no reply belongs to the request, which a caller must tell
        // apart from a number.
        std::optional<int> reply;
    };
    // Adding one to the id is not enough to find a reply. IDSetUserFlagReq is 26, but 27 is
    // IDSignInConfigReq, another request; IDDisplayPlanUpdateReq is 9, but 10 is
    // IDPlanAllStartPoint. In the other direction, IDFriendCheckPass lacks the Req ending and
    // still has its reply at 10, and two requests are answered by an Ind.
    const ReplyCase cases[] = {
        {kind::Client, "IDLoginReq", 2},
        {kind::Client, "IDCombinedFundReq", 14},
        {kind::MatchClient, "IDRingActionReq", 37},
        {kind::MatchClient, "IDInviteHostActReq", 54},
        {kind::Friend, "IDFriendCheckPass", 10},
        {kind::Client, "IDSetUserFlagReq", std::nullopt},
        {kind::Client, "IDConfigAppChangeReq", std::nullopt},
        {kind::HallClient, "IDDisplayPlanUpdateReq", std::nullopt},
        // Not requests, or not of that kind.
        {kind::Client, "IDMessagePrompt", std::nullopt},
        {kind::MatchClient, "IDGameData", std::nullopt},
        {kind::HallClient, "IDLoginReq", std::nullopt},
        {kind::DdsClient, "IDLoginReq", std::nullopt},
    };
    // The last two rows ask for a name under the wrong kind and under a kind with no table at all.
    // Both have to come back empty rather than throw or use a null table.
    for (const auto& c : cases)
        EXPECT_EQ(GameCmdDefine::replyIdOf(c.kind, c.request), c.reply) << c.request;
}

// By the rule, a message's full name is the package of its kind, a dot and the id without its
// leading ID: IDQueryFundReq of Client gives bs.client.QueryFundReq. Where the schema uses another
// name, an exception has to take the place of the rule.
TEST(GameCmdDefine, MessageNamesFollowTheIdsWithTheirExceptions) {
    struct NameCase {
        int kind;
        const char* id;
        const char* message;
    };
    // The first and last rows follow the rule and the others break it in different ways: RankInfo
    // becomes two unrelated names for request and reply, two ids lose their Ind ending, SignIn
    // changes a capital, and IDPersonalGameList gains a Get.
    const NameCase cases[] = {
        {kind::Client, "IDQueryFundReq", "bs.client.QueryFundReq"},
        {kind::MatchClient, "IDRankInfoReq", "bs.matchclient.RankListReq"},
        {kind::MatchClient, "IDRankInfoRsp", "bs.matchclient.MatchRankData"},
        {kind::MatchClient, "IDTableStatusInd", "bs.matchclient.TableStatus"},
        {kind::MatchClient, "IDRoomTaskPrizeInd", "bs.matchclient.RoomTaskPrize"},
        {kind::Client, "IDSignInConfigReq", "bs.client.SigninConfigReq"},
        {kind::Client, "IDSignInActionReq", "bs.client.SigninActionReq"},
        {kind::Client, "IDPersonalGameList", "bs.client.GetPersonalGameList"},
        {kind::ClientEx, "IDLegEndGameLevel", "bs.clientex.UserLegendLevelNotify"},
        {kind::Friend, "IDFriendCheckPass", "bs.friends.FriendCheckPass"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameCmdDefine::messageNameOf(c.kind, c.id), c.message) << c.id;
    // IDLast is in the table, with the value 200, but names no message. IDGameData is a message of
    // MatchClient, so asking for it under Client finds nothing.
    EXPECT_FALSE(GameCmdDefine::messageNameOf(kind::Client, "IDLast").has_value());
    EXPECT_FALSE(GameCmdDefine::messageNameOf(kind::Client, "IDGameData").has_value());
}

// Every message the vocabulary names must be in the compiled schemas, or a
// handler that parses it by name would fail at run time.
TEST(GameCmdDefine, EveryNamedMessageIsInTheSchemas) {
    for (int k : kExchangeKinds) {
        for (const auto& [id, value] : *GameCmdDefine::subIdTableOfKind(k)) {
            auto full = GameCmdDefine::messageNameOf(k, id);
            // Entries such as IDLast have no message and are passed over.
            if (!full) continue;
            // Splits the full name for common_NewProto, which takes the package without its
            // leading "bs.". In bs.client.QueryFundReq the last dot is at position 9, so the
            // package is the 9 - 3 = 6 letters from position 3, "client", and the message name
            // starts at position 10.
            std::string package = full->substr(3, full->rfind('.') - 3);
            std::string name = full->substr(full->rfind('.') + 1);
            // A failure prints the full name and the loop goes on, so one run lists all the
            // messages that can't be created.
            EXPECT_NO_THROW(core::protoTrans::common_NewProto(package, name)) << *full;
        }
    }
}

}  // namespace
