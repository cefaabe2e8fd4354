/*
 * Turns the header's command lists into name-to-number maps and answers questions about them:
 * which package and sub-id table a command kind has, which entry replies to a request, and which
 * message an entry carries. replyIdOf and messageNameOf both start from subIdTableOfKind and find,
 * then consult a small exception list before they fall back on the naming rule. The maps are
 * function-local statics that nothing changes once built, so references and pointers to them stay
 * valid until static destruction.
 */
#include "core/GameCmdDefine.h"

#include <stdexcept>

namespace core {

namespace {

namespace kind = cmd::Command_Kind_ID;

// Entries whose message is not "ID" + message name.
struct MessageException {
    int kind;
    std::string_view idName;
    std::string_view message;
};
// Each message is a bare name; messageNameOf puts the package in front, so MatchClient with
// IDRankInfoReq gives bs.matchclient.RankListReq.
const MessageException kMessageExceptions[] = {
    {kind::MatchClient, "IDRankInfoReq", "RankListReq"},
    {kind::MatchClient, "IDRankInfoRsp", "MatchRankData"},
    {kind::MatchClient, "IDTableStatusInd", "TableStatus"},
    {kind::MatchClient, "IDRoomTaskPrizeInd", "RoomTaskPrize"},
    {kind::Client, "IDSignInConfigReq", "SigninConfigReq"},
    {kind::Client, "IDSignInConfigRsp", "SigninConfigRsp"},
    {kind::Client, "IDSignInActionReq", "SigninActionReq"},
    {kind::Client, "IDSignInActionRsp", "SigninActionRsp"},
    {kind::Client, "IDPersonalGameList", "GetPersonalGameList"},
    {kind::ClientEx, "IDLegEndGameLevel", "UserLegendLevelNotify"},
};

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than its tail.
bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

// Each table is built on first use (safe from other files' static
// initialisers) from the same list as its constants, so the two forms cannot
// drift apart.
#define HALL_CMD_ENTRY(name, value) {#name, value},
// The list macro receives HALL_CMD_ENTRY as its X, so X(Gate, 5) becomes the initialiser {"Gate",
// 5}.
#define HALL_CMD_TABLE(accessor, list)                      \
    const GameCmdDefine::Table& GameCmdDefine::accessor() { \
        static const Table table{list(HALL_CMD_ENTRY)};     \
        return table;                                       \
    }
HALL_CMD_TABLE(Server_AppType_ID, HALL_SERVER_APPTYPE_ID)
HALL_CMD_TABLE(Command_Kind_ID, HALL_COMMAND_KIND_ID)
HALL_CMD_TABLE(CMDID_Client, HALL_CMDID_CLIENT)
HALL_CMD_TABLE(CMDID_ClientEx, HALL_CMDID_CLIENTEX)
HALL_CMD_TABLE(CMDID_HallClient, HALL_CMDID_HALLCLIENT)
HALL_CMD_TABLE(CMDID_MatchClient, HALL_CMDID_MATCHCLIENT)
HALL_CMD_TABLE(CMDID_Friend, HALL_CMDID_FRIEND)
HALL_CMD_TABLE(PlayerActionType, HALL_PLAYER_ACTION_TYPE)
#undef HALL_CMD_TABLE
#undef HALL_CMD_ENTRY

int GameCmdDefine::get(const Table& table, std::string_view name) {
    auto value = find(table, name);
    if (!value) throw std::out_of_range("unknown command name: " + std::string(name));
    return *value;
}

std::optional<int> GameCmdDefine::find(const Table& table, std::string_view name) {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> GameCmdDefine::packageOfKind(int kindId) {
    switch (kindId) {
        case kind::Client:
            return "bs.client";
        case kind::MatchClient:
            return "bs.matchclient";
        case kind::HallClient:
            return "bs.hallclient";
        case kind::ClientEx:
            return "bs.clientex";
        case kind::Friend:
            return "bs.friends";
        default:
            return std::nullopt;
    }
}

// Must not cover a kind that packageOfKind lacks: messageNameOf dereferences the package unchecked
// once it has a table from here.
const GameCmdDefine::Table* GameCmdDefine::subIdTableOfKind(int kindId) {
    switch (kindId) {
        case kind::Client:
            return &CMDID_Client();
        case kind::MatchClient:
            return &CMDID_MatchClient();
        case kind::HallClient:
            return &CMDID_HallClient();
        case kind::ClientEx:
            return &CMDID_ClientEx();
        case kind::Friend:
            return &CMDID_Friend();
        default:
            return nullptr;
    }
}

const std::vector<GameCmdDefine::ReplyException>& GameCmdDefine::replyExceptions() {
    static const std::vector<ReplyException> exceptions{
        {kind::Client, "IDCombinedFundReq", "IDCombinedFundInd"},
        {kind::MatchClient, "IDRingActionReq", "IDRingActionInd"},
        {kind::MatchClient, "IDInviteHostActReq", "IDInviteHostActInd"},
        {kind::Friend, "IDFriendCheckPass", "IDFriendCheckPassRsp"},
        {kind::Client, "IDSetUserFlagReq", ""},
        {kind::Client, "IDConfigAppChangeReq", ""},
        {kind::HallClient, "IDDisplayPlanUpdateReq", ""},
    };
    return exceptions;
}

std::optional<int> GameCmdDefine::replyIdOf(int kindId, std::string_view requestName) {
    const Table* table = subIdTableOfKind(kindId);
    if (!table) return std::nullopt;
    auto request = find(*table, requestName);
    if (!request) return std::nullopt;

    // Stays empty unless an exception names a partner; an exception whose partner is empty returns
    // from inside the loop.
    std::string partner;
    for (const auto& e : replyExceptions()) {
        if (e.kind == kindId && e.request == requestName) {
            if (e.partner.empty()) return std::nullopt;
            partner = e.partner;
        }
    }
    // A partner from the exceptions skips this block, which is how IDFriendCheckPass (9) reaches
    // IDFriendCheckPassRsp (10) without ending in Req.
    if (partner.empty()) {
        if (!endsWith(requestName, "Req")) return std::nullopt;
        // Swaps the three letters of the tail: IDLoginReq (1) leads to IDLoginRsp (2).
        partner = std::string(requestName.substr(0, requestName.size() - 3)) + "Rsp";
    }
    auto reply = find(*table, partner);
    // The partner must sit right after its request; anything else is not a pair.
    if (!reply || *reply != *request + 1) return std::nullopt;
    return reply;
}

std::optional<std::string> GameCmdDefine::messageNameOf(int kindId, std::string_view idName) {
    const Table* table = subIdTableOfKind(kindId);
    // The null test must precede the lookup, which dereferences the table. IDLast is refused by
    // name because the sub-id tables do contain it.
    if (!table || !find(*table, idName) || idName == "IDLast") return std::nullopt;
    std::string package = *packageOfKind(kindId);
    for (const auto& e : kMessageExceptions) {
        if (e.kind == kindId && e.idName == idName) return package + "." + std::string(e.message);
    }
    // The name is known to be in the table, and the names there all begin with ID, so cutting two
    // characters stays in range: IDLoginReq becomes bs.client.LoginReq.
    return package + "." + std::string(idName.substr(2));
}

}  // namespace core
