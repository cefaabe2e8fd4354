#pragma once
// mjhall_landScape, the hall main screen in its least form: a layer with the
// operations the hall controller (PlazaScreen) and the hub (hub::HallScreen,
// hub::DataTransHooksTarget) call, so that the hall runs end to end. It keeps
// the state those callers rely on (the game records of the last game list
// as `datalist`, the friend lists in UserInfo::friendInfo) and draws nothing.
// It opens the screens of later subsystems through hall::PlazaNeighbours:
// the mailbox for each "Fresh_Mail_Data" list, the recharge centre for its
// shop button "btn_mall", and it keeps the hall's one hidden safe box as its
// child "safeBox".
//
// The full hall screen adds what the player sees and touches: its layout
// with the header (face, nick name, balances, noble level), the game tiles
// and the launch router, the rooms and match entries with their checks, the
// entry pop-up chain, red dots, marquee bars, settings, the first-charge,
// lucky-bag, share and flash-sale entries, and the game-package download
// delegate.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "hall/PlazaScreen.h"

namespace hall {

class mjhall_landScape : public engine::Layer, public PlazaScreen {
  public:
    static std::shared_ptr<mjhall_landScape> create();
    mjhall_landScape() = default;
    const char* getDescription() const override { return "mjhall_landScape"; }

    static constexpr const char* kMailEvent = "Fresh_Mail_Data";
    static constexpr const char* kMailLayerName = "mailLayer";
    static constexpr const char* kShopButton = "btn_mall";
    static constexpr const char* kShopName = "myself_shop";
    static constexpr const char* kSafeBoxName = "safeBox";

    // Starts listening to the mail lists, once for the screen's life.
    void onEnter() override;

    // A mail list of the user centre: in the stored mode 1 (also when none
    // is stored) it refreshes the running scene's mailbox or opens one; in
    // every mode it recounts the mails that need the player.
    void onFreshMailData(const nlohmann::json& mails);

    bool offers(hub::HallScreenOp op) const override;
    bool offers(hub::HookOp op) const override;
    bool offers(PlazaScreenOp op) const override;

    // ---- hub::HallScreen and hub::DataTransHooksTarget ----

    void onFuDaiRequest() override {}
    void refreshFirstPay(int /*level*/) override {}
    void refreshFundInfo() override {}
    void onVertifyClick() override {}
    void showChiperCard(const std::string& /*cardNumber*/,
                        const std::string& /*cardPassword*/) override {}
    void CheckFirstGift(const FirstGiftRecord& /*record*/) override {}
    void onGetPanicBuyingListRsp(const std::vector<hub::PanicBuyingRow>& /*rows*/, bool /*onSale*/,
                                 bool /*autoPop*/, std::function<void()> /*onClose*/) override {}
    void onPanicBuyVerity(const core::Value& /*itemType*/, const core::Value& /*itemPrice*/,
                          const core::Value& /*sysId*/,
                          const core::Value& /*presentPrice*/) override {}
    // The hall's buttons by name: "btn_mall" opens the recharge centre. The
    // desktop client served from the host's own plaza has none of them.
    void ontouch_event(const engine::NodePtr& button) override;
    // The game records of the last game list; nothing before the first.
    const nlohmann::json* datalist() const override { return datalist_ ? &*datalist_ : nullptr; }

    // ---- PlazaScreen ----

    void hideLoadingView() override {}
    // The child "safeBox", when this assembly has a safe box.
    SafeBoxTarget* safeBox() override;
    void UpdateFaceFromWx() override {}
    void refreshLevel(int /*vipLevel*/, int64_t /*expireTime*/,
                      int64_t /*remainSeconds*/) override {}
    void hideAllChargePopLayer() override {}
    void refreshTargetView(const std::string& /*name*/) override {}
    void showHuodongPocket(const nlohmann::json& /*record*/) override {}
    void onSignClick() override {}
    void newsignOrMrqd() override {}
    void onGetSignData(const bs::client::GetSignRewardConfigRsp& /*reply*/,
                       std::function<void()> /*after*/) override {}
    void checkFudaiRealGift() override {}
    void checkOtherPopLayer(int /*logonCount*/) override {}
    void refreshVipLevel() override {}
    void nobleClick(const bs::client::GetNobleRewardRsp& /*reply*/) override {}
    void setRedbagRankListInfo(const bs::client::GetLeagueTableRsp& /*reply*/) override {}
    void setRedbagRankUserInfo(const bs::client::GetLeagueUserInfoRsp& /*reply*/) override {}
    void addRollMsg(const bs::client::RollMessage& /*reply*/) override {}
    void GetPersonalGameList(const std::vector<bs::client::PersonalGame>& /*list*/) override {}
    void setSharePercent() override {}
    // Keeps the list, ordered by ascending online state, as friend list `tab`.
    void setRedbagFriendListInfo(const std::vector<bs::friends::FriendUser>& list,
                                 int tab) override;
    void taskSystemListRsp(const bs::clientex::TaskSystemListRsp& /*reply*/) override {}
    void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& /*reply*/) override {}
    void onNewSevenGift(const bs::clientex::NewUserSignListRsp& /*reply*/) override {}
    void levelTaskListRsp(const bs::clientex::LevelTaskListRsp& /*reply*/) override {}
    void drawLevelTaskGiftRsp(const bs::clientex::DrawLevelTaskGiftRsp& /*reply*/) override {}
    void onlineGiftRsp(const bs::clientex::OnlineTaskConfigRsp& /*reply*/) override {}
    void drawOnlineGiftRsp(const bs::clientex::DrawOnlineTaskGiftRsp& /*reply*/) override {}
    void getActivityListRsp(const bs::clientex::GetActivityListRsp& /*reply*/) override {}
    void refreshActivityRsp(const bs::clientex::RefreshActivityRsp& /*reply*/) override {}
    void getActivityRewardRsp(const bs::clientex::GetActivityRewardRsp& /*reply*/) override {}
    void activityStateNotice(const bs::clientex::ActivityStateNotice& /*reply*/) override {}
    void hideSpringActivity() override {}
    // The entries as they are.
    nlohmann::json getDefaultData(const nlohmann::json& gamekinds) override { return gamekinds; }
    // Keeps the game records (the tiles when no records come) as `datalist`.
    void refreshGameScrollView(const nlohmann::json& tiles,
                               const std::optional<nlohmann::json>& records) override;
    void jumpToGameByPageId(int64_t /*pageId*/) override {}
    void setQuickStartGameName() override {}
    void updateMatchItemInfo(int64_t /*planId*/,
                             const bs::hallclient::startPointItem& /*point*/) override {}

  private:
    void addSafeBox();
    void openShop();

    std::optional<nlohmann::json> datalist_;
    bool listening_ = false;
};

}  // namespace hall
