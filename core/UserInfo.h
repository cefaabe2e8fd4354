#pragma once
// UserInfo is the client's memory of the logged-on player and of the match in
// play: identity, balances, cards, the hall's match lists, the records of
// each match session, server switches and texts, daily counters, mails,
// tasks and the flags behind the hall's red dots. It is one service of the
// App for the whole run; the message hub and the hall controller fill it,
// and nearly every screen reads it.
//
// Fields are public members (UserInfoFields) that other parts read and
// assign directly; a plain assignment notifies nobody. Only the operations
// below raise events, synchronously: every listener has run before the
// operation returns.
//
// Lists and maps of three fields carry helper tables: `cards` (setMyCards),
// `extendInfo` (setExtendInfo) and `ChangeMails` (setMailList); `taskInfo`
// holds the hall's task notice (addNotice). changeData runs a helper by field
// and helper name, then the field's notice, then raises the four red-dot
// events.
//
// Getters that give "nothing" return an empty optional or a null pointer. A
// pointer into a map or list stays valid until that store is changed.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client.pb.h"
#include "core/UserInfoFields.h"
#include "core/UserInfoKey.h"
#include "core/UserInfoMatchConfig.h"
#include "core/UserInfoNotice.h"
#include "core/UserInfoRecords.h"
#include "core/Value.h"

namespace engine::ui {
class ImageView;
}

namespace core {

class UserInfo : public UserInfoFields {
  public:
    // The four events that make the hall recompute its red dots, in the
    // order changeData raises them.
    static const std::vector<std::string>& redPointEvents();
    // The store key of the own head image's name: this followed by the user id.
    static constexpr const char* kFaceImgKey = "cache_FaceImg_filename";
    // The image shown while the user has no own head image.
    static constexpr const char* kBlankFace = "commonModule/blank.png";

    // The constructor starts from the defaults, as reset leaves them.
    UserInfo();
    // Its helpers refer to the object itself, so it is never copied.
    UserInfo(const UserInfo&) = delete;
    UserInfo& operator=(const UserInfo&) = delete;

    // The running App's user state, created on first use.
    static UserInfo& getInstance();

    // ---- life ----

    // Every field back to its default. Kept: `paytypestatus`,
    // `sarvo_wxaccount`, `sarvo_headurl` and the mail helpers `ChangeMails`.
    void reset();
    // Zeroes the current-table fields; the per-session records stay.
    void clear();
    // The logon reply the host keeps, parsed anew on every call; an empty
    // message while the host holds none. After a password change in this
    // run its login_pass is the new one (changedLoginPass).
    bs::client::LoginRsp getMoreUserInfo() const;

    // ---- fields that outlive a reset ----

    // Pay type -> 1 on, 0 off; nothing until the first status is saved.
    std::optional<std::map<int64_t, int>> paytypestatus;
    std::optional<std::string> sarvo_wxaccount;
    std::optional<std::string> sarvo_headurl;
    // The mail helpers, installed by setMailList; nothing before.
    std::optional<UserInfoNotice> ChangeMails;
    // The hub's request for a plan's match detail (onSend_getMatchDetail),
    // used when an entry range is asked for before the detail arrived.
    std::function<void(int64_t planId)> onSend_getMatchDetail;

    // ---- plain accessors ----

    void setUserID(int64_t id) { userID = id; }
    int64_t getUserID() const { return userID; }
    void setLoginType(int type) { login_type = type; }
    int getLoginType() const { return login_type; }
    void setNobleLevel(int level) { nobleLevel = level; }
    std::optional<int> getNobleLevel() const { return nobleLevel; }
    void setPageId(int64_t page) { pageId = page; }
    int64_t getPageId() const { return pageId; }
    void setTickets(int64_t count) { tickets = count; }
    int64_t getTickets() const { return tickets; }
    void setBankGold(int64_t gold) { bankGold = gold; }
    int64_t getBankGold() const { return bankGold; }
    void setPlutusCat(int64_t count) { plutusCat = count; }
    int64_t getPlutusCat() const { return plutusCat; }
    // Stores the count in units of 10000, rounded down.
    void setIntegralFlow(int64_t count);
    int64_t getIntegralFlow() const { return integralFlow; }
    void setRoundID(std::string id) { round_id = std::move(id); }
    const std::optional<std::string>& getRoundID() const { return round_id; }
    // Rebuilds the map keyed by each task's id; a later task of an id wins.
    void setTaskList(const std::vector<bs::clientex::TaskSystemItem>& tasks);
    std::map<std::string, bs::clientex::TaskSystemItem>& getTaskList() { return taskList; }
    void setLuckyDrawConfig(bs::client::LuckyDrawConfigRsp config) {
        luckyDraw_config = std::move(config);
    }
    const std::optional<bs::client::LuckyDrawConfigRsp>& getLuckyDrawConfig() const {
        return luckyDraw_config;
    }
    void setSignConfig(bs::client::SigninConfigRsp config) { signConfig = std::move(config); }
    const std::optional<bs::client::SigninConfigRsp>& getSignConfig() const { return signConfig; }
    void setSignDataRsp(bs::client::GetSignRewardConfigRsp reply) {
        signDataRsp = std::move(reply);
    }
    const std::optional<bs::client::GetSignRewardConfigRsp>& getSignDataRsp() const {
        return signDataRsp;
    }
    void setNewUserSevenconfig(bs::clientex::NewUserSignListRsp config) {
        newUserSevenconfig = std::move(config);
    }
    const std::optional<bs::clientex::NewUserSignListRsp>& getNewUserSevenconfig() const {
        return newUserSevenconfig;
    }
    void setOnlineTaskCurLevel(int level) { onlineTaskCurLevel = level; }
    void setOnlineTaskItems(std::vector<bs::clientex::OnlineTaskItem> items) {
        onlineTaskItems = std::move(items);
    }
    std::vector<bs::clientex::OnlineTaskItem>& getOnlineTaskItems() { return onlineTaskItems; }
    void setShareTaskID(int64_t id) { shareTaskID = id; }
    void set_seat_id(int seat) { seat_id = seat; }
    void set_is_roundstart(bool started) { is_roundstart = started; }
    // Nothing, like an empty map, stores an empty map.
    void UpdateTableUsers(std::map<std::string, bs::types::UserRoomInfo> users = {}) {
        tableusers = std::move(users);
    }
    std::map<std::string, bs::types::UserRoomInfo>& GetTableUsers() { return tableusers; }
    void resetPayInfo() { payinfo = {}; }
    // The list itself: the personal centre appends the records it fetched.
    std::vector<PayRecord>& getPayInfo() { return payinfo; }
    std::optional<ExtendInfo>& getExtendInfo() { return extendInfo; }
    std::vector<UserCard>& getMyCards() { return cards; }
    std::vector<bs::client::MailItem>& getSystemMailList() { return systemMails; }
    std::vector<bs::client::MailItem>& getMessageMailList() { return messageMails; }

    // Pay-type switches. A type that is missing, not a number or not above 0
    // is ignored; the state is stored as a number (a state that is no number
    // drops the type's entry).
    void savePaytypeStatus(const Value& type, const Value& state);
    std::optional<int> getPaytypeStatus(const Value& type) const;
    const std::optional<std::map<int64_t, int>>& getAllPayTypeStatus() const {
        return paytypestatus;
    }
    void ResetPayTypeStatus() { paytypestatus.emplace(); }

    // ---- setters that raise "redBagHall_NewPoint" after storing ----

    void setShareState(int state);
    void setMessageState(bool state);
    void setOnlineTaskState(bool state);
    void setVipTaskState(bool state);
    void setNewMailCount(int count);

    // ---- per-session records ----

    void set_match_id(const UserInfoKey& session, int64_t v) { setSession(session, "match_id", v); }
    void set_group_id(const UserInfoKey& session, int64_t v) { setSession(session, "group_id", v); }
    void set_table_logic_appid(const UserInfoKey& session, int64_t v) {
        setSession(session, "table_logic_appid", v);
    }
    void set_table_id(const UserInfoKey& session, int64_t v) { setSession(session, "table_id", v); }
    void set_mp_appid(const UserInfoKey& session, int64_t v) { setSession(session, "mp_appid", v); }
    void set_game_kind(const UserInfoKey& session, int64_t v) {
        setSession(session, "game_kind", v);
    }
    void set_rank_appid(const UserInfoKey& session, int64_t v) {
        setSession(session, "rank_appid", v);
    }
    void set_rank_objectid(const UserInfoKey& session, int64_t v) {
        setSession(session, "rank_objectid", v);
    }
    std::optional<int64_t> get_match_id(const UserInfoKey& s) const {
        return session(s, "match_id");
    }
    std::optional<int64_t> get_group_id(const UserInfoKey& s) const {
        return session(s, "group_id");
    }
    std::optional<int64_t> get_table_logic_appid(const UserInfoKey& s) const {
        return session(s, "table_logic_appid");
    }
    std::optional<int64_t> get_table_id(const UserInfoKey& s) const {
        return session(s, "table_id");
    }
    std::optional<int64_t> get_mp_appid(const UserInfoKey& s) const {
        return session(s, "mp_appid");
    }
    std::optional<int64_t> get_game_kind(const UserInfoKey& s) const {
        return session(s, "game_kind");
    }
    std::optional<int64_t> get_rank_appid(const UserInfoKey& s) const {
        return session(s, "rank_appid");
    }
    std::optional<int64_t> get_rank_objectid(const UserInfoKey& s) const {
        return session(s, "rank_objectid");
    }
    // Creates the session's record on first use and sets one field of it.
    void SaveUserMatchInfo(const UserInfoKey& session, std::string_view field, int64_t value);
    // The session's record; nothing when it has none.
    const UserMatchInfo* getUserMatchInfo(const UserInfoKey& session) const;

    // ---- change notices ----

    // Stores the notice in the field's helper table and runs it through
    // changeData(field, "notice"). Nothing for a field without a table.
    void addNotice(const std::string& field, NoticeFunction notice);
    // Runs the field's helper of that name with the arguments; then, when the
    // field carries a notice, the notice (once, also for helper "notice") and
    // the four red-dot events. Gives the helper's results; nothing (and no
    // event) when the field has no such helper.
    template <class... Args>
    NoticeValues changeData(const std::string& field, const std::string& helper, Args&&... args) {
        return changeDataWith(field, helper, NoticeValues{std::any(std::forward<Args>(args))...});
    }
    NoticeValues changeDataWith(const std::string& field, const std::string& helper,
                                const NoticeValues& args);

    // ---- helper installers ----

    // The relive-card list, with the helpers format, add and remove and the
    // notice that sets `pocketFlag`.
    void setMyCards(std::vector<bs::client::ReliveCardItem> list);
    // The mail list: `systemMails` from the mails of type 1 or 2,
    // `messageMails` emptied, and the helpers remove, read, get, changeState
    // and selectEnable with the notice that sets the two mail flags.
    void setMailList(std::vector<bs::client::MailItem> list);
    // The extension-task reply and its missions, with the helper complete
    // and the notice that sets `activityFlag`.
    void setExtendInfo(bs::client::GetExtensionTaskRsp reply,
                       std::vector<bs::client::Extensions> missions);

    // ---- custom faces ----

    // Keeps the name of the own head image and stores it under
    // "cache_FaceImg_filename" + user id, flushed at once.
    void SetCustomFace(const std::string& name);
    const std::optional<std::string>& GetCustomFace() const { return custom_face_filename; }
    // The own head image scaled to width by height (the stored name is read
    // first when none is kept); the blank head without a name.
    std::shared_ptr<engine::ui::ImageView> getGustomFaceImg(float width, float height);

    // ---- match lists (stores keyed by decimal text) ----

    void setMatchDetail(const UserInfoKey& plan, const bs::hallclient::GetMatchDetailRsp& detail);
    void setMatchDetail(const UserInfoKey& plan, bs::hallclient::GetMatchDetailRsp&& detail);
    // The plan's stored detail emptied (made when the plan has none), for a
    // reply to fill in place: the same as setMatchDetail of what it is filled
    // with, without a message made and dropped per plan.
    bs::hallclient::GetMatchDetailRsp& resetMatchDetail(const UserInfoKey& plan);
    const bs::hallclient::GetMatchDetailRsp* getMatchDetail(const UserInfoKey& plan) const;
    void setCurMatchDetail(bs::hallclient::GetMatchDetailRsp detail) {
        curmatchDetail = std::move(detail);
    }
    const std::optional<bs::hallclient::GetMatchDetailRsp>& getCurMatchDetail() const {
        return curmatchDetail;
    }
    void setMatchID(const UserInfoKey& plan, int64_t match);
    void removeMatchID(const UserInfoKey& plan);
    // The plan whose match id has the same decimal text; -1 when none (the
    // lowest plan key when several hold it).
    int64_t getplanidbymatchid(const UserInfoKey& match) const;
    int64_t getmatchidbyplanid(const UserInfoKey& plan) const;
    void addSignInfo(const UserInfoKey& plan);
    void removeSignInfo(const UserInfoKey& plan);
    bool HasSignUp(const UserInfoKey& plan) const;
    void saveStartPoint(const UserInfoKey& plan, bs::hallclient::startPointItem point);
    const bs::hallclient::startPointItem* getStartPoint(const UserInfoKey& plan) const;
    void saveQuickList(const UserInfoKey& kind, std::vector<PlanNode> list);
    std::vector<PlanNode>* getQuickList(const UserInfoKey& kind);
    void rsetQuickList() { quicklist.clear(); }
    // Sorts the kind's quick list by `quick_start`, high to low, and gives
    // its first entry; nothing for a missing or empty list.
    const PlanNode* getQuickMatchMaxValue(const UserInfoKey& kind);
    // Appends the node unless the page lists its plan already.
    void addDataByPageId(const UserInfoKey& page, const PlanNode& node);
    void addDataByPageId(const UserInfoKey& page, PlanNode&& node);
    // The nodes in their order, each as addDataByPageId adds it (a plan the
    // page lists already, or listed earlier in `nodes`, is left out), in one
    // pass over the page's list.
    void addAllDataByPageId(const UserInfoKey& page, std::vector<PlanNode>&& nodes);
    void saveDataByPageId(const UserInfoKey& page, std::vector<PlanNode> list);
    std::vector<PlanNode>* getDataByPageId(const UserInfoKey& page);
    void setGameWebConfigByPageId(const UserInfoKey& page, nlohmann::json config);
    const nlohmann::json* getGameWebConfigByPageId(const UserInfoKey& page) const;

    // ---- match rules ----

    // The first configuration item of the current match detail with that id,
    // its value as the message holds it.
    std::optional<std::string> getMatchConfigById(int itemId) const;
    // The entry check of the current match detail: 0 may enter, -1 at or
    // below the minimum (10001), 1 above the maximum (10011). Without a
    // balance, the beans for fund 9 and the coins for fund 10 are taken.
    int checkPlayerReady(int fundId, std::optional<double> balance = std::nullopt) const;
    // The entry range of a plan node from its plan's match detail; asks the
    // hub for a detail that has not arrived and goes on without items.
    PersonalData createPersonalData(const PlanNode& node) const;
    // The room to enter for quick start on a hall page by the gold coins.
    std::optional<QuickStartChoice> quickStartPlanid(const UserInfoKey& page);
    // The same room's node in the page's list, not copied; nullptr for none.
    const PlanNode* quickStartPlan(const UserInfoKey& page);
    // The hall page for quick start by the gold coins; nothing below 0.
    std::optional<int> getQuickStartPageId() const;
    // The text for a join reply: its own text when not empty, else the
    // sign-up (cancel false) or withdrawal (true or missing) text of the code.
    static std::string getreturn_code(std::optional<bool> isCancel, int result,
                                      const std::string& resultInfo);
    // The display name of a game id, or nothing.
    static std::optional<std::string> getGameNameByGameId(const UserInfoKey& gameId);

    // ---- hall navigation ----

    void setLastGame(int64_t page) { lastGamePageId = page; }
    std::optional<int64_t> getLastGame() const { return lastGamePageId; }
    void setH5GameID(int64_t id) { h5GameID = id; }
    int64_t getH5GameID() const { return h5GameID; }
    // Appends the name to `favouriteGame`, without a separator.
    void setPlayedGame(const std::string& name) { favouriteGame += name; }
    // The 1-based byte position of the name in `favouriteGame`, or nothing.
    std::optional<size_t> isPlayedGame(const std::string& name) const;

  private:
    void setSession(const UserInfoKey& key, std::string_view field, int64_t value) {
        SaveUserMatchInfo(key, field, value);
    }
    std::optional<int64_t> session(const UserInfoKey& key, std::string_view field) const;
    // The helper table of a field that holds one; nothing for other fields.
    UserInfoNotice* helperTable(const std::string& field);
    void raiseRedPointEvents() const;

    // Helpers of the card list, the mails and the extension tasks.
    NoticeValues cardsFormat(const NoticeValues& args) const;
    NoticeValues cardsAdd(const NoticeValues& args);
    NoticeValues cardsRemove(const NoticeValues& args);
    bool cardsNotice();
    std::vector<bs::client::MailItem>* mailList(const std::any* code);
    bool mailNotice();
    NoticeValues extendComplete(const NoticeValues& args);
    bool extendNotice();

    // The node quick start picks on the page, with its range and the upper
    // limit it was picked by.
    const PlanNode* pickQuickStart(const UserInfoKey& page, PersonalData& range, double& max);
    // The entry ranges of a page's nodes, in their order.
    const std::vector<PersonalData>& entryRangesOf(const std::vector<PlanNode>& nodes) const;

    // The entry range read from a plan's configuration bytes, with those
    // bytes: a range is read again only when its plan's detail holds other
    // bytes.
    struct EntryRange {
        std::string titleMatch;
        PersonalData range;
    };
    mutable std::unordered_map<int64_t, EntryRange> entryRanges_;
    // Quick start weighs every plan of a page on every balance: the ranges
    // of a page's nodes are kept while no match detail and no page list has
    // been written (planDataWrites_ counts those writes) and the page's
    // list (they are kept by) holds the same plans. A page one of whose plans
    // has no detail yet is not kept: each weighing asks for that detail again.
    struct PageRanges {
        uint64_t writes = 0;
        std::vector<int64_t> plans;
        std::vector<PersonalData> ranges;
        bool complete = false;
    };
    mutable std::unordered_map<const std::vector<PlanNode>*, PageRanges> pageRanges_;
    uint64_t planDataWrites_ = 0;
};

}  // namespace core
