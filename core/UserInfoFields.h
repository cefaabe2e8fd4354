#pragma once
// Every field of the user state that a new login starts afresh: the values
// given here are the defaults that UserInfo::reset restores, all at once, by
// assigning a fresh UserInfoFields. The few fields that outlive a reset are
// members of UserInfo itself.
//
// Maps keyed by an id use the decimal text of the id (UserInfoKey).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client.pb.h"
#include "clientex.pb.h"
#include "core/UserInfoNotice.h"
#include "core/UserInfoRecords.h"
#include "friend.pb.h"
#include "hallclient.pb.h"
#include "types.pb.h"

namespace core {

class UserInfoFields {
  public:
    UserInfoFields();

    // ---- identity ----
    int64_t userID = -1;
    int login_type = 0;  // 6 WeChat, 11 account, 12 channel SDK, 13 Weibo, 14 Alipay
    std::string phone;
    bool hasIdentified = false;
    bool isNewUser = false;
    // Unknown until the noble reward reply of this login.
    std::optional<int> nobleLevel;
    std::optional<std::string> custom_face_filename;
    // The login password hash that replaced the host's after a password
    // change in this run; the next login starts from the host's again.
    std::optional<std::string> changedLoginPass;

    // ---- session ----
    int64_t cur_att_sessionid = 0;
    std::map<std::string, UserMatchInfo> att_sessionid_k_v;
    int64_t match_id = 0;
    int64_t group_id = 0;
    int64_t table_logic_appid = 0;
    int64_t table_id = 0;
    int64_t mp_appid = 0;
    int64_t rank_appid = 0;
    int64_t rank_objectid = 0;
    int64_t game_kind = 0;
    int seat_id = 0;
    bool is_signed = false;
    bool is_roundstart = false;
    std::optional<std::string> round_id;
    // User id (decimal text) -> the player at the current table.
    std::map<std::string, bs::types::UserRoomInfo> tableusers;

    // ---- match lists ----
    // By plan id: every room list writes each of its plans' details here.
    // Written through UserInfo's setMatchDetail and resetMatchDetail only:
    // quick start keeps the entry ranges it read from them until one of
    // those runs.
    std::unordered_map<std::string, bs::hallclient::GetMatchDetailRsp> matchDetaillist;
    std::optional<bs::hallclient::GetMatchDetailRsp> curmatchDetail;
    std::map<std::string, int64_t> plan_matchid;
    std::vector<std::string> sign_list;  // plan ids as decimal texts, each once
    std::map<std::string, bs::hallclient::startPointItem> startpoint_list;
    std::map<std::string, std::vector<PlanNode>> quicklist;
    // Lists added through UserInfo (addDataByPageId, addAllDataByPageId,
    // saveDataByPageId), for the same reason.
    std::map<std::string, std::vector<PlanNode>> dataByPageId;
    std::map<std::string, nlohmann::json> gameWebConfigByPageId;

    // ---- hall navigation ----
    int64_t pageId = 0;
    std::optional<int64_t> lastGamePageId;
    int64_t h5GameID = 0;
    std::string favouriteGame;
    int64_t task_page_id = 0;
    int64_t task_plan_id = 0;
    int ddsGuideStep = -1;  // -1 not yet known
    int wgGuideStep = -1;

    // ---- wallet ----
    int64_t redBag_bond = 0;  // hundredths of a yuan
    int64_t redBag_diamond = 0;
    int64_t redBag_coin = 0;
    int64_t rewardPaper = 0;
    int64_t redBag_superCards = 0;
    int64_t tickets = 0;
    int64_t redBag_zongzi = 0;
    int64_t bankGold = 0;
    int64_t plutusCat = 0;
    int64_t integralFlow = 0;                  // in units of 10000
    std::map<std::string, int64_t> userWords;  // funds "801" to "809"
    int64_t ll_gold = 0;
    int bond2diamond_rate = 50;
    std::optional<int> bond2gold_rate;
    std::optional<int> diamond2gold_rate;

    // ---- cards ----
    std::vector<UserCard> cards;
    std::vector<double> JDCards;
    double JDCards_Discharge = 0;
    std::string redBag_monthCardTime;
    int monthcard_today_left = 1;
    double curMonthCardPrice = -1;  // -1 until known
    // Without a value once a user-info reply leaves its field out.
    std::optional<int> IsReceiveWeekCard = 0;
    std::optional<int> WeekCardLevel = 0;
    std::optional<int> Monthcardlevel = 0;
    int weekCardDay = 0;

    // ---- server switches and texts ----
    int IsNeedRealVertify = 0;
    int IsRealVertify = 0;
    int IsForceRealVertify = 0;
    int IsExchangeNeedRealVertify = 0;
    int IsInPurchaseNeedRealVertify = 0;
    int IsOpenGiveCard = 0;
    int IsOpenTrade = 0;
    int isHighSpreader = 1;
    int IsOpenSpringActivity = 0;
    bool myChannelIsCheck = false;
    std::map<std::string, std::string> appConfig;  // the noble texts until the first notice

    // ---- daily counters ----
    int left_times = 0;
    int free_times = 0;
    int share_times = 0;
    int actionShareCount = 0;
    int actionChargeCount = 0;
    bool hasDonated_whenIsFirstLoginIn = false;

    // ---- pay ----
    std::vector<PayRecord> payinfo;
    int levelOfFirstPay = 0;  // tiers bought, -1 once all are bought
    int isBuyMatchPackage = 0;
    bool bCharge_6Yuan = false;
    int nChargeGiftCount = 0;

    // ---- mail ----
    std::vector<bs::client::MailItem> mails;
    std::vector<bs::client::MailItem> systemMails;
    std::vector<bs::client::MailItem> messageMails;
    int newMailCount = 0;

    // ---- tasks and activities ----
    std::map<std::string, bs::clientex::TaskSystemItem> taskList;
    // Holds the hall's task notice; it has no data of its own.
    UserInfoNotice taskInfo;
    std::optional<ExtendInfo> extendInfo;
    bool onlineTaskState = false;
    int onlineTaskCurLevel = 0;
    std::vector<bs::clientex::OnlineTaskItem> onlineTaskItems;
    bool vipTaskState = false;
    int64_t shareTaskID = 0;
    int shareState = 0;  // 3 when there is no share task
    bool messageState = false;
    std::optional<bs::client::LuckyDrawConfigRsp> luckyDraw_config;
    std::optional<bs::client::SigninConfigRsp> signConfig;
    std::optional<bs::client::GetSignRewardConfigRsp> signDataRsp;
    std::optional<bs::clientex::NewUserSignListRsp> newUserSevenconfig;
    // Rank type -> rows {userid, ranking, photo, nick_name, valuesnum, typeid, gameid, addTime}.
    std::map<std::string, std::vector<nlohmann::json>> rankInfo;
    std::map<std::string, int64_t> rankInfoCount;
    // List kind (1 friends, 2 recommended, 3 applications, 5 search) -> players.
    std::map<std::string, std::vector<bs::friends::FriendUser>> friendInfo;
    std::optional<nlohmann::json> dataMarket;
    nlohmann::json marketInfo = nlohmann::json::object();  // QQ, phone, orderinfo

    // ---- red-dot flags ----
    bool taskFlag = false;
    bool activityFlag = false;
    bool pocketFlag = false;
    bool mailMessageFuJian = false;
    bool mailSystemFlag = false;

    // ---- kept for the hall's layout, read by no other part ----
    bool bOpenJD = false;
    bool huodongFlag = false;
    bool isShowDeZhou = true;
    bool isShowWeiQi = true;
    bool openbg = true;
    bool openeffect = true;
    int HuaFeiDoor = 0;
    int pay_level = 0;
    nlohmann::json huodongInfo = nlohmann::json::object();
    LastGameRecord lastGame;

  protected:
    // The helpers and notices installed on `cards` and `extendInfo`; they go
    // with their field at each reset.
    UserInfoNotice cardsHelpers_;
    UserInfoNotice extendInfoHelpers_;
};

}  // namespace core
