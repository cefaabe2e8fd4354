#pragma once
// GameClient, the client of the two-player card game (game kind 519, and
// 555 which plays as it): the root of the game's scene and the object
// through which the message hub talks to the game. The hub makes it from
// the module "game519.src.GameClient" when the server admits the player to
// a table, tags it with the session id and shows it in a KelGameView.
//
// It builds the table around itself (table view, two seat panels, three
// marquee bars, the red-envelope chest, the rule, quit and prize buttons, a
// clock), keeps the module's match state, turns server seats into view
// chairs, answers the hub's game-client contract, and routes the server's
// messages: match messages of the table (MatchClient) by sub id, and the
// game's own messages (inside GameData) through onDataRead to the round flow.
// Game messages are dropped until a table status has named the own seat.
//
// Chairs: 1 the own player (bottom), 2 the opponent (top).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "game519/src/GameView.h"
#include "game519/src/RoundFlow.h"
#include "hub/GameClientContract.h"
#include "matchclient.pb.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace hall {
class MarqueeText;
class MarqueeText2;
class MarqueeText3;
}  // namespace hall

namespace game519 {

class GameEndView;
class MatchInfo;
class OneTurnEvent;
class Player;
class TuoguanView;
class WaitForNextStageView;
class WaitStartView;

class GameClient : public engine::Layer, public hub::GameClient {
  public:
    // Sub-views by id (also their z-orders).
    static constexpr int kGameEndView = 100;
    static constexpr int kWaitStartView = 101;
    static constexpr int kOneTurnEvent = 103;
    static constexpr int kMatchInfo = 104;
    static constexpr int kTuoguanView = 107;
    static constexpr int kWaitAni = 109;
    // Other z-orders.
    static constexpr int kZMatchResult = 108;
    static constexpr int kZRuleView = 110;
    static constexpr int kZButtons = 111;
    static constexpr int kZDialog = 200;
    static constexpr int kZPrivateRoom = 999;
    static constexpr int kZFailureBox = 1000;

    // Match states: the leave action follows them.
    static constexpr int kNoMatch = 0;
    static constexpr int kWaiting = 1;
    static constexpr int kPlaying = 2;

    // Free matches with an entry of this much or more start by hand.
    static constexpr int kManualStartEntry = 499;
    static constexpr double kReadyDelay = 1.0;

    static constexpr const char* kTipDlg = "tipDlg";
    static constexpr const char* kAwardLayer = "awardAni";
    static constexpr const char* kTagUnreadable = "出现异常，请联系客服";
    static constexpr const char* kQuitWaiting = "比赛即将开始，是否退赛";
    static constexpr const char* kQuitPlaying = "您真的要离开吗？";
    static constexpr const char* kTableDissolved = "本桌已解散";
    static constexpr const char* kResDir = "game519/res/";

    // The match state is the module's: one value shared by every client the
    // loaded module makes, 0 when the module is loaded.
    static std::shared_ptr<GameClient> create(std::shared_ptr<int> matchState);
    explicit GameClient(std::shared_ptr<int> matchState);
    ~GameClient() override;

    // ---- the hub's contract ----

    bool offers(hub::GameOp op) const override;
    // The session id the hub tagged the client with; -1 (after a tip) when
    // the client carries no tag.
    std::int64_t getMyTag() override;
    int getMatchState() override { return *matchState_; }
    void setMatchState(int state) override { *matchState_ = state; }
    void onMatchRead(int subid, const std::string& data, std::int64_t session) override;
    void showWaitView(bool waiting) override { showWaitView(waiting, std::nullopt); }
    void showWaitView(bool waiting, std::optional<bool> second);
    void dealWithEnterMatchRsp(const bs::matchclient::EnterMatchRsp& reply) override;
    void showBtnRuleAndStart(bool show) override;
    void onMessagePrompt(const std::string& data) override;
    void onMyUserInfoUpdate(const std::string& data) override;
    void OnUpdateUserGold(int chair, std::int64_t amount) override;
    void AddRollMsg(int kind, const std::string& text) override;
    void HideMarqueeText() override { HideMarqueeText(0); }
    // 1, 2 or 3 hides that bar; 0 or less hides all three.
    void HideMarqueeText(int kind);
    void killTimer() override;

    // ---- messages ----

    // The game's own messages, by game sub id.
    void onDataRead(int subid, const std::string& data);
    // Seats the players of a table status (user id text -> record).
    void setUserRoomInfo(const std::map<std::string, bs::types::UserRoomInfo>& users,
                         std::int64_t session);

    // ---- seats ----

    // The view chair of a server seat; nothing while the own seat is unknown.
    std::optional<int> switchchair(int seat) const;
    // The panel of chair 1 or 2.
    Player& playerAt(int chair) const;
    GameView& gameView() const { return *gameview; }
    RoundFlow& round() { return round_; }

    // ---- buttons and views ----

    // The table view's buttons: only the release (event 2) counts.
    void onTouch_btn(const std::string& control, int event);
    void touch_event_waitview(const std::string& control, int event);
    void touch_event_tuoguan(int event);
    void onQuitButton();
    void onRuleButton();
    void onPrizeButton();
    void onKeyReleased(engine::KeyCode key);
    void showRuleView(int mode);
    void showPrizeView();
    // 2 in a friend room, 0 in the red-envelope matches, else 1.
    int ruleMode() const;
    void setPrivateRoomID(std::int64_t room);
    // Nothing: the carry dialog's callback.
    void showWaitMakingTable() {}
    void showWarningAnimation(bool show);
    bool isWarningShown() const;

    // The sub-view of an id, made and added on first request; nothing for
    // other ids.
    engine::NodePtr getSelf_view(int id);
    // The sub-view of an id when it was made and is still on the client.
    engine::NodePtr findSelf_view(int id) const;
    std::shared_ptr<TuoguanView> tuoguanView();
    std::shared_ptr<WaitStartView> waitStartView();
    std::shared_ptr<GameEndView> gameEndView();
    // The match notice views, made on first use.
    std::shared_ptr<MatchInfo> matchInfo();
    std::shared_ptr<OneTurnEvent> oneTurnEvent();
    // Whether the trustee bar exists and is shown.
    bool isTuoguanShown() const;
    // The wait animation's last mode ("" hidden).
    const std::string& waitAniMode() const { return waitAniMode_; }
    void setWaitAniMode(const std::string& mode);
    // The texts each marquee bar was given (bars 1 to 3).
    const std::vector<std::string>& rollMessages(int kind) const;
    engine::NodePtr marqueeBar(int kind) const;

    // The plan type of the current match; nothing without a current plan.
    std::optional<int> currentPlanType() const;

    void onEnter() override;
    void onExit() override;

    // ---- fields other parts read ----

    std::int64_t myUserID = 0;
    // The own server seat: unset until a table status names the own user,
    // cleared again when the table breaks up.
    std::optional<int> seat_id;
    std::shared_ptr<GameView> gameview;
    // Seat panels by chair (index 0 is chair 1).
    std::array<std::shared_ptr<Player>, 2> player;
    // The red-envelope chest (common::redBag_node), named "redBag".
    engine::NodePtr redBag;
    bool isPersonal = false;
    engine::NodePtr privateRoom;
    bool isOwner = false;
    std::optional<std::int64_t> privateRoomNo;
    // Item 10001 of the match configuration: the minimum entry.
    std::optional<std::string> sitDownMoney;
    std::int64_t totalHealth = 0;
    // The health of a player in all, on the table and kept aside, from two
    // server numbers: a sum past the range stays at its end.
    static std::int64_t healthSum(std::int64_t a, std::int64_t b);
    // Seat -> the seat's user of the last table status.
    std::map<int, SeatUser> tempUserMap;
    std::int64_t base_score = 0;
    std::int64_t service_fee = 0;
    std::optional<int> _stage_type;
    // Turns of the current stage, the turn to come, players promoted.
    int _allTurnCnt = 0;
    int _curTurn = 0;
    int nPromoteCnt = 0;

    // The stage view between turns, made once under its name.
    std::shared_ptr<WaitForNextStageView> waitForNextStageView();
    // The end of the match for the player: the win or lose panel, once.
    void setPrizeInfo(const bs::matchclient::MatchPrize& prize);

  private:
    // The game's message inside a GameData, to onDataRead.
    void readGameData(const std::string& data);

    void init();
    void loadAtlases();
    void addBackground();
    void init_view();
    void addChest();
    void addButtons();
    void startClock();
    void onCurTime();
    void readPlanConfig();
    void startFreeMatch();
    void installListeners();

    void leave();
    void confirmLeave(const std::string& text);
    void giveUpOwnedRoom();
    // The handler of a table-view button by its name; nullptr for a name
    // that is no button of the table.
    using ButtonHandler = void (*)(GameClient&);
    static ButtonHandler buttonHandler(std::string_view control);
    void onSurrenderButton();
    void onReadyButton();
    void onPassButton();
    void onExitButton();
    void onStartButton();

    void onTableStatus(const std::string& data, std::int64_t session);
    void onTableBroken();
    void onRoundStart(const std::string& data, std::int64_t session);
    void onStageEvent(const std::string& data, std::int64_t session);
    void onPlayerActionRsp(const std::string& data);
    void onRankInfo(const std::string& data);
    void onOneTurnEvent(const std::string& data, std::int64_t session);
    void onDieoutStageEnding(const std::string& data, std::int64_t session);
    void onMatchPrize(const std::string& data);
    void onDuelActionInd(const std::string& data);
    void onTimeLimitedTaskInd(const std::string& data);
    void requestSeatedRanks(std::int64_t session);
    // The holder of the chest's award pop-ups, at the chest's z-order.
    engine::NodePtr awardLayer();
    void openCarryDialog(std::optional<std::int64_t> room, bool owner);

    std::shared_ptr<int> matchState_;
    RoundFlow round_;
    std::array<engine::NodePtr, 3> marquee_;
    std::shared_ptr<hall::MarqueeText> marqueeText_;
    std::shared_ptr<hall::MarqueeText2> marqueeText2_;
    std::shared_ptr<hall::MarqueeText3> marqueeText3_;
    std::array<std::vector<std::string>, 3> rollMessages_;
    std::map<int, engine::NodePtr> subViews_;
    // The kept handle of the sub-view findSelf_view finds; nullptr for none.
    const engine::NodePtr* keptSelf_view(int id) const;
    std::string waitAniMode_;
    std::shared_ptr<engine::Label> clock_;
    std::optional<engine::Scheduler::TimerId> clockTimer_;
    bool clockColon_ = false;
    bool warningArmed_ = true;
    // Timers of the client end with it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The seat look-ups every turn makes several times, here to be inlined.

inline std::optional<int> GameClient::switchchair(int seat) const {
    if (!seat_id) return std::nullopt;
    // A floored modulo, so that a seat below the own one maps as well.
    const int diff = seat + 2 - *seat_id;
    return ((diff % 2) + 2) % 2 + 1;
}

inline Player& GameClient::playerAt(int chair) const { return *player[chair == 1 ? 0 : 1]; }

inline bool RoundFlow::isOwnSeat(int seat) const {
    return client_.seat_id && *client_.seat_id == seat;
}

inline int RoundFlow::chairOf(int seat) const { return client_.switchchair(seat).value_or(2); }

inline GameView& RoundFlow::view() const { return client_.gameView(); }

inline Player& RoundFlow::player(int chair) const { return client_.playerAt(chair); }

}  // namespace game519
