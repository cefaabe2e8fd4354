#pragma once
// DataTrans, the message hub. Every server message reaches the client
// through Kel_PostData; the hub keeps the current session id, offers each
// message to the hall controller first and then routes it by command kind to
// its match entry, the running game client, the logon screen or a
// downloaded game's handler. It decides the scene switches (logon, hall and
// game scenes), loads game modules by game kind, and is the one place that
// hands messages to the host (sendDataToC).
//
// The hub is the façade its callers use; the parts it owns do the work
// behind it: SceneStack (the scenes and the weak handles to their screens),
// MatchEntry (match start, enter reply, return to a table), SignUpReplies
// (JoinRsp), NoticePoll (the host-notice poll), WxShare (WeChat share) and
// HallUpdateCheck (the iOS app-version check).
//
// A service of core::App, created by the boot chain through createDataTrans.
// The hall controller, the logon screen and the tip box are other screens'
// work; the hub makes them through factories that start out with least
// stand-ins (LeastPlazaView, LogonLayer, TipLog).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/HubEntry.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "hallclient.pb.h"
#include "host/BridgeValue.h"
#include "hub/GuideDialogInfo.h"
#include "hub/HallUpdateCheck.h"
#include "hub/HubPlatform.h"
#include "hub/SceneStack.h"
#include "hub/TipPresenter.h"
#include "matchclient.pb.h"

namespace core {
class App;
}

namespace core {
template <class T>
class KeptMessage;
}

namespace bs::gate {
class TransferDataReq;
}

namespace google::protobuf {
class Message;
}

namespace hub {

class DdsClientHandler;
class GameClient;
class HallController;
class LogonScreen;
class MatchEntry;
class NoticePoll;
class SignUpReplies;
class WxShare;

class DataTrans : public core::HubEntry {
  public:
    // Makes a fresh node; the logon factory's node must be a LogonScreen,
    // the hall factory's a HallController.
    using NodeFactory = std::function<engine::NodePtr()>;

    static constexpr const char* kQuestionSuffix = "比赛已经开始，是否加入？";
    static constexpr const char* kEnterFailed = "进入比赛失败，请稍后再试";
    static constexpr const char* kTableGone = "本桌已解散";
    static constexpr const char* kQuitFailed = "当前网络连接异常，退出失败，请稍后再试";
    static constexpr const char* kEnterOk = "进入游戏成功";
    static constexpr int kQuestionSeconds = 10;
    static constexpr double kPollInterval = 0.3;
    static constexpr double kTransitionSeconds = 0.5;
    static constexpr double kReadyDelay = 1.0;

    explicit DataTrans(core::App& app);
    ~DataTrans() override;
    DataTrans(const DataTrans&) = delete;
    DataTrans& operator=(const DataTrans&) = delete;

    // The running App's hub. Throws when the boot chain made none.
    static DataTrans& getInstance();

    // ---- parts made by other screens: the hall controller, the tip
    // presenter and the guidance dialog's factory are set in
    // app/SlotTable.cpp (fillHubSlots, fillScreenSlots), the logon screen's
    // by the hub itself ----

    void setLogonLayerFactory(NodeFactory factory) { newLogonLayer_ = std::move(factory); }
    void setHallControllerFactory(NodeFactory factory) { newHallController_ = std::move(factory); }
    void setTipPresenter(std::unique_ptr<TipPresenter> presenter);
    TipPresenter& tipPresenter() { return *tips_; }
    HubPlatform& platform() { return platform_; }
    // The handler of a downloaded game family for command kind 41.
    std::shared_ptr<DdsClientHandler> DDSDataTrans;
    // The WeChat target of the last share (0 chat, 1 moments).
    int shareType = 0;

    // ---- state ----

    // The last non-zero "att_sessionid" of any envelope; 0 before the first.
    int64_t currentSessionId() const { return sessionId_; }
    // An enter reply named a table to come back to; the next RoundStart
    // resynchronises.
    bool rejoinPending() const;
    bool isReceiveResultPolling() const;
    // Each handle keeps its node alive while the caller holds it.
    engine::NodePtr logonLayerNode() const;
    std::shared_ptr<LogonScreen> logonLayer() const;
    engine::NodePtr hallControllerNode() const;
    std::shared_ptr<HallController> hallController() const;
    engine::NodePtr runningGameNode() const;
    std::shared_ptr<GameClient> runningGame() const;
    // The top of the scene stack: the running scene, or the one coming in,
    // as the Director holds it (a caller that keeps it past a scene change
    // keeps a copy).
    static const engine::ScenePtr& currentScene();

    // ---- receive path ----

    void Kel_PostData(const std::string& bytes) override;
    // The envelope as the host read it, routed with no second parse.
    void Kel_PostEnvelope(const bs::gate::TransferDataReq& envelope) override;
    void onMatchClientMessage(int apptype, int appid, int subid, const std::string& data,
                              int64_t session);
    void onClientMessage(int apptype, int appid, int subid, const std::string& data,
                         int64_t session);
    void sendMatchDataToGame(int subid, const std::string& data, int64_t session);
    // Hides every loading view that may wait for a reply, then raises
    // "Hide_Loading_View".
    void hideLoadingView();
    void UpdateMyGoldInGame(int64_t gold);
    // The hall screen's check when it has one; otherwise true.
    bool verifyID();
    void openTimerReceiveResult();
    void closeTimerReceiveResult();
    // The hall controller hands over the invite-configuration reply; the hub
    // has nothing to do with it.
    void InviteConfigRsp(const std::string& bytes);

    // ---- scenes ----

    void onLogonStart() override;
    void onPlazaStart();
    void refreshFirstPay(int level);
    void onGameStart(bool waiting = false);
    void enterGame(int kind, bool waiting);
    void cleanAllSubGameCache();
    void appEnterBackOrForeGround(bool background);
    void addChildToScence(const engine::NodePtr& node);
    void onJoinRsp(const bs::matchclient::JoinRsp& reply, int64_t session);
    void SignToNext();
    void removeByName(const std::string& name);
    void QuitMathcGame();
    void mustDoWhenQuitGame();
    void BackToLogonView();

    // The iOS app-version check at the logon scene's start (HallUpdateCheck).
    using HallUpdateAnswer = HallUpdateCheck::Answer;
    void checkHallUpdateReq() { HallUpdateCheck::send(); }
    // What a reply of that check asks of the logon layer.
    static HallUpdateAnswer decideHallUpdate(const nlohmann::json& reply) {
        return HallUpdateCheck::decide(reply);
    }
    void BackToPlaze();
    void Quit_To_Logon();
    void onLogin_change();
    // The hub's own task button on the running game client, named
    // "task_push"; false without a running game. This is the least form:
    // an empty node at the position (default: 45 left of the right edge,
    // 110 below the vertical centre).
    bool initTaskNotifyBtn(std::optional<engine::Vec2> position = std::nullopt);

    // ---- tip box and toast ----

    // Logs the text and hands the request to the tip presenter; false when
    // the presenter dropped it.
    bool onTip(const std::string& text, int mode, std::function<bool()> onOk = {},
               std::function<void()> onCancel = {}, std::optional<int> seconds = std::nullopt);
    void onTipToast(const std::string& text);
    // A toast centred on the parent that fades in, stays and fades out over
    // `seconds`, moving up and back down; it stays invisible on the parent.
    static void MakeToast(const engine::NodePtr& parent, const std::string& text,
                          double seconds = 2.5);
    // A new guidance dialog on the current scene: the one the factory makes
    // (the matches' dialog with its remedies), else the hub's own.
    void showGuideDialog(const GuideDialogInfo& info);
    using GuideDialogFactory = std::function<engine::NodePtr(const GuideDialogInfo&)>;
    void setGuideDialogFactory(GuideDialogFactory factory) { newGuideDialog_ = std::move(factory); }
    // A scrolling message (bar 1 to 3) on the running game client, when it has them.
    void AddRollMsgInGame(int kind, const std::string& text);
    // The hall controller's avatar refresh, when the hall exists.
    void UpdateFaceFromWx();
    void PushGameScene(const host::BridgeValue& a, const host::BridgeValue& b);

    // ---- WeChat share ----

    // Missing arguments take the download page's defaults (scene 0, a chat).
    void ShareWebPageToWx(std::optional<std::string> title = std::nullopt,
                          std::optional<std::string> description = std::nullopt,
                          std::optional<std::string> url = std::nullopt,
                          std::optional<int> scene = std::nullopt);
    // Nothing without a path; the share type becomes the scene (default 0).
    void ShareImageToWx(const std::optional<std::string>& path,
                        std::optional<int> scene = std::nullopt);
    // Captures the screen into "capScreen.png" of the writable folder and
    // shares it; a tip when the capture fails.
    void captureShare(std::optional<int> scene = std::nullopt);
    void setwxsharetype(std::optional<int> type = std::nullopt) { shareType = type.value_or(0); }

    // ---- sending ----

    // The one socket send of the client: one MobileBase per message.
    void sendDataToC(int app_type, int app_id, int kind_id, int sub_id, int nSize,
                     const std::string& buff);
    // The request builders' routine: message, app id and sub id must be
    // given (else the script error "Req, AppID, SubID must exist."); the
    // server type defaults to Fund and the kind to Client.
    void sendRequestToC(const google::protobuf::Message* message, std::optional<int> app_id,
                        std::optional<int> sub_id, int app_type = 9, int kind_id = 13);
    // A game message of the running game, wrapped in GameData for the
    // session's table; nothing without a table id.
    void sendGameDataToC(int data_id, const std::string& data) override;
    // Whether the balance is within the plan's limits; otherwise a tip whose
    // OK leaves the match.
    bool checkFundValue(std::optional<double> amount = std::nullopt);
    void SendPlayerReady();
    void SendPlayerAcion(int act_type);
    void onSend_EnterReq(std::optional<int64_t> session = std::nullopt,
                         std::optional<int64_t> match_id = std::nullopt,
                         std::optional<int64_t> group_id = std::nullopt,
                         std::optional<int64_t> mp_appid = std::nullopt);
    void QuitMatch(std::optional<int64_t> session);
    void send_DuelAction(int act_kind, std::optional<int64_t> room_no, int config_index,
                         const std::string& create_data = "");
    void send_SetHealthTakeReq(int64_t new_health);
    void onSend_getListRank(const std::optional<std::vector<int64_t>>& user_ids, int64_t session);
    void onSend_TimeLimitedTaskInd(int app_id);
    void onSend_getMatchDetail(int64_t plan_id);
    void onSend_SignUp(int app_id, std::optional<int64_t> plan_id, bool is_cancel);

  private:
    // Receive path.
    void postEnvelope(const bs::gate::TransferDataReq& envelope);
    void route(const bs::gate::TransferDataReq& envelope, int64_t session);

    // Scenes.
    engine::NodePtr loadGameClient(int mappedKind) const;
    void placeTaskButton(GameClient* game, int mappedKind);
    void clearUpdateDelegate();
    void reportPlayEnd(const char* kind);

    // Sending.
    void sendBytes(int app_type, int app_id, int kind_id, int sub_id, const std::string& bytes);

    core::App& app_;
    NodeFactory newLogonLayer_;
    NodeFactory newHallController_;
    GuideDialogFactory newGuideDialog_;
    std::unique_ptr<TipPresenter> tips_;
    HubPlatform platform_;

    SceneStack scenes_;
    std::unique_ptr<MatchEntry> match_;
    std::unique_ptr<SignUpReplies> signUps_;
    std::unique_ptr<NoticePoll> notices_;
    std::unique_ptr<WxShare> share_;
    int64_t sessionId_ = 0;
    // The envelope server messages are parsed into (see Kel_PostData).
    std::unique_ptr<core::KeptMessage<bs::gate::TransferDataReq>> envelope_;
    static constexpr size_t kKeptEnvelopeBytes = 64 * 1024;
    // Timers of the hub end with it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Slot 1 of core::ServiceFactories: creates the hub in the App.
core::HubEntry* createDataTrans(core::App& app);

}  // namespace hub
