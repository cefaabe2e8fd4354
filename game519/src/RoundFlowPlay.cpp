// The round from the turns on: turn notices, plays and their replies, the
// result, trustee, the multiple and surrender.
#include "core/GlobalAnimation.h"
#include "core/KeptMessage.h"
#include "game519/src/GameClient.h"
#include "game519/src/GameEndView.h"
#include "game519/src/GameLogic.h"
#include "game519/src/GameView.h"
#include "game519/src/Player.h"
#include "game519/src/RoundFlow.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TuoguanView.h"

namespace game519 {
namespace {

using P = GameProtocol;

SoundMangerDDZ& sound() { return SoundMangerDDZ::getInstance(); }

// The nine idle cards; missing ones show face down.
CardBytes nineIdleCards(const std::string& bytes) {
    CardBytes cards = P::firstBytes(bytes, 9);
    cards.resize(9, 0);
    return cards;
}

}  // namespace

// ---- a turn ----

void RoundFlow::onTurnToPlayer(const std::string& bytes) {
    // Every turn parses into one kept message, kept apart from any round as
    // the game data is, so that a turn that closes its client reads no freed
    // message.
    static auto& kept = *new core::KeptMessage<bs::twoddz::turn_to_player>;
    kept.read(bytes, [this](const bs::twoddz::turn_to_player& turn) { handleTurn(turn); });
}

void RoundFlow::handleTurn(const bs::twoddz::turn_to_player& turn) {
    GameView& table = view();
    const int seat = turn.u8seatid();
    const int state = turn.u8state();
    const int chair = chairOf(seat);
    const bool own = isOwnSeat(seat);
    u8seatid = seat;
    u8state = state;
    player(chair).HideAllState();
    if (chair >= 1 && static_cast<size_t>(chair) < current_cardcnt.size())
        current_cardcnt[static_cast<size_t>(chair)] = turn.current_cardcnt();

    const int seconds = P::turnSeconds(turn);
    if (isPlayState(state)) {
        table.openTimer(chair, seconds, own && !bTuoGuan ? GameView::kOwnClockShift : 0);
    } else if (state >= kStateCall && state <= kStateRang) {
        table.openTimer(chair, seconds);
    }

    // The last turn's rows go: here where the turn ends early, else where
    // it offers no row (a row offered hides the others itself, and the row
    // still up from the last turn is left as it is).
    switch (state) {
        case kStateLead:
            table.clearPlay(1);
            table.clearPlay(2);
            table.clearTurnCardData();
            // In trustee the server plays; the turn asks nothing of the player.
            if (client_.isTuoguanShown()) return table.onTurnOper(false);
            break;
        case kStateFollow:
            // The seat's state marks were hidden at the top of the turn.
            table.clearPlay(chair);
            if (client_.isTuoguanShown()) return table.onTurnOper(false);
            break;
        default:
            break;
    }
    // One pass over the hand row serves the play row and the check below;
    // only the play row asks for raised cards.
    const GameView::RowScan row = table.scanRow(isPlayState(state) && own && !bTuoGuan);
    offerTurnRow(state, seat, own, row);
    table.operview.showBtnRenShu(own && turn.ballowdefeated() == 1);
    JudgeUnusual(seat, row);
}

void RoundFlow::offerTurnRow(int state, int seat, bool own, const GameView::RowScan& row) {
    GameView& table = view();
    const bool byHand = own && !bTuoGuan;
    std::string_view kind;
    switch (state) {
        case kStateCall:
            kind = "call";
            break;
        case kStateQiang:
            kind = "qiang";
            break;
        case kStateRang:
            kind = "rang";
            break;
        case kStateLead:
        case kStateFollow:
            // The "outcard" row, offered at once.
            if (byHand) return table.offerPlayRow(state, row);
            break;
        default:
            break;
    }
    if (byHand && !kind.empty())
        table.onTurnOper(true, kind, state, row);
    else
        table.onTurnOper(false);
    if (state == kStateRang && own)
        table.showBankerRangView(nQiangCnt, client_.seat_id.value_or(0), seat);
}

// ---- a play is answered ----

void RoundFlow::onOutCard(const std::string& bytes) {
    const auto reply = P::parse<bs::twoddz::out_cards_reply>(bytes);
    // A refused play is not drawn; its turn opens the same turn again.
    if (reply.errcode() != 0) {
        handleTurn(reply.turn());
        return;
    }
    if (!P::inRule(reply.u8count())) return refuseCount(false, reply.u8count());
    GameView& table = view();
    table.killTimer();
    table.onTurnOper(false);

    const int seat = reply.u8seatid();
    const int chair = chairOf(seat);
    const bool landlord = seat == banker_id;
    const CardBytes cards = P::playedCards(reply);
    Player& actor = player(chair);
    const int gender = actor.getPlayerGender();

    if (reply.u8count() == 0) {
        actor.onUserOutCard(false);
        sound().playPass(gender);
        if (isOwnSeat(seat)) {
            table.doubleClick();
            table.setHuiPai(bTuoGuan);
        }
    } else {
        actor.onUserOutCard(true);
        if (isOwnSeat(seat)) {
            onOwnPlay(cards, landlord, gender);
        } else if (!onOpponentPlay(cards, reply.u8count(), landlord, gender)) {
            return;
        }
    }
    if (hand_cnt.empty()) return;
    if (roundIsOver(seat, chair)) {
        // The result follows; the turn that came with this play is not played.
        closeRoundMarks();
        return;
    }
    handleTurn(reply.turn());
    table.showRangView(nRangCnt == 0 && nQiangCnt > 0 ? nQiangCnt : nRangCnt,
                       client_.seat_id.value_or(0), banker_id);
}

void RoundFlow::onOwnPlay(const CardBytes& cards, bool landlord, int gender) {
    GameView& table = view();
    handdata = GameLogic::removecard(handdata, cards).remaining;
    table.removeHandCard(cards, static_cast<int>(cards.size()));
    table.setOutCardData(1, cards, static_cast<int>(cards.size()), landlord, gender);
    if (auto it = hand_cnt.find(1); it != hand_cnt.end()) {
        it->second -= static_cast<int>(cards.size());
    }
    table.doubleClick();
}

bool RoundFlow::onOpponentPlay(const CardBytes& cards, int count, bool landlord, int gender) {
    view().setOutCardData(2, cards, static_cast<int>(cards.size()), landlord, gender);
    if (hand_cnt.empty()) return false;
    const int left = hand_cnt[2] -= count;
    player(2).setHandCnt(left);
    const int warnAt = kWarningCards + (ownIsBanker() ? nQiangCnt : 0);
    if (left <= warnAt) client_.showWarningAnimation(true);
    return true;
}

bool RoundFlow::roundIsOver(int seat, int chair) const {
    const auto it = hand_cnt.find(chair);
    if (it == hand_cnt.end()) return false;
    // The banker must play out; the farmer wins holding the conceded cards.
    return seat == banker_id ? it->second == 0 : it->second <= nRangCnt;
}

void RoundFlow::closeRoundMarks() {
    showTrusteeBar(false);
    view().setHuiPai(false);
    player(2).setTuoguan(false);
    player(1).HideAllState();
    player(2).HideAllState();
}

// ---- the result ----

void RoundFlow::onGameEnd(const std::string& bytes) {
    const auto end = P::parse<bs::twoddz::game_end>(bytes);
    GameView& table = view();
    table.killTimer();
    table.HeadView_Hide();
    player(2).setRangPaiCnt(0);
    bPlay = false;
    bTuoGuan = false;
    nRangCnt = 0;
    nQiangCnt = 0;
    table.setHuiPai(false);
    table.onTurnOper(false);
    client_.showWarningAnimation(false);
    table.operview.showBtnRenShu(false);
    showTrusteeBar(false);
    player(2).setTuoguan(false);
    player(2).setHandCnt(0);
    // The hand row goes; handdata stays until the next deal.
    table.setHandCardData({}, 0);
    for (int chair : {1, 2}) {
        player(chair).HideAllState();
        player(chair).setLand(false);
    }

    if (end.uspring() == 1 || end.uspring() == 2) {
        core::GlobalAnimation::showDDZAni(client_.shared_from_this(), core::Value("spring"));
    }
    const int ownSeat = client_.seat_id.value_or(0);
    std::int64_t delta = 0;
    if (ownSeat >= 1 && ownSeat <= end.results_size())
        delta = end.results(ownSeat - 1).deltascore();
    sound().playEnd(delta);
    client_.gameEndView()->setGameResult(end, ownSeat);

    const std::optional<int> planType = client_.currentPlanType();
    if (planType && *planType != 1 && *planType != 2 && *planType != 3) {
        table.showGameEndView(true, end, ownSeat, client_.tempUserMap, surrenderSeat);
    }
    cancelTimer(timeIDOutCard);
    timeIDOutCard = startTimer(
        [this] {
            timeIDOutCard.reset();
            view().setOutCardData(1);
            view().setOutCardData(2);
            view().showFeiPaiView(false);
        },
        0, 0, kCleanUpDelay);
    table.hideRangView();
    table.showFeiPaiView(true, false, nineIdleCards(end.idlecards()));
}

// ---- trustee, multiple, surrender ----

void RoundFlow::onSetAuto(const std::string& bytes) {
    const auto autoPlay = P::parse<bs::twoddz::set_auto>(bytes);
    GameView& table = view();
    if (!isOwnSeat(autoPlay.u8seatid())) {
        player(2).setTuoguan(autoPlay.is_auto() != 0);
        return;
    }
    is_auto = autoPlay.is_auto();
    bTuoGuan = is_auto != 0;
    showTrusteeBar(bTuoGuan);
    if (bPlay) table.setHuiPai(bTuoGuan);
    table.onTurnOper(false);
    if (is_auto != 0) return;
    // Back from trustee in the middle of the own turn: the player plays on.
    if (bPlay && u8seatid && isOwnSeat(*u8seatid)) {
        table.onTurnOper(true, "outcard", u8state);
        table.onCancelAuto(false);
    }
    table.setHuiPai(false);
}

void RoundFlow::onScoreChange(const std::string& bytes) {
    view().setLandScore(P::parse<bs::twoddz::score_change>(bytes).u32scorevalue());
}

void RoundFlow::OnPlayerGotoFailure(const std::string& bytes) {
    surrenderSeat = P::parse<bs::twoddz::goto_failure>(bytes).useatid();
}

}  // namespace game519
