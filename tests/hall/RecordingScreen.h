#pragma once
// A hall screen for the controller's tests: it records every call it gets,
// in order, into a shared log ("refreshFundInfo", "refreshTargetView(activity)",
// ...) and keeps the arguments the tests look at.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "hall/PlazaScreen.h"

namespace hall {

class RecordingScreen : public engine::Layer, public PlazaScreen {
  public:
    using Log = std::vector<std::string>;

    RecordingScreen(std::shared_ptr<Log> log, bool redBag)
        : log_(std::move(log)), redBag_(redBag) {}

    bool offers(hub::HookOp op) const override;

    void refreshFundInfo() override { note("refreshFundInfo"); }
    void CheckFirstGift(const FirstGiftRecord&) override { note("CheckFirstGift"); }
    void ShowFirstRedBag(const core::Value& v) override {
        note("ShowFirstRedBag(" + v.toText() + ")");
    }

    void hideLoadingView() override { note("hideLoadingView"); }
    void UpdateFaceFromWx() override { note("UpdateFaceFromWx"); }
    void refreshLevel(int level, int64_t expire, int64_t remain) override;
    void hideAllChargePopLayer() override { note("hideAllChargePopLayer"); }
    void refreshTargetView(const std::string& name) override {
        note("refreshTargetView(" + name + ")");
    }
    void showHuodongPocket(const nlohmann::json& record) override;
    void onSignClick() override { note("onSignClick"); }
    void newsignOrMrqd() override { note("newsignOrMrqd"); }
    void onGetSignData(const bs::client::GetSignRewardConfigRsp&,
                       std::function<void()> after) override;
    void checkFudaiRealGift() override { note("checkFudaiRealGift"); }
    void checkOtherPopLayer(int count) override {
        note("checkOtherPopLayer(" + std::to_string(count) + ")");
    }
    void refreshVipLevel() override { note("refreshVipLevel"); }
    void nobleClick(const bs::client::GetNobleRewardRsp&) override { note("nobleClick"); }
    void setRedbagRankListInfo(const bs::client::GetLeagueTableRsp&) override {
        note("setRedbagRankListInfo");
    }
    void setRedbagRankUserInfo(const bs::client::GetLeagueUserInfoRsp&) override {
        note("setRedbagRankUserInfo");
    }
    void addRollMsg(const bs::client::RollMessage&) override { note("addRollMsg"); }
    void GetPersonalGameList(const std::vector<bs::client::PersonalGame>& list) override;
    void setSharePercent() override { note("setSharePercent"); }
    void setRedbagFriendListInfo(const std::vector<bs::friends::FriendUser>& list,
                                 int tab) override;
    void taskSystemListRsp(const bs::clientex::TaskSystemListRsp&) override {
        note("taskSystemListRsp");
    }
    void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp&) override {
        note("drawTaskSystemGiftRsp");
    }
    void onNewSevenGift(const bs::clientex::NewUserSignListRsp&) override {
        note("onNewSevenGift");
    }
    void levelTaskListRsp(const bs::clientex::LevelTaskListRsp&) override {
        note("levelTaskListRsp");
    }
    void drawLevelTaskGiftRsp(const bs::clientex::DrawLevelTaskGiftRsp&) override {
        note("drawLevelTaskGiftRsp");
    }
    void onlineGiftRsp(const bs::clientex::OnlineTaskConfigRsp&) override { note("onlineGiftRsp"); }
    void drawOnlineGiftRsp(const bs::clientex::DrawOnlineTaskGiftRsp&) override {
        note("drawOnlineGiftRsp");
    }
    void getActivityListRsp(const bs::clientex::GetActivityListRsp&) override {
        note("getActivityListRsp");
    }
    void refreshActivityRsp(const bs::clientex::RefreshActivityRsp&) override {
        note("refreshActivityRsp");
    }
    void getActivityRewardRsp(const bs::clientex::GetActivityRewardRsp&) override {
        note("getActivityRewardRsp");
    }
    void activityStateNotice(const bs::clientex::ActivityStateNotice&) override {
        note("activityStateNotice");
    }
    void hideSpringActivity() override { note("hideSpringActivity"); }
    nlohmann::json getDefaultData(const nlohmann::json& gamekinds) override;
    void refreshGameScrollView(const nlohmann::json& tiles,
                               const std::optional<nlohmann::json>& records) override;
    void jumpToGameByPageId(int64_t page) override {
        note("jumpToGameByPageId(" + std::to_string(page) + ")");
    }
    void setQuickStartGameName() override { note("setQuickStartGameName"); }
    void updateMatchItemInfo(int64_t plan, const bs::hallclient::startPointItem&) override {
        note("updateMatchItemInfo(" + std::to_string(plan) + ")");
    }
    void refreshOnlineNums(int64_t page, int64_t count) override;
    void refreshOnlineNumsByGameKind(int64_t kind, int64_t count) override;
    void refreshDDZRoomsWhenInReview() override { note("refreshDDZRoomsWhenInReview"); }
    void customShowRooms(const std::string& notes) override {
        note("customShowRooms(" + notes + ")");
    }

    SafeBoxTarget* safeBox() override { return box; }

    // The safe box the screen reports open.
    SafeBoxTarget* box = nullptr;
    // Arguments kept for the tests.
    std::function<void()> signDialogAfter;
    nlohmann::json tiles;
    std::optional<nlohmann::json> records;
    std::vector<int64_t> personalKinds;
    std::vector<int64_t> friendIds;
    nlohmann::json pocket;

  private:
    void note(const std::string& call) { log_->push_back(call); }

    std::shared_ptr<Log> log_;
    bool redBag_;
};

}  // namespace hall
