// Every request builder: the address each request goes to and the whole
// message decoded by its name, with defaults applied and "only when given"
// fields left out (compared with presence, so a field set to 0 differs from
// one left unset).
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/hub/builders_fixture.h"

namespace hub {
namespace {

namespace pb = google::protobuf;

// One expected envelope. Rows fill it by position, so the order of the members is part of the
// table's format: {9, 2, 13, 10, ...} reads as app type 9, app id 2, kind 13, sub 10. Moving a
// member would silently change what the rows mean, since the first four are all plain ints.
struct Send {
    // Compared with the envelope's app_type. Most sections of the table keep to one value, such as
    // 9 for Fund and 10 for List, but the match section mixes 13, 14, 15 and 16 because its
    // requests go to different kinds of server.
    int appType;
    // Often 2, but the match section uses real server numbers. The first argument of a call is not
    // a reliable guide to it: onSend_SignUp(30, ...) goes to 30, while onSend_SignUpToRoom(30,
    // ...) is expected at 31 and onSend_TimeLimitedTaskInd(40) at 41.
    int appId;
    // Goes with the package of the message: 13 for bs.client, 14 for bs.matchclient, 18 for
    // bs.hallclient, 33 for bs.clientex and 36 for bs.friends. A new row whose kind and package
    // disagree with this pairing deserves a second look.
    int kind;
    // Has a meaning only together with the kind. Sub 9, for instance, is DisplayPlanUpdateReq
    // under kind 18, ExchangeFundReq under 33 and FriendCheckPass under 36.
    int sub;
    // Must include the package, as the descriptor pool looks types up by their fully qualified
    // name. A bare "JoinReq" would not be found and the case would stop at the schema check.
    std::string message;  // full name
    // Lists each field the message must have set, including those set to their default. Writing
    // "game_kind: 0" demands that the field is present with 0, while leaving it out demands that
    // it is unset; the two AllPlanReq rows differ in just this.
    std::string fields;   // text format
};

// One builder call and everything it must put on the wire. The name doubles as the test's name, so
// it has to be unique and limited to letters, digits and underscores.
struct Case {
    std::string name;
    // Gets both objects because some requests are made through the hub, such as sign-up, enter,
    // game data and the rank list, and others through the builders. A row leaves the parameter it
    // does not use unnamed.
    std::function<void(DataTrans& hub, const DataTransBuilders& b)> call;
    // The full list in sending order, not a selection: an additional record fails the case as
    // surely as a missing one. The balance query needs two entries, sub 10 and then sub 104.
    std::vector<Send> sends;
};

// Lets gtest show a failing case by its name; without it the parameter would be printed as raw
// bytes. It sits in the same namespace as Case so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// Creates an empty message from its name at run time, so the table can cover messages of several
// packages without naming their C++ types. The generated pool knows the types whose generated code
// is linked into the program. The caller owns the result, which is null for an unknown name.
std::unique_ptr<pb::Message> newMessage(const std::string& fullName) {
    const pb::Descriptor* type =
        pb::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    // A misspelt name in the table ends here, and the test reports it as a missing schema instead
    // of passing a null descriptor to the factory.
    if (!type) return nullptr;
    // The prototype belongs to the factory and must not be changed or deleted. New() makes a
    // separate message of the same type, and that one is handed to the caller.
    return std::unique_ptr<pb::Message>(
        pb::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

using DT = DataTrans;
using B = DataTransBuilders;

// Session records of the fixture: match 900, group 3, match phase 31,
// rank 51/61, table logic 41, table 12, game kind 555.
const Case kCases[] = {
    // ---- Fund ----
    {"QueryFundReq_HostUser",
     [](DT&, const B& b) { b.onSend_QueryFundReq(); },
     {{9, 2, 13, 10, "bs.client.QueryFundReq", "user_id: 777"},
      {9, 2, 13, 104, "bs.client.RefreshBaseUserInfo", ""}}},
    {"QueryFundReq_GivenUser",
     [](DT&, const B& b) { b.onSend_QueryFundReq(88); },
     {{9, 2, 13, 10, "bs.client.QueryFundReq", "user_id: 88"},
      {9, 2, 13, 104, "bs.client.RefreshBaseUserInfo", ""}}},
    {"RefreshBaseUserInfo",
     [](DT&, const B& b) { b.onSend_RefreshBaseUserInfo(); },
     {{9, 2, 13, 104, "bs.client.RefreshBaseUserInfo", ""}}},
    {"SetUserFlagReq",
     [](DT&, const B& b) { b.onSend_SetUserFlagReq(2); },
     {{9, 2, 13, 26, "bs.client.SetUserFlagReq", "flag_type: 2"}}},
    {"GoldSuccorReq",
     [](DT&, const B& b) { b.onSend_GoldSuccorReq(2); },
     {{9, 2, 13, 20, "bs.client.GoldSuccorReq", "op_type: 2"}}},
    {"QueryBondCountReq",
     [](DT&, const B& b) { b.onSend_QueryBondCountReq(1); },
     {{9, 2, 13, 16, "bs.client.QueryBondCountReq", "req_session: 1"}}},
    {"ExchangeBondReq",
     [](DT&, const B& b) { b.onSend_ExchangeBondReq(300); },
     {{9, 2, 13, 18, "bs.client.ExchangeBondReq", "req_session: 1 exchange_count: 300"}}},
    {"ExchangeOtherFundReq",
     [](DT&, const B& b) { b.onSend_ExchangeOtherFundReq(8, 150, 9); },
     {{9, 2, 13, 53, "bs.client.ExchangeOtherFundReq",
       "req_session: 1 exchange_type: 8 exchange_count: 150 dest_exchange_type: 9"}}},
    {"ExchangeFundReq",
     [](DT&, const B& b) { b.onSend_ExchangeFundReq(347, 300, 348); },
     {{9, 2, 33, 9, "bs.clientex.ExchangeFundReq",
       "req_session: 1 exchange_type: 347 exchange_count: 300 dest_exchange_type: 348"}}},
    {"GetReliveCardListReq",
     [](DT&, const B& b) { b.onSend_GetReliveCardListReq(); },
     {{9, 2, 13, 57, "bs.client.GetReliveCardListReq", ""}}},
    {"UseReliveCardReq",
     [](DT&, const B& b) { b.onSend_UseReliveCardReq(5001, 2); },
     {{9, 2, 13, 59, "bs.client.UseReliveCardReq", "card_id: 5001 card_type: 2"}}},
    {"UseFund99ReliveCardReq_Default",
     [](DT&, const B& b) { b.onSend_UseFund99ReliveCardReq(); },
     {{9, 2, 13, 67, "bs.client.UseFund99ReliveCardReq", "use_count: 1"}}},
    {"GiveFund99ReliveCardReq",
     [](DT&, const B& b) { b.onSend_GiveFund99ReliveCardReq(4242, 3); },
     {{9, 2, 13, 65, "bs.client.GiveFund99ReliveCardReq", "to_user_id: 4242 give_count: 3"}}},
    {"GetPlayerNickNameReq_Default",
     [](DT&, const B& b) { b.onSend_GetPlayerNickNameReq(9000); },
     {{9, 2, 13, 69, "bs.client.GetPlayerNickNameReq", "to_game_id: 9000 give_count: 1"}}},
    {"BankOperateReq_Deposit",
     [](DT&, const B& b) { b.onSend_BankOperateReq("", 500, 1); },
     {{9, 2, 13, 31, "bs.client.BankOperateReq", "op_value: 500 op_type: 1"}}},
    {"BankOperateReq_WithdrawInGame",
     [](DT&, const B& b) { b.onSend_BankOperateReq("e10adc39", 200, 0, 123, 45); },
     {{9, 2, 13, 31, "bs.client.BankOperateReq",
       "password: 'e10adc39' op_value: 200 op_type: 0 game_id: 123 kind_id: 13 aid: 45"}}},
    {"DrawJuBaoPointReq",
     [](DT&, const B& b) { b.onSend_DrawJuBaoPointReq(555, "e10adc39"); },
     {{9, 2, 13, 77, "bs.client.DrawJuBaoPointReq", "user_id: 555 password: 'e10adc39'"}}},

    // ---- Gate ----
    {"DisplayPlanUpdateReq_OnePlan",
     [](DT&, const B& b) { b.sendDisplayPlanUpdateReq(7); },
     {{5, 2, 18, 9, "bs.hallclient.DisplayPlanUpdateReq", "array_plan_id: 7"}}},
    {"DisplayPlanUpdateReq_ListOfOne",
     [](DT&, const B& b) { b.sendDisplayPlanUpdateReq(std::vector<int64_t>{7}); },
     {{5, 2, 18, 9, "bs.hallclient.DisplayPlanUpdateReq", "array_plan_id: 7"}}},
    {"DisplayPlanUpdateReq_ListInOrder",
     [](DT&, const B& b) {
         // The ids are deliberately out of numeric order. Repeated fields are compared element by
         // element, so a builder that sorted them to 7, 8, 9 would fail.
         b.sendDisplayPlanUpdateReq(std::vector<int64_t>{7, 9, 8});
     },
     {{5, 2, 18, 9, "bs.hallclient.DisplayPlanUpdateReq", "array_plan_id: [7, 9, 8]"}}},

    // ---- List ----
    {"GetPageDataReq",
     [](DT&, const B& b) { b.GetPageDataReq("new-android164-0"); },
     {{10, 2, 18, 19, "bs.hallclient.GetPageDataReq",
       "user_id: 555 client_code: 'new-android164-0'"}}},
    {"GetAllPageToPlanReq",
     [](DT&, const B& b) { b.getAllPageToPlanReq(3); },
     {{10, 2, 18, 21, "bs.hallclient.GetAllPageToPlanReq", "page_id: 3"}}},
    {"AllGroupReq",
     [](DT&, const B& b) { b.sendAllGroupReq(3); },
     {{10, 2, 18, 1, "bs.hallclient.AllGroupReq", "page_id: 3"}}},
    {"AllPlanReq_NoGameKind",
     [](DT&, const B& b) { b.sendAllPlanReq(3, 4, 5); },
     {{10, 2, 18, 7, "bs.hallclient.AllPlanReq", "page_id: 3 group_id: 4 list_id: 5"}}},
    {"AllPlanReq_GameKindZero",
     [](DT&, const B& b) { b.sendAllPlanReq(3, 4, 5, 0); },
     {{10, 2, 18, 7, "bs.hallclient.AllPlanReq",
       "page_id: 3 group_id: 4 list_id: 5 game_kind: 0"}}},
    {"MyMatchDataReq",
     [](DT&, const B& b) { b.onSend_QueryMyMatchData(); },
     {{10, 2, 18, 11, "bs.hallclient.MyMatchDataReq", "game_kind: 0"}}},
    {"TokenReq",
     [](DT&, const B& b) { b.requestAccess_token(); },
     {{10, 2, 18, 15, "bs.hallclient.TokenReq", ""}}},
    {"FixedNumberPlanReq",
     [](DT&, const B& b) { b.onSend_FixedNumberPlanReq(900); },
     {{10, 2, 14, 23, "bs.matchclient.FixedNumberPlanReq", "match_id: 900"}}},
    {"GetMatchDetailReq",
     [](DT& hub, const B&) { hub.onSend_getMatchDetail(7); },
     {{10, 2, 18, 13, "bs.hallclient.GetMatchDetailReq", "plan_id: 7"}}},

    // ---- Match, MatchPhase, TableLogic, RankList ----
    {"SignUp",
     [](DT& hub, const B&) { hub.onSend_SignUp(30, 7, false); },
     {{13, 30, 14, 3, "bs.matchclient.JoinReq", "plan_id: 7 is_cancel: false"}}},
    {"SignUpToRoom_Cancel",
     [](DT&, const B& b) { b.onSend_SignUpToRoom(30, 7, true); },
     {{15, 31, 14, 3, "bs.matchclient.JoinReq", "plan_id: 7 is_cancel: true"}}},
    {"EnterReq_CurrentSession",
     [](DT& hub, const B&) { hub.onSend_EnterReq(); },
     {{15, 31, 14, 10, "bs.matchclient.EnterMatchReq",
       "enter_type: 0 match_id: 900 match_group: 3"}}},
    {"TimeLimitedTaskInd",
     [](DT& hub, const B&) { hub.onSend_TimeLimitedTaskInd(40); },
     {{15, 41, 14, 58, "bs.matchclient.TimeLimitedTaskInd", "ind_code: 2"}}},
    {"GameData",
     [](DT& hub, const B&) { hub.sendGameDataToC(3, "move"); },
     {{14, 41, 14, 6, "bs.matchclient.GameData",
       "data_id: 3 data: 'move' game_kind: 555 table_id: 12"}}},
    {"RankListReq",
     [](DT& hub, const B&) {
         // The session is passed explicitly, and its records supply the rest: 51 becomes the app
         // id, 61 the rank object, and 900 and 3 the match and group. The users 5 and 6 must
         // arrive in the given order, and first_time must be present although it is false.
         hub.onSend_getListRank(std::vector<int64_t>{5, 6}, 9001);
     },
     {{16, 51, 14, 8, "bs.matchclient.RankListReq",
       "match_id: 900 match_group: 3 rank_object: 61 first_time: false user_list: [5, 6]"}}},

    // ---- Signin ----
    {"SigninConfigReq_Default",
     [](DT&, const B& b) { b.onSend_SigninConfigReq(); },
     {{27, 2, 13, 27, "bs.client.SigninConfigReq", ""}}},
    {"SigninActionReq",
     [](DT&, const B& b) { b.onSend_SigninActionReq(9, 2); },
     {{27, 2, 13, 29, "bs.client.SigninActionReq", "req_guid: 9 appv_type: 2"}}},
    {"NewUserSignListReq",
     [](DT&, const B& b) { b.onSend_NewUserSignListReq(1001, "164-7"); },
     {{27, 2, 33, 27, "bs.clientex.NewUserSignListReq", "app_type: 1001 channel: '164-7'"}}},
    {"NewUserSignActionReq",
     [](DT&, const B& b) { b.onSend_NewUserSignActionReq(1001, "164-7"); },
     {{27, 2, 33, 29, "bs.clientex.NewUserSignActionReq", "app_type: 1001 channel: '164-7'"}}},

    // ---- SignIn_Unify ----
    {"SignInReq_Default",
     [](DT&, const B& b) { b.onSend_SignInReq(); },
     {{39, 2, 13, 96, "bs.client.SignInReq", "req_guid: 0 appv_type: 0 flag_new: ''"}}},
    {"SignInReq_Daily",
     [](DT&, const B& b) { b.onSend_SignInReq(0, 2, "1"); },
     {{39, 2, 13, 96, "bs.client.SignInReq", "appv_type: 2 flag_new: '1'"}}},
    {"GetSignRewardConfigReq",
     [](DT&, const B& b) { b.onSend_GetSignRewardConfigReq(0, 2); },
     {{39, 2, 13, 105, "bs.client.GetSignRewardConfigReq", "appv_type: 2"}}},
    {"GetNobleRewardReq_Default",
     [](DT&, const B& b) { b.onSend_GetNobleRewardReq(); },
     {{39, 2, 13, 98, "bs.client.GetNobleRewardReq", "user_id: 0"}}},
    {"GiftReceiveReq",
     [](DT&, const B& b) { b.onSend_GiftReceiveReq(0, 3); },
     {{39, 2, 13, 100, "bs.client.GiftReceiveReq", "want_noblelevel: 3"}}},

    // ---- Lucky ----
    {"LuckyDrawConfigReq",
     [](DT&, const B& b) { b.onSend_LuckyDrawConfigReq(11); },
     {{26, 2, 13, 22, "bs.client.LuckyDrawConfigReq", "req_guid: 11"}}},
    {"LuckyDrawActionReq",
     [](DT&, const B& b) { b.onSend_LuckyDrawActionReq(2, 1); },
     {{26, 2, 13, 24, "bs.client.LuckyDrawActionReq", "draw_id: 2 act: 1"}}},
    {"GetLeagueTableReq",
     [](DT&, const B& b) { b.sendRankListReq(1, 2); },
     {{26, 2, 13, 51, "bs.client.GetLeagueTableReq", "type_id: 1 page: 2"}}},
    {"GetLeagueUserInfoReq",
     [](DT&, const B& b) { b.sendRankUserInfoReq(555); },
     {{26, 2, 13, 55, "bs.client.GetLeagueUserInfoReq", "user_id: 555"}}},
    {"ReportOffenseReq",
     [](DT&, const B& b) { b.onSend_ReportOffenseReq({519, 30, "r-88", {102, 101}}); },
     {{26, 2, 13, 61, "bs.client.ReportOffenseReq",
       "game_id: 519 room_id: 30 round_id: 'r-88' user_ids: [102, 101]"}}},

    // ---- Mail ----
    {"GetMailListReq_Default",
     [](DT&, const B& b) { b.onSend_GetMailListReq(); },
     {{25, 2, 13, 35, "bs.client.GetMailListReq", "mail_type: 1"}}},
    {"DealMailReq_Default",
     [](DT&, const B& b) { b.onSend_DealMailReq(); },
     {{25, 2, 13, 37, "bs.client.DealMailReq", "opt_type: 1 mail_type: 1 deal_flag: 0"}}},
    {"DealMailReq_Ids",
     [](DT&, const B& b) { b.onSend_DealMailReq(2, 4, 1, {{31, 30}}); },
     {{25, 2, 13, 37, "bs.client.DealMailReq",
       "opt_type: 2 mail_type: 4 deal_flag: 1 mail_ids: [31, 30]"}}},
    {"SendMailReq",
     [](DT&, const B& b) { b.onSend_SendMailReq(4, "标题", "正文", 600, 6000, 5000); },
     {{25, 2, 13, 33, "bs.client.SendMailReq",
       "mail_type: 4 item { sender_uid: 555 sender_name: '小明' mail_title: '标题' "
       "mail_text: '正文' receiver_id: 600 receiver_game_id: 6000 sender_game_id: 5000 }"}}},

    // ---- Extend ----
    {"TaskSystemListReq_Default",
     [](DT&, const B& b) { b.onSend_TaskSystemListReq(); },
     {{34, 2, 33, 1, "bs.clientex.TaskSystemListReq",
       "task_tag: 1 client_os: 0 appv_type: 0 client_code: 1 channel_id: '164-7' "
       "version_id: '3.2.1'"}}},
    {"TaskSystemListReq_Given",
     [](DT&, const B& b) { b.onSend_TaskSystemListReq(2, 4, 2, 519, 7); },
     {{34, 2, 33, 1, "bs.clientex.TaskSystemListReq",
       "task_tag: 2 client_os: 4 appv_type: 2 game_kind: 519 plan_id: 7 client_code: 1 "
       "channel_id: '164-7' version_id: '3.2.1'"}}},
    {"DrawTaskSystemGiftReq",
     [](DT&, const B& b) { b.onSend_DrawTaskSystemGiftReq(71); },
     {{34, 2, 33, 3, "bs.clientex.DrawTaskSystemGiftReq", "task_id: 71"}}},
    {"LevelTaskListReq",
     [](DT&, const B& b) { b.onSend_LevelTaskListReq(2); },
     {{34, 2, 33, 5, "bs.clientex.LevelTaskListReq", "task_type: 2"}}},
    {"DrawLevelTaskGiftReq_Default",
     [](DT&, const B& b) { b.onSend_DrawLevelTaskGiftReq(); },
     {{34, 2, 33, 7, "bs.clientex.DrawLevelTaskGiftReq", "task_type: 0 task_level: 0"}}},
    {"GetExtensionTaskReq_Default",
     [](DT&, const B& b) { b.onSend_GetExtensionTaskReq(); },
     {{34, 2, 13, 71, "bs.client.GetExtensionTaskReq", "task_type: 7"}}},
    {"DrawExtensionGiftReq",
     [](DT&, const B& b) { b.onSend_DrawExtensionGiftReq(3); },
     {{34, 2, 13, 73, "bs.client.DrawExtensionGiftReq", "task_type: 7 task_level: 3"}}},
    {"UserH5LevelReq_Default",
     [](DT&, const B& b) { b.onSendUserH5LevelReq(); },
     {{34, 2, 33, 26, "bs.clientex.UserLegendLevelNotify", "game_level: 1 server_id: 1"}}},
    {"UserH5LevelReq_Given",
     [](DT&, const B& b) { b.onSendUserH5LevelReq(12, 3); },
     {{34, 2, 33, 26, "bs.clientex.UserLegendLevelNotify", "game_level: 12 server_id: 3"}}},

    // ---- OnlineTask ----
    {"OnlineTaskConfigReq",
     [](DT&, const B& b) { b.onSend_OnlineGiftReq(); },
     {{37, 2, 33, 11, "bs.clientex.OnlineTaskConfigReq", ""}}},
    {"DrawOnlineTaskGiftReq",
     [](DT&, const B& b) { b.onSend_DrawOnlineGiftReq(2); },
     {{37, 2, 33, 13, "bs.clientex.DrawOnlineTaskGiftReq", "task_level: 2"}}},

    // ---- ConfigApp: the one request at app id 700 ----
    {"ConfigAppChangeReq",
     [](DT&, const B& b) { b.onSend_ConfigAppChangeReq(555); },
     {{36, 700, 13, 92, "bs.client.ConfigAppChangeReq", "user_id: 555"}}},

    // ---- Friend ----
    {"GetRecommFriendListReq",
     [](DT&, const B& b) { b.onSend_GetRecommFriendListReq(555); },
     {{38, 2, 36, 1, "bs.friends.GetRecommFriendListReq", "user_id: 555"}}},
    {"GetFriendListReq",
     [](DT&, const B& b) { b.onSend_GetFriendListReq(555); },
     {{38, 2, 36, 3, "bs.friends.GetFriendListReq", "user_id: 555"}}},
    {"FindFriendReq",
     [](DT&, const B& b) { b.onSend_FindFriendReq(555, 600); },
     {{38, 2, 36, 5, "bs.friends.FindFriendReq", "user_id: 555 friend_userid: 600"}}},
    {"AddFriendReq",
     [](DT&, const B& b) { b.onSend_AddFriendReq(555, 5000, "小明", "f.png", "你好", 600); },
     {{38, 2, 36, 7, "bs.friends.AddFriendReq",
       "fromuser_id: 555 fromuser_gameid: 5000 fromuser_nick: '小明' fromuser_face: 'f.png' "
       "friend_msg: '你好' friend_userid: 600"}}},
    {"FriendCheckPass",
     [](DT&, const B& b) { b.onSend_FriendCheckPass(555, 600, 6000, "阿强", "g.png"); },
     {{38, 2, 36, 9, "bs.friends.FriendCheckPass",
       "user_id: 555 friend_userid: 600 friend_gameid: 6000 friend_nick: '阿强' "
       "friend_face: 'g.png'"}}},
    {"DeleteFriendReq",
     [](DT&, const B& b) { b.onSend_DeleteFriendReq(555, 600); },
     {{38, 2, 36, 11, "bs.friends.DeleteFriendReq", "user_id: 555 deleteuser_id: 600"}}},
    {"IgnoreFriendApplyReq",
     [](DT&, const B& b) { b.onSend_IgnoreFriendApplyReq(555, {601, 600}); },
     {{38, 2, 36, 13, "bs.friends.IgnoreFriendApplyReq", "user_id: 555 user_id_list: [601, 600]"}}},
    {"GetFriendApplyReq",
     [](DT&, const B& b) { b.onSend_GetFriendApplyReq(555); },
     {{38, 2, 36, 15, "bs.friends.GetFriendApplyReq", "user_id: 555"}}},

    // ---- ActivityApp (Android: packaged channel, OS code 4) ----
    {"GetActivityListReq",
     [](DT&, const B& b) { b.requestActivityListReq(); },
     {{41, 2, 33, 19, "bs.clientex.GetActivityListReq",
       "user_gameid: '164-7' client_os: 4 appv_type: 2 req_type: 0 client_macid: 'dev-1'"}}},
    {"RefreshActivityReq",
     [](DT&, const B& b) { b.refreshActivityReq(81, 3); },
     {{41, 2, 33, 21, "bs.clientex.RefreshActivityReq",
       "activity_id: 81 user_gameid: '164-7' client_os: 4 appv_type: 3 client_macid: 'dev-1'"}}},
    {"GetActivityRewardReq",
     [](DT&, const B& b) { b.getActivityRewardReq(81, 3, 82, 1, 2, 500); },
     {{41, 2, 33, 23, "bs.clientex.GetActivityRewardReq",
       "activity_id: 81 activity_type: 3 subitem_id: 82 subitem_index: 1 reward_type: 2 "
       "achieve_sum: 500 user_gameid: '164-7' client_macid: 'dev-1'"}}},

    // ---- Treasure ----
    {"OpenBoxReq",
     [](DT&, const B& b) { b.onSend_OpenBoxReq(); },
     {{40, 2, 13, 102, "bs.client.OpenBoxReq",
       "game_kind: 555 table_appid: 41 table_id: 12 nick_name: '小明'"}}},

    // ---- LuckyWord ----
    {"ExchangeWordReq",
     [](DT&, const B& b) { b.onSend_ExchangeWordReq({{601, 1}, {602, 2}}, 5); },
     {{46, 2, 33, 31, "bs.clientex.ExchangeWordReq",
       "magic_code: 'dev-1' words { fund_id: 601 fund_count: 1 } "
       "words { fund_id: 602 fund_count: 2 } combi_id: 5 exchange_num: 1"}}},

    // ---- AmuseTask ----
    {"AmuseTaskListReq",
     [](DT&, const B& b) { b.onSend_AmuseTaskListReq(std::nullopt, 516, 7); },
     {{47, 2, 33, 37, "bs.clientex.AmuseTaskListReq", "task_tag: 0 game_kind: 516 plan_id: 7"}}},
    {"AmuseDrawTaskGiftReq",
     [](DT&, const B& b) { b.onSend_AmuseDrawTaskGiftReq(71, 41, 12, 516, 7); },
     {{47, 2, 33, 39, "bs.clientex.AmuseDrawTaskGiftReq",
       "task_id: 71 table_appid: 41 table_id: 12 game_kind: 516 plan_id: 7"}}},

    // ---- AmuseData ----
    {"GetAmuseNoviceScheduleReq",
     [](DT&, const B& b) { b.getDateGuideStep(516); },
     {{48, 2, 33, 41, "bs.clientex.GetAmuseNoviceScheduleReq",
       "user_id: 555 game_kind: 516 room_id: 0"}}},
    {"UpdateAmuseNoviceSchedule_Moles",
     [](DT&, const B& b) { b.setDateGuideStep(516, 1); },
     {{48, 2, 33, 43, "bs.clientex.UpdateAmuseNoviceSchedule",
       "user_id: 555 game_kind: 516 room_id: 0 main_stage: 1 sub_stage: 1 "
       "remark: '打地鼠新手引导1'"}}},
    {"UpdateAmuseNoviceSchedule_Molvern",
     [](DT&, const B& b) { b.setDateGuideStep(726, 18); },
     {{48, 2, 33, 43, "bs.clientex.UpdateAmuseNoviceSchedule",
       "user_id: 555 game_kind: 726 room_id: 0 main_stage: 1 sub_stage: 18 "
       "remark: 'Molvern新手引导18'"}}},
};

// Joins the booted client with one row of the table. Each row runs as a test of its own with a
// fresh fixture, so records and session data from one builder cannot leak into the next.
class BuilderRequestTest : public BuildersFixture, public ::testing::WithParamInterface<Case> {};

// Runs the row's call once, then checks the new records against the expected envelopes in order:
// first the address, then the size, then the decoded message. Comparing decoded messages and not
// bytes keeps the table readable and independent of how the fields were serialized.
TEST_P(BuilderRequestTest, SendsItsMessageToItsAddress) {
    const Case& c = GetParam();
    // Uses the Android default, which is where the expected '164-7', '3.2.1' and 'dev-1' come
    // from. It has to precede the boot, because the host's operating system and login reply are
    // set here.
    scriptHost();
    // After this the user record holds 555 while the host reports 777. The rows tell the two
    // apart: QueryFundReq without an argument expects 777, whereas GetPageDataReq and the sender
    // of a mail expect 555.
    ASSERT_NO_FATAL_FAILURE(bootLoggedOn());
    // The table is included because OpenBoxReq and GameData carry table 12 and send nothing
    // without it. The other records serve rows such as EnterReq, which is called without arguments
    // and still expects match 900 and group 3 at server 31.
    enterSession(true);
    // Taken once the boot and the session setup are done, so that index before + i below is the
    // i-th record caused by the row's call.
    const size_t before = mark();
    // The builders object is a temporary that lives until the end of this statement, long enough
    // for the call. A row must not keep the reference for later use.
    c.call(hub(), builders());

    // A local copy of the records, taken after the call. The references taken in the loop point
    // into it, so it has to outlive the loop.
    const auto records = sentRecords();
    // Fatal on purpose: with fewer records than expected, the loop would index past the end of the
    // vector. With more, the builder has sent something the row does not list.
    ASSERT_EQ(records.size(), before + c.sends.size());
    for (size_t i = 0; i < c.sends.size(); ++i) {
        const Send& want = c.sends[i];
        const host::MobileBase& got = records[before + i];
        // Adds the message name to any failure in this round of the loop, which tells the two
        // envelopes of a balance query apart.
        SCOPED_TRACE(want.message);
        // The address checks are not fatal, so a wrong number does not hide the others or the
        // comparison of the content.
        EXPECT_EQ(got.app_type, want.appType);
        EXPECT_EQ(got.app_id, want.appId);
        EXPECT_EQ(got.kind_id, want.kind);
        EXPECT_EQ(got.sub_id, want.sub);
        // The envelope states the length of its own payload, and the two must agree. The cast
        // avoids comparing a signed with an unsigned number.
        EXPECT_EQ(got.nSize, static_cast<int>(got.buff.size()));

        // Both sides are made from the expected name, as the envelope carries numbers and no type
        // name. The payload is therefore read as the type the row claims.
        auto expected = newMessage(want.message);
        auto actual = newMessage(want.message);
        // Guards the dereferences below. Both pointers come from the same name, so they are null
        // together when the name is unknown.
        ASSERT_TRUE(expected && actual) << "no schema defines " << want.message;
        // Fails on a mistake in the row itself, such as an unknown field name, a value of the
        // wrong type or a required field left out. This keeps errors in the table apart from
        // errors in the builder.
        ASSERT_TRUE(pb::TextFormat::ParseFromString(want.fields, expected.get()));
        // Stops if the payload cannot be decoded as this type; comparing a half-filled message
        // would only produce a misleading difference.
        ASSERT_TRUE(actual->ParseFromString(got.buff));
        // Equals treats set and unset as different and repeated fields as ordered. For
        // AllPlanReq_NoGameKind, a payload with game_kind 0 would fail even though reading the
        // field gives 0 either way. Both messages are printed on failure, so the differing field
        // can be found without decoding the payload by hand.
        EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*expected, *actual))
            << "want: " << expected->ShortDebugString() << "\n got: " << actual->ShortDebugString();
    }
}

// Makes one test per row, so a new builder is covered by adding a row to the table and needs no
// new test body.
INSTANTIATE_TEST_SUITE_P(EveryBuilder, BuilderRequestTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Replaces gtest's numeric suffix with the row's name, which keeps a
                             // test's name stable when rows are added or moved and lets a single
                             // builder be picked with a filter such as *MailReq_Ids.
                             return info.param.name;
                         });

}  // namespace
}  // namespace hub
