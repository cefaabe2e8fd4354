#pragma once
// GameView, the card table of the two-player game: the own hand at the
// bottom, each chair's played cards, the top bar with the bottom cards, the
// turn clock, the action panel, the concession and nothing-to-beat notices,
// the idle-card strip, the consumption notice, the friend-room number and
// the result panel. The game client drives it from the round flow; the view
// never talks to the server. Touch selection of the hand and the legality
// checks of the play button belong to it too (GameViewTouch.cpp).
//
// Chairs are view seats: 1 the own player at the bottom, 2 the opponent.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "game519/src/CardItem.h"
#include "game519/src/GameProtocol.h"
#include "game519/src/HeadView.h"
#include "game519/src/OperView.h"
#include "game519/src/RangView.h"
#include "game519/src/TimerView.h"
#include "game519/src/TipPai.h"
#include "game519/src/TipView.h"
#include "game519/src/UnusedCardsView.h"
#include "game519/src/gameDef.h"

namespace game519 {

class redBag_GameEndView;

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
    static constexpr float kRaise = 30;
    static constexpr float kLabelRise = 10;
    static constexpr double kTapWindow = 0.25;
    static constexpr int kResultPanel = 100;
    static constexpr const char* kGameName = "二人斗地主";
    static constexpr const char* kRecordsSuffix = "_game_records.txt";
    static constexpr size_t kMaxRecords = 20;

    // The cards a chair played, as the table was told.
    struct Played {
        CardBytes cards;
        bool landlord = false;
    };
    // What the result panel hands back for the game-record file.
    struct GameRecord {
        bool drawn = false;
        int currency = 0;
        std::int64_t ownScore = 0;
    };

    static std::shared_ptr<GameView> create(ButtonCallback callback);
    explicit GameView(ButtonCallback callback);
    ~GameView() override;

    // A fresh table: no play, top bar reset, clock stopped, rows hidden,
    // empty hand and played-card areas, result panel hidden.
    void init_value();

    // ---- the own hand ----

    // Appends one card unsorted (the deal, one card a tick).
    void addHandCard(std::uint8_t card);
    // Appends the first `count` cards of the list unsorted, then lays the
    // hand out once.
    void addHandCard(const CardBytes& cards, int count);
    // For each of the first `count` cards, the first hand card of that byte
    // leaves; the new last card is lowered and marked as the last.
    void removeHandCard(const CardBytes& cards, int count);
    // Replaces the hand with the first `count` cards, sorted; hand cards
    // that are among the first three bottom cards get the bottom-card mark;
    // an empty list empties the hand.
    void setHandCardData(const CardBytes& cards, int count,
                         const std::optional<CardBytes>& bottom = std::nullopt,
                         bool landlord = false);
    CardBytes handCards() const;
    // The raised cards, in hand order.
    CardBytes getShootCard() const;
    // Raises or lowers one hand card and redraws.
    void setShoot(size_t index, bool raised);
    // Lowers every card when the last touch was off the hand (the client
    // calls it after each of its own decisions).
    void doubleClick();
    void singleClick() {}
    // Lowers every card and redraws.
    void lowerAll();
    // Greys the hand (touches refused) or gives it its colours back.
    void setHuiPai(bool grey = false);
    bool isHuiPai() const { return !bCanHit; }
    // Raises a suggestion and gives how many cards it raised: the lowest
    // card when leading, else the next hint that beats the table; 0 when
    // nothing beats the table.
    int HitTishi();
    // What one pass over the hand row found: whether a card is raised (when
    // asked for). The pass also renews the row's kept results (analysis,
    // beat search, repeats) when the row's bytes are not those they were
    // found for, so the calls that take a scan trust them without reading
    // the row again. A scan holds until the row next changes: a turn takes
    // one and uses it in the same handler, with nothing in between that
    // deals, plays or raises a card.
    struct RowScan {
        std::optional<bool> raised;
    };
    RowScan scanRow(bool withRaised = true) const;
    // The own player leads or the hand holds something that beats the table.
    bool CouldOut() const { return CouldOut(scanRow()); }
    bool CouldOut(const RowScan& row) const;
    // Whether the raised cards are a play that may go out now.
    bool VerdictOutCard() const;
    bool VerdictOutCard(const RowScan& row) const;
    // How many hand cards repeat a byte held before them in the row (each
    // occurrence after a byte's first is one); a sound hand has none.
    int handRepeats() const { return handRepeats(scanRow()); }
    int handRepeats(const RowScan& row) const;
    // Raised cards stand 30 higher; the play button follows VerdictOutCard.
    void onDraw();
    void onDrawSelect();
    // Lays the hand out (after every change of it).
    void setCardPosition();
    // The hand index under a world point (what is visible there), or -1.
    int switchPointToIndex(const engine::Vec2& point) const;
    // The flipped card of the deal that stands higher in the own hand; the
    // round sets it while the label card is the own player's.
    void setLabelCard(std::optional<std::uint8_t> card) { labelCard_ = card; }

    // ---- touches ----

    bool onTouchBegan(const engine::Vec2& point);
    void onTouchMoved(const engine::Vec2& point);
    void onTouchEnded(const engine::Vec2& point);
    // The desktop's right-button release: plays the raised cards when the
    // play row is up and they may go out.
    void onRightMouseUp();
    void SmartSelectCards();

    // ---- plays on the table ----

    // Shows a chair's play; with no cards it only clears that chair.
    void setOutCardData(int chair, const CardBytes& cards = {}, int count = 0,
                        bool landlord = false, int gender = 0);
    // The same with no cards: clears the chair's play (every turn does).
    void clearPlay(int chair);
    void setTurnCardData(const CardBytes& cards, int count, int chair);
    void clearTurnCardData();

    // ---- top bar ----

    // Shown with base score 0, three backs and no multiple notice.
    void HeadView_Show();
    void HeadView_Hide();
    void setBaseScore(std::int64_t score) { headview.setBaseScore(score); }
    void setBackCardData(const CardBytes& cards) { headview.setBackCardData(cards); }
    void setBackCardInfo(int kind, int times, int kind2) {
        headview.setBackCardType_Times(kind, times, kind2);
    }
    void setLandScore(int multiple) { headview.setBeishuScore(multiple); }
    int getLandScore() const { return headview.getBeishuScore(); }
    void setRangCnt(int count) { headview.setRangCnt(count); }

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
    // for state 5 or 6; only "cannot beat" when nothing beats the table).
    void onTurnOper(bool show, std::string_view kind = {}, int state = 0);
    // The same with the row's scan the turn took.
    void onTurnOper(bool show, std::string_view kind, int state, const RowScan& row);
    // The same for the "outcard" row of state 5 or 6, which every turn of
    // play offers.
    void offerPlayRow(int state, const RowScan& row);
    // Greys the hand and shows the nothing-to-beat notice.
    void showTipview();
    // Leaving trustee: the clock moves to the own chair's shifted place.
    void onCancelAuto(bool trustee);
    void ShowBtnReadyForFreeMatch(bool show, int seconds = 0);

    // ---- other notices ----

    void showFeiPaiView(bool show, bool faceDown = true, const CardBytes& cards = {});
    // The consumption notice of the layout "game_ddz/tip_xiaohaotishi.csb"
    // slides in from above the top edge, holds, and slides back.
    static constexpr const char* kXiaoHaoLayout = "game_ddz/tip_xiaohaotishi.csb";
    void showXiaoHaoAni(std::int64_t fee = 0);
    void setPrivateRoomID(std::int64_t room);
    void showGameEndView(bool show);
    void showGameEndView(bool show, const bs::twoddz::game_end& end, int ownSeat,
                         const std::map<int, SeatUser>& players, std::optional<int> surrenderSeat);
    std::shared_ptr<redBag_GameEndView> getSelf_view(int id);
    // Hides the free-match buttons (which stops the idle countdown),
    // captures and shares the table, then shows the buttons again.
    void GetScreenImgToShare();
    // A release of one of the table's buttons, by control name.
    void pressButton(const std::string& control);

    // The game-record file of the signed-in user, newest line first.
    static std::string recordsFileName();
    static void addGameRecord(const GameRecord& record);

    void onExit() override;

    // ---- what the table keeps ----

    std::vector<std::shared_ptr<CardItem>> sp_handcard_list;
    CardBytes turnCardData;
    int turnCardCnt = 0;
    std::optional<int> biggest_player;
    bool bCanHit = true;
    int startIndex = -1;
    int endIndex = -1;
    bool bIsClicked = false;
    // The tap counter of the touch layer: taps (0, 1, 2) counted at touch
    // ends, each window 0.25 s; a single tap reports singleClick, two taps
    // doubleClick, each once its window has run out.
    int nTouchCounts = 0;
    int posError = 0;
    // Played cards by chair (index 0 is chair 1).
    std::array<Played, 2> lay_outcard;
    std::optional<std::int64_t> privateRoomNo;
    std::optional<std::int64_t> xiaohaoFee;
    std::optional<std::string> xiaohaovalue;
    bool bShowHeadViewLater = false;
    bool gameEndShown = false;
    std::optional<int> gameEndSurrenderSeat;

    std::shared_ptr<engine::Layer> lay_handcard, lay_animal;
    std::array<std::shared_ptr<engine::Layer>, 2> lay_outcard_nodes;
    std::shared_ptr<OperView> operviewNode;
    std::shared_ptr<HeadView> headviewNode;
    std::shared_ptr<RangView> rangviewNode;
    std::shared_ptr<TimerView> timeviewNode;
    std::shared_ptr<TipView> tipviewNode;
    std::shared_ptr<UnusedCardsView> unusedNode;
    std::shared_ptr<engine::Label> txt_private_room_no;
    engine::NodePtr xiaohaotishi;
    // The panels by their table names.
    OperView& operview;
    HeadView& headview;
    RangView& rangview;
    TimerView& timeview;
    UnusedCardsView& unusedCardsView;

  private:
    float xiaoHaoRise() const;
    void build();
    void installTouch();
    void judgeClick();
    // The touch layer's tap counting, at the end of each touch.
    void countTap();
    void raiseOnly(const PaiString& cards);
    void toggle(int index);
    void onMoveSelectCard();
    void oneCardsSmartSelect(int index);
    void oneCardsSmartSelect_Ex(int index);
    void TwoCardsSmartSelect(int index, int raised);
    bool FindShunzi(int lower, int tapped, int raised);
    bool FindShuangShun(int a, int b);
    bool FindSepShunzi(int a, int b);
    void raiseAnswer(const PaiString& answer, std::initializer_list<int> touched);
    int IsHaveFourCard(int index) const;
    int valueAt(int index) const;
    TipPai handAnalyser() const;
    TipPai handAnalyser(const RowScan& row) const;
    // Whether the row holds the bytes, one by one.
    bool rowIs(const PaiString& bytes) const;
    // Whether the raised cards (some are) form a play that may go out now.
    bool raisedCardsGo() const;
    // Whether any hand card is raised.
    bool anyRaised() const;
    // The row's bytes into `out`; false (out partly filled) when the row is
    // longer than a key holds.
    bool copyRow(PaiString& out) const;
    // setOutCardData's play once the chair is cleared: recorded, voiced and laid out.
    void showPlay(int chair, const CardBytes& cards, bool landlord, int gender);
    // The pass of scanRow over the cards themselves.
    RowScan scanCards(bool withRaised) const;
    TipPai tableAnalyser() const;
    void markLastCard();
    void onClockTick();
    void stopClock();

    ButtonCallback callback_;
    gameDef def_;
    // The hand's analyser kept between hint presses of one turn, so that
    // each press offers the next proposal.
    std::optional<TipPai> handPai_;
    // The hand row's bytes the kept results below were found for; rowKeyed_
    // is false while the key holds no row (none yet, or a row longer than a
    // key holds, whose results are found again each time). Every own turn,
    // hint and tap asks for them, and the row changes only with a deal, a
    // play or a resync: scanRow() compares the row once and drops them all
    // when its bytes differ.
    mutable PaiString rowKey_;
    mutable bool rowKeyed_ = false;
    // The analyser of the hand row.
    mutable std::optional<TipPai> handAnalysis_;
    // Whether the hand row beats the table, with the table's bytes it was
    // found for: the search is most of a turn to follow, and a turn with
    // the same row and table gives the same answer.
    mutable std::optional<bool> couldOut_;
    mutable PaiString couldOutTable_;
    // The row's count of repeated cards: the round checks it after every turn.
    mutable std::optional<int> handRepeats_;
    // What the cards were when the row was last scanned: the count of card
    // changes, the row's own edits (cards added, removed, the row cleared)
    // and its length. A turn like the last finds the same mark and reads no
    // card; the raised marks are kept with it once read.
    struct RowMark {
        std::uint64_t cards = 0;
        std::uint64_t edits = 0;
        size_t size = 0;
        bool operator==(const RowMark&) const = default;
    };
    std::uint64_t rowEdits_ = 0;
    mutable std::optional<RowMark> scannedAt_;
    mutable std::optional<bool> scannedRaised_;
    std::optional<std::uint8_t> labelCard_;
    std::optional<engine::Scheduler::TimerId> timeID;
    std::optional<engine::Scheduler::TimerId> clickTimer_;
    std::optional<engine::Scheduler::TimerId> id_updateSingleDelay, id_updateDoubleDelay;
    std::shared_ptr<engine::EventListenerTouchOneByOne> touch_;
    std::shared_ptr<redBag_GameEndView> gameendview;
    engine::NodePtr capscr;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game519
