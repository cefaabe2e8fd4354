#pragma once
// GameView, the card table of the two-player game, in its least form: the
// operations the game client drives, each safe to call at any time, keeping
// what they were told (the own hand, the plays on the table, the top bar,
// the concession notice, the turn clock, the action rows, the idle-card
// strip) in plain fields. The game client reads `sp_handcard_list`,
// `operview`, `headview` and `posError` directly. Drawing all of it (card
// pictures, layouts, effects, the result panel) is still to come; it will
// fill these operations without changing what they keep.
//
// Chairs are view seats: 1 the own player at the bottom, 2 the opponent.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "game519/src/GameProtocol.h"
#include "game519/src/TipPai.h"

namespace game519 {

// One seat of the last table status, as the result panel names the players.
struct SeatUser {
    int seat_index = 0;
    std::string nick_name;
};

class GameView : public engine::Layer {
  public:
    // The buttons of the table report their control name and touch event
    // (2 is "ended", the release).
    using ButtonCallback = std::function<void(const std::string& control, int event)>;
    static constexpr int kTouchEnded = 2;
    // Turn clock shift of the own chair while the player acts by hand.
    static constexpr float kOwnClockShift = 100;

    struct HandCard {
        std::uint8_t cbdata = 0;
        bool bshoot = false;      // raised, chosen to be played
        bool bLand = false;       // a card of the banker
        bool bLastCard = false;   // the last card of the row
        bool bottomMark = false;  // one of the banker's bottom cards
    };

    // The operation panel: the action row shown and the other buttons.
    struct OperView {
        std::string row;         // "", "call", "qiang", "rang" or "outcard"
        int rowState = 0;        // 5 lead or 6 follow for the "outcard" row
        bool nocanOnly = false;  // only "cannot beat" offered
        bool ruleAndStart = false;
        bool renShu = false;
        bool readyButtons = false;
        int readyCountdown = 0;
        // The play row `lay_out` is up.
        bool layOutVisible() const { return row == "outcard"; }
        void showBtnRuleAndStart(bool show) { ruleAndStart = show; }
        void showBtnRenShu(bool show) { renShu = show; }
    };

    // The top bar.
    struct HeadView {
        bool visible = true;
        std::int64_t baseScore = 0;
        CardBytes backCards = CardBytes(3, 0);  // 0 shows a back
        int backKind = 0;
        int backTimes = 0;
        int backKind2 = 0;
        int landScore = 0;  // the multiple
        int rangCnt = 0;    // the concession count
        int matchCurRound = -1;
        int matchTotalRound = -1;
        void setMatchCurRound(int n) { matchCurRound = n; }
        // A negative total hides the round indicator.
        void setMatchTotalRound(int n) { matchTotalRound = n; }
        void setCurJuShu(int) {}
    };

    // The concession notice: two numbers, or four in the banker's prompt.
    struct RangView {
        bool visible = false;
        bool bankerForm = false;
        std::vector<int> numbers;
    };

    struct TurnClock {
        bool running = false;
        int chair = 0;
        int seconds = 0;
        float offset = 0;
    };

    struct Played {
        CardBytes cards;
        bool landlord = false;
    };

    // The strip of the cards nobody was dealt.
    struct IdleCards {
        bool visible = false;
        bool faceDown = true;
        CardBytes cards;
    };

    static std::shared_ptr<GameView> create(ButtonCallback callback);
    explicit GameView(ButtonCallback callback);

    // A fresh table: no play, top bar reset, clock stopped, rows hidden,
    // empty hand and played-card areas, result panel hidden.
    void init_value();

    // ---- the own hand ----

    // Appends one card unsorted (the deal, one card a tick).
    void addHandCard(std::uint8_t card);
    // For each of the first `count` cards, the first hand card of that byte
    // leaves; the new last card is lowered and marked as the last.
    void removeHandCard(const CardBytes& cards, int count);
    // Replaces the hand with the first `count` cards, sorted; bottom cards
    // (the first three given) are marked; an empty list empties the hand.
    void setHandCardData(const CardBytes& cards, int count,
                         const std::optional<CardBytes>& bottom = std::nullopt,
                         bool landlord = false);
    CardBytes handCards() const;
    // The raised cards, in hand order.
    CardBytes getShootCard() const;
    // Raises or lowers one hand card (what a tap on it does).
    void setShoot(size_t index, bool raised);
    // Lowers every raised card.
    void doubleClick();
    // Greys the hand (touches refused) or gives it its colours back.
    void setHuiPai(bool grey = false);
    bool isHuiPai() const { return !bCanHit; }
    // Raises a suggestion and gives how many cards it raised: the lowest
    // card when leading, else the next hint that beats the table; 0 when
    // nothing beats the table.
    int HitTishi();
    // Whether the raised cards are a play that may go out now.
    bool VerdictOutCard() const;

    // ---- plays on the table ----

    // Shows a chair's play; with no cards it only clears that chair.
    void setOutCardData(int chair, const CardBytes& cards = {}, int count = 0,
                        bool landlord = false, int gender = 0);
    void setTurnCardData(const CardBytes& cards, int count, int chair);
    void clearTurnCardData();

    // ---- top bar ----

    // Shown with base score 0, three backs and no multiple notice.
    void HeadView_Show();
    void HeadView_Hide();
    void setBaseScore(std::int64_t score) { headview.baseScore = score; }
    void setBackCardData(const CardBytes& cards);
    void setBackCardInfo(int kind, int times, int kind2);
    void setLandScore(int multiple) { headview.landScore = multiple; }
    int getLandScore() const { return headview.landScore; }
    void setRangCnt(int count) { headview.rangCnt = count; }

    // ---- concession notice ----

    // The banker's prompt (3, 3, rob + 3, rob + 3); nothing for the farmer.
    void showBankerRangView(int robCount, int ownSeat, int bankerSeat);
    // Banker's form when the two seats are the same, farmer's otherwise.
    void showRangView(int count, int seatA, int seatB);
    void hideRangView(std::optional<int> which = std::nullopt);

    // ---- turn clock and action rows ----

    void openTimer(int chair, int seconds = GameProtocol::kDefaultTurnSeconds, float offset = 0);
    // Stops the clock (and the operation panel's countdown).
    void killTimer();
    // Hides every row, then with `show` the row of the kind ("outcard" only
    // for state 5 or 6).
    void onTurnOper(bool show, const std::string& kind = "", int state = 0);
    // Leaving trustee: the clock moves to the own chair's shifted place.
    void onCancelAuto(bool trustee);
    void ShowBtnReadyForFreeMatch(bool show, int seconds = 0);

    // ---- other notices ----

    void showFeiPaiView(bool show, bool faceDown = true, const CardBytes& cards = {});
    void showXiaoHaoAni(std::int64_t fee = 0);
    void setPrivateRoomID(std::int64_t room) { privateRoomNo = room; }
    void showGameEndView(bool show);
    void showGameEndView(bool show, const bs::twoddz::game_end& end, int ownSeat,
                         const std::map<int, SeatUser>& players, std::optional<int> surrenderSeat);
    void GetScreenImgToShare() {}
    // A release of one of the table's buttons, by control name.
    void pressButton(const std::string& control);

    // ---- what the table keeps ----

    std::vector<HandCard> sp_handcard_list;
    CardBytes turnCardData;
    int turnCardCnt = 0;
    std::optional<int> biggest_player;
    bool bCanHit = true;
    int posError = 0;
    OperView operview;
    HeadView headview;
    RangView rangview;
    TurnClock timeview;
    // Played cards by chair (index 0 is chair 1).
    std::array<Played, 2> lay_outcard;
    IdleCards unusedCardsView;
    std::optional<std::int64_t> privateRoomNo;
    std::optional<std::int64_t> xiaohaoFee;
    bool gameEndShown = false;
    std::optional<int> gameEndSurrenderSeat;

  private:
    void markLastCard();
    void raiseOnly(const PaiString& cards);
    TipPai handAnalyser() const;

    ButtonCallback callback_;
    // The hand's analyser kept between hint presses of one turn, so that
    // each press offers the next proposal.
    std::optional<TipPai> handPai_;
};

}  // namespace game519
