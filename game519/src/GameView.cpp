// The table view's construction, the hand's layout, the plays on the
// table, the top bar, the notices and the turn clock.
#include "game519/src/GameView.h"

#include <algorithm>
#include <cstdio>

#include "core/GlobalAnimation.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TableDraw.h"
#include "game519/src/redBag_GameEndView.h"

namespace game519 {
namespace {

using CM = CardManger;

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

}  // namespace

std::shared_ptr<GameView> GameView::create(ButtonCallback callback) {
    auto view = std::make_shared<GameView>(std::move(callback));
    // These two steps can't move into the constructor: installTouch calls shared_from_this, which
    // works only once a shared_ptr owns the view. init_value comes second because it empties the
    // layers that build creates.
    view->build();
    view->init_value();
    return view;
}

// Members are initialised in the order the header declares them. The panel nodes therefore come
// before the references bound to them, and the callback is copied into OperView before it is moved
// into callback_.
GameView::GameView(ButtonCallback callback)
    : operviewNode(OperView::create(callback)),
      headviewNode(HeadView::create()),
      rangviewNode(RangView::create()),
      timeviewNode(TimerView::create()),
      tipviewNode(TipView::create()),
      unusedNode(UnusedCardsView::create()),
      operview(*operviewNode),
      headview(*headviewNode),
      rangview(*rangviewNode),
      timeview(*timeviewNode),
      unusedCardsView(*unusedNode),
      callback_(std::move(callback)),
      def_(gameDef::current()) {
    setName("GameView");
}

GameView::~GameView() = default;

void GameView::build() {
    const engine::Size win = def_.win;
    // The consumption notice waits above the top edge.
    xiaohaotishi = engine::LayoutLoader::createNode(kXiaoHaoLayout);
    xiaohaotishi->setVisible(false);
    addChild(xiaohaotishi, 1, "xiaohaotishi");
    // showXiaoHaoAni puts the notice back on this same spot before each slide, so the two
    // positions have to change together.
    xiaohaotishi->setPosition(win.width / 2, win.height + xiaoHaoRise() / 2);

    addChild(headviewNode, 2, "HeadView");
    addChild(unusedNode, 3, "UnusedCardsView");
    addChild(timeviewNode, 4, "TimerView");
    addChild(operviewNode, 20, "OperView");
    operview.ShowBtnReadyForFreeMatch(false);
    operview.showBtnRuleAndStart(false);
    operview.showBtnRenShu(false);
    addChild(rangviewNode, 21, "RangView");
    lay_handcard = engine::Layer::create();
    addChild(lay_handcard, 22, "lay_handcard");
    // The array counts from 0 and the names from 1: index 0 is lay_outcard1, the area of chair 1.
    for (size_t i = 0; i < lay_outcard_nodes.size(); ++i) {
        lay_outcard_nodes[i] = engine::Layer::create();
        addChild(lay_outcard_nodes[i], 23, "lay_outcard" + std::to_string(i + 1));
    }
    tipviewNode->setPositionY(def_.handcard_bottom555 + 90);
    addChild(tipviewNode, 24, "TipView");
    lay_animal = engine::Layer::create();
    addChild(lay_animal, 25, "lay_animal");

    auto room = engine::Node::create();
    room->setPosition(180, win.height / 2 + 180);
    // The box stays hidden until setPrivateRoomID fills in the number; it finds the box by the
    // name given below.
    room->setVisible(false);
    auto caption = draw::label("房间号", 22, {230, 230, 230});
    caption->setPosition(-70, 0);
    room->addChild(caption, 0, "tp_fangjianhao");
    txt_private_room_no = draw::label("", 26, {255, 220, 90}, true);
    room->addChild(txt_private_room_no, 0, "txt_private_room_no");
    addChild(room, 999, "privateRoom");
    installTouch();
}

void GameView::installTouch() {
    // Buttons above the hand take their touches first; this listener does
    // not swallow, so the table's other listeners still see the touch.
    touch_ = engine::EventListenerTouchOneByOne::create();
    touch_->setSwallowTouches(false);
    // The handlers hold the view weakly. The view owns touch_, so a strong pointer inside its
    // handlers would form a cycle and the view would never be destroyed.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    const auto self = [weak] { return std::dynamic_pointer_cast<GameView>(weak.lock()); };
    touch_->onTouchBegan = [self](engine::Touch* t, engine::Event*) {
        auto view = self();
        return view && view->onTouchBegan(t->getLocation());
    };
    touch_->onTouchMoved = [self](engine::Touch* t, engine::Event*) {
        if (auto view = self()) view->onTouchMoved(t->getLocation());
    };
    touch_->onTouchEnded = [self](engine::Touch* t, engine::Event*) {
        if (auto view = self()) view->onTouchEnded(t->getLocation());
    };
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(touch_, this);
    // The desktop's right button plays the raised cards; the listener goes
    // with the view.
    events.addCustomEventListener(
        engine::EVENT_MOUSE_RIGHT_UP,
        [self](engine::EventCustom&) {
            auto view = self();
            // A table that is not running or is hidden somewhere up its tree must not play cards
            // on a right click.
            if (view && view->isRunning() && view->isVisibleInTree()) view->onRightMouseUp();
        },
        this);
}

void GameView::init_value() {
    clearTurnCardData();
    HeadView_Show();
    headview.init_value();
    killTimer();
    onTurnOper(false);
    lay_animal->removeAllChildren();
    lay_handcard->removeAllChildren();
    sp_handcard_list.clear();
    // RowMark compares this count. A row changed without raising it, and with the same length,
    // could pass for the one last scanned, so every edit of sp_handcard_list has to come with an
    // increment.
    ++rowEdits_;
    for (size_t i = 0; i < lay_outcard.size(); ++i) {
        lay_outcard[i] = {};
        lay_outcard_nodes[i]->removeAllChildren();
    }
    showGameEndView(false);
}

void GameView::onExit() {
    stopClock();
    // The id is dropped once its timer is removed, so a second exit does not unschedule it again.
    if (clickTimer_) scheduler().unschedule(*clickTimer_);
    clickTimer_.reset();
    engine::Layer::onExit();
}

// ---- the own hand ----

void GameView::addHandCard(std::uint8_t card) {
    auto item = CardItem::create(CM::NOMAL, card);
    sp_handcard_list.push_back(item);
    ++rowEdits_;
    lay_handcard->addChild(item);
    markLastCard();
    setCardPosition();
}

void GameView::addHandCard(const CardBytes& cards, int count) {
    // The count is raised to 0 before the cast; a negative one would become a huge size_t, and min
    // would then take the whole list.
    const size_t n = std::min(cards.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n; ++i) {
        auto item = CardItem::create(CM::NOMAL, cards[i]);
        sp_handcard_list.push_back(item);
        lay_handcard->addChild(item);
    }
    ++rowEdits_;
    markLastCard();
    setCardPosition();
}

void GameView::removeHandCard(const CardBytes& cards, int count) {
    const size_t n = std::min(cards.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n; ++i) {
        auto it = std::find_if(sp_handcard_list.begin(), sp_handcard_list.end(),
                               [&](const auto& c) { return c->cbdata == cards[i]; });
        // A byte the hand does not hold is passed over, so the hand can shrink by fewer cards than
        // asked. A byte listed twice takes two cards if the hand has two.
        if (it == sp_handcard_list.end()) continue;
        // The node leaves the layer while the iterator is still valid; the erase below ends it.
        lay_handcard->removeChild(*it);
        sp_handcard_list.erase(it);
    }
    ++rowEdits_;
    markLastCard();
    if (!sp_handcard_list.empty()) sp_handcard_list.back()->setbShoot(false);
    setCardPosition();
}

void GameView::setHandCardData(const CardBytes& cards, int count,
                               const std::optional<CardBytes>& bottom, bool landlord) {
    lay_handcard->removeAllChildren();
    sp_handcard_list.clear();
    ++rowEdits_;
    const size_t n = std::min(cards.size(), static_cast<size_t>(std::max(count, 0)));
    // The old row is already gone here, so a count of 0 or less leaves an empty hand. The grey
    // state is not touched on this path.
    if (n == 0) return;
    CardBytes sorted(cards.begin(), cards.begin() + static_cast<long>(n));
    GameLogic::sortCard(sorted);
    CardBytes marks;
    // The bottom list may hold fewer than three cards, hence the min; reading to a fixed third one
    // would run past its end.
    if (bottom) marks.assign(bottom->begin(), bottom->begin() + std::min<long>(3, bottom->size()));
    for (size_t i = 0; i < sorted.size(); ++i) {
        auto item = CardItem::create(CM::NOMAL, sorted[i]);
        item->IsLastCard(i + 1 == sorted.size());
        // Cards are matched by byte and a mark is not used up, so each hand card with a bottom
        // card's byte gets one.
        if (std::find(marks.begin(), marks.end(), sorted[i]) != marks.end())
            item->setBackCardInHand(true);
        item->setLandFlag(landlord, true, true);
        sp_handcard_list.push_back(item);
        lay_handcard->addChild(item);
    }
    setCardPosition();
    // The card items are new, so a grey hand has to be painted grey again. Passing the negated
    // flag repaints the row and leaves bCanHit as it was.
    setHuiPai(!bCanHit);
}

void GameView::markLastCard() {
    // The whole row is cleared first, because the card that held the mark may now stand anywhere
    // in it.
    for (auto& card : sp_handcard_list) card->IsLastCard(false);
    if (!sp_handcard_list.empty()) sp_handcard_list.back()->IsLastCard(true);
}

void GameView::setCardPosition() {
    const float w = CM::kWidth, h = CM::kHeight;
    const size_t n = sp_handcard_list.size();
    // The row keeps 110 pixels clear at each side: the task button and the
    // clock stand in the right-hand margin, beside the last card.
    float step = n <= 1 ? 0 : (def_.win.width - w - 220) / static_cast<float>(n - 1);
    // The even step fills the free width, and this cap keeps a short hand together. For example,
    // with a window 1280 wide and cards 160 wide, 17 cards get (1280 - 160 - 220) / 16 = 56.25,
    // while 5 cards would get 225 and are held to 75.
    step = std::min(step, w / 2 - 5);
    // The first card stands half the row's span left of the middle: 640 - 16 * 56.25 / 2 = 190 for
    // those 17 cards. The test on n matters for an empty hand, where the unsigned n - 1 would wrap
    // around.
    const float x0 = def_.win.width / 2 - static_cast<float>(n > 0 ? n - 1 : 0) * step / 2;
    const float y = def_.handcard_bottom555 + h / 2;
    for (size_t i = 0; i < n; ++i) {
        CardItem& card = *sp_handcard_list[i];
        const bool label = labelCard_ && card.cbdata == *labelCard_;
        // The two rises add up: a label card that is also raised stands 40 higher.
        card.setPosition(x0 + static_cast<float>(i) * step,
                         y + (card.bshoot ? kRaise : 0) + (label ? kLabelRise : 0));
        // Each card has to cover its left neighbour, as the cards overlap; the order follows the
        // row and is set anew with every layout.
        card.setLocalZOrder(static_cast<int>(i));
    }
    posError = 0;
}

CardBytes GameView::handCards() const {
    CardBytes bytes;
    for (const auto& card : sp_handcard_list) bytes.push_back(card->cbdata);
    return bytes;
}

CardBytes GameView::getShootCard() const {
    CardBytes bytes;
    for (const auto& card : sp_handcard_list)
        if (card->bshoot) bytes.push_back(card->cbdata);
    return bytes;
}

void GameView::setShoot(size_t index, bool raised) {
    // This also refuses -1, the no-card answer of switchPointToIndex, which becomes a huge value
    // as a size_t.
    if (index >= sp_handcard_list.size()) return;
    sp_handcard_list[index]->setbShoot(raised);
    onDraw();
}

void GameView::lowerAll() {
    for (auto& card : sp_handcard_list) card->setbShoot(false);
    onDraw();
}

void GameView::setHuiPai(bool grey) {
    bCanHit = !grey;
    for (auto& card : sp_handcard_list)
        card->setCardColor(grey ? CardItem::kGrey : engine::Color3B::white());
}

void GameView::onDraw() {
    const float y = def_.handcard_bottom555 + CM::kHeight / 2;
    for (auto& card : sp_handcard_list) card->setPositionY(y + (card->bshoot ? kRaise : 0));
    // The play button follows the raised cards while the play row is offered.
    if (operview.layOutVisible() && !operview.nocanOnly) operview.setOutBtn(VerdictOutCard());
}

void GameView::onDrawSelect() {
    // On a greyed hand the colour tells that touches are refused; painting the unselected cards
    // white here would wipe that out.
    if (!bCanHit) return;
    for (auto& card : sp_handcard_list)
        card->setCardColor(card->bselect ? CardItem::kGrey : engine::Color3B::white());
}

// ---- plays on the table ----

void GameView::setOutCardData(int chair, const CardBytes& cards, int count, bool landlord,
                              int gender) {
    if (chair < 1 || chair > gameDef::MAX_USERS) return;
    // Clearing comes before the test for cards, so a call without any still takes the old play off
    // the table.
    clearPlay(chair);
    if (cards.empty() || count <= 0) return;
    // The count has only decided whether there is a play. showPlay lays out the whole list, so the
    // caller passes a list already cut to size.
    showPlay(chair, cards, landlord, gender);
}

void GameView::clearPlay(int chair) {
    if (chair < 1 || chair > gameDef::MAX_USERS) return;
    const size_t index = static_cast<size_t>(chair - 1);
    // Every turn clears the chair's play, most often none: the record is
    // emptied in place and a chair with none shown is left alone (the
    // layer's removal of no children does nothing).
    lay_outcard[index].cards.clear();
    lay_outcard[index].landlord = false;
    engine::Layer& shown = *lay_outcard_nodes[index];
    if (!shown.children().empty()) shown.removeAllChildren();
}

// Out of line: the clearing above is all of most calls, and it stays small.
[[gnu::noinline]] void GameView::showPlay(int chair, const CardBytes& cards, bool landlord,
                                          int gender) {
    // The chair has been checked and its area emptied by setOutCardData. Called with another chair
    // this would index outside the arrays, and without the clearing the new cards would join the
    // old ones.
    const size_t index = static_cast<size_t>(chair - 1);
    // This makes the play the one to beat and its chair the biggest player.
    setTurnCardData(cards, static_cast<int>(cards.size()), chair);
    lay_outcard[index] = {cards, landlord};
    headview.setBackCardOutFlag(cards);

    TipPai play;
    for (std::uint8_t card : cards) play.AddPai(card);
    // Cards that form no known type get neither voice nor effect, but they are still recorded and
    // laid out below.
    if (const std::optional<PAITYPE> type = play.GetPaiType()) {
        const int m = type->GetMaxLogicValue();
        SoundMangerDDZ::getInstance().playSound(type->GetType(), m, m + 2, gender);
        // The card-type effect (plane, bomb, rocket, straight, pair straight).
        lay_animal->removeAllChildren();
        core::GlobalAnimation::showDDZAni(lay_animal, core::Value(type->GetType()));
    }
    // Only this copy is sorted for drawing; lay_outcard and turnCardData keep the cards in the
    // order they came.
    CardBytes sorted = cards;
    GameLogic::sortCard(sorted);
    const engine::Size s = CM::getInstance().getSize(CM::CENTER);
    const float step = gameDef::kOutStep;
    const float n = static_cast<float>(sorted.size());
    const engine::Vec2 at = def_.out_pt555[index];
    for (size_t i = 0; i < sorted.size(); ++i) {
        auto item = CardItem::create(CM::CENTER, sorted[i]);
        // The cards spread evenly around the chair's point: three cards stand at -1, 0 and +1
        // steps from it.
        const float x = at.x - (n - 1) * step / 2 + static_cast<float>(i) * step;
        // Chair 1 stands on its line by the bottom centre; chair 2 by the
        // bottom right corner, 20 above its point.
        if (chair == 1)
            item->setPosition(x, at.y + s.height / 2);
        else
            item->setPosition(x - s.width / 2, at.y + 20 + s.height / 2);
        item->setLandFlag(landlord);
        lay_outcard_nodes[index]->addChild(item, static_cast<int>(i));
    }
}

void GameView::setTurnCardData(const CardBytes& cards, int count, int chair) {
    // Going through firstBytes keeps turnCardCnt equal to the length of turnCardData, also for a
    // count that is negative or larger than the list.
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
    headview.setVisible(true);
    headview.setBaseScore(0);
    headview.setBackCardData(CardBytes(3, 0));
    headview.setBackCardType_Times(0, 0);
}

void GameView::HeadView_Hide() { headview.setVisible(false); }

// ---- concession notice ----

void GameView::showBankerRangView(int robCount, int ownSeat, int bankerSeat) {
    if (ownSeat != bankerSeat) return;
    // With a rob count of 2 the notice receives 3, 3, 5, 5.
    rangview.setRangData(ownSeat, bankerSeat, {3, 3, robCount + 3, robCount + 3});
}

void GameView::showRangView(int count, int seatA, int seatB) {
    rangview.setRangData(seatA, seatB, {count, count});
}

void GameView::hideRangView(std::optional<int> which) { rangview.hide(which); }

// ---- turn clock and action rows ----

void GameView::openTimer(int chair, int seconds, float offset) {
    // Play resumes: an idle countdown still running ends.
    operview.closeClockScheduler();
    // A chair outside the table closes the clock, so the last turn's does not run on; it also
    // keeps the index into timer_pt555 in range.
    if (chair < 1 || chair > gameDef::MAX_USERS) {
        stopClock();
        return;
    }
    timeview.running = true;
    timeview.chair = chair;
    timeview.seconds = seconds;
    timeview.offset = offset;
    const engine::Vec2 at = def_.timer_pt555[static_cast<size_t>(chair - 1)];
    timeview.setPosition(at.x + offset, at.y);
    timeview.setTimeNum(seconds);
    timeview.setVisible(true);
    // The clock of the last turn is replaced, as its timer has the same
    // target and key: every turn opens the clock, and one removal from the
    // scheduler's list is enough.
    // The clock's callback and guard never change: a clock still scheduled
    // is started again as it is.
    static const std::string kClockKey = "GameView.clock";
    engine::Scheduler& clocks = scheduler();
    constexpr unsigned kForever = engine::Scheduler::REPEAT_FOREVER;
    if (auto again = clocks.restartForTarget(this, kClockKey, 1.0, kForever, 0, false)) {
        // The id is stored on both paths, because stopClock can remove the clock only through
        // timeID.
        timeID = *again;
        return;
    }
    // Reached only when no clock was scheduled under the key. The callback captures a bare this,
    // which is why life_ goes along as its guard.
    timeID = clocks.scheduleForTarget([this](float) { onClockTick(); }, this, kClockKey, 1.0,
                                      kForever, 0, false, life_);
}

void GameView::onClockTick() {
    // The zero stays on show for a full second: opened with 3, the ticks show 2, 1 and 0, and the
    // fourth closes the clock. Running out only hides it; no play or pass is made from here.
    if (timeview.seconds <= 0) {
        stopClock();
        return;
    }
    // The test comes before the countdown, so the sound starts on the tick from 5 to 4 and is
    // heard five times in a full run.
    if (timeview.seconds <= 5) SoundMangerDDZ::getInstance().playTime();
    --timeview.seconds;
    timeview.setTimeNum(timeview.seconds);
}

void GameView::stopClock() {
    // With no clock scheduled this only hides the view, so it may be called repeatedly, and
    // onClockTick calls it from inside the timer's own callback.
    if (timeID) scheduler().unschedule(*timeID);
    timeID.reset();
    timeview.running = false;
    timeview.setVisible(false);
}

void GameView::killTimer() {
    stopClock();
    operview.closeClockScheduler();
}

void GameView::onTurnOper(bool show, std::string_view kind, int state) {
    if (!show) return operview.onTurnOper(false);
    // Only the play row reads the hand row.
    const bool play = kind == "outcard" && (state == 5 || state == 6);
    // For the other rows the scan is taken without the raised marks, and the overload below does
    // not read it.
    onTurnOper(show, kind, state, scanRow(play));
}

void GameView::onTurnOper(bool show, std::string_view kind, int state, const RowScan& row) {
    if (!show) return operview.onTurnOper(false);
    // offerPlayRow drops the kept hint itself, so leaving before the reset below loses nothing.
    if (kind == "outcard" && (state == 5 || state == 6)) return offerPlayRow(state, row);
    // A new turn: the hint starts again from its first proposal.
    handPai_.reset();
    // The panel hides the rows it does not show itself.
    operview.onTurnOper(true, kind, state);
}

void GameView::offerPlayRow(int state, const RowScan& row) {
    handPai_.reset();
    operview.onTurnOutCard(state);
    // Cards may have been raised before the turn came, so the verdict is asked for at once and not
    // only at the next tap. Both checks use the same scan, so nothing may change the row between
    // taking it and this call.
    if (CouldOut(row)) {
        // The row opens with the play button disabled: only raised cards
        // that may go out change it.
        if (VerdictOutCard(row)) operview.setOutBtn(true);
    } else {
        operview.setnotcanout();
        showTipview();
    }
}

void GameView::showTipview() {
    // The grey lasts until setHuiPai(false) is called; a new hand from setHandCardData takes it
    // over.
    setHuiPai(true);
    tipviewNode->showTipview();
}

void GameView::onCancelAuto(bool trustee) {
    if (trustee) return;
    // Only the chair and the place change. The seconds, the running state and the visibility are
    // left alone, so a clock that is counting goes on from where it was.
    timeview.chair = 1;
    timeview.offset = kOwnClockShift;
    const engine::Vec2 at = def_.timer_pt555[0];
    timeview.setPosition(at.x + kOwnClockShift, at.y);
}

void GameView::ShowBtnReadyForFreeMatch(bool show, int seconds) {
    operview.ShowBtnReadyForFreeMatch(show);
    // Without a positive number of seconds the buttons appear with no countdown.
    if (show && seconds > 0) operview.showCountDownTime(seconds);
}

// ---- other notices ----

void GameView::showFeiPaiView(bool show, bool faceDown, const CardBytes& cards) {
    unusedCardsView.showFeiPaiView(show, faceDown, cards);
}

void GameView::showXiaoHaoAni(std::int64_t fee) {
    xiaohaoFee = fee;
    std::optional<std::string> text;
    if (fee > 0) {
        text = "本局固定消耗" + std::to_string(fee);
    } else {
        text = core::UserInfo::getInstance().getMatchConfigById(10024);
    }
    // The configuration may hold no text for this notice. Nothing slides in then, and xiaohaovalue
    // keeps its earlier text although xiaohaoFee already has the new fee.
    if (!text) return;
    xiaohaovalue = text;
    if (auto label = xiaohaotishi->getChildByName<engine::ui::Text>("Text_1"))
        label->setString(*text);
    const float rise = xiaoHaoRise();
    const engine::Size win = def_.win;
    // MoveBy is relative, so a slide still under way is stopped and the notice put back at its
    // start; otherwise the new slide would begin and end in the wrong place.
    xiaohaotishi->stopAllActions();
    xiaohaotishi->setPosition(win.width / 2, win.height + rise / 2);
    xiaohaotishi->setVisible(true);
    bShowHeadViewLater = headview.isVisible();
    headview.setVisible(false);
    // The last step runs five seconds on, after 1 + 3 + 1, and the view may be gone by then.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    xiaohaotishi->runAction(engine::Sequence::create(
        engine::MoveBy::create(1.0f, {0, -rise}), engine::DelayTime::create(3.0f),
        engine::MoveBy::create(1.0f, {0, rise}), engine::CallFunc::create([weak] {
            auto self = std::dynamic_pointer_cast<GameView>(weak.lock());
            if (self && self->bShowHeadViewLater) self->headview.setVisible(true);
        })));
}

float GameView::xiaoHaoRise() const {
    // The notice slides by the height of its picture.
    const engine::NodePtr image = xiaohaotishi->getChildByName("Image_1");
    // A layout without the picture gives 0, and the slide then has no travel. build() has to load
    // the notice before it calls this.
    return image ? image->getContentSize().height : 0;
}

void GameView::setPrivateRoomID(std::int64_t room) {
    privateRoomNo = room;
    char text[32];
    // Shorter numbers are padded with zeros, so 4711 reads 004711, and longer ones are printed in
    // full. The buffer has room for any 64-bit value.
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(room));
    txt_private_room_no->setString(text);
    getChildByName("privateRoom")->setVisible(true);
}

void GameView::pressButton(const std::string& control) {
    // Calling an empty std::function throws, hence the test; a view made without a callback
    // ignores the press.
    if (callback_) callback_(control, kTouchEnded);
}

}  // namespace game519
