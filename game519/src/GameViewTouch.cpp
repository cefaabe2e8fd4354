// The touch side of the table view: which hand card a touch hits, drags,
// taps, the smart selection that raises a whole combination, the hint and
// the legality checks the play button follows.
#include <algorithm>
#include <bitset>

#include "engine/Director.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "game519/src/GameView.h"
#include "game519/src/SoundMangerDDZ.h"

namespace game519 {
namespace {

using CM = CardManger;

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

// Describes a wanted combination for GetTipPaiType2. The Find methods below ask for type 4, a run
// of single values, and type 5, a run of pairs: pairs of 4, 5 and 6 are makeType(5, 6, 3, 6).
PAITYPE makeType(int type, int cards, int units, int highest) {
    PAITYPE t;
    t.SetType(type);
    t.SetLzCount(0);
    t.SetPaiCount(cards);
    t.SetUnitCount(units);
    t.SetMaxLogicValue(highest);
    return t;
}

}  // namespace

// ---- hit test ----

int GameView::switchPointToIndex(const engine::Vec2& point) const {
    // A card covers the right part of the one before it, so the card seen
    // at a point is the last one in list order whose whole face holds it:
    // over the visible strip of a card that is the card itself, and a
    // raised card is hit where it stands.
    const float w = CM::kWidth, h = CM::kHeight;
    // The test comes before the decrement, so the unsigned index runs from the last card down to 0
    // and an empty row never enters the loop.
    for (size_t i = sp_handcard_list.size(); i-- > 0;) {
        const CardItem& card = *sp_handcard_list[i];
        const engine::Vec2 at = lay_handcard->convertToWorldSpace(card.getPosition());
        // The card's position is taken as its centre. The left and bottom edges belong to the
        // card, the right and top edges do not.
        if (point.x >= at.x - w / 2 && point.x < at.x + w / 2 && point.y >= at.y - h / 2 &&
            point.y < at.y + h / 2)
            return static_cast<int>(i);
    }
    return -1;
}

// The index is not checked: callers must pass one that lies in the row, never the -1 of a missed
// hit test.
int GameView::valueAt(int index) const {
    return GameLogic::GetCardValue(sp_handcard_list[static_cast<size_t>(index)]->cbdata);
}

// The cheap front of the row cache. If the mark is unchanged, no card is read except to answer a
// raised question for the first time; otherwise scanCards compares the bytes. Methods taking a
// RowScan rely on this having run for the present row, because it is what drops outdated results.
GameView::RowScan GameView::scanRow(bool withRaised) const {
    const RowMark mark{CardItem::changes(), rowEdits_, sp_handcard_list.size()};
    if (rowKeyed_ && scannedAt_ == mark) {
        // No card was made, drawn again, raised or lowered and the row was
        // not edited since its last scan: the row and its kept results stand.
        RowScan scan;
        if (withRaised) {
            // The last scan may not have asked about raised cards, which leaves scannedRaised_
            // empty. It is filled in here once and serves until the mark changes.
            if (!scannedRaised_) scannedRaised_ = anyRaised();
            scan.raised = scannedRaised_;
        }
        return scan;
    }
    const RowScan scan = scanCards(withRaised);
    scannedAt_ = mark;
    scannedRaised_ = scan.raised;
    return scan;
}

// Brings the kept results into line with the row. The same bytes in the same order keep them, even
// if cards were raised or lowered; any other row clears them and becomes the new key.
GameView::RowScan GameView::scanCards(bool withRaised) const {
    const size_t n = sp_handcard_list.size();
    RowScan scan;
    if (!withRaised && rowKeyed_ && rowIs(rowKey_)) return scan;
    if (withRaised && rowKeyed_ && n == rowKey_.size()) {
        // The whole row is read four cards a step, without a branch per
        // card: its bytes against the key and its raised marks together, as
        // a row that still holds its bytes is the usual answer.
        const std::shared_ptr<CardItem>* card = sp_handcard_list.data();
        const std::uint8_t* kept = rowKey_.data();
        unsigned differ = 0;
        bool raised = false;
        size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            const CardItem &a = *card[i], &b = *card[i + 1], &c = *card[i + 2], &d = *card[i + 3];
            // XOR gives 0 for equal bytes, and OR collects whatever bits differ, so differ stays 0
            // only if every card matches its key byte. One changed card is enough to leave a bit
            // set.
            differ |= static_cast<unsigned>((a.cbdata ^ kept[i]) | (b.cbdata ^ kept[i + 1]) |
                                            (c.cbdata ^ kept[i + 2]) | (d.cbdata ^ kept[i + 3]));
            raised |= a.bshoot | b.bshoot | c.bshoot | d.bshoot;
        }
        // Takes the cards left over from the steps of four: of 17 cards, 16 go through the loop
        // above and one through this.
        for (; i < n; ++i) {
            differ |= static_cast<unsigned>(card[i]->cbdata ^ kept[i]);
            raised |= card[i]->bshoot;
        }
        scan.raised = raised;
        if (differ == 0) return scan;
    } else if (withRaised) {
        // Without a key, or with a row of another length, there is nothing to compare, but the
        // caller's question about raised cards still needs its answer.
        scan.raised = anyRaised();
    }
    // Another row: what was found for the old one goes.
    handAnalysis_.reset();
    couldOut_.reset();
    handRepeats_.reset();
    // If the row does not fit, rowKeyed_ becomes false. The results are then worked out anew at
    // each use and the next scan comes back here, so a partly filled key is never compared.
    rowKeyed_ = copyRow(rowKey_);
    return scan;
}

bool GameView::anyRaised() const {
    // Four cards a step, without a branch per card.
    const std::shared_ptr<CardItem>* card = sp_handcard_list.data();
    const size_t n = sp_handcard_list.size();
    bool raised = false;
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
        raised |= card[i]->bshoot | card[i + 1]->bshoot | card[i + 2]->bshoot | card[i + 3]->bshoot;
    for (; i < n; ++i) raised |= card[i]->bshoot;
    return raised;
}

// The length is compared first, which also keeps the reads of kept[i] inside the key.
bool GameView::rowIs(const PaiString& bytes) const {
    const size_t n = sp_handcard_list.size();
    if (n != bytes.size()) return false;
    // Four cards a step, without a branch per card.
    const std::shared_ptr<CardItem>* card = sp_handcard_list.data();
    const std::uint8_t* kept = bytes.data();
    unsigned differ = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        differ |= static_cast<unsigned>(
            (card[i]->cbdata ^ kept[i]) | (card[i + 1]->cbdata ^ kept[i + 1]) |
            (card[i + 2]->cbdata ^ kept[i + 2]) | (card[i + 3]->cbdata ^ kept[i + 3]));
    }
    for (; i < n; ++i) differ |= static_cast<unsigned>(card[i]->cbdata ^ kept[i]);
    return differ == 0;
}

// The unnamed parameter is a proof that the row was scanned, so a kept count belongs to the
// present cards. Bytes 5, 5, 5, 7 give 2 repeats.
int GameView::handRepeats(const RowScan&) const {
    if (handRepeats_) return *handRepeats_;
    // Each occurrence of a byte after its first is one repeat, counted in a
    // table of the 256 byte values.
    std::bitset<256> seen;
    int repeats = 0;
    for (const auto& card : sp_handcard_list) {
        const std::uint8_t value = card->cbdata;
        if (seen[value])
            ++repeats;
        else
            seen[value] = true;
    }
    // A row longer than a key holds is counted each time.
    if (rowKeyed_) handRepeats_ = repeats;
    return repeats;
}

// Returns false as soon as a byte does not fit, leaving only the first part of the row in out. The
// caller must then not use it as a key.
bool GameView::copyRow(PaiString& out) const {
    out.clear();
    for (const auto& card : sp_handcard_list)
        if (!out.push_back(card->cbdata)) return false;
    return true;
}

TipPai GameView::handAnalyser() const { return handAnalyser(scanRow()); }

// Returns a copy, so a caller can step through answers on its own analyser without disturbing the
// kept one. As with handRepeats, the row must have been scanned first.
TipPai GameView::handAnalyser(const RowScan&) const {
    if (handAnalysis_) return *handAnalysis_;
    TipPai analyser;
    for (const auto& card : sp_handcard_list) analyser.AddPai(card->cbdata);
    // A row longer than a key holds is analysed each time.
    if (rowKeyed_) handAnalysis_ = analyser;
    return analyser;
}

TipPai GameView::tableAnalyser() const {
    TipPai analyser;
    for (std::uint8_t card : turnCardData) analyser.AddPai(card);
    return analyser;
}

// ---- touches ----

bool GameView::onTouchBegan(const engine::Vec2& point) {
    if (!bCanHit || !isVisibleInTree()) return false;
    // Both ends start on the same card, so a touch that never moves ends as a tap on one card. Off
    // the cards both are -1, which doubleClick and onTouchEnded look for.
    startIndex = endIndex = switchPointToIndex(point);
    judgeClick();
    return true;
}

// The first press sets bIsClicked and starts a timer of kTapWindow. A second press inside that
// window cancels the timer and counts as a double click; if none comes, the timer reports a single
// click.
void GameView::judgeClick() {
    if (bIsClicked) {
        bIsClicked = false;
        if (clickTimer_) scheduler().unschedule(*clickTimer_);
        clickTimer_.reset();
        doubleClick();
        return;
    }
    bIsClicked = true;
    clickTimer_ = scheduler().scheduleForTarget(
        [this](float) {
            clickTimer_.reset();
            if (!bIsClicked) return;
            bIsClicked = false;
            singleClick();
        },
        this, "GameView.click", 0, 0, kTapWindow, false, life_);
}

// Marks the cards between the first touched card and the last one reached. When the finger leaves
// the row, endIndex keeps its last card. A drag begun off the cards has startIndex -1 and marks
// nothing.
void GameView::onTouchMoved(const engine::Vec2& point) {
    if (!bCanHit) return;
    const int index = switchPointToIndex(point);
    if (index >= 0) endIndex = index;
    if (startIndex < 0 || endIndex < 0) return;
    // The drag may run either way: from card 7 back to card 3 it marks 3 to 7.
    const int lo = std::min(startIndex, endIndex), hi = std::max(startIndex, endIndex);
    // The loop visits the whole row and not just the range, so cards the finger has backed away
    // from lose their mark.
    for (size_t i = 0; i < sp_handcard_list.size(); ++i) {
        const int n = static_cast<int>(i);
        sp_handcard_list[i]->setSelected(n >= lo && n <= hi);
    }
    onDrawSelect();
}

// Counts finished touches, apart from the presses judgeClick counts. With a window w and taps at 0
// and w/2, the single timer fires at w, sees a count of 2 and does nothing; the double timer fires
// at 3w/2, sets the count back to 0 and calls doubleClick.
void GameView::countTap() {
    if (nTouchCounts == 0 && !id_updateSingleDelay) {
        nTouchCounts = 1;
        id_updateSingleDelay = scheduler().scheduleForTarget(
            [this](float) {
                id_updateSingleDelay.reset();
                if (nTouchCounts != 1) return;
                nTouchCounts = 0;
                singleClick();
            },
            this, "GameView.singleTap", 0, 0, kTapWindow, false, life_);
    } else if (nTouchCounts == 1 && !id_updateDoubleDelay) {
        nTouchCounts = 2;
        id_updateDoubleDelay = scheduler().scheduleForTarget(
            [this](float) {
                id_updateDoubleDelay.reset();
                if (nTouchCounts != 2) return;
                nTouchCounts = 0;
                doubleClick();
            },
            this, "GameView.doubleTap", 0, 0, kTapWindow, false, life_);
    }
    // A third tap inside the windows is not counted.
}

void GameView::onTouchEnded(const engine::Vec2&) {
    countTap();
    // A touch that began off the cards lowers the whole hand, even if it was dragged onto a card
    // later.
    if (startIndex < 0 || endIndex < 0) {
        lowerAll();
        return;
    }
    for (auto& card : sp_handcard_list) card->setSelected(false);
    onDrawSelect();
    const int lo = std::min(startIndex, endIndex), hi = std::max(startIndex, endIndex);
    // SmartSelectCards tells a drag from a tap by endIndex > startIndex and loops upward, so the
    // ends must be in order before it runs.
    startIndex = lo;
    endIndex = hi;
    SmartSelectCards();
    onDraw();
    SoundMangerDDZ::getInstance().playHitCard();
}

void GameView::doubleClick() {
    // Only a double tap off the cards lowers the hand. The indices of the last touch stay set
    // after it ends, so a double tap on a card stops here.
    if (startIndex != -1 || endIndex != -1) return;
    lowerAll();
}

void GameView::onRightMouseUp() {
    if (!operview.layOutVisible() || operview.nocanOnly) return;
    if (!VerdictOutCard()) return;
    pressButton("btn_out");
}

// ---- smart selection ----

void GameView::toggle(int index) {
    // An index outside the row, -1 included, is ignored, so callers need no check of their own.
    if (index < 0 || static_cast<size_t>(index) >= sp_handcard_list.size()) return;
    CardItem& card = *sp_handcard_list[static_cast<size_t>(index)];
    card.setbShoot(!card.bshoot);
}

// Chooses by what is already raised. A range goes to the drag rule. For a tap, an untouched hand
// lets one card call up a whole combination, and a single raised card with nothing on the table
// lets the second tap complete a run. In the other cases the player is building a play by hand, so
// just the tapped card flips.
void GameView::SmartSelectCards() {
    if (sp_handcard_list.empty()) return;
    if (endIndex > startIndex) {
        onMoveSelectCard();
        return;
    }
    const int tapped = startIndex;
    std::vector<int> raised;
    for (size_t i = 0; i < sp_handcard_list.size(); ++i)
        if (sp_handcard_list[i]->bshoot) raised.push_back(static_cast<int>(i));
    if (raised.empty()) {
        oneCardsSmartSelect(tapped);
    } else if (turnCardCnt > 0) {
        toggle(tapped);
    } else if (raised.size() == 1) {
        TwoCardsSmartSelect(tapped, raised.front());
    } else {
        toggle(tapped);
    }
}

void GameView::onMoveSelectCard() {
    const bool anyRaised = std::any_of(sp_handcard_list.begin(), sp_handcard_list.end(),
                                       [](const auto& c) { return c->bshoot; });
    // A difference above 4 means at least six covered cards: 2 to 7 is searched for a run, 2 to 6
    // is simply flipped. With a card already raised the search is skipped, so a drag can correct a
    // selection.
    if (!anyRaised && endIndex - startIndex > 4) {
        TipPai covered;
        for (int i = startIndex; i <= endIndex; ++i)
            covered.AddPai(sp_handcard_list[static_cast<size_t>(i)]->cbdata);
        // The longest of the three finds wins. The comparisons are strict, so on equal length the
        // plane stays ahead of the pairs, and both ahead of the straight.
        PaiString chosen = covered.findMaxPlane();
        const PaiString pairs = covered.findMaxPairs();
        if (pairs.size() > chosen.size()) chosen = pairs;
        const PaiString straight = covered.findMaxShun();
        if (straight.size() > chosen.size()) chosen = straight;
        if (!chosen.empty()) {
            // Each byte of the run raises one covered card of that byte.
            std::vector<std::uint8_t> left(chosen.begin(), chosen.end());
            for (int i = startIndex; i <= endIndex; ++i) {
                CardItem& card = *sp_handcard_list[static_cast<size_t>(i)];
                auto it = std::find(left.begin(), left.end(), card.cbdata);
                // A covered card that is not part of the chosen run stays as it is.
                if (it == left.end()) continue;
                left.erase(it);
                card.setbShoot(!card.bshoot);
            }
            return;
        }
    }
    // Each covered card is flipped, so those already raised go down.
    for (int i = startIndex; i <= endIndex; ++i) toggle(i);
}

void GameView::oneCardsSmartSelect(int index) {
    if (index < 0 || static_cast<size_t>(index) >= sp_handcard_list.size()) return;
    if (turnCardCnt == 0 || biggest_player == 1) {
        toggle(index);
        return;
    }
    const std::optional<PAITYPE> onTable = tableAnalyser().GetPaiType();
    const int t = valueAt(index);
    // Table cards that form no type leave both numbers at 0. None of the special cases below then
    // applies, and oneCardsSmartSelect_Ex flips the tapped card.
    const int p = onTable ? onTable->GetType() : 0;
    const int m = onTable ? onTable->GetMaxLogicValue() : 0;
    // On a table of type 1 a higher card answers alone: with m 6 and t 9 it just flips.
    if (p == 16 || (p == 1 && m < t)) {
        toggle(index);
        return;
    }
    // Against type 2, a tapped card of higher value that belongs to four of a kind raises all
    // four. Otherwise the general search below picks the answer.
    if (p == 2 && m < t && IsHaveFourCard(index) >= 0) {
        lowerAll();
        for (auto& card : sp_handcard_list)
            if (GameLogic::GetCardValue(card->cbdata) == t) card->setbShoot(true);
        return;
    }
    oneCardsSmartSelect_Ex(index);
}

// Collects the hand's answers to the table, keeps those that contain the tapped value and raises
// one of them. If none contains it, the tap still flips its card, so no tap is lost.
void GameView::oneCardsSmartSelect_Ex(int index) {
    const int t = valueAt(index);
    TipPai hand = handAnalyser();
    const std::optional<PAITYPE> onTable = tableAnalyser().GetPaiType();
    if (!onTable) {
        toggle(index);
        return;
    }
    PAITYPE out;
    // This call, with 1 as its last argument, is used for the number of answers; the calls in the
    // loop, with 0, each fetch one answer from the same hand object.
    const int k = hand.GetTipPaiType2(*onTable, out, 1).count;
    struct Candidate {
        PaiString cards;
        PAITYPE type;
    };
    std::vector<Candidate> kept;
    for (int i = 0; i < k; ++i) {
        PAITYPE type;
        const TipPai::Enumerated next = hand.GetTipPaiType2(*onTable, type, 0);
        if (next.cards.empty()) break;
        const bool holds = std::any_of(next.cards.begin(), next.cards.end(), [t](std::uint8_t c) {
            return GameLogic::GetCardValue(c) == t;
        });
        if (holds) kept.push_back({next.cards, type});
    }
    if (kept.empty()) {
        toggle(index);
        return;
    }
    const Candidate* chosen = &kept.front();
    if (kept.size() > 1 && onTable->GetType() == 4) {
        chosen = nullptr;
        for (const Candidate& c : kept) {
            // The lowest value of a run is its top minus its length plus 1, and that must not lie
            // above the tapped value. With t 5 and five cards the top may be 9 at most, the run 5
            // to 9. Answers of another type are passed over here.
            if (c.type.GetType() == 4 &&
                c.type.GetMaxLogicValue() <= t + static_cast<int>(c.cards.size()) - 1) {
                chosen = &c;
                break;
            }
        }
        if (!chosen) {
            toggle(index);
            return;
        }
    }
    // raiseAnswer only raises, so cards still up from before would mix with the answer if they
    // were not lowered first.
    lowerAll();
    raiseAnswer(chosen->cards, {index});
}

// Reads two cards as the ends or neighbours of a longer combination when nothing is on the table.
// Two cards that already form a type are left as a pair of choices; where no run is found, the
// tapped card simply flips.
void GameView::TwoCardsSmartSelect(int index, int raised) {
    if (index == raised) {
        toggle(index);
        return;
    }
    const std::uint8_t tb = sp_handcard_list[static_cast<size_t>(index)]->cbdata;
    const std::uint8_t rb = sp_handcard_list[static_cast<size_t>(raised)]->cbdata;
    TipPai both;
    both.AddPai(rb);
    both.AddPai(tb);
    if (both.GetPaiType()) {
        toggle(index);
        return;
    }
    const int t = GameLogic::GetCardValue(tb), r = GameLogic::GetCardValue(rb);
    if (t == r - 1) {
        // Tapped just below the raised card, t is the bottom of a run of five. It stops at 8
        // because 8 to 12 is the highest run FindShunzi can build.
        if (t < 1 || t > 8 || !FindShunzi(index, index, raised)) toggle(index);
        return;
    }
    if (t == r + 1) {
        // Tapped just above, the run starts at the raised card. With 9 raised and 10 tapped only
        // 11 and 12 can follow, which makes four, so FindShunzi fails and the card flips.
        if (t < 5 || t > 12 || !FindShunzi(raised, index, raised)) toggle(index);
        return;
    }
    // The run of pairs is tried first because it needs more: a hand that holds it may also hold
    // the single run over the same values.
    if (!FindShuangShun(index, raised) && !FindSepShunzi(index, raised)) toggle(index);
}

// Looks for exactly five values in a row from the lower card up. The two touched cards supply the
// first two, so the count starts at 2: from 8 it needs 10, 11 and 12. Nothing is raised on
// failure, which lets the caller flip the card instead.
bool GameView::FindShunzi(int lower, int tapped, int raised) {
    const int l = valueAt(lower);
    TipPai hand = handAnalyser();
    int count = 2;
    for (int v = l + 2; v <= 12 && count < 5; ++v) {
        const bool held =
            std::any_of(sp_handcard_list.begin(), sp_handcard_list.end(),
                        [v](const auto& c) { return GameLogic::GetCardValue(c->cbdata) == v; });
        if (!held) break;
        ++count;
    }
    if (count != 5) return false;
    const PaiString answer = hand.GetTipPaiType2(makeType(4, 5, 5, l + 4));
    if (answer.empty()) return false;
    raiseAnswer(answer, {tapped, raised});
    return true;
}

// The two cards are the ends of a run of pairs, at least three values long, and each value between
// them must be held twice. Cards of 4 and 6 ask for three units, six cards, highest 6. Values from
// 13 up take no part.
bool GameView::FindShuangShun(int a, int b) {
    const int va = valueAt(a), vb = valueAt(b);
    if (va >= 13 || vb >= 13) return false;
    const int hi = std::max(va, vb), lo = std::min(va, vb);
    if (hi - lo < 2) return false;
    for (int v = lo; v <= hi; ++v) {
        const auto n =
            std::count_if(sp_handcard_list.begin(), sp_handcard_list.end(),
                          [v](const auto& c) { return GameLogic::GetCardValue(c->cbdata) == v; });
        if (n < 2) return false;
    }
    const int units = hi - lo + 1;
    const PaiString answer = handAnalyser().GetTipPaiType2(makeType(5, units * 2, units, hi));
    if (answer.empty()) return false;
    raiseAnswer(answer, {a, b});
    return true;
}

// The same idea with single cards: ends at least 4 apart give the minimum of five values, and one
// gap in between fails the search. Cards of 3 and 8 ask for six cards with highest 8.
bool GameView::FindSepShunzi(int a, int b) {
    const int va = valueAt(a), vb = valueAt(b);
    if (va >= 13 || vb >= 13) return false;
    const int hi = std::max(va, vb), lo = std::min(va, vb);
    if (hi - lo < 4) return false;
    for (int v = lo; v <= hi; ++v) {
        const bool held =
            std::any_of(sp_handcard_list.begin(), sp_handcard_list.end(),
                        [v](const auto& c) { return GameLogic::GetCardValue(c->cbdata) == v; });
        if (!held) return false;
    }
    const int units = hi - lo + 1;
    const PaiString answer = handAnalyser().GetTipPaiType2(makeType(4, units, units, hi));
    if (answer.empty()) return false;
    raiseAnswer(answer, {a, b});
    return true;
}

void GameView::raiseAnswer(const PaiString& answer, std::initializer_list<int> touched) {
    std::vector<std::uint8_t> bytes(answer.begin(), answer.end());
    // The very card under the finger rises, not another suit of its value.
    for (int index : touched) {
        const std::uint8_t own = sp_handcard_list[static_cast<size_t>(index)]->cbdata;
        if (std::find(bytes.begin(), bytes.end(), own) != bytes.end()) continue;
        auto same = std::find_if(bytes.begin(), bytes.end(), [own](std::uint8_t c) {
            return GameLogic::GetCardValue(c) == GameLogic::GetCardValue(own);
        });
        // The swap keeps the value, so the combination stays what it was. The callers that pass
        // two touched cards have two different values, so the second swap cannot undo the first.
        if (same != bytes.end()) *same = own;
    }
    for (auto& card : sp_handcard_list) {
        auto it = std::find(bytes.begin(), bytes.end(), card->cbdata);
        if (it == bytes.end()) continue;
        // Each byte is used up by one card, so of two identical cards only as many rise as the
        // answer holds.
        bytes.erase(it);
        card->setbShoot(true);
    }
}

// Returns -1 unless four cards of the tapped value are held. Otherwise it gives the position of
// the one in the neighbouring suit, suit 3 for suit 4 and the next higher for the rest, or -1 if
// that suit is not among them. The caller here only tests for 0 or more.
int GameView::IsHaveFourCard(int index) const {
    const std::uint8_t tapped = sp_handcard_list[static_cast<size_t>(index)]->cbdata;
    const int value = GameLogic::GetCardValue(tapped);
    const int suit = GameLogic::GetCardColor(tapped);
    const int wanted = suit == 4 ? 3 : suit + 1;
    int count = 0, found = -1;
    for (size_t i = 0; i < sp_handcard_list.size(); ++i) {
        const std::uint8_t c = sp_handcard_list[i]->cbdata;
        if (GameLogic::GetCardValue(c) != value) continue;
        ++count;
        if (static_cast<int>(i) != index && GameLogic::GetCardColor(c) == wanted)
            found = static_cast<int>(i);
        if (count == 4) return found;
    }
    return -1;
}

// ---- hint and legality ----

void GameView::raiseOnly(const PaiString& cards) {
    // Of several cards of one byte only as many as the hint names rise.
    std::vector<std::uint8_t> left(cards.begin(), cards.end());
    for (auto& card : sp_handcard_list) {
        auto it = std::find(left.begin(), left.end(), card->cbdata);
        // Cards outside the hint are lowered by the same call. It must come before the erase,
        // which makes the iterator invalid.
        card->setbShoot(it != left.end());
        if (it != left.end()) left.erase(it);
    }
}

// Returns how many cards the hint raised. 0 means an empty hand or no answer to the table, and in
// the latter case the hand is lowered. With nothing on the table the hint is the last card of the
// row.
int GameView::HitTishi() {
    if (sp_handcard_list.empty()) return 0;
    int raised = 0;
    if (turnCardCnt == 0) {
        sp_handcard_list.back()->setbShoot(true);
        raised = 1;
    } else {
        // The analyser is made once and then serves further hints for as long as handPai_ stays
        // set.
        if (!handPai_) handPai_ = handAnalyser();
        const PaiString hint = handPai_->GetTipPaiType(tableAnalyser());
        if (hint.empty()) {
            lowerAll();
            return 0;
        }
        raiseOnly(hint);
        raised = static_cast<int>(hint.size());
    }
    onDraw();
    return raised;
}

// Tells whether any answer to the table exists in the hand, whatever is raised. The kept verdict
// depends on two things: a new row clears it through the scan, and a new table is noticed by
// comparing its bytes here. The row passed in must therefore come from a fresh scan.
bool GameView::CouldOut(const RowScan& row) const {
    if (turnCardCnt == 0) return true;
    // The table's play is a few bytes: compared in place, without a call.
    const auto tableIsKept = [this] {
        const size_t n = turnCardData.size();
        if (couldOutTable_.size() != n) return false;
        const std::uint8_t* kept = couldOutTable_.data();
        for (size_t i = 0; i < n; ++i)
            if (turnCardData[i] != kept[i]) return false;
        return true;
    };
    if (couldOut_ && tableIsKept()) return *couldOut_;
    TipPai hand = handAnalyser(row);
    const bool could = !hand.GetTipPaiType(tableAnalyser()).empty();
    // Kept only when both byte strings fit their keys whole.
    couldOut_.reset();
    couldOutTable_.clear();
    bool kept = rowKeyed_;
    // After the first byte that does not fit, kept stays false and no more are pushed. couldOut_
    // then remains empty and the next call works the answer out again.
    for (std::uint8_t card : turnCardData) kept = kept && couldOutTable_.push_back(card);
    if (kept) couldOut_ = could;
    return could;
}

// The raised test comes first, so with no card up no combination is built.
bool GameView::VerdictOutCard() const { return anyRaised() && raisedCardsGo(); }

bool GameView::VerdictOutCard(const RowScan& row) const {
    // Uses the raised mark from the scan if one was asked for, and looks at the cards itself if
    // not.
    return (row.raised ? *row.raised : anyRaised()) && raisedCardsGo();
}

// The raised cards must form a type at all, and type 0 counts as none. With an empty table that is
// enough; otherwise they must beat the table's type, unless the table's cards form none.
bool GameView::raisedCardsGo() const {
    const CardBytes raised = getShootCard();
    TipPai play;
    for (std::uint8_t card : raised) play.AddPai(card);
    const std::optional<PAITYPE> type = play.GetPaiType();
    if (!type || type->GetType() == 0) return false;
    if (turnCardCnt == 0) return true;
    const std::optional<PAITYPE> onTable = tableAnalyser().GetPaiType();
    // Type, card count and rank all decide (the rule classes compare them).
    return !onTable || TipPai::CompareTipPaiType(*type, *onTable);
}

}  // namespace game519
