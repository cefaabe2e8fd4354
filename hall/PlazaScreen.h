#pragma once
// What the hall controller asks of the hall main screen (its child
// "redBagHall", mjhall_landScape), beside what the hub asks of it through
// hub::HallScreen and hub::DataTransHooksTarget. The controller reaches the
// screen only through this interface.
//
// Every operation is called as it is: a pure one has a body on each screen
// (an empty one where the screen shows nothing), the others default to
// doing nothing.
//
// Game records, tiles and the default game list travel as JSON: a record is
// an object of the fields the page data carries ("pageid", "gameid",
// "gamekind", "visible", "group", the "..._list" arrays of a combined tile).
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "client.pb.h"
#include "clientex.pb.h"
#include "friend.pb.h"
#include "hallclient.pb.h"
#include "hub/DataTransHooksTarget.h"
#include "hub/HallScreen.h"

namespace hall {

class SafeBoxTarget;

class PlazaScreen : public hub::HallScreen, public hub::DataTransHooksTarget {
  public:
    using hub::DataTransHooksTarget::offers;

    // ---- overlay, header and balances ----

    virtual void hideLoadingView() = 0;
    // The player's WeChat avatar arrived.
    virtual void UpdateFaceFromWx() = 0;
    virtual void refreshLevel(int vipLevel, int64_t expireTime, int64_t remainSeconds) = 0;
    // App-Store channels: a gold-bean balance closes the charge pop-ups.
    virtual void hideAllChargePopLayer() = 0;
    // "activity" or "monthVIP".
    virtual void refreshTargetView(const std::string& name) = 0;
    // The safe box while it is open; nullptr otherwise.
    virtual SafeBoxTarget* safeBox() { return nullptr; }
    // The fragments won: a fund item {"id", "count"} from a balance reply, or
    // {"name", "count"} from a fragment exchange.
    virtual void showHuodongPocket(const nlohmann::json& record) = 0;

    // ---- sign-in, noble, league, roll messages, configuration ----

    virtual void onSignClick() = 0;
    virtual void newsignOrMrqd() = 0;
    // Opens the daily sign-in dialog; `after` runs when it closes.
    virtual void onGetSignData(const bs::client::GetSignRewardConfigRsp& reply,
                               std::function<void()> after) = 0;
    virtual void checkFudaiRealGift() {}
    // The day's logon count.
    virtual void checkOtherPopLayer(int /*logonCount*/) {}
    virtual void refreshVipLevel() {}
    virtual void nobleClick(const bs::client::GetNobleRewardRsp& /*reply*/) {}
    virtual void setRedbagRankListInfo(const bs::client::GetLeagueTableRsp& reply) = 0;
    virtual void setRedbagRankUserInfo(const bs::client::GetLeagueUserInfoRsp& reply) = 0;
    virtual void addRollMsg(const bs::client::RollMessage& reply) = 0;
    // The player's own game order, by ascending sort order.
    virtual void GetPersonalGameList(const std::vector<bs::client::PersonalGame>& list) = 0;
    // The server configuration (UserInfo::appConfig) changed.
    virtual void setSharePercent() = 0;

    // ---- friends, tasks, activities ----

    // Tab 1 friends, 2 recommended, 3 applications, 5 search result.
    virtual void setRedbagFriendListInfo(const std::vector<bs::friends::FriendUser>& /*list*/,
                                         int /*tab*/) {}
    virtual void taskSystemListRsp(const bs::clientex::TaskSystemListRsp& reply) = 0;
    virtual void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) = 0;
    virtual void onNewSevenGift(const bs::clientex::NewUserSignListRsp& reply) = 0;
    virtual void levelTaskListRsp(const bs::clientex::LevelTaskListRsp& reply) = 0;
    virtual void drawLevelTaskGiftRsp(const bs::clientex::DrawLevelTaskGiftRsp& reply) = 0;
    virtual void onlineGiftRsp(const bs::clientex::OnlineTaskConfigRsp& reply) = 0;
    virtual void drawOnlineGiftRsp(const bs::clientex::DrawOnlineTaskGiftRsp& reply) = 0;
    virtual void getActivityListRsp(const bs::clientex::GetActivityListRsp& reply) = 0;
    virtual void refreshActivityRsp(const bs::clientex::RefreshActivityRsp& reply) = 0;
    virtual void getActivityRewardRsp(const bs::clientex::GetActivityRewardRsp& reply) = 0;
    virtual void activityStateNotice(const bs::clientex::ActivityStateNotice& reply) = 0;
    virtual void hideSpringActivity() {}

    // ---- game list, pages and plans ----

    // The game records of a default game list's "gamekinds" entries.
    virtual nlohmann::json getDefaultData(const nlohmann::json& gamekinds) = 0;
    // The tiles to show and, from the page data, every game record.
    virtual void refreshGameScrollView(const nlohmann::json& tiles,
                                       const std::optional<nlohmann::json>& records) = 0;
    virtual void jumpToGameByPageId(int64_t pageId) = 0;
    virtual void setQuickStartGameName() {}
    virtual void updateMatchItemInfo(int64_t planId,
                                     const bs::hallclient::startPointItem& point) = 0;
    // The summed online counts of a page or of a game kind's quick list.
    virtual void refreshOnlineNums(int64_t /*pageId*/, int64_t /*count*/) {}
    virtual void refreshOnlineNumsByGameKind(int64_t /*gameKind*/, int64_t /*count*/) {}
    virtual void refreshDDZRoomsWhenInReview() {}
    virtual void customShowRooms(const std::string& /*notes*/) {}
};

}  // namespace hall
