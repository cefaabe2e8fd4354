#include "game519/src/GameView.h"

#include <algorithm>

#include "game519/src/GameLogic.h"

namespace game519 {

std::shared_ptr<GameView> GameView::create(ButtonCallback callback) {
    auto view = std::make_shared<GameView>(std::move(callback));
    view->init_value();
    return view;
}

GameView::GameView(ButtonCallback callback) : callback_(std::move(callback)) {
    setName("GameView");
}

void GameView::init_value() {
    clearTurnCardData();
    HeadView_Show();
    killTimer();
    onTurnOper(false);
    sp_handcard_list.clear();
    for (Played& played : lay_outcard) played = {};
    showGameEndView(false);
}

// ---- the own hand ----

void GameView::addHandCard(std::uint8_t card) {
    HandCard item;
    item.cbdata = card;
    sp_handcard_list.push_back(item);
    markLastCard();
}

void GameView::removeHandCard(const CardBytes& cards, int count) {
    const size_t n = std::min(cards.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n; ++i) {
        auto it = std::find_if(sp_handcard_list.begin(), sp_handcard_list.end(),
                               [&](const HandCard& c) { return c.cbdata == cards[i]; });
        if (it != sp_handcard_list.end()) sp_handcard_list.erase(it);
    }
    markLastCard();
    if (!sp_handcard_list.empty()) sp_handcard_list.back().bshoot = false;
}

void GameView::setHandCardData(const CardBytes& cards, int count,
                               const std::optional<CardBytes>& bottom, bool landlord) {
    sp_handcard_list.clear();
    CardBytes sorted(cards.begin(),
                     cards.begin() + static_cast<long>(std::min(
                                         cards.size(), static_cast<size_t>(std::max(count, 0)))));
    GameLogic::sortCard(sorted);
    for (std::uint8_t card : sorted) {
        HandCard item;
        item.cbdata = card;
        item.bLand = landlord;
        if (bottom) {
            const auto last =
                bottom->begin() + static_cast<long>(std::min<size_t>(3, bottom->size()));
            item.bottomMark = std::find(bottom->begin(), last, card) != last;
        }
        sp_handcard_list.push_back(item);
    }
    markLastCard();
}

void GameView::markLastCard() {
    for (HandCard& card : sp_handcard_list) card.bLastCard = false;
    if (!sp_handcard_list.empty()) sp_handcard_list.back().bLastCard = true;
}

CardBytes GameView::handCards() const {
    CardBytes bytes;
    for (const HandCard& card : sp_handcard_list) bytes.push_back(card.cbdata);
    return bytes;
}

CardBytes GameView::getShootCard() const {
    CardBytes bytes;
    for (const HandCard& card : sp_handcard_list) {
        if (card.bshoot) bytes.push_back(card.cbdata);
    }
    return bytes;
}

void GameView::setShoot(size_t index, bool raised) {
    if (index < sp_handcard_list.size()) sp_handcard_list[index].bshoot = raised;
}

void GameView::doubleClick() {
    for (HandCard& card : sp_handcard_list) card.bshoot = false;
}

void GameView::setHuiPai(bool grey) { bCanHit = !grey; }

TipPai GameView::handAnalyser() const {
    TipPai analyser;
    for (const HandCard& card : sp_handcard_list) analyser.AddPai(card.cbdata);
    return analyser;
}

void GameView::raiseOnly(const PaiString& cards) {
    // Of several cards of one byte value only as many as the hint names rise.
    std::vector<std::uint8_t> left(cards.begin(), cards.end());
    for (HandCard& card : sp_handcard_list) {
        auto it = std::find(left.begin(), left.end(), card.cbdata);
        card.bshoot = it != left.end();
        if (card.bshoot) left.erase(it);
    }
}

int GameView::HitTishi() {
    if (sp_handcard_list.empty()) return 0;
    if (turnCardCnt == 0) {
        doubleClick();
        sp_handcard_list.back().bshoot = true;
        return 1;
    }
    if (!handPai_) handPai_ = handAnalyser();
    TipPai table;
    for (std::uint8_t card : turnCardData) table.AddPai(card);
    const PaiString hint = handPai_->GetTipPaiType(table);
    if (hint.empty()) return 0;
    raiseOnly(hint);
    return static_cast<int>(hint.size());
}

bool GameView::VerdictOutCard() const {
    const CardBytes raised = getShootCard();
    if (raised.empty()) return false;
    TipPai play;
    for (std::uint8_t card : raised) play.AddPai(card);
    const std::optional<PAITYPE> type = play.GetPaiType();
    if (!type) return false;
    if (turnCardCnt == 0) return true;
    TipPai table;
    for (std::uint8_t card : turnCardData) table.AddPai(card);
    const std::optional<PAITYPE> onTable = table.GetPaiType();
    return !onTable || TipPai::CompareTipPaiType(*type, *onTable);
}

// ---- plays on the table ----

void GameView::setOutCardData(int chair, const CardBytes& cards, int count, bool landlord,
                              int /*gender*/) {
    if (chair < 1 || chair > GameProtocol::MAX_USERS) return;
    Played& played = lay_outcard[static_cast<size_t>(chair - 1)];
    played = {};
    if (cards.empty() || count <= 0) return;
    setTurnCardData(cards, static_cast<int>(cards.size()), chair);
    played.cards = cards;
    played.landlord = landlord;
}

void GameView::setTurnCardData(const CardBytes& cards, int count, int chair) {
    turnCardData = GameProtocol::firstBytes(GameProtocol::toBytes(cards), count);
    turnCardCnt = static_cast<int>(turnCardData.size());
    biggest_player = chair;
}

void GameView::clearTurnCardData() {
    turnCardData.clear();
    turnCardCnt = 0;
    biggest_player.reset();
}

// ---- top bar ----

void GameView::HeadView_Show() {
    headview.visible = true;
    headview.baseScore = 0;
    headview.backCards = CardBytes(3, 0);
    setBackCardInfo(0, 0, 0);
}

void GameView::HeadView_Hide() { headview.visible = false; }

void GameView::setBackCardData(const CardBytes& cards) {
    headview.backCards = GameProtocol::firstBytes(GameProtocol::toBytes(cards), 3);
}

void GameView::setBackCardInfo(int kind, int times, int kind2) {
    headview.backKind = kind;
    headview.backTimes = times;
    headview.backKind2 = kind2;
}

// ---- concession notice ----

void GameView::showBankerRangView(int robCount, int ownSeat, int bankerSeat) {
    if (ownSeat != bankerSeat) return;
    rangview = {true, true, {3, 3, robCount + 3, robCount + 3}};
}

void GameView::showRangView(int count, int seatA, int seatB) {
    rangview = {true, seatA == seatB, {count, count}};
}

void GameView::hideRangView(std::optional<int>) { rangview.visible = false; }

// ---- turn clock and action rows ----

void GameView::openTimer(int chair, int seconds, float offset) {
    timeview = {true, chair, seconds, offset};
}

void GameView::killTimer() {
    timeview.running = false;
    operview.readyCountdown = 0;
}

void GameView::onTurnOper(bool show, const std::string& kind, int state) {
    operview.row.clear();
    operview.rowState = 0;
    operview.nocanOnly = false;
    if (!show) return;
    // A new turn: the hint starts again from its first proposal.
    handPai_.reset();
    if (kind == "outcard" && state != 5 && state != 6) return;
    operview.row = kind;
    operview.rowState = kind == "outcard" ? state : 0;
}

void GameView::onCancelAuto(bool trustee) {
    if (trustee) return;
    timeview.chair = 1;
    timeview.offset = kOwnClockShift;
}

void GameView::ShowBtnReadyForFreeMatch(bool show, int seconds) {
    operview.readyButtons = show;
    operview.readyCountdown = show && seconds > 0 ? seconds : 0;
}

// ---- other notices ----

void GameView::showFeiPaiView(bool show, bool faceDown, const CardBytes& cards) {
    unusedCardsView = {show, faceDown, cards};
}

void GameView::showXiaoHaoAni(std::int64_t fee) { xiaohaoFee = fee; }

void GameView::pressButton(const std::string& control) {
    if (callback_) callback_(control, kTouchEnded);
}

void GameView::showGameEndView(bool show) {
    gameEndShown = show;
    if (!show) gameEndSurrenderSeat.reset();
}

void GameView::showGameEndView(bool show, const bs::twoddz::game_end&, int,
                               const std::map<int, SeatUser>&, std::optional<int> surrenderSeat) {
    gameEndShown = show;
    gameEndSurrenderSeat = surrenderSeat;
}

}  // namespace game519
