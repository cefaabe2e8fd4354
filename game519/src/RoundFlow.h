#pragma once
// The round logic of the game client. It takes each game message of the
// table-logic server, keeps the client's picture of the round (state, turn,
// banker, own hand, hand counts, bottom cards, rob and concession counts,
// trustee), drives the table view and the seat panels, and sends the
// player's decisions. The server decides everything; the client shows,
// times and asks.
//
// After every turn notice it handles to the end, the round checks its
// picture against the rules that must hold and the hand count the server
// sent (JudgeUnusual) and asks for the whole table or the own hand again
// when they differ; the snapshot and own-hand replies rebuild the picture.
//
// One RoundFlow belongs to one GameClient and lives as long as it. Every
// handler takes the bytes of its message; bytes that do not parse are a
// script error and change nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Scheduler.h"
#include "game519/src/GameProtocol.h"
#include "game519/src/GameView.h"

namespace game519 {

class GameClient;
class Player;

class RoundFlow {
  public:
    // Round states as the server sends them.
    static constexpr int kStateBegun = 1;
    static constexpr int kStateCall = 2;
    static constexpr int kStateQiang = 3;
    static constexpr int kStateRang = 4;
    static constexpr int kStateLead = 5;
    static constexpr int kStateFollow = 6;
    static constexpr double kDealStep = 0.1;
    static constexpr double kCleanUpDelay = 3.0;
    static constexpr double kLandlordWait = 0.8;
    static constexpr double kLandlordMove = 0.5;
    // The opponent's low-cards warning starts at this many cards (plus the
    // rob count when the own seat is the banker).
    static constexpr int kWarningCards = 5;
    static constexpr int kMaxHand = 20;

    static constexpr bool isPlayState(int state) {
        return state == kStateLead || state == kStateFollow;
    }

    static constexpr const char* kSurrenderQuestion =
        "您选择认输，确定后牌局即刻结束。注:结算时，对方手牌炸弹计入翻倍。";

    // The label card of the deal: seen by both players during the bidding.
    struct BackCard {
        bool isMy = false;
        std::uint8_t labelcard = 0;
    };

    explicit RoundFlow(GameClient& client);
    ~RoundFlow();
    RoundFlow(const RoundFlow&) = delete;
    RoundFlow& operator=(const RoundFlow&) = delete;

    // The client's starting values: empty hand and counts, both counts 0,
    // no round in play, trustee off.
    void init_value();

    // ---- server messages ----

    void onBegin(const std::string& bytes);
    void onSendCard(const std::string& bytes);
    void onTurnToPlayer(const std::string& bytes);
    void onBidScore(const std::string& bytes);
    void onBidScoreEnd(const std::string& bytes);
    void onGiveUpFirst(const std::string& bytes);
    void onOutCard(const std::string& bytes);
    void onGameEnd(const std::string& bytes);
    void onSetAuto(const std::string& bytes);
    void onScoreChange(const std::string& bytes);
    void OnPlayerGotoFailure(const std::string& bytes);
    void onGameDataReply(const std::string& bytes);
    void onPlayerCards(const std::string& bytes);

    // ---- the player's decisions ----

    // flag 1 call, 2 rob; answer 0 no, 1 yes.
    void sendCallScore(int actionFlag, int answer);
    // answer 1 concedes, 0 does not.
    void giveUpFirst(int answer);
    // Plays the raised cards (nothing while none are raised or they form no
    // card type), or passes.
    void sendOutCard(bool play);
    // The hint; when nothing beats the table, a pass at once.
    void onTishi();
    void sendRenShuReq();
    // The trustee bar's cancel: trustee off here and asked of the server.
    void cancelTrustee();

    // Stops the deal animation and the clean-up after a result.
    void killTimer();

    // ---- resync ----

    void JudgeUnusual(int turnSeat);
    // The same with the scan of the hand row the turn took.
    void JudgeUnusual(int turnSeat, const GameView::RowScan& row);
    void sendGameDataReq(int code, const std::string& reason, int seat1Count, int seat2Count,
                         int state);
    void sendReDealMyCards(const std::string& reason);
    // A message with a count no hand of the game can have is not drawn:
    // the own hand (ownHand) or the whole table is asked for again, with
    // the reason the check gives for a hand above the limit.
    void refuseCount(bool ownHand, std::int64_t count);

    // ---- the picture of the round ----

    int u8state = 0;
    // The seat whose turn it is.
    std::optional<int> u8seatid;
    int banker_id = 0;
    CardBytes handdata;
    // Hand counts by view chair; empty while unknown (no round begun and no
    // snapshot in this client).
    std::map<int, int> hand_cnt;
    // The server's count of each chair's hand (view chairs 1 and 2), from
    // the last turn for it; none before one.
    std::array<std::optional<int>, 3> current_cardcnt;
    std::optional<CardBytes> backcards;
    std::optional<int> _firstSendCardCnt;
    int nQiangCnt = 0;
    int nRangCnt = 0;
    bool bTuoGuan = false;
    // The last trustee value received for the own seat.
    int is_auto = 0;
    bool bPlay = false;
    std::optional<int> surrenderSeat;
    std::optional<engine::Scheduler::TimerId> timeID;
    std::optional<engine::Scheduler::TimerId> timeIDOutCard;
    // Set by every deal, cleared when the bidding ends.
    std::optional<BackCard> back_card;

  private:
    struct Finding;

    void handleTurn(const bs::twoddz::turn_to_player& turn);
    void offerTurnRow(int state, int seat, bool own, const GameView::RowScan& row);
    void playAnimal_SendCard(int count);
    void dealTick(int count);
    void showLandlordEffect(int bankerChair);
    void onOwnPlay(const CardBytes& cards, bool landlord, int gender);
    bool onOpponentPlay(const CardBytes& cards, int count, bool landlord, int gender);
    bool roundIsOver(int seat, int chair) const;
    void closeRoundMarks();
    // false (and the table asked for again) when a seat's count is out of rule.
    bool snapshotInRule(const bs::twoddz::game_data_reply& reply);
    void restoreSnapshotSeat(const bs::twoddz::game_data_reply& reply, int seat);
    void offerSnapshotRow(const bs::twoddz::game_data_reply& reply);
    void showTrusteeBar(bool shown);
    void cancelTimer(std::optional<engine::Scheduler::TimerId>& timer);
    engine::Scheduler::TimerId startTimer(std::function<void()> tick, double interval,
                                          unsigned repeat, double delay);
    bool isOwnSeat(int seat) const;
    bool ownIsBanker() const;
    int chairOf(int seat) const;
    GameView& view() const;
    Player& player(int chair) const;

    GameClient& client_;
    int dealStep_ = 1;
    int timerKeys_ = 0;
    // Timers of the round end with it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game519
