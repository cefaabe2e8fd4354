#pragma once
// The command vocabulary of the server protocol: the numbers that address
// every message (server application type, command kind, sub id within the
// kind) and the player actions. The values are shared with the servers and
// never change at run time.
//
// Each table exists twice from one list: as typed constants for code
// (core::cmd::CMDID_Client::IDLoginRsp) and as a name -> value map for
// lookups by name (GameCmdDefine::CMDID_Client()).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lists below are the single source of both forms. Each entry is
// X(name, value).
// clang-format off
#define HALL_SERVER_APPTYPE_ID(X)                                                     \
    X(All, 1) X(Random, 2) X(Gate, 5) X(Router, 6) X(Login, 7) X(Online, 8) X(Fund, 9)  \
    X(List, 10) X(Connect_To_Center, 11) X(FreeMatch, 12) X(Match, 13) X(TableLogic, 14) \
    X(MatchPhase, 15) X(RankList, 16) X(MatchDB, 18) X(Conect_To_Gold, 19) X(Mail, 25)  \
    X(Lucky, 26) X(Signin, 27) X(Extend, 34) X(ConfigApp, 36) X(OnlineTask, 37)         \
    X(Friend, 38) X(SignIn_Unify, 39) X(Treasure, 40) X(ActivityApp, 41)                \
    X(LuckyWord, 46) X(AmuseTask, 47) X(AmuseData, 48) X(AmuseBusiness, 50)             \
    X(AmuseProp, 51) X(Tool, 224) X(Last, 254)

#define HALL_COMMAND_KIND_ID(X)                                                        \
    X(RPC, 1) X(LambdaFunction, 5) X(Defines, 6) X(System, 7) X(Logger, 8) X(NetWork, 9) \
    X(Router, 10) X(AppFrame, 11) X(Gate, 12) X(Client, 13) X(MatchClient, 14)           \
    X(MCMS, 15) X(TableLogic, 16) X(Fund, 17) X(HallClient, 18) X(MatchPhase, 19)        \
    X(RankList, 20) X(List, 21) X(MatchDB, 22) X(ClientEx, 33) X(Friend, 36)             \
    X(DdsClient, 41) X(PrivateInternal, 256) X(PrivateBegin, 257) X(PrivateEnd, 272)     \
    X(Game, 288) X(GameStart, 288) X(Last, 4094)

#define HALL_CMDID_CLIENT(X)                                                           \
    X(IDLoginReq, 1) X(IDLoginRsp, 2) X(IDLogoutReq, 3) X(IDLogoutRsp, 4)               \
    X(IDEnterAppReq, 5) X(IDEnterAppRsp, 6) X(IDMessagePrompt, 7) X(IDUserInfoReq, 8)   \
    X(IDUserInfoRsp, 9) X(IDQueryFundReq, 10) X(IDQueryFundRsp, 11)                     \
    X(IDPackedMessage, 12) X(IDCombinedFundReq, 13) X(IDCombinedFundInd, 14)            \
    X(IDGoldSuccorResultInd, 15) X(IDQueryBondCountReq, 16) X(IDQueryBondCountRsp, 17)  \
    X(IDExchangeBondReq, 18) X(IDExchangeBondRsp, 19) X(IDGoldSuccorReq, 20)            \
    X(IDGoldSuccorRsp, 21) X(IDLuckyDrawConfigReq, 22) X(IDLuckyDrawConfigRsp, 23)      \
    X(IDLuckyDrawActionReq, 24) X(IDLuckyDrawActionRsp, 25) X(IDSetUserFlagReq, 26)     \
    X(IDSignInConfigReq, 27) X(IDSignInConfigRsp, 28) X(IDSignInActionReq, 29)          \
    X(IDSignInActionRsp, 30) X(IDBankOperateReq, 31) X(IDBankOperateRsp, 32)            \
    X(IDSendMailReq, 33) X(IDSendMailRsp, 34) X(IDGetMailListReq, 35)                   \
    X(IDGetMailListRsp, 36) X(IDDealMailReq, 37) X(IDDealMailRsp, 38)                   \
    X(IDGetNewMailsCountReq, 39) X(IDGetNewMailsCountRsp, 40) X(IDGetNoticeListReq, 41) \
    X(IDGetNoticeListRsp, 42) X(IDGetSmallHornMsgReq, 43) X(IDGetSmallHornMsgRsp, 44)   \
    X(IDSendSmallHornMsgReq, 45) X(IDSendSmallHornMsgRsp, 46) X(IDRollMessage, 50)      \
    X(IDGetLeagueTableReq, 51) X(IDGetLeagueTableRsp, 52) X(IDExchangeOtherFundReq, 53) \
    X(IDExchangeOtherFundRsp, 54) X(IDGetLeagueUserInfoReq, 55)                         \
    X(IDGetLeagueUserInfoRsp, 56) X(IDGetReliveCardListReq, 57)                         \
    X(IDGetReliveCardListRsp, 58) X(IDUseReliveCardReq, 59) X(IDUseReliveCardRsp, 60)   \
    X(IDReportOffenseReq, 61) X(IDReportOffenseRsp, 62) X(IDGiveFund99ReliveCardReq, 65) \
    X(IDGiveFund99ReliveCardRsp, 66) X(IDUseFund99ReliveCardReq, 67)                    \
    X(IDUseFund99ReliveCardRsp, 68) X(IDGetPlayerNickNameReq, 69)                       \
    X(IDGetPlayerNickNameRsp, 70) X(IDGetExtensionTaskReq, 71)                          \
    X(IDGetExtensionTaskRsp, 72) X(IDDrawExtensionGiftReq, 73)                          \
    X(IDDrawExtensionGiftRsp, 74) X(IDDrawJuBaoPointReq, 77) X(IDDrawJuBaoPointRsp, 78) \
    X(IDConfigAppChangeNotify, 91) X(IDConfigAppChangeReq, 92)                          \
    X(IDNewAppDownloadNotify, 93) X(IDSignInResultReq, 94) X(IDSignInResultRsp, 95)     \
    X(IDSignInReq, 96) X(IDSignInRsp, 97) X(IDGetNobleRewardReq, 98)                    \
    X(IDGetNobleRewardRsp, 99) X(IDGiftReceiveReq, 100) X(IDGiftReceiveRsp, 101)        \
    X(IDOpenBoxReq, 102) X(IDOpenBoxRsp, 103) X(IDRefreshBaseUserInfo, 104)             \
    X(IDGetSignRewardConfigReq, 105) X(IDGetSignRewardConfigRsp, 106)                   \
    X(IDSuccorRsp, 107) X(IDRichTextPrompt, 110) X(IDPersonalGameList, 111) X(IDLast, 200)

#define HALL_CMDID_CLIENTEX(X)                                                         \
    X(IDTaskSystemListReq, 1) X(IDTaskSystemListRsp, 2) X(IDDrawTaskSystemGiftReq, 3)   \
    X(IDDrawTaskSystemGiftRsp, 4) X(IDLevelTaskListReq, 5) X(IDLevelTaskListRsp, 6)     \
    X(IDDrawLevelTaskGiftReq, 7) X(IDDrawLevelTaskGiftRsp, 8) X(IDExchangeFundReq, 9)   \
    X(IDExchangeFundRsp, 10) X(IDOnlineTaskConfigReq, 11) X(IDOnlineTaskConfigRsp, 12)  \
    X(IDDrawOnlineTaskGiftReq, 13) X(IDDrawOnlineTaskGiftRsp, 14)                       \
    X(IDGetOnlineTaskSecond, 15) X(IDTaskStateChangeNotify, 16)                         \
    X(IDGetActivityListReq, 19) X(IDGetActivityListRsp, 20) X(IDRefreshActivityReq, 21) \
    X(IDRefreshActivityRsp, 22) X(IDGetActivityRewardReq, 23)                           \
    X(IDGetActivityRewardRsp, 24) X(IDActivityStateNotice, 25) X(IDLegEndGameLevel, 26) \
    X(IDNewUserSignListReq, 27) X(IDNewUserSignListRsp, 28)                             \
    X(IDNewUserSignActionReq, 29) X(IDNewUserSignActionRsp, 30) X(IDExchangeWordReq, 31) \
    X(IDExchangeWordRsp, 32) X(IDUpgradeGiftReq, 33) X(IDUpgradeGiftRsp, 34)            \
    X(IDGetUpgradeGiftReq, 35) X(IDGetUpgradeGiftRsp, 36) X(IDAmuseTaskListReq, 37)     \
    X(IDAmuseTaskListRsp, 38) X(IDAmuseDrawTaskGiftReq, 39) X(IDAmuseDrawTaskGiftRsp, 40) \
    X(IDGetAmuseNoviceScheduleReq, 41) X(IDGetAmuseNoviceScheduleRsp, 42)               \
    X(IDUpdateAmuseNoviceSchedule, 43) X(IDLast, 100)

#define HALL_CMDID_HALLCLIENT(X)                                                       \
    X(IDAllGroupReq, 1) X(IDAllGroupRsp, 2) X(IDAllListReq, 3) X(IDAllListRsp, 4)       \
    X(IDAllPlanReq, 7) X(IDAllPlanRsp, 8) X(IDDisplayPlanUpdateReq, 9)                  \
    X(IDPlanAllStartPoint, 10) X(IDMyMatchDataReq, 11) X(IDMyMatchDataRsp, 12)          \
    X(IDGetMatchDetailReq, 13) X(IDGetMatchDetailRsp, 14) X(IDTokenReq, 15)             \
    X(IDTokenRsp, 16) X(IDClientSysInfo, 17) X(IDShowFlagNotify, 18)                    \
    X(IDGetPageDataReq, 19) X(IDGetPageDataRsp, 20) X(IDGetAllPageToPlanReq, 21)        \
    X(IDGetAllPageToPlanRsp, 22) X(IDLast, 100)

#define HALL_CMDID_MATCHCLIENT(X)                                                      \
    X(IDPlayerActionReq, 1) X(IDPlayerActionRsp, 2) X(IDJoinReq, 3) X(IDJoinRsp, 4)     \
    X(IDTableStatusInd, 5) X(IDGameData, 6) X(IDAddChip, 7) X(IDRankInfoReq, 8)         \
    X(IDRankInfoRsp, 9) X(IDEnterMatchReq, 10) X(IDEnterMatchRsp, 11)                   \
    X(IDRoundStart, 12) X(IDUserInfoInd, 13) X(IDRoundEnd, 14) X(IDMatchStart, 15)      \
    X(IDDieoutStageEnding, 16) X(IDOneTurnEvent, 17) X(IDStageEvent, 18)                \
    X(IDMatchPrize, 19) X(IDBaseScoreEvent, 20) X(IDBackGameReq, 21)                    \
    X(IDBackGameRsp, 22) X(IDFixedNumberPlanReq, 23) X(IDFixedNumberPlanRsp, 24)        \
    X(IDMayIBack2MP, 25) X(IDRoundSceneReq, 26) X(IDRoundSceneRsp, 27)                  \
    X(IDPlayerRightReq, 28) X(IDPlayerRightRsp, 29) X(IDUserDetailInfo, 30)             \
    X(IDMatchGoingInfo, 31) X(IDPlayerEndOneMatch, 32) X(IDFreeMatchNewMatch, 33)       \
    X(IDRingActionReq, 36) X(IDRingActionInd, 37) X(IDRingListReq, 38)                  \
    X(IDRingListRsp, 39) X(IDSwitchGroupReq, 40) X(IDSwitchGroupRsp, 41)                \
    X(IDRingInfoUpdate, 42) X(IDRingNextRoundFee, 43) X(IDRoomTaskPrizeInd, 44)         \
    X(IDInviteConfigReq, 45) X(IDInviteConfigRsp, 46) X(IDInviteRenewalReq, 51)         \
    X(IDInviteRenewalRsp, 52) X(IDInviteHostActReq, 53) X(IDInviteHostActInd, 54)       \
    X(IDInviteRoomInfoInd, 56) X(IDDisbandVoteInd, 57) X(IDTimeLimitedTaskInd, 58)      \
    X(IDDuelActionInd, 59) X(IDQueryRingConfigReq, 60) X(IDQueryRingConfigRsp, 61)      \
    X(IDSetHealthTakeReq, 62) X(IDSetHealthTakeRsp, 63) X(IDLast, 100)

#define HALL_CMDID_FRIEND(X)                                                           \
    X(IDGetRecommFriendListReq, 1) X(IDGetRecommFriendListRsp, 2)                       \
    X(IDGetFriendListReq, 3) X(IDGetFriendListRsp, 4) X(IDFindFriendReq, 5)             \
    X(IDFindFriendRsp, 6) X(IDAddFriendReq, 7) X(IDAddFriendRsp, 8)                     \
    X(IDFriendCheckPass, 9) X(IDFriendCheckPassRsp, 10) X(IDDeleteFriendReq, 11)        \
    X(IDDeleteFriendRsp, 12) X(IDIgnoreFriendApplyReq, 13)                              \
    X(IDIgnoreFriendApplyRsp, 14) X(IDGetFriendApplyReq, 15)                            \
    X(IDGetFriendApplyRsp, 16) X(IDLast, 100)

#define HALL_PLAYER_ACTION_TYPE(X)                                                     \
    X(AT_TakeSeat, 1) X(AT_StandUp, 2) X(AT_LookOn, 4) X(AT_SetReady, 5) X(AT_Leave, 7) \
    X(AT_EnableAutoNextRound, 10) X(AT_DisableAutoNextRound, 11) X(AT_EnterTable, 13)   \
    X(AT_NoAction, 14) X(AT_PlayerBreaked, 15) X(AT_ChangeTable, 16)
// clang-format on

namespace core::cmd {

#define HALL_CMD_CONSTANT(name, value) inline constexpr int name = value;
namespace Server_AppType_ID {
HALL_SERVER_APPTYPE_ID(HALL_CMD_CONSTANT)
}
namespace Command_Kind_ID {
HALL_COMMAND_KIND_ID(HALL_CMD_CONSTANT)
}
namespace CMDID_Client {
HALL_CMDID_CLIENT(HALL_CMD_CONSTANT)
}
namespace CMDID_ClientEx {
HALL_CMDID_CLIENTEX(HALL_CMD_CONSTANT)
}
namespace CMDID_HallClient {
HALL_CMDID_HALLCLIENT(HALL_CMD_CONSTANT)
}
namespace CMDID_MatchClient {
HALL_CMDID_MATCHCLIENT(HALL_CMD_CONSTANT)
}
namespace CMDID_Friend {
HALL_CMDID_FRIEND(HALL_CMD_CONSTANT)
}
namespace PlayerActionType {
HALL_PLAYER_ACTION_TYPE(HALL_CMD_CONSTANT)
}
#undef HALL_CMD_CONSTANT

}  // namespace core::cmd

namespace core {

class GameCmdDefine {
  public:
    // Name -> value, ordered by name. Names are unique within a table; a
    // table may give two names one value (Game and GameStart).
    using Table = std::map<std::string, int, std::less<>>;

    static const Table& Server_AppType_ID();
    static const Table& Command_Kind_ID();
    static const Table& CMDID_Client();
    static const Table& CMDID_ClientEx();
    static const Table& CMDID_HallClient();
    static const Table& CMDID_MatchClient();
    static const Table& CMDID_Friend();
    static const Table& PlayerActionType();

    // The value of a name; std::out_of_range naming the missing entry when
    // the table lacks it.
    static int get(const Table& table, std::string_view name);
    // The value of a name, or nothing.
    static std::optional<int> find(const Table& table, std::string_view name);

    // The message package of a command kind the client exchanges
    // ("bs.client" for 13 ...); nothing for other kinds, 41 included, whose
    // messages belong to a downloaded game.
    static std::optional<std::string> packageOfKind(int kind);
    // The sub-id table of such a kind, or nullptr.
    static const Table* subIdTableOfKind(int kind);

    // The reply of a request: for ID<Name>Req at n the entry at n + 1
    // (ID<Name>Rsp, or the partner named by the exceptions). Nothing for a
    // request that has no reply, for names that are not requests and for
    // names the kind's table lacks.
    static std::optional<int> replyIdOf(int kind, std::string_view requestName);

    // The full message name that an entry of a sub-id table carries: "ID"
    // followed by the message name, except where the servers chose another
    // message. Nothing for IDLast and for names the kind's table lacks.
    static std::optional<std::string> messageNameOf(int kind, std::string_view idName);

    // The requests outside the ID<Name>Req / ID<Name>Rsp pairing, as data:
    // a partner at n + 1 with another ending, or no reply at all.
    struct ReplyException {
        int kind;
        std::string_view request;
        std::string_view partner;  // empty: the request has no reply
    };
    static const std::vector<ReplyException>& replyExceptions();
};

}  // namespace core
