// The table's panels against the states the round puts them in: the action
// panel and its idle countdown, the turn clock, the top bar, the concession
// notice, the seat panels (fan, greying, faces fetched by URL), the result
// panel, the card counter, the game-record file, the match notices and the
// numbers the panels write.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/App.h"
#include "core/NetSprite.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/MainThreadQueue.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/Surface.h"
#include "game519/src/CardFactory.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameEndView.h"
#include "game519/src/HeadView.h"
#include "game519/src/MatchInfo.h"
#include "game519/src/NoteCardDevice.h"
#include "game519/src/NumberText.h"
#include "game519/src/OperView.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TimerView.h"
#include "game519/src/redBag_GameEndView.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

using game519::GameView;
using game519::HeadView;
using game519::NumberText;
using game519::OperView;

// Starts every panel test from a table with the own player in chair 1 and the opponent in chair 2.
// Tests use either the table's panels or a separate action panel whose presses land in `presses`.
class PanelsTest : public GameClientFixture {
  protected:
    void SetUp() override {
        GameClientFixture::SetUp();
        // The macro returns from this function on a fatal failure, and GoogleTest then skips the
        // test body, so no test runs against a half-built table.
        ASSERT_NO_FATAL_FAILURE(startSeated(1, /*planType=*/10, {{10017, "1"}}));
    }
    // A panel of its own on the running scene whose presses are recorded.
    std::shared_ptr<OperView> standalonePanel() {
        // A press is kept as name and event number joined by a colon, such as `exit:2`. The
        // callback writes into the fixture, so it may still run after a test has dropped its own
        // pointer to the panel.
        auto panel = OperView::create([this](const std::string& name, int event) {
            presses.push_back(name + ":" + std::to_string(event));
        });
        engine::Director::getInstance().getRunningScene()->addChild(panel);
        return panel;
    }
    // Compares whole notes including their arguments, so `playTime()` has to be written with its
    // brackets. Counts add up over a test, since nothing here clears the list.
    size_t countOf(const std::string& call) {
        const auto& played = game519::SoundMangerDDZ::getInstance().played();
        return static_cast<size_t>(std::count(played.begin(), played.end(), call));
    }
    std::string shot(const std::string& name) {
        // The network tip would lie over the panels in the picture, so it is closed before the
        // snapshot is taken.
        closeNetworkTip();
        std::string png =
            testkit::snapshot(*engine::Director::getInstance().getRunningScene(), name);
        // The panels show their art: no missing picture stands in a box.
        EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{}) << name;
        return png;
    }
    std::vector<std::string> presses;
};

// ---- action panel ----

TEST_F(PanelsTest, TheIdleCountdownReportsExitOnceWhenItRunsOut) {
    auto panel = standalonePanel();
    panel->showCountDownTime(3);
    EXPECT_EQ(panel->lbl_time->getString(), "3");
    // The extra hundredth puts this and the following whole-second steps just past a tick, so
    // rounding in the time sum cannot leave a tick undone.
    advance(1.01);
    EXPECT_EQ(panel->lbl_time->getString(), "2");
    advance(1.0);
    EXPECT_EQ(panel->lbl_time->getString(), "1");
    EXPECT_TRUE(presses.empty());
    advance(1.0);
    EXPECT_EQ(presses, (std::vector<std::string>{"exit:2"}));
    EXPECT_FALSE(panel->lbl_time->isVisible());
    // Running on for three seconds more would bring a second exit if the countdown were only
    // hidden and not stopped.
    advance(3);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(PanelsTest, ARestartedCountdownRunsOnceFromTheRestart) {
    auto panel = standalonePanel();
    panel->showCountDownTime(5);
    advance(2.0);
    panel->showCountDownTime(5);
    // This is 6.9 s after the first start and 4.9 s after the restart. Had the first countdown
    // survived, it would have reported at 5.0 s. The next 0.2 s carries the second one past its
    // own end.
    advance(4.9);
    EXPECT_TRUE(presses.empty());
    advance(0.2);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(PanelsTest, HidingTheFreeMatchButtonsOrThePanelEndsTheCountdown) {
    auto panel = standalonePanel();
    panel->ShowBtnReadyForFreeMatch(true);
    panel->showCountDownTime(2);
    // Hiding the buttons has to cancel the running countdown as well; otherwise a player who is
    // already past this row would be sent out of the room.
    panel->ShowBtnReadyForFreeMatch(false);
    advance(3);
    EXPECT_TRUE(presses.empty());
    // A panel that leaves the table takes its countdown with it.
    panel->showCountDownTime(2);
    // Both owners must let go, the scene here and the test's pointer next, before the panel can be
    // destroyed. A countdown that outlived it would add a press during the next three seconds.
    panel->removeFromParent();
    panel.reset();
    advance(3);
    EXPECT_TRUE(presses.empty());
}

TEST_F(PanelsTest, ShareIsHiddenOnTheDesktop) {
    core::App::get().globals().platform = "windows";
    auto panel = standalonePanel();
    panel->ShowBtnReadyForFreeMatch(true);
    EXPECT_TRUE(panel->button("exit").isVisible());
    EXPECT_TRUE(panel->button("ready").isVisible());
    EXPECT_FALSE(panel->button("shareresult").isVisible());
    core::App::get().globals().platform = "android";
    // A second panel is made after the platform changes, so the test holds whether the platform is
    // read when the panel is built or when the buttons are shown.
    auto phone = standalonePanel();
    phone->ShowBtnReadyForFreeMatch(true);
    EXPECT_TRUE(phone->button("shareresult").isVisible());
}

TEST_F(PanelsTest, SharingTheResultHidesTheFreeMatchButtonsAndEndsTheCountdown) {
    table().ShowBtnReadyForFreeMatch(true, 10);
    ASSERT_EQ(table().operview.readyCountdown, 10);
    table().pressButton("shareresult");
    EXPECT_FALSE(table().operview.readyButtons);
    EXPECT_EQ(table().operview.readyCountdown, 0);
    EXPECT_TRUE(table().getChildByName("CapScreenShare"));
    mark();
    // Twelve seconds are more than the ten the countdown was given, so an exit left pending by the
    // share would have removed the client from its parent.
    advance(12);
    // The countdown never runs out into an exit.
    EXPECT_TRUE(client()->getParent());
    EXPECT_TRUE(errorMessages().empty());
}

// One turn request and the row it must bring up. An empty `row` means that none of the four layers
// shows; `pass` and `out` are compared just for the play row.
struct RowCase {
    const char* name;
    const char* kind;
    int state;
    const char* row;  // the layer shown, "" none
    bool pass, out;   // enabled, for the play row
};

std::ostream& operator<<(std::ostream& os, const RowCase& c) { return os << c.name; }

class Rows : public PanelsTest, public testing::WithParamInterface<RowCase> {};

TEST_P(Rows, ShowTheRowOfTheKind) {
    const RowCase& c = GetParam();
    auto panel = standalonePanel();
    panel->onTurnOper(true, c.kind, c.state);
    // All four layers are checked for each request, so a row that fails to hide is caught as well
    // as one that fails to appear.
    for (const char* layer : {"lay_call", "lay_qiang", "lay_rang", "lay_out"})
        EXPECT_EQ(panel->getChildByName(layer)->isVisible(), std::string(c.row) == layer) << layer;
    if (std::string(c.row) == "lay_out") {
        EXPECT_EQ(panel->button("btn_pass").isEnabled(), c.pass);
        EXPECT_TRUE(panel->button("btn_tishi").isEnabled());
        EXPECT_EQ(panel->button("btn_out").isEnabled(), c.out);
        EXPECT_FALSE(panel->button("btn_nocan").isVisible());
    }
}

// The play row needs both its kind and a playing state: `outcard` with state 5 or 6 shows it, with
// state 2 it shows nothing. Passing is enabled when following (6) but not when leading (5). The
// play button stays disabled in both, as no card is raised.
const RowCase kRows[] = {
    {"Call", "call", 2, "lay_call", false, false},
    {"Rob", "qiang", 3, "lay_qiang", false, false},
    {"Concede", "rang", 4, "lay_rang", false, false},
    {"Lead", "outcard", 5, "lay_out", false, false},
    {"Follow", "outcard", 6, "lay_out", true, false},
    {"PlayRowInABiddingState", "outcard", 2, "", false, false},
    {"UnknownKind", "dance", 5, "", false, false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, Rows, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows ask their buttons for the same states turn after turn; a button
// asked for the state it shows keeps its face, and one dimmed on its own
// while enabled is lit again when enabled.
TEST_F(PanelsTest, AButtonsFaceFollowsItsStateWhenAskedTheSameAgain) {
    auto panel = standalonePanel();
    game519::draw::TableButton& out = panel->button("btn_out");
    // Without faces the button would have no dimmed picture to compare, so the colour checks below
    // depend on this.
    ASSERT_TRUE(out.hasFaces());
    const engine::Color3B grey{150, 150, 150};
    out.setButtonEnable(false);
    out.setButtonEnable(false);
    EXPECT_FALSE(out.isEnabled());
    EXPECT_EQ(out.getColor(), grey);
    out.setButtonEnable(true);
    out.setButtonEnable(true);
    EXPECT_TRUE(out.isEnabled());
    EXPECT_EQ(out.getColor(), engine::Color3B::white());
    // Dims the face and leaves the button enabled, so the enabled flag and the look now disagree.
    // Enabling it again must light it; a shortcut that compared just the flag would return early
    // and leave it grey.
    out.setBright(false);
    EXPECT_EQ(out.getColor(), grey);
    out.setButtonEnable(true);
    EXPECT_TRUE(out.isBright());
    EXPECT_EQ(out.getColor(), engine::Color3B::white());
}

TEST_F(PanelsTest, CannotBeatShowsOneButtonWhosePressPasses) {
    // Neither the 3 nor the 4 beats the opponent's single 2, so the turn in state 6 has no legal
    // play and the panel falls back to its single button.
    table().setHandCardData(testkit::cards("3 4"), 2);
    table().setOutCardData(2, testkit::cards("2"), 1);
    mark();
    game(3, turn(1, 6, 2));
    EXPECT_TRUE(table().operview.nocanOnly);
    shot("panel_cannot_beat");
    closeNetworkTip();
    testkit::tap("GameView/btn_nocan");
    auto sent = gameSendsOf<bs::twoddz::out_cards_req>(7);
    ASSERT_EQ(sent.size(), 1u);
    // A pass travels as an ordinary play request with an empty card list.
    EXPECT_TRUE(sent[0].kelcards().empty());
}

TEST_F(PanelsTest, ARightButtonReleasePlaysTheRaisedCards) {
    table().setHandCardData(testkit::cards("3 9 K"), 3);
    // The hand is set twice, in the view and in the round's own data, so that the raised card on
    // the table and the cards the round knows agree.
    round().handdata = testkit::cards("3 9 K");
    mark();
    game(3, turn(1, 5, 3));
    auto& events = engine::Director::getInstance().getEventDispatcher();
    // Nothing raised: nothing goes out.
    events.dispatchCustomEvent(engine::EVENT_MOUSE_RIGHT_UP, engine::Vec2{500, 400});
    EXPECT_TRUE(gameSendsOf<bs::twoddz::out_cards_req>(7).empty());
    // Raises a single card, so the same mouse event that sent nothing before now sends a play of
    // exactly one card.
    table().setShoot(1, true);
    events.dispatchCustomEvent(engine::EVENT_MOUSE_RIGHT_UP, engine::Vec2{500, 400});
    auto sent = gameSendsOf<bs::twoddz::out_cards_req>(7);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kelcards().size(), 1u);
}

// ---- turn clock ----

TEST_F(PanelsTest, TheTurnClockTicksAudiblyOnItsLastSecondsAndHidesAfterZero) {
    table().openTimer(2, 3);
    EXPECT_EQ(table().timeview.text(), "03");
    EXPECT_TRUE(table().timeview.isVisible());
    advance(3.01);
    EXPECT_EQ(table().timeview.text(), "00");
    // A three-second clock sounds on each of its three ticks. The count runs on through the test:
    // the default clock opened below adds five more, for a total of 8, so a longer turn is audible
    // just over its last five ticks.
    EXPECT_EQ(countOf("playTime()"), 3u);
    EXPECT_TRUE(table().timeview.isVisible());
    // The clock stays up showing `00` for one more second and hides on the tick after that.
    advance(1.0);
    EXPECT_FALSE(table().timeview.isVisible());
    table().openTimer(1);
    advance(40);
    EXPECT_EQ(countOf("playTime()"), 8u);
    table().openTimer(1, 9);
    // Stopping the clock hides it at once, without the extra second a clock that runs out gets.
    table().killTimer();
    EXPECT_FALSE(table().timeview.isVisible());
}

TEST_F(PanelsTest, ATurnOpenedOnARunningClockRestartsItFromItsOwnSecond) {
    table().openTimer(2, 10);
    advance(0.6);
    table().openTimer(1, 3);
    // The first clock's second would end here; the new clock's has not.
    advance(0.6);
    EXPECT_EQ(table().timeview.text(), "03");
    advance(0.5);
    EXPECT_EQ(table().timeview.text(), "02");
    // One clock ticks, not two.
    advance(1.0);
    // The new clock is 2.1 s old, two ticks down from 3. A leftover first clock ticking beside it
    // would have taken the text lower.
    EXPECT_EQ(table().timeview.text(), "01");
    EXPECT_EQ(table().timeview.chair, 1);
}

TEST_F(PanelsTest, TheTurnClockWritesItsSecondsAsTwoDigitPrintfDoes) {
    game519::TimerView& clock = table().timeview;
    // The range covers negative numbers and one, two and three digits: 5 is written `05`, -5 stays
    // `-5`, and 120 keeps its three digits.
    for (int n = -12; n <= 130; ++n) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d", n);
        clock.setTimeNum(n);
        EXPECT_EQ(clock.text(), expected) << n;
    }
}

// A turn opens the clock at the seconds it showed last turn, or at others:
// the label shows the seconds asked whatever it showed before.
TEST_F(PanelsTest, TheTurnClockShowsTheSecondsAskedAfterAnyText) {
    game519::TimerView& clock = table().timeview;
    // The sequence moves between equal values, neighbours that change both digits (19 to 20), a
    // longer text (120) and shorter ones after it. A label that rewrites just what changed would
    // leave a stale digit at one of these steps.
    for (int n : {20, 20, 19, 20, 120, 12, 12, 2, 20}) {
        clock.setTimeNum(n);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d", n);
        EXPECT_EQ(clock.text(), expected) << n;
    }
    table().openTimer(1, 20);
    advance(3.01);
    EXPECT_EQ(clock.text(), "17");
    // The label reads 17 when the clock is opened at 20 again, so opening must write the label
    // itself and not wait for the first tick.
    table().openTimer(1, 20);
    EXPECT_EQ(clock.text(), "20");
}

// ---- top bar ----

struct BottomCase {
    const char* name;
    CardBytes cards;
    const char* code;
};

std::ostream& operator<<(std::ostream& os, const BottomCase& c) { return os << c.name; }

// The classification is a static function of the card bytes, so these cases need no table or
// scene.
class BottomType : public testing::TestWithParam<BottomCase> {};

TEST_P(BottomType, ClassifiesTheBottomCards) {
    EXPECT_EQ(HeadView::backCardType(GetParam().cards), GetParam().code);
}

// The names tell what each trio shares. Written in hex, the one-suit cards 0x63, 0x67 and 0x6B
// have the same high half, and the run 0x2A, 0x4B and 0x6C steps by one in the low half. Two
// jokers and a single joker have different codes, `41` and `22`.
const BottomCase kBottoms[] = {
    {"BothJokers", {174, 207, 129}, "41"}, {"OneSuit", {99, 103, 107}, "32"},
    {"ThreeOfAKind", {37, 69, 133}, "33"}, {"AllSmall", {33, 68, 137}, "34"},
    {"APair", {37, 69, 108}, "21"},        {"OneJoker", {174, 35, 75}, "22"},
    {"ARun", {42, 75, 108}, "31"},         {"Nothing", {35, 71, 107}, ""},
};

INSTANTIATE_TEST_SUITE_P(Codes, BottomType, testing::ValuesIn(kBottoms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelsTest, TheTopBarShowsBadgesRoundsAndPlayedMarks) {
    HeadView& bar = table().headview;
    bar.setBackCardType_Times(0, 1, 2);
    EXPECT_FALSE(bar.lay_info->isVisible());
    // The badge names are built from the last two arguments: 4 and 1 give `Head_4` and `Head_41`.
    // With a first argument of 0, as above, the whole badge layer stays hidden.
    bar.setBackCardType_Times(1, 4, 1);
    EXPECT_TRUE(bar.lay_info->isVisible());
    EXPECT_TRUE(bar.lay_info->getChildByName("Head_4"));
    EXPECT_TRUE(bar.lay_info->getChildByName("Head_41"));

    bar.setMatchCurRound(2);
    // The current round may arrive before the total, in which case the total reads 0. A total of
    // -1 hides the indicator altogether.
    EXPECT_EQ(bar.txt_round->getString(), "2/0");
    bar.setMatchTotalRound(5);
    EXPECT_EQ(bar.txt_round->getString(), "2/5");
    EXPECT_TRUE(bar.roundPri->isVisible());
    bar.setMatchTotalRound(-1);
    EXPECT_FALSE(bar.roundPri->isVisible());

    bar.setBackCardData({0x21, 0x42, 0x63});
    bar.setBackCardOutFlag({0x42});
    EXPECT_FALSE(bar.card[0]->hasMark("out_flag"));
    EXPECT_TRUE(bar.card[1]->hasMark("out_flag"));
    // Setting the same three cards again must still clear the played marks, since a new deal could
    // bring identical cards.
    bar.setBackCardData({0x21, 0x42, 0x63});
    EXPECT_FALSE(bar.card[1]->hasMark("out_flag"));

    bar.setRedBagMatch(true);
    EXPECT_FALSE(bar.txt_difen->isVisible());
    EXPECT_TRUE(bar.txt_beishu->isVisible());
}

// ---- concession notice ----

TEST_F(PanelsTest, TheFarmerReadsTheConcessionTheBankerReadsNothing) {
    table().rangview.setRangData(1, 2, {2, 2});
    EXPECT_TRUE(table().rangview.isVisible());
    EXPECT_EQ(table().rangview.getChildByName<engine::Label>("flabel1")->getString(), "2");
    // The notice hides whenever the first two arguments, the own chair and the banker's, are
    // equal. That is checked for chair 1 and for chair 2.
    table().rangview.setRangData(1, 1, {3, 3, 5, 5});
    EXPECT_FALSE(table().rangview.isVisible());
    table().rangview.setRangData(2, 2, {1, 1});
    EXPECT_FALSE(table().rangview.isVisible());
}

// ---- seat panels ----

TEST_F(PanelsTest, TheOpponentsFanShowsTheLabelCardAndGreysConcededCards) {
    game519::Player& opponent = panel(2);
    opponent.setLabelCard(0x2b);
    opponent.setHandCnt(17);
    ASSERT_EQ(opponent.fanCards.size(), 17u);
    // The label card sits in the middle of the fan, at index 8 of 17; the other cards carry byte
    // 0, which draws the back. With one card left, that card is the label card.
    for (size_t i = 0; i < 17; ++i) EXPECT_EQ(opponent.fanCards[i]->cbdata, i == 8 ? 0x2b : 0) << i;
    opponent.setHandCnt(1);
    EXPECT_EQ(opponent.fanCards[0]->cbdata, 0x2b);
    opponent.setLabelCard(std::nullopt);
    opponent.setRangPaiCnt(3);
    // Three conceded cards but just two in hand: both turn grey, and the count must not run past
    // the end of the fan. With five in hand, the first three are grey and the fourth is white.
    opponent.setHandCnt(2);
    EXPECT_EQ(opponent.fanCards[0]->getColor(), game519::CardItem::kGrey);
    EXPECT_EQ(opponent.fanCards[1]->getColor(), game519::CardItem::kGrey);
    opponent.setHandCnt(5);
    EXPECT_EQ(opponent.fanCards[2]->getColor(), game519::CardItem::kGrey);
    EXPECT_EQ(opponent.fanCards[3]->getColor(), engine::Color3B::white());
    opponent.setHandCnt(0);
    EXPECT_EQ(opponent.cardcnt, 0);
    EXPECT_TRUE(opponent.fanCards.empty());
    panel(1).setHandCnt(5);
    // The own seat has no fan to count, so `cardcnt` still tests false after being given five
    // cards.
    EXPECT_FALSE(panel(1).cardcnt);
}

TEST_F(PanelsTest, ADealForTheOpponentShowsItsLabelCardUntilTheBiddingEnds) {
    game(1, bs::twoddz::game_begin());
    deal(1, testkit::cards("3 4 5 6 7 8 9 10 J Q K A 2 3 4 5 6"), /*firstBanker=*/2, 0x2b);
    ASSERT_EQ(panel(2).fanCards.size(), 17u);
    EXPECT_EQ(panel(2).fanCards[8]->cbdata, 0x2b);
    shot("panel_deal_label_card");
    bidEnd(2, {0x23, 0x24, 0x25});
    // The landlord takes the three bottom cards, 17 + 3 = 20. The fan is rebuilt face down,
    // without the label card, which matters just during the bidding.
    EXPECT_EQ(panel(2).fanCards.size(), 20u);
    for (const auto& c : panel(2).fanCards) EXPECT_EQ(c->cbdata, 0);
}

TEST_F(PanelsTest, ABidEndBeforeTheDealAnimationEndsKeepsTheWholeFarmerRow) {
    game(1, bs::twoddz::game_begin());
    bs::twoddz::deal_cards message;
    const CardBytes hand = testkit::cards("3 4 5 6 7 8 9 10 J Q K A 2 3 4 5 6");
    message.set_u8seatid(1);
    message.set_firstbanker(1);
    message.set_udealcardscnt(17);
    // Room for two hands of 17 bytes, filled with zeros. The own hand of chair 1 is copied over
    // the first half, and the opponent's half stays zero.
    std::string all(34, '\0');
    std::copy(hand.begin(), hand.end(), all.begin());
    message.set_kelcards(all);
    game(2, message);
    advance(0.45);
    // Proves that the deal is still being animated when the bidding ends; without it the test
    // could pass on a finished row.
    ASSERT_LT(table().sp_handcard_list.size(), 17u);
    bidEnd(2, {0x8b, 0x8c, 0x8d});
    EXPECT_EQ(table().sp_handcard_list.size(), 17u);
    // Gives any dealing steps still pending time to run. They must add no card to the row that the
    // bid end has already completed.
    advance(2);
    EXPECT_EQ(table().sp_handcard_list.size(), 17u);
}

// Serves a small picture from a server on this machine, so the face goes through the real download
// path without an outside network.
class FaceTest : public PanelsTest {
  protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // The surface below needs the graphics runtime, so this comes before the picture is made.
        engine::render::SdlRuntime::ensureGraphics();
        auto surface = engine::render::makeSurface(8, 8);
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 30, 200, 30, 255));
        const std::string path = writablePath() + "face_source.png";
        IMG_SavePNG(surface.get(), path.c_str());
        server.serveBytes("/face.png", engine::FileUtils::getInstance().getStringFromFile(path),
                          "image/png");
    }
    bs::types::UserRoomInfo opponent(const std::string& face) {
        bs::types::UserRoomInfo info;
        info.set_user_id(kOtherUser + 10);
        info.set_seat_index(2);
        info.mutable_base_info()->set_nick_name("远方");
        info.mutable_base_info()->set_custom_face(face);
        return info;
    }
    bool waitForFile(const std::string& url) {
        // The download finishes by way of the main thread's queue, so waiting has to keep draining
        // it; a plain sleep would block the very work being waited for. It gives up after ten
        // seconds.
        return engine::MainThreadQueue::instance().drainUntil(
            [&] {
                return engine::FileUtils::getInstance().isFileExist(
                    core::NetSprite::fileNameOf(url));
            },
            std::chrono::seconds(10));
    }
    testkit::LoopbackHttpServer server;
};

TEST_F(FaceTest, AFetchedFaceIsPlacedInTheFrame) {
    const std::string url = server.url("/face.png");
    panel(2).setUserInfo(opponent(url), 2);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitForFile(url)) << "the face download";
    // The file exists before the sprite does: a few frames must pass before the fetched face is
    // put in the frame and the built-in one is hidden.
    advance(0.3);
    EXPECT_TRUE(panel(2).frame->getChildByName("FaceImg"));
    EXPECT_FALSE(panel(2).frame->getChildByName("Face")->isVisible());
}

TEST_F(FaceTest, AFaceArrivingAfterItsSeatIsGoneIsDropped) {
    const std::string url = server.url("/face.png");
    auto seat = game519::Player::create(2);
    engine::Director::getInstance().getRunningScene()->addChild(seat);
    seat->setUserInfo(opponent(url), 2);
    // A weak pointer watches the frame without keeping it alive. If the pending download held a
    // strong one, `expired` would be false at the end.
    std::weak_ptr<engine::Node> frame = seat->frame;
    seat->removeFromParent();
    seat.reset();
    // The request still reaches the server and the file still arrives after the seat is gone, so
    // the late completion really takes place.
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitForFile(url)) << "the face download";
    advance(0.3);
    EXPECT_TRUE(frame.expired());
    EXPECT_TRUE(errorMessages().empty());
}

// The opponent's built-in face is the atlas cell of its face id (six a row,
// 140 pixels apart) in the row of its gender (men on top), until a fetched
// face takes its place.
struct BuiltInFace {
    const char* name;
    int faceId;
    int gender;
    float x, y;
};
void PrintTo(const BuiltInFace& c, std::ostream* os) {
    *os << c.name << " face " << c.faceId << " gender " << c.gender;
}
// The column is the id wrapped at six, times 140: id 7 gives 1 and x = 140, id 5 gives x = 700. Id
// -1 must wrap to column 5 as well and not to a negative x. Gender 1 uses the row at y = 0, while
// 0 and 2 both use the row at y = 129.
constexpr BuiltInFace kBuiltInFaces[] = {
    {"FirstMan", 0, 1, 0, 0},
    {"SeventhIdWrapsToTheSecondMan", 7, 1, 140, 0},
    {"LastWoman", 5, 0, 700, 129},
    {"GenderTwoIsAWoman", 2, 2, 280, 129},
    {"NegativeIdStaysInTheRow", -1, 1, 700, 0},
};

class BuiltInFaceTest : public PanelsTest, public testing::WithParamInterface<BuiltInFace> {};

TEST_P(BuiltInFaceTest, TheOpponentShowsTheCellOfItsFaceAndGender) {
    // A seat built for this test has never been given a user, which the check for a hidden face
    // below relies on.
    auto fresh = game519::Player::create(2);
    game519::Player& seat = *fresh;
    auto face = seat.frame->getChildByName<engine::Sprite>("Face");
    ASSERT_TRUE(face);
    EXPECT_FALSE(face->isVisible()) << "no face before the user is known";
    bs::types::UserRoomInfo info;
    info.set_user_id(kOtherUser + 20);
    info.mutable_base_info()->set_nick_name("远方");
    info.mutable_base_info()->set_face_id(GetParam().faceId);
    info.mutable_base_info()->set_gender(GetParam().gender);
    seat.setUserInfo(info, 2);
    EXPECT_TRUE(face->isVisible());
    EXPECT_EQ(face->getTextureName(), "Face.png");
    ASSERT_TRUE(face->getTextureRect());
    // The cut is 100 wide although the columns are 140 apart, so the strip between two faces is
    // never drawn.
    EXPECT_EQ(*face->getTextureRect(), engine::Rect(GetParam().x, GetParam().y, 100, 129));
    EXPECT_FLOAT_EQ(face->getScale(), 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Cells, BuiltInFaceTest, testing::ValuesIn(kBuiltInFaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelsTest, TheSeatDrawsItsFaceCellFromTheAtlas) {
    game519::Player& seat = panel(2);
    seat.setVisible(true);
    bs::types::UserRoomInfo info;
    info.set_user_id(kOtherUser + 21);
    info.mutable_base_info()->set_face_id(4);
    info.mutable_base_info()->set_gender(0);
    seat.setUserInfo(info, 2);
    auto face = seat.frame->getChildByName<engine::Sprite>("Face");
    ASSERT_TRUE(face);
    const auto shotImage = testkit::SnapshotImage::load(shot("panel_seat_face"));
    const auto atlas = testkit::SnapshotImage::load(
        engine::FileUtils::getInstance().fullPathForFilename("Face.png"));
    ASSERT_TRUE(shotImage.valid());
    ASSERT_TRUE(atlas.valid());
    // Points of the cell (x right, y down from its top-left corner) against
    // the same points on the screen: the woman of column 4 shows, no other.
    int same = 0;
    const int points[][2] = {{4, 60}, {50, 40}, {50, 70}, {30, 110}, {96, 60}, {50, 6}};
    for (const auto& p : points) {
        // Node coordinates start at the bottom left, so y is turned round within the 129-pixel
        // cell, and the half moves to the pixel's centre. Point (50, 40) becomes (50.5, 88.5) in
        // the node and is compared with atlas pixel (610, 169).
        const engine::Vec2 at = face->convertToWorldSpace(
            {static_cast<float>(p[0]) + 0.5f, 129.f - static_cast<float>(p[1]) - 0.5f});
        const auto want = atlas.pixel(4 * 140 + p[0], 129 + p[1]);
        // Image rows count from the top while world y counts from the bottom, hence the second
        // flip.
        const auto got = shotImage.pixel(static_cast<int>(at.x),
                                         shotImage.height() - 1 - static_cast<int>(at.y));
        // The face is drawn at 0.7 of its size, so pixels are blended and cannot match exactly.
        // Each channel may be off by less than 40, and one of the six points may miss.
        if (std::abs(want.r - got.r) < 40 && std::abs(want.g - got.g) < 40 &&
            std::abs(want.b - got.b) < 40)
            ++same;
    }
    EXPECT_GE(same, 5) << "the seat does not show its atlas cell";
}

// ---- result panel and game records ----

bs::twoddz::game_end endOf(std::int64_t own, std::int64_t other, bool ownWin, bool otherWin) {
    bs::twoddz::game_end end;
    auto* a = end.add_results();
    a->set_deltascore(own);
    a->set_bwin(ownWin);
    auto* b = end.add_results();
    b->set_deltascore(other);
    b->set_bwin(otherWin);
    return end;
}

TEST_F(PanelsTest, TheResultPanelShowsTheBannerTheOpponentAndTheCost) {
    // Chair 1 is missing from the map on purpose of the check below: its score is filed under the
    // chair number `1`, while the opponent's is filed under the nickname.
    std::map<int, game519::SeatUser> names{{2, {2, "对家"}}};
    auto panel = table().getSelf_view(GameView::kResultPanel);
    auto record = panel->setGameResult(endOf(300, -300, true, false), 1, names, 2, "本局固定消耗6");
    EXPECT_TRUE(panel->child("Panel_Bg_Win")->isVisible());
    EXPECT_FALSE(panel->child("Panel_Bg_Lose")->isVisible());
    EXPECT_EQ(panel->child("Panel_Public/info_one/Image_Bg/Text_nickName")->getName(),
              "Text_nickName");
    EXPECT_TRUE(panel->child("Panel_Public/info_one/Image_Bg/surrender_mark"));
    EXPECT_FALSE(panel->child("Panel_Public/info_two")->isVisible());
    EXPECT_FALSE(record.drawn);
    EXPECT_EQ(record.players_score["1"], 300);
    EXPECT_EQ(record.players_score["对家"], -300);
    shot("panel_result_win");
    // The next result without a surrender shows no mark, and a drawn deal
    // shows the drawn banner.
    record = panel->setGameResult(endOf(0, 0, true, true), 1, names, std::nullopt, std::nullopt);
    EXPECT_TRUE(record.drawn);
    EXPECT_TRUE(panel->child("Panel_Bg_liuju")->isVisible());
    EXPECT_FALSE(panel->child("Panel_Public/info_one/Image_Bg/surrender_mark"));
    EXPECT_EQ(panel->getChildByName<engine::Label>("label_xiaohao")->getString(), "本局固定消耗6");
    // Uses up ten seconds of the earlier result's display time before it is reset. If that timer
    // lived on, it would hide the next result after about 20 s, and the check at 29 s would fail;
    // the panel is due to close at 30 s.
    advance(10);
    panel->resetGameEndView();
    EXPECT_FALSE(panel->isVisible());
    panel->setGameResult(endOf(-5, 5, false, true), 1, names, std::nullopt, std::nullopt);
    advance(29);
    EXPECT_TRUE(panel->isVisible());
    shot("panel_result_lose");
    advance(1.1);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PanelsTest, TheGameRecordFileKeepsTwentyLinesAndWholeFields) {
    user().setRoundID("r|7");
    const std::string path = GameView::recordsFileName();
    for (int i = 0; i < 21; ++i) table().addGameRecord({false, 1, i});
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 20u);
    // 2024-05-06 07:08:09 local; the round id's "|" cannot split the line.
    EXPECT_EQ(lines[0], "0|2024.05.06|07:08:09|r_7|二人斗地主|1|20|0");
    EXPECT_EQ(lines[19], "0|2024.05.06|07:08:09|r_7|二人斗地主|1|1|0");
}

TEST_F(PanelsTest, ADealEndWritesARecordWhenTheMatchKeepsThem) {
    game(1, bs::twoddz::game_begin());
    // The own chair is the first result, so the line must carry 40 and not the opponent's -40.
    game(9, endOf(40, -40, true, false));
    std::ifstream in(GameView::recordsFileName());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.substr(0, 2), "0|");
    EXPECT_NE(line.find("|二人斗地主|0|40|0"), std::string::npos) << line;
}

// ---- numbers ----

struct NumberCase {
    const char* name;
    std::int64_t count, divisor;
    const char* rounded;
    const char* cut;
    const char* shortest;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.name; }

class Numbers : public testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, AreWrittenDecimally) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(NumberText::roundedTwo(c.count, c.divisor), c.rounded);
    EXPECT_EQ(NumberText::cutTwo(c.count, c.divisor), c.cut);
    EXPECT_EQ(NumberText::shortest(c.count, c.divisor), c.shortest);
}

// 2999 / 1000 separates the forms: 3.00 rounded, 2.99 cut, 2.999 in full. 29 / 100 guards against
// floating point, where 0.29 * 100 falls just under 29 and a careless cut would give 0.28.
const NumberCase kNumbers[] = {
    {"TwentyNineHundredths", 29, 100, "0.29", "0.29", "0.29"},
    {"OneAndAHalf", 150, 100, "1.50", "1.50", "1.5"},
    {"Whole", 200, 100, "2.00", "2.00", "2"},
    {"CutNotRounded", 2999, 1000, "3.00", "2.99", "2.999"},
    {"HalfRoundsUp", 125, 1000, "0.13", "0.12", "0.125"},
    {"Negative", -150, 100, "-1.50", "-1.50", "-1.5"},
    {"Zero", 0, 100, "0.00", "0.00", "0"},
};

INSTANTIATE_TEST_SUITE_P(Forms, Numbers, testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberTextCut, CutsADecimalTextWithoutRounding) {
    EXPECT_EQ(NumberText::cutDecimalText("0.29"), "0.29");
    EXPECT_EQ(NumberText::cutDecimalText("1.239"), "1.23");
    EXPECT_EQ(NumberText::cutDecimalText("5"), "5");
    // Cutting also drops a trailing zero, so the result can have fewer than two decimals.
    EXPECT_EQ(NumberText::cutDecimalText("2.10"), "2.1");
}

// ---- match notices ----

TEST_F(PanelsTest, MatchNoticesRollTheBaseScoreAndSetTheRoundIndicator) {
    bs::matchclient::BaseScoreEvent base;
    base.set_base_score(500);
    match(20, base);
    const auto& rolled = client()->rollMessages(3);
    ASSERT_FALSE(rolled.empty());
    EXPECT_EQ(rolled.back(), "基础积分变更为500");

    bs::matchclient::StageEvent stage;
    stage.set_stage_type(2);
    stage.set_current_round_index(2);
    stage.set_rush_round(5);
    match(18, stage);
    EXPECT_EQ(table().headview.txt_round->getString(), "2/5");
    EXPECT_TRUE(table().headview.roundPri->isVisible());
    // The same message is sent again with just the stage type changed, which shows that the type,
    // not the round numbers, hides the indicator.
    stage.set_stage_type(3);
    match(18, stage);
    EXPECT_FALSE(table().headview.roundPri->isVisible());

    auto info = client()->matchInfo();
    // The title is made visible first so that the prize message has something to hide.
    info->setDataInfo(true, "一局开始");
    EXPECT_TRUE(info->title->isVisible());
    match(19, bs::matchclient::MatchPrize());
    EXPECT_FALSE(info->title->isVisible());
    EXPECT_TRUE(errorMessages().empty());
}

// ---- other notices ----

TEST_F(PanelsTest, TheRoomNumberIsPaddedToSixDigits) {
    EXPECT_FALSE(table().getChildByName("privateRoom")->isVisible());
    table().setPrivateRoomID(1234);
    EXPECT_EQ(table().txt_private_room_no->getString(), "001234");
    EXPECT_TRUE(table().getChildByName("privateRoom")->isVisible());
    // Six digits is a minimum width: a seven-digit number is written in full.
    table().setPrivateRoomID(1234567);
    EXPECT_EQ(table().txt_private_room_no->getString(), "1234567");
}

TEST_F(PanelsTest, TheResultOverlayPutsTheOwnSeatLowerLeftAndSkipsFaceDownBytes) {
    auto overlay = client()->gameEndView();
    bs::twoddz::game_end end;
    auto* first = end.add_results();
    first->set_deltascore(-20);
    first->set_count(3);
    // The explicit length is needed because the literal holds a zero byte, at which a plain
    // conversion would stop. That zero is a face-down card, so three bytes give two drawn cards.
    first->set_kelcards(std::string("\x21\x00\x22", 3));
    auto* second = end.add_results();
    second->set_deltascore(0);
    second->set_count(1);
    second->set_cards(std::string("\x8d", 1));
    end.set_uspring(2);
    // With the own seat at 2, the second result becomes `score1` in the lower left corner. Its
    // score of 0 still gets the winner's background.
    overlay->setGameResult(end, /*ownSeat=*/2);
    const auto own = std::dynamic_pointer_cast<game519::ScoreItem>(
        overlay->scoreLayer->getChildByName("score1"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->score(), 0);
    EXPECT_TRUE(own->getChildByName("gameend_back_win"));
    EXPECT_EQ(own->getPosition(), (engine::Vec2{110, 180}));
    EXPECT_EQ(overlay->spring->getString(), "反春");
    size_t ownCards = 0, otherCards = 0;
    for (const auto& c : overlay->cardLayer->children()) {
        ownCards += c->getName() == "ownCard";
        otherCards += c->getName() == "otherCard";
    }
    EXPECT_EQ(ownCards, 1u);
    EXPECT_EQ(otherCards, 2u);
    advance(3.1);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(PanelsTest, RanksShowOutsideFreeAndInvitationMatches) {
    bs::types::UserRoomInfo me;
    me.set_user_id(kOwnUser);
    panel(1).setUserInfo(me, 1);
    panel(1).updateRank(3, 40);
    // The rank object is never made at a free-match table, even though an update for rank 3 of 40
    // arrived.
    EXPECT_FALSE(panel(1).rank);  // a free-match table
}

// ---- card pictures ----

TEST_F(PanelsTest, CardPicturesKeepTheirScaleAndMarks) {
    auto& factory = game519::CardFactory::getInstance();
    auto small = factory.getACard(game519::CardFactory::SMALL, 14, 4);  // the A of spades
    EXPECT_FLOAT_EQ(small->getScaleX(), 0.4f);
    EXPECT_TRUE(small->getChildByName("rank"));
    game519::CardManger::getInstance().resetCard(small, 0x21);
    EXPECT_FLOAT_EQ(small->getScaleX(), 0.4f);
    EXPECT_TRUE(factory.getACard(game519::CardFactory::MASK, 0, 0)->getChildByName("paibei"));
    EXPECT_TRUE(factory.getACard(game519::CardFactory::NOMAL, 17, 6)->getChildByName("dawang"));
    // The factory reference obtained above is not used again after the purge.
    game519::CardFactory::purgeCardInstance();

    // A raised landlord card hides its mark; lowered as the last card it shows it again.
    auto item = game519::CardItem::create(game519::CardManger::NOMAL, 0x21);
    // The landlord mark is tied to the last card of the row, so this flag has to be set before the
    // card is raised and lowered.
    item->IsLastCard(true);
    item->setLandFlag(true, true, true);
    EXPECT_TRUE(item->hasMark("land_flag"));
    item->setbShoot(true);
    EXPECT_FALSE(item->hasMark("land_flag"));
    item->setbShoot(false);
    EXPECT_TRUE(item->hasMark("land_flag"));
    item->IsLastCard(false);
    // Lowering the card is what decides afresh whether the mark shows. It is no longer the last
    // card, so the mark stays away this time.
    item->setbShoot(false);
    EXPECT_FALSE(item->hasMark("land_flag"));
    item->setLandFlag(false);
    item->removeAllFlags();
    // Only the blank base stays: the sheet's face background, or the drawn shapes.
    const bool sheet = game519::CardManger::hasSheet();
    // The count depends on whether the card sheet is loaded: with it the face background is a
    // child of the picture, without it nothing remains once the flags are removed.
    EXPECT_EQ(item->picture()->getChildrenCount(), sheet ? 1u : 0u);
    if (sheet) {
        EXPECT_TRUE(item->picture()->getChildByName("pukeBG"));
    }
}

// ---- card counter ----

TEST_F(PanelsTest, TheCardCounterCountsDownAndRemembersItsChoice) {
    auto counter = core::CXUiViewBase::create<game519::NoteCardDevice>("");
    engine::Director::getInstance().getRunningScene()->addChild(counter);
    int shows = 0, hides = 0;
    counter->setAction([&] { ++shows; });
    counter->setAction2([&] { ++hides; });
    // The counter shows what is left outside the given cards: four aces less two leaves 2, and
    // each joker, of which there is one, falls to 0.
    counter->setPanelData(0, 0, testkit::cards("A A SJ BJ"));
    EXPECT_EQ(counter->countOf(14), 2);
    EXPECT_EQ(counter->countOf(16), 0);
    EXPECT_EQ(counter->countOf(17), 0);
    counter->setPanelData(0, 0, {});
    EXPECT_EQ(counter->countOf(3), 4);
    counter->onButton();
    counter->onButton();  // within 0.5 s: ignored
    EXPECT_TRUE(counter->isOpen());
    // Opening the counter runs the second action and closing it runs the first. The ignored press
    // must run neither, so `hides` stays at 1.
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(game519::NoteCardDevice::kStoreKey,
                                                                 false));
    // Passes the half second in which a repeated press is ignored, so the next press closes the
    // counter.
    advance(0.6);
    counter->onButton();
    EXPECT_FALSE(counter->isOpen());
    EXPECT_EQ(shows, 1);
    counter->setLaiZiTipShow(1);
    auto marker = counter->cardPanel->getChildByName("cardCntPanel")->getChildByName("Image_laizi");
    // The marker moves left as the value grows: 1 stands at 529 and 13 at 145, which is 384 over
    // twelve steps, or 32 a step if evenly spaced.
    EXPECT_EQ(marker->getPositionX(), 529);
    counter->setLaiZiTipShow(13);
    EXPECT_EQ(marker->getPositionX(), 145);
    counter->reset();
    EXPECT_EQ(counter->countOf(14), 4);
    EXPECT_FALSE(counter->isOpen());
    EXPECT_FALSE(counter->cardPanel->isVisible());
}

}  // namespace
}  // namespace game519test
