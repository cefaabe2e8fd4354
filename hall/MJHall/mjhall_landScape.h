#pragma once
// mjhall_landScape, the hall main screen: the player's face, nickname, noble
// level and balances in the top bar, the game tiles in the middle, the
// bottom bar and left column of buttons with their two pop-up menus, the
// marquee bars, and the hall's shared overlays. Every button goes through
// one dispatcher, ontouch_event, a table from the button's name to what it
// does, which the dialogs the hall opens use too.
//
// The screen also routes a tile tap (the launch router: a group layer, a
// package check, the rooms screen of the game as a scene of its own), checks
// a room tap against the plan's entry limits before it signs up, and is the
// package updater's game delegate.
//
// The screens of other subsystems that the hall opens are reached through
// hall::PlazaNeighbours; an empty slot opens nothing.
//
// The class is the façade that the hub, the hall controller, the dialogs and
// the tests call; the parts it owns are classes of their own in hall/, each
// kept by one member, and its members of the same name forward to them:
//   HallTopBar (topBar_)           top bar parts, balances, noble grade,
//                                  member badge, face picture
//   HallMenus (menus_)             the two pop-up menus and their timelines
//   HallPanels (panels_)           the panels' slide-in and notch margin
//   HallMarquees (marquees_)       the four marquee bars and roll messages
//   HallLuckyBag (luckyBag_)       the lucky bag's record, countdown marks and
//                                  physical prizes
//   HallShareReward (shareReward_) the reported share and its daily reward
//   HallStartUp (startUp_)         the entry's requests, music and timers
//   HallWeekCard (weekCard_)       the week card's label and its claim
//
// Source files: mjhall_landScape.cpp (building, overlays, stage listeners,
// faces, funds), mjhall_landScapeButtons.cpp (dispatcher table, left column
// and bottom bar, channel adaptation, red dots, sign-in entry, task
// centre), mjhall_landScapeGames.cpp (game list and launch router),
// mjhall_landScapeRooms.cpp (room entry checks, package checks and the
// download delegate), mjhall_landScapeStartup.cpp (the entry's listeners and
// pop-up chain, the replies of tasks, gifts and flash sales) and
// mjhall_landScapeLuckyBag.cpp (the lucky bag's requests; the share reward and
// the marquees' forwarders).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bridge/updateSingleGame.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "core/UserInfoRecords.h"
#include "core/eventConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/HallLuckyBag.h"
#include "hall/HallMarquees.h"
#include "hall/HallMenus.h"
#include "hall/HallPanels.h"
#include "hall/HallShareReward.h"
#include "hall/HallStartUp.h"
#include "hall/HallTopBar.h"
#include "hall/HallWeekCard.h"
#include "hall/HeldText.h"
#include "hall/NodeEventListeners.h"
#include "hall/PlazaScreen.h"

namespace core {
class UserInfo;
}

namespace hall {

class MarqueeText;
class MarqueeText1;
class MarqueeText2;
class MarqueeText3;
class mjhall_gameLayer;
class mjhall_rooms_layer;
struct RollRecord;

// The outcome of a room's entry check.
struct RoomEntryVerdict {
    bool admitted = false;
    // The gold is outside the limits: the guidance dialog speaks.
    bool guidance = false;
    // The tip of a refusal: the bean tips, or the gold tip where no
    // guidance is offered.
    std::string tip;
    // The describe text of the failure record.
    std::string describe;
};

class mjhall_landScape : public core::CXUiViewBase,
                         public PlazaScreen,
                         public bridge::GameUpdateDelegate {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_templateA.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Container", core::bindVar("Panel_Container", Panel_Container)},
        {"hall_top", core::bindVar("hall_top", hall_top)},
        {"hall_bottom", core::bindVar("hall_bottom", hall_bottom_)},
        {"hall_bottom_left", core::bindVar("hall_bottom_left", hall_bottom_left)},
        {"GamePageView", core::bindVar("GamePageView", GamePageView)},
        {"GameScrollView", core::bindVar("GameScrollView", GameScrollView)}};

    static constexpr const char* kMailEvent = "Fresh_Mail_Data";
    static constexpr const char* kMailLayerName = "mailLayer";
    static constexpr const char* kShopName = "myself_shop";
    static constexpr const char* kSafeBoxName = "safeBox";
    static constexpr const char* kRoomsName = "roomsLayer";
    static constexpr const char* kGameLayerName = "mjhall_gameLayer";
    static constexpr const char* kRollEvent = "ROLL_MESSAGE_NOTIFY";
    static constexpr const char* kRedPointEvent = "redBagHall_NewPoint";
    static constexpr const char* kHallEvent = "mjhall_landScape";
    static constexpr const char* kComingSoon = "敬请期待";
    static constexpr const char* kConnectingRooms = "正在连接房间中 ...";
    // The next request for a page's plans after a time-out.
    static constexpr const char* kRoomsRetryKey = "roomsRetry";
    // Modules of downloaded packages: the host runs them, never the client.
    static constexpr const char* kDoubleBuckleGameLayer = ".gameSK.src.RoomLayer.Game_Layer";
    static constexpr const char* kDoubleBuckleRoomsLayer = ".gameSK.src.RoomLayer.Rooms_Layer";
    static constexpr const char* kMoleGameModule = "gameDDS.src.srcHall.dds_main";
    static constexpr const char* kGame618UpdateScene = "game618.src.app.views.UpdateScene";
    // The host's own game type, as the client names it to the host.
    static constexpr const char* kVintoro = "Vintoro";
    // The beginner-guide plans of the mole games 516 and 726.
    static constexpr int64_t kDdsGuidePlan = 742;
    static constexpr int64_t kWgGuidePlan = 50817;
    // Taps closer together than this are one tap.
    static constexpr double kHitSeconds = 0.5;
    // A package check unanswered this long (beyond the version request's
    // own time limit) no longer holds its tile.
    static constexpr float kPackageCheckSeconds = 65;
    // The customer-service chat page (a live-chat service's page whose query
    // carries companyID, configID and jid).
    static constexpr const char* kServicePageSetting = "customer_service_page";

    static std::shared_ptr<mjhall_landScape> create();
    mjhall_landScape() {
        isNeedDoLayerOut = true;
        isOnTouchEable = true;
    }
    void onCreate();
    void onEnter() override;
    void onExit() override;
    // Also finds the sign-up detail dialog while it shows over a rooms scene.
    engine::NodePtr getChildByName(const std::string& name) const override;
    using engine::Node::getChildByName;

    // ---- bound layout ----
    std::shared_ptr<engine::ui::Layout> Panel_Container;
    std::shared_ptr<engine::ui::Layout> hall_top;
    std::shared_ptr<engine::ui::Layout> hall_bottom_;
    std::shared_ptr<engine::ui::Layout> hall_bottom_left;
    std::shared_ptr<engine::ui::PageView> GamePageView;
    std::shared_ptr<engine::ui::ScrollView> GameScrollView;

    // ---- building and adaptation (4.105) ----
    void init_touch();
    void IphoneXSRPos(std::optional<int> orientation = std::nullopt);
    void baiduChannelHide();
    void checkGameSpecialDeal();
    void hall_init_pos();
    void hall_effect(const std::string& mode);
    void initTanChuKuangUI();
    void onClickSafeBox();
    void ReFrshUserInfo();
    void receiveWeekCard();
    void onFirstPay(std::function<void()> onClose = {});
    void unLockTouch() { bLock = false; }
    void jumptoMatch();
    bool jumpToGameByPageId(int64_t pageId, std::optional<int64_t> planId);
    void UpdateFaceFrom_BrimoSDK();
    void updateFaceTexture(const std::string& name);
    void refreshGameButtonColor(const engine::NodePtr& button);
    void refreshGameButtonByZipKey(std::optional<int64_t> zipKey = std::nullopt);
    void onBackClick();
    // Opens or closes a pop-up menu; true opens.
    void showMenu(const engine::NodePtr& menu, bool open);
    // What the menu's button does.
    void toggleMenu(const engine::NodePtr& menu);

    // ---- red dots, sign-in entry, roll messages (4.106) ----
    void bindAllCircles();
    void bindAllPoints();
    void onPocketClick();
    void onSettingClick();
    void onNewSevenGift(const std::optional<bs::clientex::NewUserSignListRsp>& reply);
    void onGetSignData(const std::optional<bs::client::GetSignRewardConfigRsp>& reply,
                       std::function<void()> onClose);
    // A rich tip {type, rich_tips, show_area}.
    void addRollMsgRichText(const nlohmann::json& payload);
    // The records of the saved roll-message file, one record per line.
    static std::vector<RollRecord> readRollMsgs(const std::string& text);
    // Queues the saved roll messages on the plain bar.
    void loadSavedRollMsgs();

    // ---- game list and launch router (4.108) ----
    void onClickGames(const engine::NodePtr& button, std::optional<int64_t> taskPlanId);
    void onClickTargetRoomsLayer(const engine::NodePtr& button);
    void enterTargetRoomsLayer(const nlohmann::json& record,
                               std::optional<core::EventRecord> backRecord = std::nullopt);
    bool CheckGameRoomsOKByPageId(const nlohmann::json& record);
    void updateHitState() { isHit = false; }
    void onClickMatchRooms(const engine::NodePtr& button);
    void onClickDDZRooms(const engine::NodePtr& button);
    void quickStartRooms(const engine::NodePtr& button, const nlohmann::json& record,
                         const std::shared_ptr<core::Loading>& overlay);
    void processSecondGameLayer(const engine::NodePtr& button);
    void openApk(const std::string& processid, const std::string& gameurl);
    // The double-buckle game's own game layer, from its downloaded package.
    void enterDoubleBuckleGame(const engine::NodePtr& button);
    // The game type the native host runs itself.
    void enterVintoro(int64_t gameid);
    // A web game: the loading overlay until the game's address is known.
    void onClickH5Game(int64_t h5GameId);
    // The text an iOS app game takes: user id, account, password digest.
    static std::string appGameText();
    // The level name of a page's quick-start room ("初级场" ...).
    std::string getQuickStartGameName(int64_t pageId) const;
    // The hall's quick-start button: the last game's page, else the page
    // for the player's gold.
    void quickStart(const engine::NodePtr& button);
    std::optional<nlohmann::json> getRoomDataByPageid(int64_t pageId) const;

    // ---- room entry checks and package checks (4.109) ----
    void onClickRoom(const std::optional<core::PlanNode>& plan, std::optional<double> moneyType,
                     double canEnterValue, std::optional<double> canEnterMaxValue);
    // The check of a normal room (plan type 10) on the player's balances.
    static RoomEntryVerdict judgeNormalRoom(std::optional<double> moneyType, double minimum,
                                            std::optional<double> maximum, double gold,
                                            double beans);
    void checkDownloadAndUpdate(int64_t zipKey, const engine::NodePtr& button);

    // ---- package download delegate (4.110) ----
    bool offers(bridge::GameUpdateOp op) const override;
    void onNoNewVersion(const engine::NodePtr& sender) override;
    void onError(const engine::NodePtr& sender) override;
    void onProgress(int percent, const engine::NodePtr& sender) override;
    void onSuccess(const engine::NodePtr& sender, int queued) override;
    void onBusy() override;
    void waitingQuene(const engine::NodePtr& sender) override;

    // The mail list of the user centre (the "Fresh_Mail_Data" event).
    void onFreshMailData(const nlohmann::json& mails);

    bool offers(hub::HookOp op) const override;

    // ---- hub::HallScreen and hub::DataTransHooksTarget ----
    void onFuDaiRequest() override;
    void refreshFirstPay(int level) override;
    void refreshFundInfo() override;
    void onVertifyClick() override;
    void showChiperCard(const std::string& cardNumber, const std::string& cardPassword) override;
    void CheckFirstGift(const FirstGiftRecord& /*record*/) override {}
    void onGetPanicBuyingListRsp(const std::vector<hub::PanicBuyingRow>& rows, bool onSale,
                                 bool autoPop, std::function<void()> onClose) override;
    void onPanicBuyVerity(const core::Value& itemType, const core::Value& itemPrice,
                          const core::Value& sysId, const core::Value& presentPrice) override;
    void ontouch_event(const engine::NodePtr& button) override;
    const nlohmann::json* datalist() const override { return datalist_ ? &*datalist_ : nullptr; }
    // The bottom bar, whose shop button the hub presses for the host.
    engine::NodePtr hall_bottom() const override { return hall_bottom_; }
    // The share panel "shareLayer" when this assembly has one.
    SharePanel* shareView() override;

    // ---- PlazaScreen ----
    void hideLoadingView() override;
    SafeBoxTarget* safeBox() override;
    void UpdateFaceFromWx() override;
    void refreshLevel(int vipLevel, int64_t expireTime, int64_t remainSeconds) override;
    void hideAllChargePopLayer() override;
    void refreshTargetView(const std::string& name) override;
    void showHuodongPocket(const nlohmann::json& record) override;
    void onSignClick() override;
    void newsignOrMrqd() override;
    void onGetSignData(const bs::client::GetSignRewardConfigRsp& reply,
                       std::function<void()> after) override;
    void checkFudaiRealGift() override;
    void checkOtherPopLayer(int logonCount) override;
    void refreshVipLevel() override;
    void nobleClick(const bs::client::GetNobleRewardRsp& reply) override;
    void setRedbagRankListInfo(const bs::client::GetLeagueTableRsp& reply) override;
    void setRedbagRankUserInfo(const bs::client::GetLeagueUserInfoRsp& reply) override;
    void addRollMsg(const bs::client::RollMessage& reply) override;
    void GetPersonalGameList(const std::vector<bs::client::PersonalGame>& list) override;
    void setSharePercent() override;
    void setRedbagFriendListInfo(const std::vector<bs::friends::FriendUser>& list,
                                 int tab) override;
    void taskSystemListRsp(const bs::clientex::TaskSystemListRsp& reply) override;
    // Opens the task centre with the hall's jump callback.
    void onTaskClick();
    // A go-do press of the task centre: launches the game of the task's page
    // (with its plan), opens the page's own screen for the pages that are
    // screens (web game, real-name form, share), and removes the dialog;
    // nothing without a payload.
    void onTaskJump(engine::EventCustom& event);
    void openTaskPage(int64_t page);
    void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) override;
    void onNewSevenGift(const bs::clientex::NewUserSignListRsp& reply) override;
    void levelTaskListRsp(const bs::clientex::LevelTaskListRsp& reply) override;
    void drawLevelTaskGiftRsp(const bs::clientex::DrawLevelTaskGiftRsp& reply) override;
    void onlineGiftRsp(const bs::clientex::OnlineTaskConfigRsp& /*reply*/) override {}
    void drawOnlineGiftRsp(const bs::clientex::DrawOnlineTaskGiftRsp& reply) override;
    void getActivityListRsp(const bs::clientex::GetActivityListRsp& /*reply*/) override {}
    void refreshActivityRsp(const bs::clientex::RefreshActivityRsp& /*reply*/) override {}
    void getActivityRewardRsp(const bs::clientex::GetActivityRewardRsp& reply) override;
    void activityStateNotice(const bs::clientex::ActivityStateNotice& /*reply*/) override {}
    void hideSpringActivity() override;
    nlohmann::json getDefaultData(const nlohmann::json& gamekinds) override;
    void refreshGameScrollView(const nlohmann::json& tiles,
                               const std::optional<nlohmann::json>& records) override;
    void jumpToGameByPageId(int64_t pageId) override { jumpToGameByPageId(pageId, std::nullopt); }
    void setQuickStartGameName() override;
    void updateMatchItemInfo(int64_t /*planId*/,
                             const bs::hallclient::startPointItem& /*point*/) override {}

    // ---- start-up and entry pop-ups (mjhall_landScapeStartup.cpp) ----
    // The pop-up gate of the chain: at most once in this many hours.
    static constexpr double kPopGateHours = 6;
    static constexpr const char* kLogonCountKey = "User_Logon_Count";
    static constexpr const char* kPopGateKey = "pop_layer_cache_time";
    static constexpr const char* kXinShouKey = "xin_shou_pop_out";
    // The online-task clock's period and the lucky bag's countdown step.
    static constexpr double kOnlineTaskSeconds = 1200;
    static constexpr double kFuDaiTickSeconds = 1;
    void reqForTaskData();
    void checkXinShouGift();
    void closeClockScheduler();
    void onHuodongClick();
    void onMailClick();
    void onExitTransitionDidStart() override;
    bool onlineTaskClockRuns() const { return startUp_.onlineTaskClockRuns(); }
    bool fuDaiCountdownRuns() const { return startUp_.fuDaiCountdownRuns(); }
    const std::optional<nlohmann::json>& xinShouData() const { return xinShouData_; }

    // ---- lucky bag and share reward (mjhall_landScapeLuckyBag.cpp) ----
    static constexpr const char* kLastShareKey = "last_share_time_";
    static constexpr const char* kFirstShareAwardKey = "FIRSTSHAREGETAWARD";
    static constexpr const char* kShareFailedToast = "分享失败，请再尝试一次";
    static constexpr const char* kShareDoneToast = "分享成功";
    // The lucky-bag record: "type", "status", "activityStatus", "endTicks".
    const nlohmann::json& fudaiData() const { return luckyBag_.fudaiData(); }
    void onFuDaiWebRequest();
    void hall_requestGoodstabs();
    // The goods node of the bag list whose "@Fundid" is the id; empty when
    // there is none.
    pugi::xml_node searchFudaiRealGift(const std::optional<std::string>& fundId) const;
    // One step of the lucky-bag countdown.
    void fuDaiTick();
    // The host reported a completed share.
    void onWxShareSuccess();
    // Whether the next reported share counts (false: it is reported failed).
    static bool shareCounts();
    void HideMarqueeText(int n = 0);
    // The roll messages of this stay start empty; the saved periodic ones
    // become the plain bar's defaults.
    static constexpr const char* kLocalRollFile = HallMarquees::kLocalRollFile;
    void default_rollMsg();

    // ---- state read by callers and tests ----
    const std::optional<nlohmann::json>& allDataList() const { return allDataList_; }
    const std::vector<bs::client::PersonalGame>& personalGameList() const {
        return PersonalGameList;
    }
    std::shared_ptr<mjhall_rooms_layer> roomsLayer() const { return roomsLayer_.lock(); }
    std::shared_ptr<mjhall_gameLayer> gameLayer() const { return mjhall_gameLayer_.lock(); }
    const std::shared_ptr<core::Loading>& loadingOverlay() const { return loading; }
    const std::shared_ptr<MarqueeText>& marquee() const { return marquees_.marquee(); }
    const std::shared_ptr<MarqueeText1>& marquee1() const { return marquees_.marquee1(); }
    const std::shared_ptr<MarqueeText2>& marquee2() const { return marquees_.marquee2(); }
    const std::shared_ptr<MarqueeText3>& marquee3() const { return marquees_.marquee3(); }
    bool isMenuOpen() const { return menus_.isMenuOpen(); }
    bool isFunMenuOpen() const { return menus_.isFunMenuOpen(); }
    bool signUpLocked() const { return bLock; }
    // The tile of a game id in GameScrollView.
    std::shared_ptr<class mjhall_nodeItem> gameTile(int64_t gameId) const;
    int roomLinkCount() const { return roomLinkCount_; }

    // The hall's list of games: sorted, shaped and grouped.
    static nlohmann::json shapeDefaultList(const nlohmann::json& gamekinds);

  private:
    // The dispatcher's handlers, one per button name.
    struct Presses;

    engine::NodePtr top(const std::string& name) const;
    void wireTopBar();
    void wireLeftColumn();
    void wireBottomBar();
    void addOverlays();
    void addMarquees();
    // The hall's one safe box, built on first use; nullptr without one.
    engine::NodePtr addSafeBox();
    // Shows the safe box on the tab of that name (SafeBoxTarget).
    void openSafeBoxOn(const std::string& tab);
    // The recharge centre "myself_shop", opened unless it is open; nullptr
    // without one in this assembly.
    engine::NodePtr openShop();
    // The recharge centre openShop opened, while it is still this screen's
    // child "myself_shop"; nullptr otherwise.
    engine::NodePtr openedShop() const;
    // The week-card button when there is no card to claim.
    void openWeekCardPage();
    void openNamed(const std::string& name, const std::function<engine::NodePtr()>& make,
                   int zOrder = 0);
    void showDesktopPanel();
    // The downloaded package of an app-type game on Android.
    static std::string appPackagePath(int64_t zipKey);
    void launchAppGame(const engine::NodePtr& button, const nlohmann::json& record, bool package);
    void openDownloadedModule(const std::string& module, const nlohmann::json& params);
    void enterMoleGame(const nlohmann::json& record);
    // Game 618's own update scene, which the host runs (music off first).
    void LoadGame618(const engine::NodePtr& button);
    // The mole games' guide steps of 0 become their first step (or the last
    // when the game was played before), stored here and on the server.
    void settleGuideSteps();
    void openServicePage();
    void layoutGameTiles();
    // The looping skeleton animation of a large slot (1 or 2).
    static void addSlotAnimation(class mjhall_nodeItem& tile, const nlohmann::json& record,
                                 int slot);
    void pushRoomsScene(const nlohmann::json& record, std::optional<core::EventRecord> backRecord);
    void failRoomEntry(const std::string& describe);
    // Completes the connection-quality record of a room entry (event "3";
    // state "2" entered, "3" failed) and reports it.
    void reportRoomRecord(const std::string& describe, const char* state);
    void showSignDetail(const core::PlanNode& plan);
    engine::NodePtr downloadButton(const engine::NodePtr& sender) const;
    // Whether the updater still checks, fetches or queues the package.
    static bool updaterHolds(int64_t zipKey);
    void holdPackage(int64_t zipKey);
    void releasePackage(int64_t zipKey);
    void endDownload(const engine::NodePtr& sender);
    void onRoomsTimeOut();
    void endRoomsWait();
    std::optional<int64_t> quickStartPage() const;
    static std::optional<int64_t> quickStartPage(const core::UserInfo& ui);
    // The game a record of allDataList_ names, for the quick-start name.
    struct GameOfRecord {
        const nlohmann::json* record = nullptr;
        bool hasGameId = false;
        std::optional<std::string> name;
    };
    void showQuickStartGameName(const core::UserInfo& ui);
    const GameOfRecord* gameOf(const nlohmann::json& record) const;
    // getQuickStartGameName as the name it keeps.
    const std::string& getQuickStartLevelName(int64_t pageId) const;
    const std::string& levelNameOf(const std::string& custom) const;
    static constexpr const char* kFirstLevelName = "初级场";
    // The hall's record of a page, in place; nullptr when none.
    const nlohmann::json* roomRecordOfPage(int64_t pageId) const;
    // level 1: the hall's own button, 2: a group layer's or rooms screen's.
    void quickStartRooms(const engine::NodePtr& button, const nlohmann::json& record,
                         const std::shared_ptr<core::Loading>& overlay, int level);
    void checkPendingRooms();

    void startTimers();
    void listenForStartUp();
    void listenWhileOnStage();
    void listenForRedPoints();
    void forgetStageListeners();
    void sendStartUpRequests();
    void popXinShou(std::function<void()> next);
    void popFlashSale();
    void applyFuDaiMarks();
    void claimShareAward();
    // A claimed share award arrived: the share panel closes with its award.
    void afterShareAward();

    HallLuckyBag luckyBag_;
    std::optional<nlohmann::json> xinShouData_;
    HallShareReward shareReward_{*this};

    // A rooms screen waiting for its page's plans.
    struct PendingRooms {
        nlohmann::json record;
        std::optional<core::EventRecord> backRecord;
    };
    std::optional<PendingRooms> pendingRooms_;

    std::optional<nlohmann::json> datalist_;
    std::optional<nlohmann::json> allDataList_;
    // The last page asked of roomRecordOfPage and its record in allDataList_.
    mutable std::optional<std::pair<int64_t, const nlohmann::json*>> recordOfPage_;
    mutable std::optional<GameOfRecord> gameOfRecord_;
    // The display settings of a plan last read for its level, with the name.
    mutable std::optional<std::pair<std::string, std::string>> levelOfCustom_;
    HallTopBar topBar_{hall_top};
    HeldText quickStartText_;
    std::vector<bs::client::PersonalGame> PersonalGameList;
    std::weak_ptr<mjhall_gameLayer> mjhall_gameLayer_;
    std::weak_ptr<mjhall_rooms_layer> roomsLayer_;
    std::weak_ptr<engine::Node> signDetail_;
    // The safe box addSafeBox made, as its interface: every balance reply
    // asks for it, most visits never build it.
    std::weak_ptr<engine::Node> safeBox_;
    engine::Node* safeBoxNode_ = nullptr;  // what safeBox_ points at while it lives
    SafeBoxTarget* safeBoxTarget_ = nullptr;
    // The recharge centre openShop opened: every balance reply refreshes it
    // while it is open.
    std::weak_ptr<engine::Node> shop_;
    std::shared_ptr<core::Loading> loading;
    std::shared_ptr<core::Loading> mjhall_loading;
    HallMarquees marquees_;
    HallMenus menus_;
    engine::NodePtr spreaderHD;
    HallWeekCard weekCard_{*this};
    bool bLock = false;
    bool isHit = false;
    HallStartUp startUp_{*this};
    // The red dots that "redBagHall_NewPoint" redraws, by name.
    std::vector<std::string> redPointNames_;
    bool taskDotBound_ = false;
    NodeEventListeners listeners_;
    int roomLinkCount_ = 0;
    // Packages whose check or download this hall asked for and that have
    // not ended.
    std::vector<int64_t> downloading_;
    HallPanels panels_{hall_top, hall_bottom_, hall_bottom_left, GamePageView, GameScrollView};
};

}  // namespace hall
