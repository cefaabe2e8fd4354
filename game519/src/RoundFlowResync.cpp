// The client's check of its picture of the table after every turn, the two
// requests it sends on a difference, and the two replies that rebuild the
// picture: the whole table (also after coming back to a running table) and
// the own hand.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/Clock.h"
#include "engine/Log.h"
#include "game519/src/CardItem.h"
#include "game519/src/GameClient.h"
#include "game519/src/GameLogic.h"
#include "game519/src/GameView.h"
#include "game519/src/Player.h"
#include "game519/src/RoundFlow.h"
#include "game519/src/TuoguanView.h"

namespace game519 {
namespace {

using P = GameProtocol;

// The request's time stamp: local "%Y%m%d %H:%M:%S".
std::string requestTime() {
    core::Clock& clock = core::Clock::current();
    const core::LocalTime t = clock.toLocal(clock.nowSeconds());
    char text[32];
    // A four-digit year gives 17 characters plus the terminator, so the buffer has room to spare,
    // and snprintf would cut a longer text rather than run past the end.
    std::snprintf(text, sizeof text, "%04d%02d%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

}  // namespace

// What the check found: the last finding's code and text, and which
// requests the findings asked for.
struct RoundFlow::Finding {
    int code = 0;
    std::string text;
    bool fullTable = false;
    bool ownHand = false;

    // Each finding overwrites the code and text of the one before it, while the two request flags
    // only add up. The request therefore explains the last difference found, not the first.
    void table(int c, std::string t) {
        code = c;
        text = std::move(t);
        fullTable = true;
    }
    void hand(std::optional<int> c, std::string t) {
        // Without a code the earlier one stands, though the text is still replaced.
        if (c) code = *c;
        text = std::move(t);
        ownHand = true;
    }
};

void RoundFlow::JudgeUnusual(int turnSeat) { JudgeUnusual(turnSeat, view().scanRow()); }

// Runs every check that fits the state, collects the results in one Finding and sends at most one
// request at the end. For example, a lead with no bottom cards and 16 own cards against a server
// count of 17 records code 3, then code 6: the whole table is asked for, with code 6 and the
// own-hand text.
void RoundFlow::JudgeUnusual(int turnSeat, const GameView::RowScan& row) {
    const int state = u8state;
    const int own = static_cast<int>(handdata.size());
    const std::optional<int> dealt = _firstSendCardCnt;
    Player& opponent = player(2);
    Finding found;

    if (state == kStateLead || state == kStateFollow) {
        if (banker_id <= 0 || banker_id > P::MAX_USERS) found.table(1, "庄家未知");
        // Adding up both panels' marks catches a round with no banker and one with two; only a sum
        // of 1 passes.
        const int marks = (player(1).bBanker ? 1 : 0) + (opponent.bBanker ? 1 : 0);
        if (marks != 1) found.table(2, "庄家标志异常");
        if (!backcards) found.table(3, "无底牌数据");
        if (own == 0) found.hand(5, "本玩家手牌张数为0");
    }
    if (state >= kStateCall && state <= kStateRang) {
        // At the concession turn the bid is over and the banker holds the
        // three bottom cards besides the dealt ones.
        const bool bidOver = state == kStateRang && banker_id > 0 && banker_id <= P::MAX_USERS;
        // Gives the hand size a seat must have while bidding, or nothing when the deal count is
        // unknown. With 17 dealt, both seats must hold 17 during calling and robbing; at the
        // concession turn the banker must hold 20 and the other seat 17. Comparing ownIsBanker()
        // with ownSeat picks the banker for either seat by the same test.
        const auto expected = [&](bool ownSeat) -> std::optional<int> {
            if (!dealt) return std::nullopt;
            const bool banker = bidOver && ownIsBanker() == ownSeat;
            return *dealt + (banker ? 3 : 0);
        };
        const std::optional<int> ownExpected = expected(true);
        // An unknown deal count is treated as a difference too, so the own hand is then asked for
        // even if its size is right.
        if (!ownExpected || own != *ownExpected) {
            found.hand(std::nullopt, "本家叫分状态张数异常，张数：" + std::to_string(own));
        }
        const std::optional<int> otherExpected = expected(false);
        if (otherExpected && opponent.cardcnt && *opponent.cardcnt != *otherExpected) {
            // Set right at once; nothing to ask of the server.
            opponent.setHandCnt(*otherExpected);
            found.text = "其他家叫分状态张数异常：张数：" + std::to_string(*otherExpected);
        }
    }
    if (own > kMaxHand) {
        found.hand(std::nullopt, "本玩家手牌张数大于20张，张数为：" + std::to_string(own));
    }
    // Read after the bidding correction above, so that the checks below work on the panel's
    // present count. It is empty while the panel has none, and those checks are then skipped.
    const std::optional<int> shown = opponent.cardcnt;
    if (shown && *shown > kMaxHand) found.table(4, "非本玩家手牌数大于20");
    // A chair the server has not yet counted compares as 0. For a turn notice this does not arise
    // at the chair in turn, because handleTurn stores the count before it calls the check.
    const auto serverCount = [this](int chair) {
        return current_cardcnt[static_cast<size_t>(chair)].value_or(0);
    };
    // Only the seat in turn is compared, since a turn notice brings a fresh count for that seat
    // alone; the other chair's stored count may date from before its last play.
    if (isOwnSeat(turnSeat)) {
        if (own != serverCount(1)) found.hand(6, "本家手牌数异常，cnt=" + std::to_string(own));
    } else if (shown && *shown != serverCount(2)) {
        found.table(6, "对家手牌数异常，cnt=" + std::to_string(*shown));
    }
    if (const int repeats = view().handRepeats(row); repeats > 0) {
        found.hand(7, "本玩家手牌重复张数" + std::to_string(repeats));
    }

    // The whole table includes the own hand, so when both were asked for only the larger request
    // goes out.
    if (found.fullTable) {
        // An opponent's count not shown yet in this client goes as 0.
        const int other = shown.value_or(0);
        // The request lists the counts by seat number, while the client knows them as own and
        // other. With the own seat 2 holding 17 and the opponent 20, it sends 20, then 17. An
        // unknown own seat is taken as seat 1.
        const bool seatOne = client_.seat_id.value_or(1) == 1;
        sendGameDataReq(found.code, found.text, seatOne ? own : other, seatOne ? other : own,
                        state);
    } else if (found.ownHand) {
        sendReDealMyCards(found.text);
    }
}

void RoundFlow::sendGameDataReq(int code, const std::string& reason, int seat1Count, int seat2Count,
                                int state) {
    P::send(P::SUB_C_OUTLINE_BACK,
            P::gameDataReq(requestTime(), code, reason, seat1Count, seat2Count, state));
}

void RoundFlow::sendReDealMyCards(const std::string& reason) {
    P::send(P::SUB_C_PLAYER_CARDS, P::reDealMyCards(reason));
}

void RoundFlow::refuseCount(bool ownHand, std::int64_t count) {
    engine::logLine("game519: a card count of %lld is outside the rules; the message is refused",
                    static_cast<long long>(count));
    if (ownHand) {
        sendReDealMyCards("本玩家手牌张数大于20张，张数为：" + std::to_string(count));
        return;
    }
    // The counts sent here are those of the client's present picture; the refused one appears only
    // in the log.
    const int own = static_cast<int>(handdata.size());
    const int other = player(2).cardcnt.value_or(0);
    const bool seatOne = client_.seat_id.value_or(1) == 1;
    sendGameDataReq(4, "非本玩家手牌数大于20", seatOne ? own : other, seatOne ? other : own,
                    u8state);
}

// Stops at the first seat out of rule, so one bad snapshot leads to one request. Seats beyond
// MAX_USERS or absent from the reply are not checked.
bool RoundFlow::snapshotInRule(const bs::twoddz::game_data_reply& reply) {
    const int seats = std::min(reply.plrdata_size(), P::MAX_USERS);
    for (int seat = 1; seat <= seats; ++seat) {
        const bs::twoddz::player_data& data = reply.plrdata(seat - 1);
        if (P::inRule(data)) continue;
        // Only the own hand's count is made good by the own hand alone.
        const bool ownHand = isOwnSeat(seat) && !P::inRule(data.card_count());
        // Reports the hand count if that is what broke the rule, otherwise the count of the last
        // play.
        refuseCount(ownHand,
                    P::inRule(data.card_count()) ? data.last_out_count() : data.card_count());
        return false;
    }
    return true;
}

// ---- the whole table ----

void RoundFlow::onGameDataReply(const std::string& bytes) {
    const auto reply = P::parse<bs::twoddz::game_data_reply>(bytes);
    // This comes before any change, so a refused snapshot leaves the present picture whole.
    if (!snapshotInRule(reply)) return;
    GameView& table = view();
    player(1).HideAllState();
    player(2).HideAllState();
    nRangCnt = reply.urangcnt();
    bPlay = true;
    u8seatid = reply.u8current_player();
    // A deal animation still running would end by drawing the old hand count over the restored
    // row, and a pending clean-up would clear the restored plays.
    killTimer();
    bTuoGuan = false;
    client_.showWarningAnimation(false);
    // The stored round state stays: the next turn notice sets it.

    table.HeadView_Show();
    table.setBaseScore(reply.u32base());
    nQiangCnt = reply.uqiangcnt();
    table.showFeiPaiView(true, true);
    table.setRangCnt(reply.urangcnt());
    table.setLandScore(reply.u32multi());

    for (int chair : {1, 2}) {
        player(chair).HideAllState();
        player(chair).setLand(false);
    }
    // Must be set before the seats are restored: ownIsBanker() and the landlord marks there depend
    // on it.
    banker_id = reply.u8bankerseat();
    if (reply.u8state() >= kStateRang) {
        player(chairOf(banker_id)).setLand(true);
        const CardBytes bottom = P::snapshotBottom(reply);
        table.setBackCardData(bottom);
        table.setBackCardInfo(0, reply.u8spec_score(), reply.remaintype2());
        backcards = bottom;
    }
    // Both seats come before the row of buttons, because restoring the own seat sets bTuoGuan,
    // which decides whether a row is offered.
    for (int seat = 1; seat <= P::MAX_USERS; ++seat) restoreSnapshotSeat(reply, seat);
    offerSnapshotRow(reply);
}

void RoundFlow::restoreSnapshotSeat(const bs::twoddz::game_data_reply& reply, int seat) {
    // A seat the reply does not carry keeps what the client already has for it.
    if (seat > reply.plrdata_size()) return;
    const bs::twoddz::player_data& data = reply.plrdata(seat - 1);
    GameView& table = view();
    // From the concession on the banker is known: its marks are drawn again.
    const bool landlord = reply.u8state() >= kStateRang && seat == banker_id;
    const int chair = chairOf(seat);
    if (isOwnSeat(seat)) {
        handdata = P::snapshotHand(data);
        table.setHandCardData(handdata, static_cast<int>(handdata.size()),
                              landlord ? backcards : std::nullopt, landlord);
        GameLogic::sortCard(handdata);
        hand_cnt[1] = data.card_count();
        bTuoGuan = data.is_auto();
        showTrusteeBar(bTuoGuan);
        table.setHuiPai(bTuoGuan);
    } else {
        Player& opponent = player(2);
        hand_cnt[2] = data.card_count();
        opponent.setHandCnt(data.card_count());
        opponent.setTuoguan(data.is_auto());
        // Conceded cards count only for a farmer, who wins while still holding them. If the own
        // seat is banker and conceded 2, the warning starts at 7 cards; if the opponent is banker,
        // at 5.
        const int conceded = ownIsBanker() ? reply.urangcnt() : 0;
        if (data.card_count() <= kWarningCards + conceded) client_.showWarningAnimation(true);
        opponent.setRangPaiCnt(conceded);
    }
    const CardBytes last = P::snapshotLastPlay(data);
    table.setOutCardData(chair, last, static_cast<int>(last.size()), landlord,
                         player(chair).getPlayerGender());
}

void RoundFlow::offerSnapshotRow(const bs::twoddz::game_data_reply& reply) {
    GameView& table = view();
    const int state = reply.u8state();
    const int current = reply.u8current_player();
    const int chair = chairOf(current);
    const bool own = isOwnSeat(current);
    player(chair).HideAllState();
    const bool shift = isPlayState(state) && own && !bTuoGuan;
    table.openTimer(chair, P::snapshotSeconds(reply), shift ? GameView::kOwnClockShift : 0);

    // Hides whatever row was up, so the cases below need only show one, and a turn that asks
    // nothing of the player ends with none.
    table.onTurnOper(false);
    switch (state) {
        case kStateCall:
            if (own && !bTuoGuan) table.onTurnOper(true, "call", state);
            break;
        case kStateQiang:
            if (own && !bTuoGuan) table.onTurnOper(true, "qiang", state);
            break;
        case kStateRang:
            // Asks for the banker rather than the current seat. The banker's view is shown in
            // trustee as well; only the buttons are held back.
            if (!ownIsBanker()) break;
            if (!bTuoGuan) table.onTurnOper(true, "rang", state);
            table.showBankerRangView(nQiangCnt, client_.seat_id.value_or(0), banker_id);
            break;
        case kStateLead:
            // A lead starts on an empty table, so the last plays that restoreSnapshotSeat has just
            // drawn are taken away again.
            table.setOutCardData(1);
            table.setOutCardData(2);
            table.clearTurnCardData();
            if (client_.isTuoguanShown() || bTuoGuan) break;
            if (own) table.onTurnOper(true, "outcard", state);
            break;
        case kStateFollow:
            player(chair).HideAllState();
            // Only the play of the seat in turn goes; the other seat's stays up as the one to
            // beat.
            table.setOutCardData(chair);
            // Unlike a lead, offered also in trustee.
            if (own) table.onTurnOper(true, "outcard", state);
            break;
        default:
            break;
    }
}

// ---- the own hand ----

void RoundFlow::onPlayerCards(const std::string& bytes) {
    const auto hand = P::parse<bs::twoddz::player_cards>(bytes);
    // A hand for another seat is dropped, so it cannot replace the own one.
    if (!isOwnSeat(hand.u8seatid())) return;
    if (!P::inRule(hand.u8cardcnt())) return refuseCount(true, hand.u8cardcnt());
    GameView& table = view();
    handdata = P::ownHand(hand);
    // The banker's row keeps its landlord and bottom-card marks.
    const bool landlord = backcards && ownIsBanker();
    table.setHandCardData(handdata, static_cast<int>(handdata.size()),
                          landlord ? backcards : std::nullopt, landlord);
    GameLogic::sortCard(handdata);
    // The trustee state comes from is_auto, which onBegin clears and onSetAuto sets, and not from
    // this reply.
    bTuoGuan = is_auto != 0;
    showTrusteeBar(bTuoGuan);
    if (bPlay) table.setHuiPai(bTuoGuan);
}

}  // namespace game519
