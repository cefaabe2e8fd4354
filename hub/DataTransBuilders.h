#pragma once
// The request builders of the message hub. Screens never build server
// messages themselves: they call one of these, which fills one protobuf
// message, serializes it and hands it to the hub's send path with the
// server type, app id, command kind and sub id of that request. No builder
// waits for its reply (replies come back through the receive path), none
// retries, and a builder whose guard fails sends nothing and tells nobody.
//
// The senders of a running match (enter, quit, ready, player action,
// friend-room action, carry amount, rank list, timed task, game data),
// the match-detail request and the sign-up are members of DataTrans
// itself; everything else the client sends is here.
//
//     hub::DataTransBuilders::get().onSend_QueryFundReq();
//     hub::DataTransBuilders(hub).sendAllPlanReq(page, group, list);
//
// Arguments given as std::optional take the request's default when absent;
// where a field is sent "only when given", an absent argument leaves it out
// of the message. App ids follow the rule of the server type (AppIdRule):
// 2 for the service types, 700 for ConfigApp, the plan's app id (or the
// one beside it) for the match servers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NoticeTargets.h"

namespace google::protobuf {
class Message;
}

namespace hub {

class DataTrans;

class DataTransBuilders {
  public:
    // A player report of the replay: game kind, match server, round and
    // the reported players' user ids.
    struct OffenseReport {
        int64_t gameid = 0;
        int64_t roomid = 0;
        std::string roundid;
        std::vector<int64_t> players;
    };

    // One fund handed in for a word exchange.
    struct WordCount {
        int fund_id = 0;
        int64_t fund_count = 0;
    };

    explicit DataTransBuilders(DataTrans& hub) : hub_(hub) {}
    // The builders of the running App's hub. Throws when the boot chain
    // made no hub.
    static DataTransBuilders get();

    // Offers the core the requests that the host-notice dispatcher and the
    // named host callbacks send (balance, bond count, safe box, web-game
    // level, relive cards, relief, noble reward). Each call looks up the hub
    // of the running App when it is made, so an entry never reaches a hub
    // that has ended (it throws, a script error, when there is none).
    // Values from a notice that are not numbers where the request needs one
    // send nothing.
    static void offerNoticeTargets(core::NoticeTargets::DataTransCalls& calls);

    // ---- Fund server ----

    // The balance of the user (the host's user id when none is given),
    // always followed by the base-information refresh. Nothing at all for a
    // user id of 0 or less.
    void onSend_QueryFundReq(std::optional<int64_t> user_id = std::nullopt) const;
    void onSend_RefreshBaseUserInfo() const;
    void onSend_SetUserFlagReq(int flag_type) const;
    void onSend_GoldSuccorReq(int op_type) const;
    void onSend_QueryBondCountReq(int req_session) const;
    void onSend_ExchangeBondReq(int64_t exchange_count) const;
    void onSend_ExchangeOtherFundReq(int exchange_type, int64_t exchange_count,
                                     int dest_exchange_type) const;
    void onSend_ExchangeFundReq(int exchange_type, int64_t exchange_count,
                                int dest_exchange_type) const;
    void onSend_GetReliveCardListReq() const;
    void onSend_UseReliveCardReq(int64_t card_id, int card_type) const;
    void onSend_UseFund99ReliveCardReq(std::optional<int> use_count = std::nullopt) const;
    void onSend_GiveFund99ReliveCardReq(int64_t to_user_id,
                                        std::optional<int> give_count = std::nullopt) const;
    void onSend_GetPlayerNickNameReq(int64_t to_game_id,
                                     std::optional<int> give_count = std::nullopt) const;
    // Safe box: op type 1 deposits (empty password), 0 withdraws (the MD5 of
    // the safe-box password). A game id adds the game, kind 13 and the app id.
    void onSend_BankOperateReq(const std::string& password, int64_t op_value, int op_type,
                               std::optional<int64_t> game_id = std::nullopt,
                               std::optional<int> aid = std::nullopt) const;
    void onSend_DrawJuBaoPointReq(int64_t user_id, const std::string& password) const;

    // ---- Gate server ----

    // One plan, or each plan of a list in list order.
    void sendDisplayPlanUpdateReq(int64_t plan_id) const;
    void sendDisplayPlanUpdateReq(const std::vector<int64_t>& plan_ids) const;

    // ---- List server ----

    void GetPageDataReq(const std::string& client_code) const;
    void getAllPageToPlanReq(int page_id) const;
    void sendAllGroupReq(int page_id) const;
    void sendAllPlanReq(int page_id, int group_id, int list_id,
                        std::optional<int> game_kind = std::nullopt) const;
    void onSend_QueryMyMatchData() const;
    void requestAccess_token() const;
    void onSend_FixedNumberPlanReq(int64_t match_id) const;

    // ---- MatchPhase server beside the plan's match server ----

    // Nothing without a plan id.
    void onSend_SignUpToRoom(int app_id, std::optional<int64_t> plan_id, bool is_cancel) const;

    // ---- Signin server ----

    void onSend_SigninConfigReq(std::optional<int64_t> req_guid = std::nullopt) const;
    void onSend_SigninActionReq(std::optional<int64_t> req_guid = std::nullopt,
                                std::optional<int> appv_type = std::nullopt) const;
    // The single-game id and the channel id, from the callers.
    void onSend_NewUserSignListReq(int64_t app_type, const std::string& channel) const;
    void onSend_NewUserSignActionReq(int64_t app_type, const std::string& channel) const;

    // ---- SignIn_Unify server ----

    void onSend_SignInReq(std::optional<int64_t> req_guid = std::nullopt,
                          std::optional<int> appv_type = std::nullopt,
                          std::optional<std::string> flag_new = std::nullopt) const;
    void onSend_GetSignRewardConfigReq(std::optional<int64_t> req_guid = std::nullopt,
                                       std::optional<int> appv_type = std::nullopt) const;
    void onSend_GetNobleRewardReq(std::optional<int64_t> user_id = std::nullopt) const;
    void onSend_GiftReceiveReq(std::optional<int64_t> req_guid = std::nullopt,
                               std::optional<int> want_noblelevel = std::nullopt) const;

    // ---- Lucky server ----

    void onSend_LuckyDrawConfigReq(std::optional<int64_t> req_guid = std::nullopt) const;
    void onSend_LuckyDrawActionReq(int draw_id, int act) const;
    void sendRankListReq(int type_id, int page) const;
    void sendRankUserInfoReq(int64_t user_id) const;
    void onSend_ReportOffenseReq(const OffenseReport& report) const;

    // ---- Mail server ----

    void onSend_GetMailListReq(std::optional<int> mail_type = std::nullopt) const;
    void onSend_DealMailReq(
        std::optional<int> opt_type = std::nullopt, std::optional<int> mail_type = std::nullopt,
        std::optional<int> deal_flag = std::nullopt,
        const std::optional<std::vector<int64_t>>& mail_ids = std::nullopt) const;
    // The sender is the logged-on user: his user id and the nick name of
    // the login reply.
    void onSend_SendMailReq(int mail_type, const std::string& title, const std::string& text,
                            int64_t receiver_id, int64_t receiver_game_id,
                            int64_t sender_game_id) const;

    // ---- Extend server ----

    void onSend_TaskSystemListReq(std::optional<int> task_tag = std::nullopt,
                                  std::optional<int> client_os = std::nullopt,
                                  std::optional<int> appv_type = std::nullopt,
                                  std::optional<int> game_kind = std::nullopt,
                                  std::optional<int64_t> plan_id = std::nullopt) const;
    void onSend_DrawTaskSystemGiftReq(int64_t task_id) const;
    void onSend_LevelTaskListReq(int task_type) const;
    void onSend_DrawLevelTaskGiftReq(std::optional<int> task_type = std::nullopt,
                                     std::optional<int> task_level = std::nullopt) const;
    void onSend_GetExtensionTaskReq(std::optional<int> task_type = std::nullopt) const;
    void onSend_DrawExtensionGiftReq(int task_level,
                                     std::optional<int> task_type = std::nullopt) const;
    // The level the player reached in a web game.
    void onSendUserH5LevelReq(std::optional<int> game_level = std::nullopt,
                              std::optional<int> server_id = std::nullopt) const;

    // ---- OnlineTask server ----

    void onSend_OnlineGiftReq() const;
    void onSend_DrawOnlineGiftReq(int task_level) const;

    // ---- ConfigApp server ----

    void onSend_ConfigAppChangeReq(int64_t user_id) const;

    // ---- Friend server ----

    void onSend_GetRecommFriendListReq(int64_t user_id) const;
    void onSend_GetFriendListReq(int64_t user_id) const;
    void onSend_FindFriendReq(int64_t user_id, int64_t friend_userid) const;
    void onSend_AddFriendReq(int64_t fromuser_id, int64_t fromuser_gameid,
                             const std::string& fromuser_nick, const std::string& fromuser_face,
                             const std::string& friend_msg, int64_t friend_userid) const;
    void onSend_FriendCheckPass(int64_t user_id, int64_t friend_userid, int64_t friend_gameid,
                                const std::string& friend_nick,
                                const std::string& friend_face) const;
    void onSend_DeleteFriendReq(int64_t user_id, int64_t deleteuser_id) const;
    void onSend_IgnoreFriendApplyReq(int64_t user_id, const std::vector<int64_t>& user_ids) const;
    void onSend_GetFriendApplyReq(int64_t user_id) const;

    // ---- ActivityApp server ----

    void requestActivityListReq() const;
    void refreshActivityReq(int64_t activity_id, int appv_type) const;
    void getActivityRewardReq(int64_t activity_id, int activity_type, int64_t subitem_id,
                              int subitem_index, int reward_type, int64_t achieve_sum) const;

    // ---- Treasure server ----

    // The chest of the table of the session the client plays in; nothing
    // while that session has no table id.
    void onSend_OpenBoxReq() const;

    // ---- LuckyWord server ----

    void onSend_ExchangeWordReq(const std::vector<WordCount>& words, int combi_id,
                                std::optional<int> exchange_num = std::nullopt) const;

    // ---- AmuseTask server ----

    void onSend_AmuseTaskListReq(std::optional<int> task_tag, int game_kind, int64_t plan_id) const;
    void onSend_AmuseDrawTaskGiftReq(int64_t task_id, int table_appid, int64_t table_id,
                                     int game_kind, int64_t plan_id) const;

    // ---- AmuseData server ----

    // The beginner-guide progress of the user in an arcade game.
    void getDateGuideStep(int game_kind) const;
    void setDateGuideStep(int game_kind, int step) const;

  private:
    // At the fixed app id of the service type, through the hub's socket send.
    void send(int appType, int kind, int subId, const google::protobuf::Message& message) const;
    void sendTo(int appType, int appId, int kind, int subId,
                const google::protobuf::Message& message) const;
    // At the fixed app id, through the hub's checked request routine.
    void request(int appType, int kind, int subId, const google::protobuf::Message& message) const;

    // Values several requests carry.
    // 10 iOS, 4 Android, 1 Windows, 0 any other platform.
    static int clientOsCode();
    // The channel of the activity requests: the iOS channel on iOS, the
    // packaged channel on Android, nothing elsewhere.
    static std::optional<std::string> activityChannel();
    static std::string deviceId();
    static std::string versionText();
    // The nick name of the login reply the host holds.
    static std::string loginNickName();

    DataTrans& hub_;
};

}  // namespace hub
