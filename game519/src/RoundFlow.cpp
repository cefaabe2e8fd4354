// The round from its beginning through the deal and the bidding: the round
// fields, the deal animation, calling and robbing the landlord, the end of
// the bidding and the banker's concession; and the player's decisions.
#include "game519/src/RoundFlow.h"

#include "core/GlobalAnimation.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "game519/src/GameClient.h"
#include "game519/src/GameEndView.h"
#include "game519/src/GameLogic.h"
#include "game519/src/GameView.h"
#include "game519/src/Player.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TipPai.h"
#include "game519/src/TuoguanView.h"

namespace game519 {
namespace {

using P = GameProtocol;

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }
SoundMangerDDZ& sound() { return SoundMangerDDZ::getInstance(); }

constexpr const char* kLandlordEffect = "dizhuxiaoguo";
constexpr const char* kLandlordLayout = "game_ddz/dizhuxiaoguo.csb";

}  // namespace

RoundFlow::RoundFlow(GameClient& client) : client_(client) {}

// The round's timers are bound to its life token and go with it, so the
// round need not reach the scheduler while the engine shuts down.
RoundFlow::~RoundFlow() = default;

void RoundFlow::init_value() {
    handdata.clear();
    hand_cnt.clear();
    current_cardcnt = {};
    nQiangCnt = 0;
    nRangCnt = 0;
    bPlay = false;
    bTuoGuan = false;
}

// ---- helpers ----

bool RoundFlow::ownIsBanker() const { return isOwnSeat(banker_id); }

void RoundFlow::cancelTimer(std::optional<engine::Scheduler::TimerId>& timer) {
    if (timer) scheduler().unschedule(*timer);
    timer.reset();
}

engine::Scheduler::TimerId RoundFlow::startTimer(std::function<void()> tick, double interval,
                                                 unsigned repeat, double delay) {
    // Each timer gets a key of its own: a target's timer of the same key
    // would be replaced.
    return scheduler().scheduleForTarget([tick = std::move(tick)](float) { tick(); }, this,
                                         "round" + std::to_string(++timerKeys_), interval, repeat,
                                         delay, false, life_);
}

void RoundFlow::killTimer() {
    cancelTimer(timeID);
    cancelTimer(timeIDOutCard);
}

void RoundFlow::showTrusteeBar(bool shown) {
    // The bar is made on first use; a bar never made stays unmade when hidden.
    if (shown) {
        client_.tuoguanView()->setVisible(true);
    } else if (client_.isTuoguanShown()) {
        client_.tuoguanView()->setVisible(false);
    }
}

// ---- a round begins ----

void RoundFlow::onBegin(const std::string& bytes) {
    const auto begin = P::parse<bs::twoddz::game_begin>(bytes);
    GameView& table = view();
    table.setRangCnt(0);
    surrenderSeat.reset();
    u8state = kStateBegun;
    is_auto = 0;
    bTuoGuan = false;

    table.setBackCardData(CardBytes(3, 0));
    backcards.reset();

    table.setBaseScore(begin.nbasescore());
    table.setLandScore(1);
    table.hideRangView();
    if (auto overlay = client_.findSelf_view(GameClient::kGameEndView)) overlay->setVisible(false);

    table.setOutCardData(1);
    table.setOutCardData(2);
    player(1).setLand(false);
    player(2).setLand(false);
    player(1).setVisible(true);
    player(2).setVisible(true);
    hand_cnt = {{1, 0}, {2, 0}};

    bPlay = true;
    nQiangCnt = 0;
    table.showFeiPaiView(true, true);
    client_.removeChildByName("getRedBagAni");
}

// ---- the deal ----

void RoundFlow::onSendCard(const std::string& bytes) {
    const auto deal = P::parse<bs::twoddz::deal_cards>(bytes);
    const std::optional<int> count = P::dealCount(deal);
    if (!count) {
        // Without a deal the bid end has no count to give, and the table
        // comes back whole.
        _firstSendCardCnt.reset();
        refuseCount(true, deal.udealcardscnt());
        return;
    }
    player(1).setLand(false);
    player(2).setLand(false);
    // The label card is shown to both players, so every deal carries it.
    back_card =
        BackCard{isOwnSeat(deal.firstbanker()), static_cast<std::uint8_t>(deal.labelcard())};
    // The label card stands higher in the own row, or shows face up in the
    // middle of the opponent's fan.
    if (back_card->isMy) {
        view().setLabelCard(back_card->labelcard);
        player(2).setLabelCard(std::nullopt);
    } else {
        view().setLabelCard(std::nullopt);
        player(2).setLabelCard(back_card->labelcard);
    }
    if (!isOwnSeat(deal.u8seatid())) return;

    sound().playStart();
    handdata = P::dealtHand(deal, *client_.seat_id);
    _firstSendCardCnt = count;
    playAnimal_SendCard(*count);
}

void RoundFlow::playAnimal_SendCard(int count) {
    // A deal that comes while one is still running starts over.
    cancelTimer(timeID);
    dealStep_ = 1;
    timeID = startTimer([this, count] { dealTick(count); }, kDealStep,
                        engine::Scheduler::REPEAT_FOREVER, 0);
}

void RoundFlow::dealTick(int count) {
    GameView& table = view();
    if (dealStep_ > count) {
        // The last tick also cancels a clean-up still pending from the last
        // result, so that it cannot clear the new round's table.
        killTimer();
        table.setHandCardData(handdata, count);
        return;
    }
    player(2).setHandCnt(dealStep_);
    if (static_cast<size_t>(dealStep_) <= handdata.size()) {
        table.addHandCard(handdata[static_cast<size_t>(dealStep_ - 1)]);
    }
    ++dealStep_;
    sound().playHitCard();
}

// ---- bidding ----

void RoundFlow::onBidScore(const std::string& bytes) {
    const auto bid = P::parse<bs::twoddz::bid_score>(bytes);
    GameView& table = view();
    table.onTurnOper(false);
    nQiangCnt = bid.uqiangcnt();
    table.setRangCnt(nQiangCnt);

    Player& bidder = player(chairOf(bid.u8seatid()));
    const bool yes = bid.uyesorno() != 0;
    if (bid.u8actionflag() == 1) {
        bidder.onUserCallScore(yes ? Player::kCall : Player::kNoCall);
        if (isOwnSeat(bid.u8seatid())) table.doubleClick();
    } else if (bid.u8actionflag() == 2) {
        bidder.onUserCallScore(yes ? Player::kQiang : Player::kNoQiang);
    }
    sound().playCallScore2(bid.u8actionflag(), yes ? 1 : 0, bidder.getPlayerGender());
}

void RoundFlow::onBidScoreEnd(const std::string& bytes) {
    const auto end = P::parse<bs::twoddz::bid_score_end>(bytes);
    GameView& table = view();
    const CardBytes bottom = P::toCards(end.remain_kelcards());
    // A deal animation still running ends at once with the whole dealt
    // hand: stopping it where it is would leave the farmer's row short.
    if (timeID && _firstSendCardCnt) table.setHandCardData(handdata, *_firstSendCardCnt);
    killTimer();

    table.setBackCardData(bottom);
    table.setBackCardInfo(end.uremaintype(), end.u8spec_score(), end.remaintype2());
    backcards = bottom;

    for (int chair : {1, 2}) {
        player(chair).HideAllState();
        player(chair).setLand(false);
    }
    const int bankerSeat = end.u8bankerseat();
    const int bankerChair = chairOf(bankerSeat);
    table.openTimer(bankerChair);
    // The banker is known now: the mark is set at once, and the effect only
    // shows it flying in (a lead inside the effect must find one banker).
    player(bankerChair).bBanker = true;
    showLandlordEffect(bankerChair);
    sound().playRangZhang(nQiangCnt);
    back_card.reset();
    table.setLabelCard(std::nullopt);
    player(2).setLabelCard(std::nullopt);

    if (_firstSendCardCnt) {
        hand_cnt[bankerChair] = *_firstSendCardCnt + 3;
        hand_cnt[bankerChair == 1 ? 2 : 1] = *_firstSendCardCnt;
        player(2).setHandCnt(hand_cnt[2]);
    }
    const bool ownBanker = isOwnSeat(bankerSeat);
    if (ownBanker) {
        GameLogic::addCard(handdata, bottom);
        table.setHandCardData(handdata, static_cast<int>(handdata.size()), bottom, true);
    }
    table.setHuiPai(bTuoGuan);
    if (ownBanker) player(2).setRangPaiCnt(nQiangCnt);

    banker_id = bankerSeat;
    table.showRangView(nQiangCnt, client_.seat_id.value_or(0), banker_id);
}

void RoundFlow::showLandlordEffect(int bankerChair) {
    engine::NodePtr effect = client_.getChildByName(kLandlordEffect);
    if (!effect) {
        effect = engine::LayoutLoader::createNode(kLandlordLayout);
        client_.addChild(effect, 0, kLandlordEffect);
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    effect->stopAllActions();
    effect->setPosition(win.width / 2, win.height / 2 + 100);
    effect->setVisible(true);
    // The layout's own timeline, once from its first frame.
    if (auto timeline = engine::LayoutLoader::createTimeline(kLandlordLayout)) {
        effect->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    std::weak_ptr<Player> banker = client_.player[static_cast<size_t>(bankerChair - 1)];
    const Player& panel = *banker.lock();
    // It flies to where the banker's landlord mark stands.
    engine::Vec2 mark = panel.getPosition();
    if (panel.sp_land)
        mark = client_.convertToNodeSpace(panel.convertToWorldSpace(panel.sp_land->getPosition()));
    effect->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLandlordWait), engine::MoveTo::create(kLandlordMove, mark),
        engine::Hide::create(), engine::CallFunc::create([banker] {
            if (auto p = banker.lock()) p->setLand(true);
        })));
}

// ---- the banker's concession ----

void RoundFlow::onGiveUpFirst(const std::string& bytes) {
    const auto concession = P::parse<bs::twoddz::giveup_first>(bytes);
    GameView& table = view();
    table.onTurnOper(false);
    nRangCnt = concession.urangcnt();
    table.setRangCnt(nRangCnt);

    const int bankerSeat = concession.seatid();
    player(chairOf(bankerSeat))
        .onUserCallScore(concession.byesorno() == 1 ? Player::kRang : Player::kNoRang);
    // The banker reads the banker's notice and sees the conceded backs grey.
    table.showRangView(nRangCnt, client_.seat_id.value_or(0), bankerSeat);
    if (isOwnSeat(bankerSeat)) player(2).setRangPaiCnt(nRangCnt);
}

// ---- the player's decisions ----

void RoundFlow::sendCallScore(int actionFlag, int answer) {
    P::send(P::SUB_C_CALL_LAND, P::bidScore(client_.seat_id.value_or(0), actionFlag, answer));
    // The row goes with the answer: a second tap before the server's reply
    // must not send the decision again.
    view().onTurnOper(false);
}

void RoundFlow::giveUpFirst(int answer) {
    P::send(P::SUB_C_GIVEUP_FIRST, P::giveUpFirst(client_.seat_id.value_or(0), answer));
    view().onTurnOper(false);
}

void RoundFlow::sendOutCard(bool play) {
    GameView& table = view();
    if (play) {
        const CardBytes cards = table.getShootCard();
        if (cards.empty()) return;
        TipPai analyser;
        for (std::uint8_t card : cards) analyser.AddPai(card);
        const std::optional<PAITYPE> type = analyser.GetPaiType();
        if (!type) return;
        P::send(P::SUB_C_OUT_CARD, P::outCards(type->GetValue(), cards));
    } else {
        P::send(P::SUB_C_OUT_CARD, P::pass());
    }
    // The hand itself changes only with the server's reply.
    table.killTimer();
    table.onTurnOper(false);
}

void RoundFlow::onTishi() {
    if (view().HitTishi() == 0) sendOutCard(false);
}

void RoundFlow::sendRenShuReq() {
    P::send(P::SUB_C_GOTO_FAILURE, P::surrender(client_.seat_id.value_or(0)));
}

void RoundFlow::cancelTrustee() {
    showTrusteeBar(false);
    bTuoGuan = false;
    view().setHuiPai(false);
    P::send(P::SUB_C_TRUSTEE, P::cancelTrustee(client_.seat_id.value_or(0)));
}

}  // namespace game519
