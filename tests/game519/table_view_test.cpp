// The drawn card table: which card a touch selects, the smart selection of
// taps and drags, when the play button may be pressed, and where the hand,
// the played cards and the opponent's fan stand for every hand size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

using game519::CardManger;
using game519::GameView;

constexpr float kW = CardManger::kWidth;
constexpr float kH = CardManger::kHeight;

class TableViewTest : public GameClientFixture {
  protected:
    void SetUp() override {
        GameClientFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startSeated(1));
        game(1, bs::twoddz::game_begin());
    }
    void hold(const CardBytes& cards) {
        round().handdata = cards;
        table().setHandCardData(cards, static_cast<int>(cards.size()));
    }
    // The world point of a card's left strip (what a finger sees of it).
    engine::Vec2 stripOf(size_t index, float intoStrip = 6) {
        const auto& card = *table().sp_handcard_list.at(index);
        const engine::Vec2 at = table().lay_handcard->convertToWorldSpace(card.getPosition());
        return {at.x - kW / 2 + intoStrip, at.y};
    }
    void tapCard(size_t index) {
        closeNetworkTip();
        testkit::tapAt(stripOf(index));
    }
    void dragCards(size_t from, size_t to) {
        closeNetworkTip();
        testkit::dragBetween(stripOf(from), stripOf(to), 6);
    }
    // The raised cards as card faces, left to right.
    std::string raised() {
        std::string out;
        for (const auto& c : table().sp_handcard_list) {
            if (!c->bshoot) continue;
            if (!out.empty()) out += " ";
            const int value = game519::GameLogic::GetCardValue(c->cbdata);
            out += value == 14 ? "SJ" : value == 15 ? "BJ" : CardManger::rankText(value);
        }
        return out;
    }
    // The opponent's play on the table and the own turn to follow.
    void opponentPlayed(const CardBytes& cards) {
        table().setOutCardData(2, cards, static_cast<int>(cards.size()));
        table().onTurnOper(true, "outcard", 6);
    }
};

// ---- touches ----

TEST_F(TableViewTest, ATouchOnTheVisibleStripSelectsThatCardNotItsNeighbour) {
    hold(testkit::cards("3 4 5 6 7 8 9 10 J Q K A 2 3 4 5 6"));
    table().onTurnOper(true, "outcard", 5);
    const auto& list = table().sp_handcard_list;
    const float step = list[1]->getPositionX() - list[0]->getPositionX();
    // Just past the step of card 3 the finger is on card 4's strip, though
    // a box as wide as (screen - W) / (n - 1) would still call it card 3.
    const engine::Vec2 p = stripOf(3, step + 2);
    EXPECT_EQ(table().switchPointToIndex(p), 4);
    EXPECT_EQ(table().switchPointToIndex(stripOf(3)), 3);
    closeNetworkTip();
    testkit::tapAt(p);
    EXPECT_TRUE(list[4]->bshoot);
    EXPECT_FALSE(list[3]->bshoot);
    // A raised card is hit where it stands, above its neighbours.
    const engine::Vec2 top{
        stripOf(4).x + 20,
        table().lay_handcard->convertToWorldSpace(list[4]->getPosition()).y + kH / 2 - 5};
    EXPECT_EQ(table().switchPointToIndex(top), 4);
}

struct Gesture {
    const char* name;
    const char* hand;
    const char* onTable;  // "" when the own player leads
    const char* before;   // faces raised before the gesture, by tapping them first
    int from, to;         // card indices (left to right); -1 off the hand
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const Gesture& g) { return os << g.name; }

class Selection : public TableViewTest, public testing::WithParamInterface<Gesture> {};

TEST_P(Selection, RaisesWhatTheGestureChooses) {
    const Gesture& g = GetParam();
    hold(testkit::cards(g.hand));
    if (*g.onTable)
        opponentPlayed(testkit::cards(g.onTable));
    else
        table().onTurnOper(true, "outcard", 5);
    if (*g.before) {
        for (int index : {std::atoi(g.before)}) table().setShoot(static_cast<size_t>(index), true);
        // Taps of the next gesture must not read as a second tap of this one.
        advance(0.3);
    }
    if (g.from < 0) {
        closeNetworkTip();
        testkit::tapAt({5, 400});
    } else if (g.from == g.to) {
        tapCard(static_cast<size_t>(g.from));
    } else {
        dragCards(static_cast<size_t>(g.from), static_cast<size_t>(g.to));
    }
    advance(0.3);
    EXPECT_EQ(raised(), g.expected);
}

// Hands are sorted high to low: index 0 is the highest card.
const Gesture kGestures[] = {
    {"LeadTapRaisesTheCard", "3 5 9 K", "", "", 1, 1, "9"},
    {"TapAgainLowers", "3 5 9 K", "", "1", 1, 1, ""},
    {"DragOverFiveTogglesEach", "3 4 5 9 J Q", "", "", 1, 5, "J 9 5 4 3"},
    {"DragOverSixRaisesTheStraightOnly", "3 5 6 7 8 9 9", "", "", 0, 6, "9 8 7 6 5"},
    {"DragPrefersThePlaneOnEqualLength", "5 5 5 6 6 6 7 8 9 10", "", "", 0, 9, "6 6 6 5 5 5"},
    {"FollowingAPairATapOnFourRaisesTheBomb", "3 9 9 9 9 K", "5 5", "", 1, 1, "9 9 9 9"},
    {"FollowingASingleAHigherTapRaisesIt", "3 9 K", "5", "", 1, 1, "9"},
    {"FollowingAPairATapRaisesTheBeatingPair", "3 8 8 K", "5 5", "", 2, 2, "8 8"},
    {"AgainstARocketTheGreyHandRefusesTaps", "3 9 9 9 9 K", "SJ BJ", "", 1, 1, ""},
    {"OneRaisedTapBelowCompletesTheStraight", "3 5 6 7 8 9 K", "", "4", 5, 5, "9 8 7 6 5"},
    {"OneRaisedTapBelowWithoutAStraightRaisesBoth", "3 5 6 9 K", "", "2", 3, 3, "6 5"},
    {"OneRaisedTapOnAPairPartner", "5 5 9", "", "1", 2, 2, "5 5"},
    {"TwoBesideARaisedCardStartsNoRunSearch", "2 A A K K Q Q", "", "1", 0, 0, "2 A"},
    {"ATouchOffTheHandLowersEverything", "3 5 9 K", "", "1", -1, -1, ""},
};

INSTANTIATE_TEST_SUITE_P(Gestures, Selection, testing::ValuesIn(kGestures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, HintWalksTheProposalsAndANewTurnStartsOver) {
    hold(testkit::cards("3 6 8 8 10 10 K"));
    opponentPlayed(testkit::cards("5"));
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(table().HitTishi(), 0);
        seen.push_back(raised());
    }
    EXPECT_EQ(seen[0], "6");
    EXPECT_NE(seen[1], seen[0]);
    EXPECT_TRUE(table().operview.button("btn_out").isEnabled());
    table().onTurnOper(true, "outcard", 6);
    table().HitTishi();
    EXPECT_EQ(raised(), seen[0]);
}

TEST_F(TableViewTest, NothingThatBeatsTheTableOffersOnlyCannotBeat) {
    hold(testkit::cards("3 4 6"));
    opponentPlayed(testkit::cards("2"));
    EXPECT_TRUE(table().operview.nocanOnly);
    EXPECT_TRUE(table().operview.button("btn_nocan").isVisible());
    EXPECT_FALSE(table().operview.button("btn_out").isVisible());
    EXPECT_FALSE(table().operview.button("btn_pass").isVisible());
    EXPECT_TRUE(table().isHuiPai());
    // A grey hand refuses touches.
    tapCard(0);
    advance(0.3);
    EXPECT_EQ(raised(), "");
}

// The table keeps the analyser of the hand row between turns: whatever
// changes the row (a play, a new deal, the server's own-hand reply, a card
// drawn again in place), the next turn answers for the row as it is.
TEST_F(TableViewTest, TheTurnAsksWhatBeatsTheTableOfTheHandAsItIsNow) {
    const CardBytes two = testkit::cards("2");
    const auto canBeat = [&] {
        opponentPlayed(two);
        return !table().operview.nocanOnly;
    };
    hold(testkit::cards("3 4 SJ"));
    ASSERT_TRUE(canBeat());
    EXPECT_GT(table().HitTishi(), 0);
    EXPECT_EQ(raised(), "SJ");
    // The same hand, another turn: the same answer.
    ASSERT_TRUE(canBeat());

    const CardBytes joker = testkit::cards("SJ");
    table().removeHandCard(joker, 1);
    EXPECT_FALSE(canBeat()) << "after the play of the joker";

    hold(testkit::cards("5 BJ"));
    ASSERT_TRUE(canBeat()) << "after a new deal";
    EXPECT_GT(table().HitTishi(), 0);
    EXPECT_EQ(raised(), "BJ");

    bs::twoddz::player_cards own;
    own.set_u8seatid(1);
    own.set_u8cardcnt(2);
    const CardBytes lows = testkit::cards("3 4");
    own.set_kelcards(std::string(lows.begin(), lows.end()));
    game(15, own);
    ASSERT_EQ(table().sp_handcard_list.size(), 2u);
    EXPECT_FALSE(canBeat()) << "after the server's own-hand reply";

    table().sp_handcard_list[0]->resetCard(testkit::cards("BJ")[0]);
    EXPECT_TRUE(canBeat()) << "after a card of the row was drawn again as another";
}

// The row's kept answers (beat search, repeats, analysis) go together
// whenever its bytes change, whichever asks first after the change: here the
// repeat check of a turn that offers no play row. A turn reads the raised
// marks of the row as they are when it opens.
TEST_F(TableViewTest, AChangeTheRepeatCheckSeesFirstRenewsTheBeatSearchToo) {
    const CardBytes fours = testkit::cards("4 4");
    hold(testkit::cards("3 4 SJ"));
    opponentPlayed(testkit::cards("2"));
    ASSERT_FALSE(table().operview.nocanOnly);
    EXPECT_EQ(table().handRepeats(), 0);

    // The joker drawn again as the second 4 (the row now sorted 4 4 3).
    auto& row = table().sp_handcard_list;
    row[0]->resetCard(fours[1]);
    EXPECT_EQ(table().handRepeats(), 0);
    opponentPlayed(testkit::cards("2"));
    EXPECT_TRUE(table().operview.nocanOnly) << "the answer kept for the joker's row";

    // The same byte twice: counted, and the beat search still for this row.
    row[0]->resetCard(row[1]->cbdata);
    EXPECT_EQ(table().handRepeats(), 1);
    opponentPlayed(testkit::cards("3"));
    EXPECT_FALSE(table().operview.nocanOnly);

    // Cards raised before the turn opens: the play button follows them.
    hold(testkit::cards("3 9 9 K"));
    table().setShoot(1, true);
    table().setShoot(2, true);
    opponentPlayed(testkit::cards("5 5"));
    EXPECT_TRUE(table().operview.button("btn_out").isEnabled());
    table().setShoot(1, false);
    table().setShoot(2, false);
    opponentPlayed(testkit::cards("5 5"));
    EXPECT_FALSE(table().operview.button("btn_out").isEnabled());
}

// The same hand against what the table shows at each turn: the answer
// follows the table's cards, also back to a play seen before.
TEST_F(TableViewTest, TheTurnAsksWhatBeatsTheTableAsItIsNow) {
    hold(testkit::cards("3 9 9 K"));
    const auto canBeat = [&](const char* onTable) {
        opponentPlayed(testkit::cards(onTable));
        return !table().operview.nocanOnly;
    };
    EXPECT_TRUE(canBeat("5"));
    EXPECT_FALSE(canBeat("2"));
    EXPECT_TRUE(canBeat("5"));
    EXPECT_TRUE(canBeat("8 8"));
    EXPECT_FALSE(canBeat("10 10"));
    EXPECT_TRUE(canBeat("Q"));
}

// ---- the play button ----

struct PlayCase {
    const char* name;
    const char* hand;
    const char* raise;    // the faces raised, each once from the left
    const char* onTable;  // "" when leading
    bool enabled;
};

std::ostream& operator<<(std::ostream& os, const PlayCase& c) { return os << c.name; }

class PlayButton : public TableViewTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(PlayButton, IsEnabledExactlyForALegalPlay) {
    const PlayCase& c = GetParam();
    hold(testkit::cards(c.hand));
    if (*c.onTable)
        opponentPlayed(testkit::cards(c.onTable));
    else
        table().onTurnOper(true, "outcard", 5);
    ASSERT_FALSE(table().operview.nocanOnly);
    CardBytes wanted = testkit::cards(c.raise);
    for (size_t i = 0; i < table().sp_handcard_list.size(); ++i) {
        auto it = std::find_if(wanted.begin(), wanted.end(), [&](std::uint8_t w) {
            return game519::GameLogic::GetCardValue(w) ==
                   game519::GameLogic::GetCardValue(table().sp_handcard_list[i]->cbdata);
        });
        if (it == wanted.end()) continue;
        wanted.erase(it);
        table().setShoot(i, true);
    }
    ASSERT_TRUE(wanted.empty()) << "the hand lacks cards to raise";
    EXPECT_EQ(table().operview.button("btn_out").isEnabled(), c.enabled);
    EXPECT_EQ(table().VerdictOutCard(), c.enabled);
}

const PlayCase kPlays[] = {
    {"NothingRaised", "3 4 5", "", "", false},
    {"LeadASingle", "3 4 5", "4", "", true},
    {"LeadNoCombination", "3 4 9", "3 4", "", false},
    {"HigherSingle", "3 9 K", "9", "5", true},
    {"LowerSingle", "3 9 K", "3", "5", false},
    {"PairOnASingle", "9 9 K", "9 9", "5", false},
    {"LongerStraightOnAStraight", "4 5 6 7 8 9 K", "4 5 6 7 8 9", "3 4 5 6 7", false},
    {"HigherStraightOfTheSameLength", "4 5 6 7 8 9 K", "5 6 7 8 9", "3 4 5 6 7", true},
    {"BombOnAStraight", "9 9 9 9 K", "9 9 9 9", "3 4 5 6 7", true},
    {"LowerBombOnABomb", "5 5 5 5 SJ BJ", "5 5 5 5", "9 9 9 9", false},
    {"RocketOnABomb", "SJ BJ 3", "SJ BJ", "9 9 9 9", true},
    {"TripleWithOneOnATripleWithAPair", "8 8 8 3 K K", "8 8 8 3", "5 5 5 4 4", false},
    {"TripleWithAPairOnATripleWithAPair", "8 8 8 3 K K", "8 8 8 K K", "5 5 5 4 4", true},
};

INSTANTIATE_TEST_SUITE_P(Plays, PlayButton, testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- layout ----

class HandLayout : public TableViewTest, public testing::WithParamInterface<int> {};

TEST_P(HandLayout, TheOwnRowTheOpponentsFanAndBothPlaysStandWhereTheTableSays) {
    const int n = GetParam();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = win.width / 2;
    CardBytes hand = testkit::deck(false);
    hand.resize(static_cast<size_t>(n));
    hold(hand);
    ASSERT_EQ(table().sp_handcard_list.size(), static_cast<size_t>(n));
    float step = n <= 1 ? 0 : (win.width - kW - 220) / static_cast<float>(n - 1);
    step = std::min(step, kW / 2 - 5);
    for (int i = 0; i < n; ++i) {
        const auto& card = *table().sp_handcard_list[static_cast<size_t>(i)];
        const engine::Vec2 at = table().lay_handcard->convertToWorldSpace(card.getPosition());
        EXPECT_NEAR(at.x, cx - static_cast<float>(n - 1) * step / 2 + static_cast<float>(i) * step,
                    0.01)
            << "card " << i;
        EXPECT_NEAR(at.y, 10 + kH / 2, 0.01);
        EXPECT_GE(at.x - kW / 2, 0);
        EXPECT_LE(at.x + kW / 2, win.width);
        // Each card is hit on its own visible strip.
        EXPECT_EQ(table().switchPointToIndex(stripOf(static_cast<size_t>(i), 2)), i);
    }

    panel(2).setHandCnt(n);
    ASSERT_EQ(panel(2).fanCards.size(), static_cast<size_t>(n));
    if (n > 0) {
        const auto& first = *panel(2).fanCards.front();
        const auto& last = *panel(2).fanCards.back();
        const float mid = (panel(2).fan->convertToWorldSpace(first.getPosition()).x +
                           panel(2).fan->convertToWorldSpace(last.getPosition()).x) /
                          2;
        EXPECT_NEAR(mid, cx + 26, 0.01);
    }

    for (int chair : {1, 2}) {
        table().setOutCardData(chair, hand, n);
        const auto& layer = *table().lay_outcard_nodes[static_cast<size_t>(chair - 1)];
        ASSERT_EQ(layer.getChildrenCount(), static_cast<size_t>(n));
        if (n == 0) continue;
        const engine::Size s = CardManger::getInstance().getSize(CardManger::CENTER);
        float left = 1e9f, right = -1e9f, bottom = 1e9f;
        for (const auto& node : layer.children()) {
            const engine::Vec2 at = layer.convertToWorldSpace(node->getPosition());
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y - s.height / 2);
        }
        EXPECT_NEAR(right - left, static_cast<float>(n - 1) * 48, 0.01);
        if (chair == 1) {
            EXPECT_NEAR((left + right) / 2, cx, 0.01);
            EXPECT_NEAR(bottom, 320, 0.01);
        } else {
            EXPECT_NEAR((left + right) / 2, cx - s.width / 2, 0.01);
            EXPECT_NEAR(bottom, win.height - 200, 0.01);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HandLayout, testing::Range(0, 21),
                         [](const auto& info) { return "Cards" + std::to_string(info.param); });

TEST_F(TableViewTest, SeatPointsFollowTheScreen) {
    const game519::gameDef def = game519::gameDef::forScreen({1136, 640});
    EXPECT_EQ(def.player_pt555[1].x, 1076);
    EXPECT_EQ(def.player_pt555[1].y, 550);
    EXPECT_EQ(def.out_pt555[1].y, 420);
    EXPECT_EQ(game519::create_game519_path("nums_scale9s/time_num.png"),
              "game519/res/nums_scale9s/time_num.png");
}

}  // namespace
}  // namespace game519test
