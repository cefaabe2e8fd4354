#pragma once
// PlazaView, the controller of the hall scene. The hub creates it once a
// login has succeeded (DataTrans::onPlazaStart, through the factory that
// the client's slot table sets) inside the host view "KelHallView" and pushes it as a
// scene; from then on the hub hands it every server message first, also
// while a rooms screen or a game covers the hall.
//
// It owns the hall main screen (child "redBagHall", the hall screen factory's
// node, mjhall_landScape by default), a loading overlay and the back-key
// handler. Its replies keep the balances, tasks, friend lists, match plans
// and page data of core::UserInfo current, call the hall screen, the rooms
// screen, the running game and open dialogs (each found again by name when
// the reply arrives) and raise named events:
//
//   "Fund_Change", "SIGN", "MAIL_RECEIVE", "BuyVIP", "USE", "GIVE",
//   "GET_EXTENSION_AWARD", "task", "Match_State_Change",
//   "Sign_State_Change"                               no user data
//   "ROLL_MESSAGE_NOTIFY"  JSON {"_userdata": {"rich_tips", "game_kind" (array),
//                          "type", "show_area"}}
//   "GIVE_CONFIRM"         JSON {"url", "nickname", "userid", "count"}
//   "TaskChangeNotify"     JSON {"taskItem": {"task_id", "task_goal",
//                          "task_score", "task_complete"}}
//   "DrawTaskSystemGift"   hall::DrawTaskSystemGiftEvent
//
// Each event goes out only when somebody listens to its name.
//
// Entering the hall scene (also on each return from a rooms screen or a
// game) asks for the game list, sets global_nPosWhenQuitFromGame to 1 and
// starts the hub's 0.3 s host-notice poll and the 600 s plan refresh;
// leaving it stops them and the 120 s plan-list timer.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "client.pb.h"
#include "core/KeptMessage.h"
#include "core/Loading.h"
#include "engine/HttpResponse.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "hall/PlazaScreen.h"
#include "hallclient.pb.h"
#include "hub/DataTransHooksTarget.h"
#include "hub/HallController.h"

namespace hall {

class PlazaView : public engine::Layer,
                  public hub::HallController,
                  public hub::DataTransHooksTarget {
  public:
    // Makes the hall main screen: an engine node that implements PlazaScreen.
    using ScreenFactory = std::function<engine::NodePtr()>;

    // State of the module for the whole run, beyond any one controller.
    struct ModuleState {
        // The page data held no page and the default game list was shown.
        bool usingDefaultGameList = false;
    };

    static constexpr const char* kScreenName = "redBagHall";
    static constexpr double kPlanListSeconds = 120;
    static constexpr double kPlanUpdateSeconds = 600;
    static constexpr const char* kDefaultGameList = "gameList_newhall_default.php";
    static constexpr const char* kQuitQuestion = "您确定离开游戏？";
    static constexpr const char* kLoadingGameList = "正在加载游戏列表 ...";
    static constexpr const char* kNetworkTip = "请检查您的网络状态是否可用";

    // A controller with the default hall screen (mjhall_landScape), or with
    // the factory's.
    static std::shared_ptr<PlazaView> create(ScreenFactory screenFactory = {});
    PlazaView() = default;
    const char* getDescription() const override { return "PlazaView"; }

    static ModuleState& moduleState();

    // ---- the hub's entry (hub::HallController) ----

    void onReadData(int apptype, int appid, int kind, int subid, const std::string& data,
                    int64_t session) override;
    void hideLoadingView() override;
    // Sends the plan's JoinReq when its match detail is held; else nothing.
    void sendSignUp(int64_t planId, bool cancel) override;
    PlazaScreen* newPlazaView() override { return screen_; }
    void UpdateFaceFromWx() override;

    // ---- the hub's hooks (hub::DataTransHooksTarget) ----

    bool offers(hub::HookOp op) const override;
    // The hall screen's balances, then a downloaded game's rooms layer.
    void refreshFundInfo() override;
    void ShowFirstRedBag(const core::Value& redPackage) override;
    void CheckFirstGift(const FirstGiftRecord& record) override;

    // ---- scene ----

    void onEnter() override;
    void onExit() override;

    // ---- reply handlers by command kind ----

    void onClient(int apptype, int appid, int kind, int subid, const std::string& data);
    void onClientEx(int apptype, int appid, int kind, int subid, const std::string& data);
    void onFriend(int apptype, int appid, int kind, int subid, const std::string& data);
    void onHallData(int apptype, int appid, int kind, int subid, const std::string& data);
    void onmatchData(int apptype, int appid, int kind, int subid, const std::string& data,
                     int64_t session);

    // ---- page, plan and match data ----

    // The plan's match started: its sign-up and sign-up dialog go.
    void onMatchStart(int64_t planId);
    // One AllListReq per group of an AllGroupRsp.
    void saveGroupData(const std::string& data);
    // One AllPlanReq per list of an AllListRsp; the first such reply after
    // entering the hall repeats its requests every 120 s.
    void saveListData(const std::string& data);
    // The 600 s refresh of the start points of the timed plans.
    void openSavePlanTimeData();
    void updateMatchSignedCnt(int64_t planId, const bs::hallclient::startPointItem& point);

    // ---- display and the remote game list ----

    // App-Store channels: the design resolution fitted to the frame.
    void reloadDisplay();
    void getRomoteGameListFile();
    void onRequestFinished(const engine::HttpResponse& response);

    // ---- fields ----

    std::shared_ptr<core::Loading> loading;
    // Plans of type 2 and 3 seen in plan replies, each once, in order of first sight.
    std::vector<int64_t> special_planIdArr;
    // The game records of the remote game list.
    nlohmann::json cacheGameListData = nlohmann::json::array();
    std::optional<engine::Scheduler::TimerId> timerAllPlanReq;
    std::optional<engine::Scheduler::TimerId> timerPlanUpdate;

    // The screen's node, for lookups of its children.
    const engine::NodePtr& screenNode() const { return screenNode_; }
    // Notes a plan of type 2 or 3 for the 600 s refresh.
    void rememberSpecialPlan(int64_t planId);

    // The replies that come again and again (the balance after every game,
    // a page's plans each time it is shown), parsed into messages kept from
    // one reply to the next so that their fields keep their buffers.
    core::KeptMessage<bs::client::QueryFundRsp>& keptFundReply() { return keptFund_; }
    core::KeptMessage<bs::hallclient::GetAllPageToPlanRsp>& keptPagePlans() {
        return keptPagePlans_;
    }
    // The hall screen's view of that name, then a downloaded game's rooms layer.
    void refreshTargetView(const std::string& name);

  private:
    void init(ScreenFactory screenFactory);
    void onResigterKeyBoardEvent();
    void onBackKey();
    void sendPageDataRequest();
    void stopTimer(std::optional<engine::Scheduler::TimerId>& timer);

    engine::NodePtr screenNode_;
    PlazaScreen* screen_ = nullptr;
    core::KeptMessage<bs::client::QueryFundRsp> keptFund_;
    core::KeptMessage<bs::hallclient::GetAllPageToPlanRsp> keptPagePlans_;
};

}  // namespace hall
