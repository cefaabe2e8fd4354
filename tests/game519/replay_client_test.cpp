// The replay client on the booted app: a recorded round fetched over
// loopback HTTP and stepped under the virtual clock to the same end state
// as the round itself, and every way a record is refused ending in a tip
// whose OK leaves the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "client.pb.h"
#include "common/redBag_waitAni.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "game519/src/GameLogic.h"
#include "game519/src/ReplayRecord.h"
#include "game519/src/Replay_GameClient.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/gameDef.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Snapshot.h"
#include "tests/support/app/AppFixture.h"

namespace {

using game519::ReplayRecord;
using game519::replay::GameClient;
using Bytes = std::vector<std::uint8_t>;

std::string seed(const std::string& name) {
    std::ifstream in(std::string(REPLAY_SEEDS_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tip box showing that text, anywhere on the running scene.
std::shared_ptr<core::TipDlg> findTip(const engine::NodePtr& node, const std::string& text) {
    if (!node) return nullptr;
    if (auto tip = std::dynamic_pointer_cast<core::TipDlg>(node))
        if (tip->Text_Info && tip->Text_Info->getString() == text) return tip;
    for (const auto& child : node->getChildren())
        if (auto tip = findTip(child, text)) return tip;
    return nullptr;
}

class ReplayClientTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(boot());
        core::UserInfo::getInstance().setUserID(10001);
        GameClient::setShareRoot(server.url(""));
        game519::SoundMangerDDZ::getInstance().recordCalls();
    }
    void TearDown() override {
        GameClient::setShareRoot(std::nullopt);
        AppFixture::TearDown();
    }

    // Pushes a replay of `id` and waits until its fetch is answered.
    bool open(const std::string& id, size_t requests = 1) {
        core::UserInfo::getInstance().setUserID(10001);
        client = GameClient::create(id, false);
        scene = engine::Scene::create();
        scene->addChild(client);
        engine::Director::getInstance().pushScene(scene);
        advance(0.1);
        if (!server.waitForRequests(requests)) {
            ADD_FAILURE() << "no fetch of " << id;
            return false;
        }
        const bool answered = engine::MainThreadQueue::instance().drainUntil(
            [&] { return client->stepping() || client->refusal.has_value(); },
            std::chrono::seconds(20));
        if (!answered) ADD_FAILURE() << "the fetch of " << id << " was not answered";
        return answered;
    }
    bool leftReplay() { return engine::Director::getInstance().getRunningScene() != scene; }

    testkit::LoopbackHttpServer server;
    std::shared_ptr<GameClient> client;
    engine::ScenePtr scene;
};

// Replays the record and checks the end state against the round itself:
// every hand is its deal less what it played, the scores are the result.
void expectEndState(const GameClient& c, const ReplayRecord& r) {
    Bytes hands[3];
    for (const auto& d : r.actions_deals) hands[d.seat] = d.cards;
    hands[r.banker].insert(hands[r.banker].end(), r.remain.begin(), r.remain.end());
    std::vector<Bytes> last(3);
    for (const auto& p : r.actions_play) {
        if (p.isSurrender()) continue;
        for (auto b : p.cards)
            hands[p.seat].erase(std::find(hands[p.seat].begin(), hands[p.seat].end(), b));
        last[p.seat] = p.cards;
    }
    for (int seat = 1; seat <= 2; ++seat) game519::GameLogic::sortCard(hands[seat]);
    const int own = c.seat_id, other = 3 - own;
    ASSERT_NE(own, 0) << "the replay never started";
    EXPECT_EQ(c.gameview->hand, hands[own]);
    EXPECT_EQ(c.handdata, hands[own]);
    EXPECT_EQ(c.player[2]->handcards, hands[other]);
    for (const auto& res : r.result) {
        const auto& panel = c.player[c.chairOf(res.seat)];
        EXPECT_TRUE(panel->scoreShown);
        EXPECT_EQ(panel->score, res.score);
    }
    EXPECT_TRUE(c.player[c.chairOf(r.banker)]->bBanker);
    // Seat 1 is the male player in the recorded rounds.
    EXPECT_EQ(c.player[c.chairOf(r.banker)]->roleFrame(),
              r.banker == 1 ? "banker_m.png" : "banker_f.png");
    EXPECT_EQ(c.player[c.chairOf(3 - r.banker)]->roleFrame(),
              r.banker == 1 ? "farmer_f.png" : "farmer_m.png");
}

TEST_F(ReplayClientTest, RecordedRoundReachesTheRoundsEndState) {
    for (const char* name : {"01-round", "02-opponent-landlord", "03-surrender"}) {
        SCOPED_TRACE(name);
        server.setReply(std::string("/rfiles/") + name + ".txt",
                        testkit::HttpReply(200, seed(name)));
        ASSERT_TRUE(open(name, server.requests().size() + 1));
        ASSERT_EQ(client->refusal, std::nullopt);
        const ReplayRecord r = ReplayRecord::parse(seed(name));
        // Each play takes a clock of three seconds and the tick after it.
        advance(2.0 + 4.0 * static_cast<double>(r.actions_play.size()) + 4.0);
        EXPECT_TRUE(client->ended);
        EXPECT_FALSE(client->stepping());
        ASSERT_NO_FATAL_FAILURE(expectEndState(*client, r));
        engine::Director::getInstance().popScene();
        advance(0.1);
    }
}

TEST_F(ReplayClientTest, StepsFollowTheVirtualClock) {
    server.setReply("/rfiles/r1.txt", testkit::HttpReply(200, seed("01-round")));
    ASSERT_TRUE(open("r1"));
    const ReplayRecord r = ReplayRecord::parse(seed("01-round"));
    EXPECT_TRUE(client->getChildByName("loading")->isVisible());
    advance(1.05);  // first tick: table status to the bidding end
    EXPECT_FALSE(client->getChildByName("loading")->isVisible());
    EXPECT_EQ(client->player[1]->nick, "北风");
    EXPECT_EQ(client->handdata.size(), 20u);  // the viewer is the landlord
    EXPECT_EQ(client->gameview->outCards[1], Bytes{});
    advance(1.0);  // second tick: the first play's clock at the landlord's chair
    EXPECT_EQ(client->gameview->clockChair, 1);
    EXPECT_EQ(client->gameview->clockNumber, 2);
    advance(2.0);
    EXPECT_EQ(client->gameview->clockNumber, 0);
    EXPECT_TRUE(client->gameview->outCards[1].empty());
    advance(1.0);  // three seconds after it started the play is applied
    EXPECT_FALSE(client->gameview->clockRunning());
    EXPECT_EQ(client->gameview->outCards[1], r.actions_play[0].cards);
    EXPECT_EQ(client->handdata.size(), 19u);
}

TEST_F(ReplayClientTest, LeavingDuringAClockEndsEveryTimer) {
    server.setReply("/rfiles/r1.txt", testkit::HttpReply(200, seed("01-round")));
    ASSERT_TRUE(open("r1"));
    advance(2.5);
    ASSERT_TRUE(client->gameview->clockRunning());
    const size_t held = client->handdata.size();
    engine::Director::getInstance().popScene();
    advance(10.0);
    EXPECT_TRUE(leftReplay());
    EXPECT_FALSE(client->stepping());
    EXPECT_FALSE(client->gameview->clockRunning());
    EXPECT_EQ(client->handdata.size(), held);
}

// The table at the deal, at the first play and at the end: the named layers
// hold the cards the state says, and the picture shows them.
TEST_F(ReplayClientTest, SnapshotsAtTheDealThePlayAndTheEnd) {
    server.setReply("/rfiles/r1.txt", testkit::HttpReply(200, seed("01-round")));
    ASSERT_TRUE(open("r1"));
    const ReplayRecord r = ReplayRecord::parse(seed("01-round"));
    auto view = client->gameview;
    advance(1.05);
    EXPECT_EQ(view->getChildByName("lay_handcard")->getChildrenCount(), 20u);
    EXPECT_EQ(client->player[2]->getChildByName("lay_cardcnt")->getChildrenCount(), 17u);
    EXPECT_EQ(client->player[1]->getChildByName<engine::Label>("role")->getString(), "地主");
    // The live table's top bar: the bottom cards face up, the base score,
    // the multiple, the concession count and the bottom cards' badge.
    auto& bar = *view->headview;
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.backCards, (game519::CardBytes(r.remain.begin(), r.remain.end())));
    for (const auto& card : bar.card) EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(bar.baseScore, static_cast<std::int64_t>(r.base_score));
    EXPECT_EQ(bar.rangCnt, r.rangcnt);
    EXPECT_EQ(bar.backKind, 1);
    EXPECT_EQ(bar.backTimes, static_cast<int>(r.remainmulti));
    EXPECT_FALSE(bar.isRedbagMatch);
    EXPECT_TRUE(bar.txt_difen->isVisible());
    // The table formed, the idle cards face down, the background's head frame.
    auto ani = client->getChildByName<common::redBag_waitAni>("redBag_waitAni");
    ASSERT_TRUE(ani);
    EXPECT_TRUE(ani->Image_Success->isVisible());
    EXPECT_TRUE(view->unusedCardsView->shown);
    EXPECT_TRUE(view->unusedCardsView->faceDown);
    EXPECT_TRUE(client->findChildByName("Head_Head"));
    // The viewer is the landlord: the concession notice shows nothing.
    EXPECT_TRUE(view->rangViewShown);
    EXPECT_TRUE(view->rangview->bankerForm);
    auto shot = testkit::SnapshotImage::load(testkit::snapshot(*client, "replay_dealt"));
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(shot.hasDetail(300, 480, 500, 140));  // the hand along the bottom
    EXPECT_TRUE(shot.hasDetail(300, 0, 536, 90));     // the top bar
    advance(2.0);
    EXPECT_TRUE(view->timeview->isVisible());
    EXPECT_EQ(view->timeview->text(), "01");
    testkit::snapshot(*client, "replay_clock");
    advance(2.0);
    EXPECT_EQ(view->getChildByName("lay_outcard1")->getChildrenCount(),
              r.actions_play[0].cards.size());
    EXPECT_FALSE(view->timeview->isVisible());
    testkit::snapshot(*client, "replay_first_play");
    advance(4.0 * static_cast<double>(r.actions_play.size()) + 4.0);
    ASSERT_TRUE(client->ended);
    for (int chair = 1; chair <= 2; ++chair)
        EXPECT_TRUE(client->player[chair]->getChildByName("lbl_score")) << "chair " << chair;
    EXPECT_TRUE(shot.valid());
    testkit::snapshot(*client, "replay_end");
}

TEST_F(ReplayClientTest, ReportIsSentOnceAndRaisesTheEvent) {
    server.setReply("/rfiles/r1.txt", testkit::HttpReply(200, seed("01-round")));
    ASSERT_TRUE(open("r1"));
    std::optional<std::string> raised;
    auto listener = engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
        "REPORT",
        [&](engine::EventCustom& e) { raised = std::any_cast<std::string>(e.getUserData()); });
    const size_t before = sentRecords().size();
    client->onReportPressed();
    auto ask = findTip(engine::Director::getInstance().getRunningScene(), GameClient::kReportAsk);
    ASSERT_TRUE(ask);
    ask->onSure();
    client->onReportPressed();  // spent: no second confirmation
    EXPECT_FALSE(
        findTip(engine::Director::getInstance().getRunningScene(), GameClient::kReportAsk));
    ASSERT_EQ(sentRecords().size(), before + 1);
    const auto sent = this->sent<bs::client::ReportOffenseReq>(before);
    EXPECT_EQ(sent.game_id(), 519);
    EXPECT_EQ(sent.room_id(), 3001);
    EXPECT_EQ(sent.round_id(), "r-1");
    ASSERT_EQ(sent.user_ids_size(), 1);
    EXPECT_EQ(sent.user_ids(0), 20002);
    auto done = findTip(engine::Director::getInstance().getRunningScene(), GameClient::kReportDone);
    ASSERT_TRUE(done);
    done->onSure();
    advance(0.1);
    EXPECT_TRUE(leftReplay());
    EXPECT_EQ(raised, "r-1");
    engine::Director::getInstance().getEventDispatcher().removeEventListener(listener);
}

std::string edited(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json j = nlohmann::json::parse(seed("01-round"));
    edit(j);
    return j.dump();
}

size_t count(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

TEST_F(ReplayClientTest, EmptyPlayListGoesFromTheBiddingToTheScores) {
    server.setReply("/rfiles/e.txt", testkit::HttpReply(200, edited([](nlohmann::json& j) {
                                                            j["actions_play"] =
                                                                nlohmann::json::array();
                                                        })));
    ASSERT_TRUE(open("e"));
    advance(1.05);  // table status to the bidding end
    advance(1.0);   // takes the game-over step
    EXPECT_FALSE(client->player[1]->scoreShown);
    advance(1.0);  // shows the scores
    EXPECT_TRUE(client->player[1]->scoreShown);
    EXPECT_TRUE(client->stepping());
    advance(1.0);  // stops
    EXPECT_FALSE(client->stepping());
    EXPECT_TRUE(client->ended);
}

TEST_F(ReplayClientTest, AStraightPlaysItsEffectAndTheBarMarksThePlayedBottomCard) {
    // The landlord (the viewer) opens with a straight that holds the bottom
    // card 黑9; the opponent hands over the ten it needs.
    server.setReply(
        "/rfiles/s.txt",
        testkit::HttpReply(
            200, edited([](nlohmann::json& j) {
                auto swap = [](std::string text, const std::string& from, const std::string& to) {
                    return text.replace(text.find(from), from.size(), to);
                };
                j["actions_deals"][0]["objects"] =
                    swap(j["actions_deals"][0]["objects"], "红9", "红T");
                j["actions_deals"][1]["objects"] =
                    swap(j["actions_deals"][1]["objects"], "红T", "红9");
                j["actions_play"] = nlohmann::json::array({{{"seat", 1},
                                                            {"type", "play"},
                                                            {"objects", "黑9红T黑J方Q黑K"},
                                                            {"multi", 2}}});
            })));
    ASSERT_TRUE(open("s"));
    ASSERT_EQ(client->refusal, std::nullopt);
    auto view = client->gameview;
    advance(1.05 + 4.0);  // the bidding end, then the straight after its clock
    ASSERT_EQ(view->outCards[1].size(), 5u);
    EXPECT_GT(view->lay_animal->getChildrenCount(), 0u);
    EXPECT_TRUE(view->headview->card[0]->hasMark("out_flag"));  // 黑9
    EXPECT_FALSE(view->headview->card[1]->hasMark("out_flag"));
    // Chair 1's cards stand on their point by their bottom edges.
    auto first = view->getChildByName("lay_outcard1")->getChildren().front();
    EXPECT_EQ(first->getAnchorPoint(), (engine::Vec2{0.5f, 0}));
    testkit::snapshot(*client, "replay_straight_effect");
    // A redraw of the bar keeps the mark of the same bottom cards.
    view->redraw();
    EXPECT_TRUE(view->headview->card[0]->hasMark("out_flag"));
}

TEST_F(ReplayClientTest, TheOpponentsPlayHangsByItsBottomRightCorner) {
    server.setReply("/rfiles/o.txt", testkit::HttpReply(200, seed("02-opponent-landlord")));
    ASSERT_TRUE(open("o"));
    const ReplayRecord r = ReplayRecord::parse(seed("02-opponent-landlord"));
    // The opponent's first play of cards.
    size_t k = 0;
    while (k < r.actions_play.size() &&
           (client->chairOf(r.actions_play[k].seat) != 2 || r.actions_play[k].cards.empty()))
        ++k;
    ASSERT_LT(k, r.actions_play.size());
    const auto& play = r.actions_play[k];
    advance(1.05 + 4.0 * static_cast<double>(k + 1));
    auto cards = client->gameview->getChildByName("lay_outcard2")->getChildren();
    ASSERT_EQ(cards.size(), play.cards.size());
    EXPECT_EQ(cards.front()->getAnchorPoint(), (engine::Vec2{1, 0}));
    const game519::gameDef def = game519::gameDef::current();
    EXPECT_FLOAT_EQ(cards.front()->getPositionY(), def.out_pt555[1].y + 20);
}

TEST_F(ReplayClientTest, ConcessionWithoutYesIsAPlainPassAndWarningSoundsOnce) {
    // The viewer is the landlord with a concession count of 2; the opponent
    // plays its hand down card by card, after a refused concession.
    server.setReply("/rfiles/w.txt",
                    testkit::HttpReply(200, edited([&](nlohmann::json& j) {
                                           j["actions_bid"].back()["rangcnt"] = 2;
                                           nlohmann::json plays = nlohmann::json::array();
                                           plays.push_back({{"seat", 2},
                                                            {"type", "giveupfirst"},
                                                            {"yesorno", 0},
                                                            {"rangcnt", 5},
                                                            {"objects", "过"},
                                                            {"multi", 2}});
                                           const std::string hand =
                                               j["actions_deals"][1]["objects"];
                                           for (size_t i = 0; i + 4 <= 48; i += 4)
                                               plays.push_back({{"seat", 2},
                                                                {"type", "play"},
                                                                {"objects", hand.substr(i, 4)},
                                                                {"multi", 2}});
                                           j["actions_play"] = plays;
                                       })));
    ASSERT_TRUE(open("w"));
    const auto& calls = game519::SoundMangerDDZ::getInstance().played();
    const size_t before = calls.size();
    advance(1.05 + 4.0);  // bidding end, then the concession step
    EXPECT_EQ(client->nQiangCnt, 2);
    EXPECT_TRUE(client->player[2]->passShown);
    EXPECT_EQ(count({calls.begin() + static_cast<long>(before), calls.end()}, "playPass("), 1u);
    advance(4.0 * 10);  // ten cards down: 7 left, at most 5 + 2
    EXPECT_EQ(client->hand_cnt[2], 7u);
    EXPECT_TRUE(client->warningShown);
    EXPECT_TRUE(client->getChildByName("warning"));
    advance(4.0 * 2);
    EXPECT_EQ(count({calls.begin() + static_cast<long>(before), calls.end()}, "playWarning("), 1u);
}

// A refused replay: the reply, the tip it gives, and OK leaves.
struct Refusal {
    const char* name;
    std::function<testkit::HttpReply()> reply;
    std::string tip;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ReplayRefusal : public ReplayClientTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ReplayRefusal, TellsThePlayerAndLeaves) {
    server.setReply("/rfiles/bad.txt", GetParam().reply());
    ASSERT_TRUE(open("bad"));
    EXPECT_EQ(client->refusal, GetParam().tip);
    auto tip = findTip(engine::Director::getInstance().getRunningScene(), GetParam().tip);
    ASSERT_TRUE(tip) << "no tip " << GetParam().tip;
    EXPECT_FALSE(client->stepping());
    EXPECT_FALSE(client->getChildByName("loading")->isVisible());
    tip->onSure();
    advance(0.1);
    EXPECT_TRUE(leftReplay());
}

std::string strangerRecord() {
    nlohmann::json j = nlohmann::json::parse(seed("01-round"));
    j["players"][0]["userid"] = 777;
    return j.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayRefusal,
    ::testing::Values(
        Refusal{"NotReady", [] { return testkit::HttpReply(404, "no"); }, GameClient::kNotReady},
        Refusal{"NoReply",
                [] {
                    testkit::HttpReply r;
                    r.closeWithoutReply = true;
                    return r;
                },
                GameClient::kFetchFailed},
        Refusal{"Truncated", [] { return testkit::HttpReply(200, seed("04-truncated")); },
                "录像文件不完整,无法播放。"},
        Refusal{"Garbled", [] { return testkit::HttpReply(200, "<html>"); },
                "录像文件已损坏,无法播放。"},
        Refusal{"NotTheViewersGame", [] { return testkit::HttpReply(200, strangerRecord()); },
                "这局录像里没有您的座位,无法播放。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
