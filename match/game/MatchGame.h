#pragma once
// MatchGame, the base of the match-mode game clients: the game modules the
// hub loads when the server admits the player to a match table. The hub tags
// the client with the session id, shows it in the game scene and hands it
// every MatchClient message of its session through onMatchRead. The base
// turns them into the match flow every match-mode game shares (sign-up
// progress, table formed and split, stages and turns, ranks, base score,
// the final prize), shows the shared overlays and the result panel, and
// calls the hooks in which a game draws its own table. A game's own protocol
// travels inside GameData: inbound through onDataRead, outbound through
// sendGameData.
//
// A subclass replaces the whole base handling of a message by overriding
// its handler (onRoundStartRsp, ...). The two handlers only a subclass has
// (onDueActionIndRsp, onSetHealthTakeRsp) are probed with offersHandler();
// without them their messages go to onMatchData like every message without
// a handler.
//
//     class MyGame : public match::game::MatchGame {
//         void onCreate() override { setPlayerCount(4); createMarqueeText(1); }
//         void onDataRead(int id, const std::string& data) override { ... }
//     };
//     auto game = match::game::MatchGame::create<MyGame>();
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "clientex.pb.h"
#include "core/Value.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "engine/ui/Widget.h"
#include "hallclient.pb.h"
#include "hub/GameClientContract.h"
#include "matchclient.pb.h"
#include "types.pb.h"

namespace engine {
class EventCustom;
}

namespace hall {
class RichMarqueeBar;
}

namespace common {
class redBag_node;
class redBag_waitAni;
}  // namespace common

namespace match::game {

class WaitStartView;
class WaitForNextStageView;

// Z-orders of the match overlays on the client node.
namespace KViewLayer {
constexpr int EWaitStart = 101;
constexpr int EStageEvent = 102;
constexpr int EMatchPrize = 103;
constexpr int ENewMatchInfo = 104;
constexpr int EWaitNextStage = 105;
constexpr int EPrizeView = 106;
constexpr int ERedBagNode = 140;
constexpr int EGetAwardAni = 150;
constexpr int EMarqueeText = 200;
}  // namespace KViewLayer

// The kind of game; only poker games get the wait animations.
namespace G_GameType {
constexpr int EPoker = 1;
constexpr int EMj = 2;
constexpr int EOther = 3;
}  // namespace G_GameType

// One rank of a rank reply as the hook receives it.
struct RankEntry {
    std::int64_t userId = 0;
    int rankingId = 0;
    std::int64_t userscore = 0;
    std::string nickname;
};

// A prize line of getPrizeInfo: a rank range, gold and voucher counts as
// texts, and any other award.
struct PrizeInfoEntry {
    int rank_begein = 0;
    int rank_end = 0;
    std::string count_gold = "0";
    std::string count_gold_egg = "0";
    std::string other_award;
};

class MatchGame : public engine::Layer, public hub::GameClient {
  public:
    // The handler keys of the dispatch, by MatchClient sub id.
    struct HandlerKey {
        int subId;
        const char* key;
    };
    static const std::vector<HandlerKey>& handlerTable();

    static constexpr int kFreeMatch = 10;
    static constexpr double kReadyDelay = 1.0;
    static constexpr int kDefaultPlayerCount = 3;
    static constexpr int kRedBagAniZ = 200;
    static constexpr std::int64_t kTaskAwardToastLimit = 100000;
    static constexpr int kInGameTaskTag = 4;
    static constexpr const char* kRollEvent = "ROLL_MESSAGE_NOTIFY";
    static constexpr const char* kQuitWaiting = "比赛即将开始，是否确定退出游戏？";
    static constexpr const char* kQuitPlaying = "您确定要离开吗？";
    static constexpr const char* kQuitLosesTasks =
        "亲爱的玩家，退出房间会导致任务进度清零哦，是否退出游戏？";
    static constexpr const char* kTaskAwardToBank = "财富大于10万，任务奖励自动进入招财猫。";
    static constexpr const char* kActivityOver = "活动产出时间已截止";

    // new(): the client with its match data reset, then the subclass's
    // onCreate.
    template <class T = MatchGame>
    static std::shared_ptr<T> create() {
        auto game = std::make_shared<T>();
        game->construct();
        return game;
    }
    MatchGame();
    ~MatchGame() override;

    // ---- what the hub calls ----

    bool offers(hub::GameOp op) const override;
    std::int64_t getMyTag() override { return getTag(); }
    int getMatchState() override { return _bMatchState; }
    void onMatchRead(int subId, const std::string& bytes, std::int64_t session) override;
    // Only false means the match was entered (state 2); any other value is
    // a sign-up waiting for the start (state 1).
    void showWaitView(bool waiting) override { showWaitView(std::optional<bool>(waiting)); }
    void showWaitView(std::optional<bool> waiting);
    void onMessagePrompt(const std::string& bytes) override;
    void AddRollMsg(const std::string& text);
    // The hub's two-argument form (bar kind, text): the kind is the
    // client's own choice of bar, so only the text counts.
    void AddRollMsg(int kind, const std::string& text) override;
    void HideMarqueeText() override;
    void onMyUserInfoUpdate(const std::string& bytes) override { (void)bytes; }

    // Which handlers the client has; the base has all but the two that
    // only a subclass supplies (sub ids 59 and 63).
    virtual bool offersHandler(int subId) const;

    // ---- what subclasses call ----

    void initMatchData();
    void setPlayerCount(int count) { _playerCount = count; }
    void setGameType(int type) { _gameType = type; }
    void sendGameData(int subId, const google::protobuf::Message& message);
    void sendPlayerReadyReq();
    void sendRankListReq(std::int64_t session);
    engine::NodePtr getMatchView(int slot, bool show);
    void showWaitAni(const std::string& mode);
    void showPrizeView();
    static std::string getPrizeInfo(const std::vector<PrizeInfoEntry>& prizes);
    int getCurrentPlanType() const;
    std::optional<bs::hallclient::TitleMatchItem> getMatchItem() const;
    virtual std::optional<bool> isPrivateRoom() const { return std::nullopt; }

    // Marquee, tasks, chest and leaving.
    void createMarqueeText(const core::Value& kind, std::optional<float> posY = std::nullopt);
    void addRollMsgRichText(const engine::EventCustom& event);
    void registerTaskEvent();
    void sendGetGameTaskReq();
    void onGetTaskListRsp();
    void onTaskChangeNotifyRsp(const engine::EventCustom& event);
    void onDrawTaskSystemGiftRsp(const engine::EventCustom& event);
    void addRedBagNode(std::optional<engine::Vec2> position = std::nullopt);
    void onResigterKeyBoardEvent();
    void exitMatch(bool noConfirmation = false);
    void resigterExitFunc(std::function<void()> exitFunc) { _exitFunc = std::move(exitFunc); }
    void touchEventWaitView(engine::ui::Widget& sender, int type);

    // ---- handlers (a subclass replaces one by overriding it) ----

    virtual void onPlayerActionRsp(const std::string& bytes, std::int64_t session);
    virtual void onTableStatusRsp(const std::string& bytes, std::int64_t session);
    virtual void onGameDataRsp(const std::string& bytes, std::int64_t session);
    virtual void onRankInfoRsp(const std::string& bytes, std::int64_t session);
    virtual void onRoundStartRsp(const std::string& bytes, std::int64_t session);
    virtual void onRoundEndRsp(const std::string& bytes, std::int64_t session);
    virtual void onDieoutStageEndingRsp(const std::string& bytes, std::int64_t session);
    virtual void onOneTurnEventRsp(const std::string& bytes, std::int64_t session);
    virtual void onStageEventRsp(const std::string& bytes, std::int64_t session);
    virtual void onMatchPrizeRsp(const std::string& bytes, std::int64_t session);
    virtual void onBaseScoreRsp(const std::string& bytes, std::int64_t session);
    virtual void onFixedNumberPlanRsp(const std::string& bytes, std::int64_t session);
    virtual void onTimeLimitedTaskIndRsp(const std::string& bytes, std::int64_t session);
    // Only a subclass has these (offersHandler says so).
    virtual void onDueActionIndRsp(const std::string& bytes, std::int64_t session);
    virtual void onSetHealthTakeRsp(const std::string& bytes, std::int64_t session);

    // ---- hooks, empty in the base ----

    using PlayerMap = std::map<std::int64_t, bs::types::UserRoomInfo>;

    virtual void onCreate() {}
    virtual void onCleanUp() {}
    virtual void onMatchData(int subId, const std::string& bytes, std::int64_t session);
    virtual void onDataRead(int dataId, const std::string& data);
    virtual void onRoundStart(const bs::matchclient::RoundStart&, const std::string&) {}
    virtual void onRoundEnd(const bs::matchclient::RoundEnd&, const std::string&) {}
    virtual void onStageEvent(const bs::matchclient::StageEvent&, const std::string&) {}
    virtual void onOneTurnEvent(const bs::matchclient::OneTurnEvent&) {}
    virtual void onDieoutStageEnding(const bs::matchclient::DieoutStageEnding&,
                                     const std::string&) {}
    virtual void onRankInfo(const std::vector<RankEntry>&, const bs::matchclient::MatchRankData&) {}
    virtual void onMatchPrize(const bs::matchclient::MatchPrize&, const std::string&) {}
    virtual void onTableStatus(const PlayerMap&, const bs::matchclient::TableStatus&) {}
    virtual void onBaseScore(const bs::matchclient::BaseScoreEvent&, const std::string&) {}
    virtual void onPlayerActionSuccess(const bs::matchclient::PlayerActionRsp&,
                                       const std::string&) {}
    virtual void onTimeLimitedTaskInd(const bs::matchclient::TimeLimitedTaskInd&) {}
    virtual void onGetGameTaskList(const std::vector<bs::clientex::TaskSystemItem>&) {}
    virtual void onTaskChangeNotify(const nlohmann::json&) {}
    virtual void onDrawTaskSystemGift() {}
    virtual void setBaseScore(std::int64_t) {}
    virtual void setUserRoomInfo(const PlayerMap&, std::int64_t) {}
    virtual void setMatchName(const std::string&) {}
    virtual void clearTable() {}
    virtual void showGetRewardView(const core::Value&) {}

    // ---- state ----

    int _bMatchState = 0;
    int _playerCount = kDefaultPlayerCount;
    int _gameType = G_GameType::EPoker;
    PlayerMap _tblPlayerInfo;
    std::optional<std::vector<std::int64_t>> _tblPlayerUserId;
    int _curTurn = 0;
    int _stageType = 0;
    int _allTurnCnt = 0;
    std::optional<int> _promoteCnt;
    std::shared_ptr<WaitStartView> _waitstartview;
    engine::NodePtr _stageevent;
    std::shared_ptr<common::redBag_waitAni> _newMatchInfo;
    std::shared_ptr<WaitForNextStageView> _waitForNextStage;
    std::optional<engine::Scheduler::TimerId> _schedulerReady;

    std::shared_ptr<hall::RichMarqueeBar> _marqueetxt;
    std::optional<float> _marqueetxtPosY;
    std::optional<std::vector<bs::clientex::TaskSystemItem>> _gameTaskList;
    std::shared_ptr<common::redBag_node> _redBag;
    std::function<void()> _exitFunc;

  protected:
    void onEnter() override;
    void onExit() override;

  private:
    void construct();
    void callHandler(int subId, const std::string& bytes, std::int64_t session);
    void showNextStage(int tables);
    void ownRank(std::int64_t userId, int rank, int players);
    void leaveSteps();
    void addTaskListeners();
    void addBackKeyListener();
    void addRollListener();
    std::optional<std::int64_t> sessionGameKind() const;

    // This client's own roll-message listener on the global dispatcher.
    std::shared_ptr<engine::EventListenerCustom> rollListener_;
    // What the game switched on, so that it is switched on again when the
    // game comes back from under a pushed scene.
    bool taskEventsWanted_ = false;
    bool backKeyWanted_ = false;
    bool leftOnce_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace match::game
