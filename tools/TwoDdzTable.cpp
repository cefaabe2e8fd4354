/*
 * Plays the server's side of a two-seat card game, one seat being the client's and the other a
 * bot. A round runs from startRound() through calling and robbing, the banker's concession and the
 * tricks to endRound(), with state_ and turnSeat_ deciding which decisions are taken. Client
 * messages and the bot end in the same bid(), concede() and play(), so both keep the same rules,
 * and results go out through sink_. Pauses run through schedule_, whose callbacks check that the
 * round and state they were made for still hold. Nothing here locks, so calls and callbacks must
 * come from one thread at a time.
 */
#include "tools/TwoDdzTable.h"

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "game519/src/GameLogic.h"
#include "game519/src/TipPai.h"
#include "twoddz.pb.h"

namespace tools {
namespace {

using game519::GameLogic;
using game519::PAITYPE;
using game519::TipPai;
using Cards = TwoDdzTable::Cards;

// The 46-card deck without the 3s and 4s: values 3 (the 5) up to 13 (the 2)
// in four suits, and the two jokers.
Cards fullDeck() {
    // A card is one byte, suit * 32 + value: suit 1 with value 3 is 35, suit 4 with value 13 is
    // 141, the jokers are 174 and 207. No byte occurs twice, and judge() counts on that.
    Cards deck;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int value = 3; value <= 13; ++value)
            deck.push_back(static_cast<std::uint8_t>(suit * 32 + value));
    }
    deck.push_back(5 * 32 + 14);
    deck.push_back(6 * 32 + 15);
    return deck;
}

TipPai analyserOf(const Cards& cards) {
    TipPai pai;
    for (std::uint8_t c : cards) pai.AddPai(c);
    return pai;
}

Cards cardsOfPai(const game519::PaiString& text) { return Cards(text.begin(), text.end()); }

void sortHand(Cards& cards) { GameLogic::sortCard(cards); }

bs::twoddz::turn_to_player turnMessage(int seat, int state, int count, int seconds) {
    bs::twoddz::turn_to_player turn;
    turn.set_u8seatid(seat);
    turn.set_u8state(state);
    turn.set_u32lastmicroticket(seconds);
    turn.set_current_cardcnt(count);
    turn.set_ballowdefeated(0);
    return turn;
}

}  // namespace

// Seats are 1 and 2, so 3 - seat is the opponent, and 0 in turnSeat_, banker_ or lastBidder_ means
// none. A humanSeat other than 2 becomes 1.
TwoDdzTable::TwoDdzTable(int humanSeat, std::uint32_t seed, Timing timing, std::int64_t baseScore,
                         Sink sink, Schedule schedule)
    : human_(humanSeat == 2 ? 2 : 1),
      rng_(seed),
      timing_(timing),
      base_(baseScore),
      sink_(std::move(sink)),
      schedule_(std::move(schedule)) {}

std::string TwoDdzTable::bytes(const Cards& cards) {
    return std::string(cards.begin(), cards.end());
}

Cards TwoDdzTable::cardsOf(const std::string& text) { return Cards(text.begin(), text.end()); }

// ---- the round ----

void TwoDdzTable::startRound() {
    // Callbacks still waiting from an earlier round hold its serial: one made in round 4 does
    // nothing once this is 5.
    ++serial_;
    state_ = kBegun;
    turnSeat_ = 0;
    declines_ = 0;
    lastBidder_ = 0;
    qiang_ = 0;
    banker_ = 0;
    rang_ = 0;
    multiple_ = 1;
    bombs_ = 0;
    rockets_ = 0;
    table_.clear();
    tableType_ = PAITYPE();
    for (int seat = 1; seat <= 2; ++seat) {
        playsBy_[seat] = 0;
        lastOut_[seat].clear();
    }
    bs::twoddz::game_begin begin;
    begin.set_nbasescore(base_);
    sink_(kGameBegin, begin);
    deal();
    // The first turn waits for the client's deal animation.
    const int round = serial_;
    schedule_(timing_.deal, [this, round] {
        if (round == serial_ && state_ == kBegun) openTurn(firstBidder_, kCall);
    });
}

void TwoDdzTable::deal() {
    Cards deck = fullDeck();
    std::shuffle(deck.begin(), deck.end(), rng_);
    for (int seat = 1; seat <= 2; ++seat) {
        hands_[seat].assign(deck.begin() + (seat - 1) * kDealCount,
                            deck.begin() + seat * kDealCount);
        sortHand(hands_[seat]);
    }
    // The deck is cut in order: two hands, three bottom cards for the banker, and the rest idle
    // until the round's end message shows them.
    bottom_.assign(deck.begin() + 2 * kDealCount, deck.begin() + 2 * kDealCount + 3);
    idle_.assign(deck.begin() + 2 * kDealCount + 3, deck.end());
    // The label card is drawn from the dealt part, so one of the two hands is sure to hold it, and
    // that seat calls first.
    std::uniform_int_distribution<int> pick(0, 2 * kDealCount - 1);
    label_ = deck[static_cast<std::size_t>(pick(rng_))];
    firstBidder_ = std::find(hands_[1].begin(), hands_[1].end(), label_) != hands_[1].end() ? 1 : 2;

    // Only the own slice is real; the other seat's cards are face down.
    Cards all(2 * kDealCount, 0);
    std::copy(hands_[human_].begin(), hands_[human_].end(),
              all.begin() + (human_ - 1) * kDealCount);
    bs::twoddz::deal_cards message;
    message.set_u8seatid(human_);
    message.set_labelcard(label_);
    message.set_firstbanker(firstBidder_);
    message.set_kelcards(bytes(all));
    message.set_cards(bytes(all));
    message.set_udealcardscnt(kDealCount);
    sink_(kDealCards, message);
}

void TwoDdzTable::openTurn(int seat, int state) {
    sendTurn(seat, state);
    scheduleBot();
}

void TwoDdzTable::sendTurn(int seat, int state) {
    // The number tells apart turns of the same seat and state: the bot may follow in turn 12 and
    // again in turn 14, and the timer of the first must not act in the second.
    ++turns_;
    turnSeat_ = seat;
    state_ = state;
    int count = static_cast<int>(hands_[seat].size());
    if (lieOnce_ && seat == human_ && (state == kLead || state == kFollow)) {
        lieOnce_ = false;
        ++count;
        engine::logLine("test table: this turn's card count is off by one on purpose");
    }
    sink_(kTurn, turnMessage(seat, state, count, timing_.turnSeconds));
}

void TwoDdzTable::scheduleBot() {
    if (turnSeat_ != botSeat() || state_ < kCall || state_ > kFollow) return;
    const int round = serial_;
    const int state = state_;
    const int turn = turns_;
    schedule_(timing_.bot, [this, round, state, turn] {
        // Only the turn it was scheduled for.
        if (round == serial_ && state == state_ && turnSeat_ == botSeat() && turn == turns_)
            botAct();
    });
}

// A plain strategy: call, never rob, never concede; lead the lowest value's
// cards; follow with the first hint, else pass.
void TwoDdzTable::botAct() {
    const int seat = botSeat();
    switch (state_) {
        case kCall:
            bid(seat, 1, 1);
            break;
        case kQiang:
            bid(seat, 2, 0);
            break;
        case kRang:
            concede(seat, 0);
            break;
        case kLead:
        case kFollow: {
            const Cards cards = botPlay();
            int pt = 0;
            if (!cards.empty()) {
                if (auto type = analyserOf(cards).GetPaiType()) pt = type->GetValue();
            }
            if (const int err = play(seat, cards, pt)) {
                // Never expected: the rules library made the play. A refused
                // follow passes, so that the round cannot stall on the bot.
                engine::logLine("test table: the bot's own play was refused (%d)", err);
                if (!table_.empty()) play(seat, {}, 0);
            }
            break;
        }
        default:
            break;
    }
}

Cards TwoDdzTable::botPlay() const {
    const Cards& hand = hands_[botSeat()];
    if (table_.empty()) {
        // The hand is sorted high to low: the lowest value is at the end.
        const int low = GameLogic::GetCardValue(hand.back());
        Cards lead;
        for (std::uint8_t c : hand) {
            if (GameLogic::GetCardValue(c) == low) lead.push_back(c);
        }
        return lead;
    }
    // An empty hint comes out as no cards, which play() takes as a pass.
    TipPai pai = analyserOf(hand);
    return cardsOfPai(pai.GetTipPaiType(analyserOf(table_)));
}

// ---- bidding ----

bool TwoDdzTable::bid(int seat, int flag, int yes) {
    // Flag 1 answers a call turn and flag 2 a rob turn; another pairing, or the wrong seat,
    // changes nothing and gets no reply.
    const bool calling = flag == 1 && state_ == kCall;
    const bool robbing = flag == 2 && state_ == kQiang;
    if (seat != turnSeat_ || !(calling || robbing)) {
        engine::logLine("test table: a bid of seat %d out of turn or state, ignored", seat);
        return false;
    }
    const int other = 3 - seat;
    if (robbing && yes) {
        ++qiang_;
        changeMultiple(2);
    }
    bs::twoddz::bid_score answer;
    answer.set_u8seatid(seat);
    answer.set_u8actionflag(flag);
    answer.set_uyesorno(yes ? 1 : 0);
    answer.set_uqiangcnt(qiang_);
    sink_(kBidScore, answer);
    if (calling) {
        // A call leaves the multiple alone and lets the other seat rob. Seat 1 calls, seat 2 robs:
        // qiang_ is 1 and multiple_ 2; if seat 1 then declines, seat 2 is lastBidder_ and becomes
        // banker.
        if (yes) {
            lastBidder_ = seat;
            openTurn(other, kQiang);
        } else if (++declines_ < 2) {
            openTurn(other, kCall);
        } else {
            engine::logLine("test table: nobody called, dealing again");
            startRound();
        }
        return true;
    }
    if (!yes) {
        endBidding(lastBidder_);
    } else if (qiang_ >= kMaxQiang) {
        endBidding(seat);
    } else {
        lastBidder_ = seat;
        openTurn(other, kQiang);
    }
    return true;
}

void TwoDdzTable::endBidding(int banker) {
    banker_ = banker;
    // The banker plays with kDealCount + 3 cards; sorting again keeps the order botPlay() needs to
    // find the lowest card.
    hands_[banker].insert(hands_[banker].end(), bottom_.begin(), bottom_.end());
    sortHand(hands_[banker]);
    // With no seat on turn and a state outside bidding and play, decisions arriving during the
    // pause are turned down.
    state_ = kBegun;
    turnSeat_ = 0;
    bs::twoddz::bid_score_end end;
    end.set_u8bankerseat(banker);
    end.set_remain_kelcards(bytes(bottom_));
    end.set_uremaintype(0);
    end.set_u8spec_score(0);
    end.set_remaintype2(0);
    sink_(kBidScoreEnd, end);
    // The concession turn waits for the client's landlord effect.
    const int round = serial_;
    schedule_(timing_.bidEnd, [this, round, banker] {
        if (round == serial_ && state_ == kBegun && banker_ == banker) openTurn(banker, kRang);
    });
}

bool TwoDdzTable::concede(int seat, int yes) {
    if (seat != turnSeat_ || state_ != kRang) {
        engine::logLine("test table: a concession of seat %d out of turn or state, ignored", seat);
        return false;
    }
    // rang_ is how many cards the farmer may still hold when he wins: two robs and a concession
    // make 3.
    rang_ = qiang_ + (yes ? 1 : 0);
    bs::twoddz::giveup_first answer;
    answer.set_seatid(seat);
    answer.set_byesorno(yes ? 1 : 0);
    answer.set_urangcnt(rang_);
    sink_(kGiveUpFirst, answer);
    if (yes) changeMultiple(2);
    openTurn(banker_, kLead);
    return true;
}

void TwoDdzTable::changeMultiple(int factor) {
    // The message carries the running multiple and not the factor: three doublings tell 2, 4 and
    // 8.
    multiple_ *= factor;
    bs::twoddz::score_change change;
    change.set_u32scorevalue(multiple_);
    sink_(kScoreChange, change);
}

// ---- play ----

int TwoDdzTable::judge(int seat, const Cards& cards, int pt, PAITYPE& type) const {
    if (seat != turnSeat_ || (state_ != kLead && state_ != kFollow)) return kNotYourTurn;
    // Empty cards are a pass, legal just when there is something to beat; type keeps its default
    // value then.
    if (cards.empty()) return table_.empty() ? kMustLead : 0;
    // A card sent twice would pass the check against the hand, and accept() would then look for
    // the second copy in vain and erase at end(). Sorting a copy puts twins side by side and
    // leaves the caller's order alone.
    Cards seen = cards;
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return kMalformed;
    const Cards& hand = hands_[seat];
    for (std::uint8_t c : cards) {
        if (std::find(hand.begin(), hand.end(), c) == hand.end()) return kNotHeld;
    }
    const auto found = analyserOf(cards).GetPaiType();
    // The sender's pt must equal the value the analyser finds for these cards, so a client that
    // misreads its own play is refused.
    if (!found || found->GetValue() != pt) return kNoCombination;
    type = *found;
    if (!table_.empty() && !TipPai::CompareTipPaiType(type, tableType_)) return kDoesNotBeat;
    return 0;
}

int TwoDdzTable::play(int seat, const Cards& cards, int pt) {
    PAITYPE type;
    const int err = judge(seat, cards, pt, type);
    // Recorded with its verdict before it takes effect, so the list already has the play when
    // accept() ends the round and onRoundEnd runs.
    plays_.push_back({seat, cards, err});
    if (err) {
        refuse(seat, err, cards);
        return err;
    }
    accept(seat, cards, type);
    return 0;
}

void TwoDdzTable::refuse(int seat, int errcode, const Cards& cards) {
    engine::logLine("test table: a play of %zu cards by seat %d refused (%d)", cards.size(), seat,
                    errcode);
    // No state changes, and turns_ stays too, so a waiting bot timer remains valid. If seat 1
    // plays in seat 2's turn, the reply names 1 as the refused seat and 2 in its turn.
    bs::twoddz::out_cards_reply reply;
    reply.set_errcode(errcode);
    reply.set_u8seatid(seat);
    // The same turn again; the count stays true.
    const int turnSeat = turnSeat_ ? turnSeat_ : seat;
    *reply.mutable_turn() = turnMessage(turnSeat, state_, static_cast<int>(hands_[turnSeat].size()),
                                        timing_.turnSeconds);
    sink_(kOutCardReply, reply);
}

void TwoDdzTable::accept(int seat, const Cards& cards, const PAITYPE& type) {
    const int other = 3 - seat;
    bs::twoddz::out_cards_reply reply;
    reply.set_errcode(0);
    reply.set_u8seatid(seat);
    reply.set_u8count(static_cast<int>(cards.size()));
    int nextState = kFollow;
    if (cards.empty()) {
        // A pass ends the trick: the other seat opens the next one.
        table_.clear();
        tableType_ = PAITYPE();
        lastOut_[1].clear();
        lastOut_[2].clear();
        nextState = kLead;
    } else {
        Cards& hand = hands_[seat];
        for (std::uint8_t c : cards) hand.erase(std::find(hand.begin(), hand.end(), c));
        table_ = cards;
        tableType_ = type;
        lastOut_[seat] = cards;
        // Passes do not count here; endRound() reads these numbers for the spring.
        ++playsBy_[seat];
        reply.set_kelcards(bytes(cards));
        reply.set_cards(bytes(cards));
    }
    const bool over = roundIsOver(seat);
    if (over) {
        state_ = kOver;
        turnSeat_ = 0;
        *reply.mutable_turn() =
            turnMessage(other, kOver, static_cast<int>(hands_[other].size()), timing_.turnSeconds);
    } else {
        int count = static_cast<int>(hands_[other].size());
        // After a play the next turn travels inside the reply and not through sendTurn(), so the
        // miscount has to be applied here as well.
        if (lieOnce_ && other == human_) {
            lieOnce_ = false;
            ++count;
            engine::logLine("test table: this turn's card count is off by one on purpose");
        }
        ++turns_;
        turnSeat_ = other;
        state_ = nextState;
        *reply.mutable_turn() = turnMessage(other, nextState, count, timing_.turnSeconds);
    }
    sink_(kOutCardReply, reply);
    // Comes after the reply but before endRound(), so a bomb that ends the round still counts in
    // the stake.
    if (type.GetType() == PAITYPE::kBomb || type.GetType() == PAITYPE::kRocket) {
        ++(type.GetType() == PAITYPE::kBomb ? bombs_ : rockets_);
        changeMultiple(2);
    }
    if (over) {
        endRound(seat);
    } else {
        scheduleBot();
    }
}

bool TwoDdzTable::roundIsOver(int seat) const {
    // The banker must empty his hand; with rang_ at 2 the farmer wins at two cards or fewer.
    const std::size_t left = hands_[seat].size();
    return seat == banker_ ? left == 0 : left <= static_cast<std::size_t>(rang_);
}

void TwoDdzTable::endRound(int winner) {
    const int farmer = 3 - banker_;
    const bool bankerWon = winner == banker_;
    // Spring 1 is a farmer who played nothing, spring 2 a banker who got no further than his first
    // play.
    int spring = 0;
    if (bankerWon && playsBy_[farmer] == 0) spring = 1;
    if (!bankerWon && playsBy_[banker_] <= 1) spring = 2;
    if (spring) multiple_ *= 2;
    // Base 100 with one rob, a concession and a bomb gives a multiple of 8 and a stake of 800; a
    // spring makes it 1600. What one seat wins the other loses.
    const std::int64_t stake = base_ * multiple_;
    Result result;
    result.bankerSeat = banker_;
    result.bankerWon = bankerWon;
    result.delta[banker_] = bankerWon ? stake : -stake;
    result.delta[farmer] = -result.delta[banker_];

    bs::twoddz::game_end end;
    end.set_uspring(spring);
    for (int seat = 1; seat <= 2; ++seat) {
        auto* line = end.add_results();
        line->set_deltascore(result.delta[seat]);
        line->set_bwin(result.delta[seat] > 0);
        line->set_count(static_cast<int>(hands_[seat].size()));
        line->set_kelcards(bytes(hands_[seat]));
        line->set_cards(bytes(hands_[seat]));
    }
    end.set_urocketbombcnt(rockets_);
    end.set_ubombcnt(bombs_);
    end.set_uqiangcnt(qiang_);
    end.set_umultinum(multiple_);
    end.set_idlecards(bytes(idle_));
    sink_(kGameEnd, end);
    ++roundsEnded_;
    // Idle before the callback, so that a startRound() made in it is not overwritten afterwards.
    state_ = kIdle;
    if (onRoundEnd) onRoundEnd(result);
}

// ---- the client's messages ----

bool TwoDdzTable::onClientMessage(int sub, const std::string& data) {
    // A message is taken as the human seat's whatever seat it names. The result tells whether it
    // was accepted; a message that does not parse leaves the switch by break and is logged at the
    // end.
    const int seat = human_;
    switch (sub) {
        case kBidScore: {
            bs::twoddz::bid_score m;
            if (!m.ParseFromString(data)) break;
            return bid(seat, m.u8actionflag(), m.uyesorno());
        }
        case kGiveUpFirst: {
            bs::twoddz::giveup_first m;
            if (!m.ParseFromString(data)) break;
            return concede(seat, m.byesorno());
        }
        case kOutCardReq: {
            bs::twoddz::out_cards_req m;
            if (!m.ParseFromString(data)) break;
            const std::string& text = m.kelcards().empty() ? m.cards() : m.kelcards();
            const Cards cards = cardsOf(text);
            // The two card fields carry the same cards, and count says how many.
            if ((!m.kelcards().empty() && !m.cards().empty() && m.kelcards() != m.cards()) ||
                m.count() != static_cast<int>(cards.size())) {
                // Recorded and refused as play() would do, so tests see it and the client gets the
                // current turn again.
                plays_.push_back({seat, cards, kMalformed});
                refuse(seat, kMalformed, cards);
                return false;
            }
            return play(seat, cards, m.pt()) == 0;
        }
        case kGameDataReq:
            // Also sent without a message after a return to a running table.
            answerGameData();
            return true;
        case kPlayerCards:
            answerOwnHand();
            return true;
        case kSetAuto: {
            bs::twoddz::set_auto m;
            if (!m.ParseFromString(data)) break;
            // Trustee is never switched on here: the cancel is confirmed.
            bs::twoddz::set_auto answer;
            answer.set_u8seatid(seat);
            answer.set_is_auto(0);
            sink_(kSetAuto, answer);
            return true;
        }
        default:
            engine::logLine("test table: game message %d is not served, ignored", sub);
            return false;
    }
    engine::logLine("test table: game message %d does not parse, refused", sub);
    return false;
}

void TwoDdzTable::answerGameData() {
    bs::twoddz::game_data_reply reply;
    // The table as it stands, sent in any state: in the pauses between turns the current player is
    // 0, and until the bidding ends the banker is 0.
    reply.set_u8state(state_);
    reply.set_u8current_player(turnSeat_);
    reply.set_u32seencardsec(timing_.turnSeconds);
    reply.set_u32base(base_);
    reply.set_u32multi(multiple_);
    reply.set_uqiangcnt(qiang_);
    reply.set_urangcnt(rang_);
    reply.set_u8bankerseat(banker_);
    // Until there is a banker the bottom cards are still hidden and are left out.
    if (banker_) {
        reply.set_remain_kelcards(bytes(bottom_));
        reply.set_remain_cards(bytes(bottom_));
    }
    for (int seat = 1; seat <= 2; ++seat) {
        auto* data = reply.add_plrdata();
        data->set_card_count(static_cast<int>(hands_[seat].size()));
        // The other seat's hand is only ever a count.
        if (seat == human_) {
            data->set_cards(bytes(hands_[seat]));
            data->set_kelcards(bytes(hands_[seat]));
        }
        data->set_is_auto(false);
        data->set_last_out_count(static_cast<int>(lastOut_[seat].size()));
        data->set_last_out_kelcards(bytes(lastOut_[seat]));
        data->set_last_out_cards(bytes(lastOut_[seat]));
    }
    sink_(kGameDataReply, reply);
}

// endRound() leaves the hands as they were, so between rounds this still gives what remained of
// the last one.
void TwoDdzTable::answerOwnHand() {
    bs::twoddz::player_cards reply;
    reply.set_u8seatid(human_);
    reply.set_u8cardcnt(static_cast<int>(hands_[human_].size()));
    reply.set_kelcards(bytes(hands_[human_]));
    reply.set_cards(bytes(hands_[human_]));
    sink_(kPlayerCards, reply);
}

}  // namespace tools
