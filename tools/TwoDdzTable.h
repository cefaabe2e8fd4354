#pragma once
// The table logic of the two-player card game (kind 519) for the loopback
// world: one human seat that a client plays and one seat played by a bot,
// both judged by the game's own rules library (TipPai, GameLogic), so a play
// the client offers is a play this table accepts.
//
// A round: game_begin, the deal (the other seat's cards go out as face-down
// zeros), calling and robbing the landlord, the banker's concession, play
// and game_end with the scores. The table keeps the delays the client's
// animations rely on (the deal, the landlord effect at bid end) before it
// opens the next turn. Every play of the human seat is checked (its turn,
// cards it holds, no card twice, a combination whose type value is the one
// sent, that beats the table) and an illegal one gets the refusal reply
// with the same turn again. Resync requests (the whole table, the own hand)
// are answered at any time; the other seat's hand never leaves the table
// but as a count.
//
// The table knows no sockets: it hands its messages to a sink and its
// delayed steps to a scheduler, both the owner's.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game519/src/PAITYPE.h"

namespace google::protobuf {
class Message;
}

namespace tools {

class TwoDdzTable {
  public:
    using Cards = std::vector<std::uint8_t>;
    using Sink = std::function<void(int sub, const google::protobuf::Message& message)>;
    using Schedule = std::function<void(std::chrono::milliseconds delay, std::function<void()>)>;

    // Game sub ids, as the client's protocol has them.
    static constexpr int kGameBegin = 1;
    static constexpr int kDealCards = 2;
    static constexpr int kTurn = 3;
    static constexpr int kBidScore = 4;
    static constexpr int kBidScoreEnd = 5;
    static constexpr int kGiveUpFirst = 6;
    static constexpr int kOutCardReq = 7;
    static constexpr int kOutCardReply = 8;
    static constexpr int kGameEnd = 9;
    static constexpr int kGameDataReq = 10;
    static constexpr int kGameDataReply = 11;
    static constexpr int kSetAuto = 12;
    static constexpr int kScoreChange = 14;
    static constexpr int kPlayerCards = 15;
    static constexpr int kGotoFailure = 17;

    // Round states.
    static constexpr int kIdle = 0;
    static constexpr int kBegun = 1;
    static constexpr int kCall = 2;
    static constexpr int kQiang = 3;
    static constexpr int kRang = 4;
    static constexpr int kLead = 5;
    static constexpr int kFollow = 6;
    static constexpr int kOver = 7;

    // Refusal codes of out_cards_reply.
    static constexpr int kNotYourTurn = 1;
    static constexpr int kMalformed = 2;
    static constexpr int kNotHeld = 3;
    static constexpr int kNoCombination = 4;
    static constexpr int kDoesNotBeat = 5;
    static constexpr int kMustLead = 6;

    static constexpr int kDealCount = 17;
    static constexpr int kMaxQiang = 4;

    struct Timing {
        // The client deals its hand one card per 0.1 s (n + 1 ticks).
        std::chrono::milliseconds deal{2000};
        // The landlord effect: 0.8 s wait and a 0.5 s move.
        std::chrono::milliseconds bidEnd{1500};
        std::chrono::milliseconds bot{300};
        // Seconds on the turn clock sent with each turn.
        int turnSeconds = 20;
    };

    struct Play {
        int seat = 0;
        Cards cards;  // empty: a pass
        int errcode = 0;
    };

    struct Result {
        int bankerSeat = 0;
        bool bankerWon = false;
        std::int64_t delta[3] = {0, 0, 0};  // by seat
    };

    TwoDdzTable(int humanSeat, std::uint32_t seed, Timing timing, std::int64_t baseScore, Sink sink,
                Schedule schedule);

    // Deals a new round (a round under way is dropped).
    void startRound();
    // One game message of the human seat. false: refused or not understood
    // (logged); the table goes on.
    bool onClientMessage(int sub, const std::string& bytes);

    // Once the next turn notice for the human seat's own play turn carries
    // a hand count one too high, as a faulty server would, so that tests can
    // see the client ask again and recover.
    void lieOnceAboutOwnCount() { lieOnce_ = true; }

    int state() const { return state_; }
    int turnSeat() const { return turnSeat_; }
    int humanSeat() const { return human_; }
    int botSeat() const { return 3 - human_; }
    const Cards& hand(int seat) const { return hands_[seat]; }
    // Every play and pass the table judged, in order, refusals included.
    const std::vector<Play>& plays() const { return plays_; }
    int roundsEnded() const { return roundsEnded_; }
    // Called after each game_end with its result.
    std::function<void(const Result&)> onRoundEnd;

  private:
    void deal();
    void openTurn(int seat, int state);
    void sendTurn(int seat, int state);
    void scheduleBot();
    void botAct();
    Cards botPlay() const;

    bool bid(int seat, int flag, int yes);
    void endBidding(int banker);
    bool concede(int seat, int yes);
    // errcode of the play (0: accepted and done).
    int play(int seat, const Cards& cards, int pt);
    int judge(int seat, const Cards& cards, int pt, game519::PAITYPE& type) const;
    void refuse(int seat, int errcode, const Cards& cards);
    void accept(int seat, const Cards& cards, const game519::PAITYPE& type);
    bool roundIsOver(int seat) const;
    void endRound(int winner);
    void changeMultiple(int factor);

    void answerGameData();
    void answerOwnHand();

    static std::string bytes(const Cards& cards);
    static Cards cardsOf(const std::string& text);

    const int human_;
    std::mt19937 rng_;
    const Timing timing_;
    const std::int64_t base_;
    Sink sink_;
    Schedule schedule_;

    int serial_ = 0;  // rounds dealt; delayed steps of an older round lapse
    int state_ = kIdle;
    int turnSeat_ = 0;
    int turns_ = 0;  // turns opened; a bot step of an older turn lapses
    Cards hands_[3];
    Cards bottom_;
    Cards idle_;
    std::uint8_t label_ = 0;
    int firstBidder_ = 0;
    int declines_ = 0;
    int lastBidder_ = 0;  // the last seat that called or robbed
    int qiang_ = 0;
    int banker_ = 0;
    int rang_ = 0;
    int multiple_ = 1;
    int bombs_ = 0;
    int rockets_ = 0;
    int playsBy_[3] = {0, 0, 0};
    Cards table_;  // the play to beat; empty on a lead
    game519::PAITYPE tableType_;
    Cards lastOut_[3];
    bool lieOnce_ = false;

    std::vector<Play> plays_;
    int roundsEnded_ = 0;
};

}  // namespace tools
