// The loopback world at the wire: a small client logs in over TCP, takes the
// main road to the gold room's table and plays whole rounds against the
// bot, as the game client does, judging its own plays with the game's
// rules library. The server must accept every legal play, refuse the
// illegal ones with the refusal reply and keep serving, keep the hand
// counts of every turn true, never show the other seat's cards, answer the
// resync requests, and end with balances that add up. A player whose
// connection goes in the middle of a round finds his table again when he
// logs in within the rejoin window, with the round as it went on meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client.pb.h"
#include "engine/Log.h"
#include "game519/src/GameLogic.h"
#include "game519/src/TipPai.h"
#include "hallclient.pb.h"
#include "matchclient.pb.h"
#include "tests/e2e/WireClient.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackChest.h"
#include "tools/LoopbackWorld.h"
#include "tools/TestAccounts.h"
#include "twoddz.pb.h"

namespace {

using namespace std::chrono_literals;
using testkit::WireClient;
using tools::LoopbackWorld;
using tools::TwoDdzTable;
using Cards = std::vector<std::uint8_t>;

// Plays game 519 over a plain wire client, with a seat player that keeps its own copy of the hand
// and holds the server's messages against it. The fixture brings the client from login to a seat
// and keeps the seat, session and table id for later steps. A test calls start, seatAtTable, ready
// and playRound in that order; after a lost connection it goes on with logIn, rejoin, resume and
// playRound on a second wire. What the client saw is then compared with what the world recorded
// and logged.
constexpr int kClient = 13;
constexpr int kMatch = 14;
constexpr int kHall = 18;
// Limits a single wait for a reply and also a whole playRound call, so a round with the timings a
// test chooses must fit into it.
constexpr auto kPatience = 15s;

// Cards travel as a byte string, one byte a card. The conversion to uint8_t keeps values above 127
// right where char is signed: 141 may be read as the char -115 and becomes 141 again.
Cards cardsOf(const std::string& text) { return Cards(text.begin(), text.end()); }
std::string bytesOf(const Cards& cards) { return std::string(cards.begin(), cards.end()); }

game519::TipPai analyser(const Cards& cards) {
    game519::TipPai pai;
    for (auto c : cards) pai.AddPai(c);
    return pai;
}

// Plays one seat the way the game client does: call, never rob, never
// concede, lead the lowest card, follow with the first hint or pass.
class SeatPlayer {
  public:
    // Called at each own play turn before the player plays; false stops.
    using Hook = std::function<bool(SeatPlayer&, const bs::twoddz::turn_to_player&)>;

    // The wire is held by reference and must outlive the player. Seats count from 1 while the
    // table's records count from 0: the own record is seat - 1 and the other one 2 - seat, so seat
    // 1 has records 0 and 1, and seat 2 has 1 and 0.
    SeatPlayer(WireClient& wire, int seat) : wire_(wire), seat_(seat) {}

    void sendGame(int sub, const google::protobuf::Message& message) {
        bs::matchclient::GameData data;
        data.set_data_id(sub);
        data.set_data(message.SerializeAsString());
        data.set_game_kind(519);
        // A fatal assertion in a helper leaves only the helper. After a failed send the caller
        // runs on, but the test is marked as failed.
        ASSERT_TRUE(wire_.send(kMatch, 6, data, 14, tools::LoopbackWorld::kTableAppId));
    }
    // Sends the cards as they are, without judging them, so that tests can send illegal plays too.
    // An empty list is a pass and leaves the request's fields unset. The hand is not touched here;
    // the cards leave it when onGame reads the accepting reply.
    void play(const Cards& cards) {
        bs::twoddz::out_cards_req req;
        if (!cards.empty()) {
            auto type = analyser(cards).GetPaiType();
            // Cards that form no combination have no type. They go out with type 0, so that the
            // server gets to refuse them.
            req.set_pt(type ? type->GetValue() : 0);
            req.set_count(static_cast<int>(cards.size()));
            req.set_kelcards(bytesOf(cards));
            req.set_cards(bytesOf(cards));
        }
        sendGame(tools::TwoDdzTable::kOutCardReq, req);
        lastPlay = cards;
        ++playsSent;
        ++pending_;
    }

    // Reads game messages until the round ends; false on a time-out.
    bool playRound(const Hook& hook = {}) {
        // The hook holds for this call only: a later call without one clears it.
        hook_ = hook;
        // The deadline covers the whole round and is not renewed by each message. The reads below
        // wait one second at most, so it is looked at even when the wire is quiet.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            auto envelope = wire_.next(1s);
            // No message means either a quiet second or a closed connection, and only the second
            // ends the loop. The result is true then as well, so a caller that needs a finished
            // round must also check that end is set.
            if (!envelope && wire_.closed()) {
                dropped = true;
                return true;
            }
            if (!envelope) continue;
            // Messages that are not game data, such as balances, are passed over here.
            if (envelope->data_cmd_kind() != kMatch || envelope->data_cmd_subid() != 6) continue;
            bs::matchclient::GameData data;
            EXPECT_TRUE(data.ParseFromString(envelope->data()));
            // False comes from the game's end or from a hook that asked to stop; neither is a
            // time-out.
            if (!onGame(data.data_id(), data.data())) return true;
        }
        ADD_FAILURE() << "the round did not end in time";
        return false;
    }

    // Takes the round up again from the whole table, as after a rejoin: the
    // own hand, the play to beat, and the turn the table is at.
    void resume(const bs::twoddz::game_data_reply& reply) {
        snapshot = reply;
        banker = reply.u8bankerseat();
        hand = cardsOf(reply.plrdata(seat_ - 1).kelcards());
        // There is a play to beat only when the table waits for a follow. In any other state the
        // list stays empty, which makes nextPlay lead.
        table = reply.u8state() == tools::TwoDdzTable::kFollow
                    ? cardsOf(reply.plrdata(2 - seat_).last_out_kelcards())
                    : Cards{};
        // No reply is awaited for anything sent before the snapshot. A count left above 0 would
        // make onTurn hold back the next play.
        pending_ = 0;
        // The turn message itself went by while the player was away, so it is rebuilt from the
        // snapshot. Its count is taken from the hand just read, so this one turn cannot raise a
        // count fault.
        bs::twoddz::turn_to_player turn;
        turn.set_u8seatid(reply.u8current_player());
        turn.set_u8state(reply.u8state());
        turn.set_current_cardcnt(static_cast<int>(hand.size()));
        // If the turn is the own one, the answer goes out at once, before playRound is called to
        // read what follows.
        onTurn(turn);
    }

    int seat() const { return seat_; }
    Cards hand;
    Cards table;  // the other seat's play to beat
    // Error codes of refused plays, in the order the replies were read.
    std::vector<int> refusals;
    std::vector<int> countFaults;  // own turns whose count was not the hand's
    // Counts everything sent through play(), passes and refused plays included.
    int playsSent = 0;
    // Stays 0 until the bidding has ended or a snapshot names the banker.
    int banker = 0;
    // A default time point means that the event has not been seen yet.
    std::chrono::steady_clock::time_point dealt, firstTurn, bidEnded, concessionTurn, lastBidSent;
    // Set only by the game's end message, which tells a finished round from a stopped or dropped
    // one.
    std::optional<bs::twoddz::game_end> end;
    std::optional<bs::twoddz::game_data_reply> snapshot;
    bool stopped = false;
    bool dropped = false;  // the server closed the connection
    Cards lastPlay;        // the last play sent

  private:
    // false: the round is over.
    bool onGame(int sub, const std::string& bytes) {
        switch (sub) {
            case tools::TwoDdzTable::kDealCards: {
                bs::twoddz::deal_cards deal;
                EXPECT_TRUE(deal.ParseFromString(bytes));
                const Cards all = cardsOf(deal.kelcards());
                EXPECT_EQ(all.size(), 34u);
                // The deal holds both hands in seat order, 17 cards each. For seat 2 the own cards
                // are bytes 17 to 33 and the other seat's 0 to 16; for seat 1 it is the other way
                // round. The other half must be all zeros.
                const auto own = all.begin() + (seat_ - 1) * 17;
                hand.assign(own, own + 17);
                Cards other(all.begin() + (2 - seat_) * 17, all.begin() + (3 - seat_) * 17);
                EXPECT_TRUE(std::all_of(other.begin(), other.end(), [](auto c) { return c == 0; }))
                    << "the other seat's cards were dealt face up";
                dealt = std::chrono::steady_clock::now();
                break;
            }
            case tools::TwoDdzTable::kTurn: {
                bs::twoddz::turn_to_player turn;
                EXPECT_TRUE(turn.ParseFromString(bytes));
                // Only the first turn of the round is timed. The times are taken before onTurn,
                // which may send an answer.
                if (firstTurn == std::chrono::steady_clock::time_point{})
                    firstTurn = std::chrono::steady_clock::now();
                if (turn.u8state() == tools::TwoDdzTable::kRang)
                    concessionTurn = std::chrono::steady_clock::now();
                onTurn(turn);
                break;
            }
            case tools::TwoDdzTable::kBidScoreEnd: {
                bs::twoddz::bid_score_end end;
                EXPECT_TRUE(end.ParseFromString(bytes));
                banker = end.u8bankerseat();
                bidEnded = std::chrono::steady_clock::now();
                // The bottom cards go to the banker alone. Without them in the own hand the next
                // count check would report a fault and the later plays would pick from too few
                // cards.
                if (banker == seat_) {
                    const Cards bottom = cardsOf(end.remain_kelcards());
                    hand.insert(hand.end(), bottom.begin(), bottom.end());
                }
                break;
            }
            case tools::TwoDdzTable::kOutCardReply: {
                bs::twoddz::out_cards_reply reply;
                EXPECT_TRUE(reply.ParseFromString(bytes));
                // Only replies to the own seat settle an own play. The guard keeps the count from
                // going below 0.
                if (reply.u8seatid() == seat_ && pending_ > 0) --pending_;
                if (reply.errcode() != 0) {
                    refusals.push_back(reply.errcode());
                    // A refusal leaves the hand and the play to beat as they were and carries the
                    // turn that still holds. onTurn plays again from it, but only when no other
                    // own play is still unanswered.
                    onTurn(reply.turn());
                    break;
                }
                const Cards cards = cardsOf(reply.kelcards());
                // An accepted play is the one place where cards leave the own hand. A pass comes
                // with no cards, so the loop does nothing for it.
                if (reply.u8seatid() == seat_) {
                    for (auto c : cards) hand.erase(std::find(hand.begin(), hand.end(), c));
                    table.clear();
                } else {
                    table = cards;
                }
                // A lead means that the last play was passed, so nothing is left to beat,
                // whichever seat played it.
                if (reply.turn().u8state() == tools::TwoDdzTable::kLead) table.clear();
                // A state of kOver or above asks nobody for a play; reading goes on until the end
                // message.
                if (reply.turn().u8state() < tools::TwoDdzTable::kOver) onTurn(reply.turn());
                break;
            }
            case tools::TwoDdzTable::kGameEnd:
                end.emplace();
                EXPECT_TRUE(end->ParseFromString(bytes));
                return false;
            case tools::TwoDdzTable::kPlayerCards: {
                bs::twoddz::player_cards cards;
                EXPECT_TRUE(cards.ParseFromString(bytes));
                // The server's hand replaces the local copy as it is, even if the two disagree.
                hand = cardsOf(cards.kelcards());
                break;
            }
            case tools::TwoDdzTable::kGameDataReply:
                // The snapshot is only stored. Taking the round up from it is left to resume.
                snapshot.emplace();
                EXPECT_TRUE(snapshot->ParseFromString(bytes));
                break;
            default:
                break;
        }
        // onTurn cannot end the loop itself, so a stop asked for by the hook is passed on here.
        return !stopped;
    }

    void onTurn(const bs::twoddz::turn_to_player& turn) {
        // Turn messages, replies and resume all lead here, and a turn of the other seat needs no
        // answer.
        if (turn.u8seatid() != seat_) return;
        switch (turn.u8state()) {
            case tools::TwoDdzTable::kCall:
            case tools::TwoDdzTable::kQiang: {
                bs::twoddz::bid_score bid;
                bid.set_u8seatid(seat_);
                bid.set_u8actionflag(turn.u8state() == tools::TwoDdzTable::kCall ? 1 : 2);
                bid.set_uyesorno(turn.u8state() == tools::TwoDdzTable::kCall ? 1 : 0);
                bid.set_uqiangcnt(1);
                // Taken before the send: the server may read the bid and
                // start its wait before this thread runs on.
                lastBidSent = std::chrono::steady_clock::now();
                sendGame(tools::TwoDdzTable::kBidScore, bid);
                break;
            }
            case tools::TwoDdzTable::kRang: {
                bs::twoddz::giveup_first no;
                no.set_seatid(seat_);
                no.set_byesorno(0);
                no.set_urangcnt(1);
                sendGame(tools::TwoDdzTable::kGiveUpFirst, no);
                break;
            }
            case tools::TwoDdzTable::kLead:
            case tools::TwoDdzTable::kFollow: {
                // One play at a time: a turn that comes back with the refusal
                // of an earlier play waits for the plays still on their way.
                if (pending_ > 0) return;
                // Compared only when no own play is under way, since until its reply is read the
                // local hand still holds the cards played.
                if (turn.current_cardcnt() != static_cast<int>(hand.size()))
                    countFaults.push_back(turn.current_cardcnt());
                // The hook runs before the own play is chosen, so it may send plays of its own or
                // replace the hand, and nextPlay works with what it leaves. On false nothing more
                // is sent.
                if (hook_ && !hook_(*this, turn)) {
                    stopped = true;
                    return;
                }
                play(nextPlay(turn.u8state()));
                break;
            }
            default:
                break;
        }
    }

    Cards nextPlay(int state) {
        game519::GameLogic::sortCard(hand);
        // Sorting puts the highest card in front and the lowest at the back, so a lead is the back
        // card alone.
        if (state == tools::TwoDdzTable::kLead || table.empty()) return {hand.back()};
        auto pai = analyser(hand);
        const auto hint = pai.GetTipPaiType(analyser(table));
        // Without a hint the list is empty, and play() sends an empty list as a pass.
        return Cards(hint.begin(), hint.end());
    }

    WireClient& wire_;
    int seat_;
    Hook hook_;
    // Own plays sent whose reply has not been read yet.
    int pending_ = 0;
};

// One account plays in each test. The seat, session and table id are filled in by seatAtTable and
// read by later steps, while the log is filled by the world's thread as the test runs.
class LoopbackTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink is set before a test can start a server, so the world's first lines are caught
        // too. The lock is needed because the lines come from another thread.
        previousSink_ = engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(line);
        });
        engine::setLogToStderr(false);
        accounts_ = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
        ASSERT_FALSE(accounts_.all().empty());
    }
    void TearDown() override {
        // The server stops before the world goes, and the world goes before the server it refers
        // to. The log sink is put back last: it writes into this fixture and must not be swapped
        // while the world may still log.
        if (server_) server_->stop();
        world_.reset();
        server_.reset();
        engine::setLogToStderr(true);
        engine::setLogSink(previousSink_);
    }

    void start(tools::LoopbackWorld::Options options) {
        server_ = std::make_unique<tools::GameTestServer>(accounts_);
        world_ = std::make_unique<tools::LoopbackWorld>(*server_, options);
        // Port 0 lets the system pick a free one; logIn asks the server which it was.
        ASSERT_TRUE(server_->start(0));
    }
    // Takes the waits out of a round. Every other option keeps its default, and a test may change
    // more before it calls start.
    static tools::LoopbackWorld::Options fast() {
        tools::LoopbackWorld::Options options;
        options.timing.deal = 0ms;
        options.timing.bidEnd = 0ms;
        options.timing.bot = 0ms;
        return options;
    }

    // The main road up to a seat at the table.
    void seatAtTable(WireClient& wire) {
        ASSERT_NO_FATAL_FAILURE(logIn(wire));
        const auto& account = accounts_.all().front();

        bs::hallclient::GetPageDataReq pages;
        pages.set_user_id(account.userId);
        ASSERT_TRUE(wire.send(kHall, 19, pages));
        auto pageReply = wire.waitFor(kHall, 20, kPatience);
        ASSERT_TRUE(pageReply);
        bs::hallclient::GetPageDataRsp pageData;
        ASSERT_TRUE(pageData.ParseFromString(pageReply->data()));
        // Exactly one page is expected, as the first entry is used below without a search.
        ASSERT_EQ(pageData.page_id_list_size(), 1);
        EXPECT_EQ(pageData.page_id_list(0).game_kind(), 519);
        EXPECT_NE(pageData.page_id_list(0).client_self_def().find("uiMode = 1"), std::string::npos);

        bs::client::QueryFundReq funds;
        funds.set_user_id(account.userId);
        ASSERT_TRUE(wire.send(kClient, 10, funds));
        ASSERT_TRUE(wire.waitFor(kClient, 11, kPatience));

        bs::hallclient::GetAllPageToPlanReq plans;
        plans.set_page_id(pageData.page_id_list(0).page_id());
        ASSERT_TRUE(wire.send(kHall, 21, plans));
        auto planReply = wire.waitFor(kHall, 22, kPatience);
        ASSERT_TRUE(planReply);
        bs::hallclient::GetAllPageToPlanRsp planData;
        ASSERT_TRUE(planData.ParseFromString(planReply->data()));
        // The gold room (plan type 10) among the page's plans.
        bs::hallclient::PlanSimpleInfo plan;
        for (const auto& bytes : planData.simple_infos()) {
            bs::hallclient::PlanSimpleInfo info;
            ASSERT_TRUE(info.ParseFromString(bytes));
            if (info.plan_type() == 10) plan = info;
        }
        // Without a gold room in the list the plan keeps its default values, and this check stops
        // the road here.
        ASSERT_EQ(plan.plan_type(), 10);

        bs::matchclient::JoinReq join;
        join.set_plan_id(plan.plan_id());
        ASSERT_TRUE(wire.send(kMatch, 3, join, 13, plan.app_id()));
        auto joined = wire.waitFor(kMatch, 4, kPatience);
        ASSERT_TRUE(joined);
        bs::matchclient::JoinRsp joinReply;
        ASSERT_TRUE(joinReply.ParseFromString(joined->data()));
        EXPECT_EQ(joinReply.result(), 0);
        auto started = wire.waitFor(kMatch, 15, kPatience);
        ASSERT_TRUE(started);
        EXPECT_NE(started->att_sessionid(), 0);
        // The session comes with the envelope of the match start. rejoin later expects the same
        // one, which shows that the player is back in the old match.
        session_ = started->att_sessionid();
        bs::matchclient::MatchStart match;
        ASSERT_TRUE(match.ParseFromString(started->data()));

        bs::matchclient::EnterMatchReq enter;
        enter.set_enter_type(0);
        enter.set_match_id(match.match_id());
        // Match and group are taken from the start message and not from constants, so the entry
        // follows what the server announced.
        enter.set_match_group(match.group_id());
        ASSERT_TRUE(wire.send(kMatch, 10, enter, 15, plan.app_id()));
        auto entered = wire.waitFor(kMatch, 11, kPatience);
        ASSERT_TRUE(entered);
        bs::matchclient::EnterMatchRsp enterReply;
        ASSERT_TRUE(enterReply.ParseFromString(entered->data()));
        EXPECT_EQ(enterReply.result_code(), 0);
        auto status = wire.waitFor(kMatch, 5, kPatience);
        ASSERT_TRUE(status);
        bs::matchclient::TableStatus table;
        ASSERT_TRUE(table.ParseFromString(status->data()));
        ASSERT_EQ(table.users_rm_size(), 2);
        tableId_ = table.table_id();
        for (const auto& user : table.users_rm()) {
            // The own seat is found by user id and not by position. It stays 0 if the account is
            // not at the table, which the check below catches.
            if (user.user_id() == account.userId) seat_ = user.seat_index();
        }
        ASSERT_NE(seat_, 0);
    }

    void ready(WireClient& wire) {
        bs::matchclient::PlayerActionReq ready;
        ready.set_act_type(5);
        ASSERT_TRUE(wire.send(kMatch, 1, ready, 15, tools::LoopbackWorld::kMatchAppId));
        // Returns when the round start has come. The game messages after it are left for the
        // caller, so playRound sees the deal.
        ASSERT_TRUE(wire.waitFor(kMatch, 12, kPatience));
    }

    void logIn(WireClient& wire) {
        ASSERT_TRUE(wire.connect(server_->port()));
        // The same account logs in on every wire, so a second login is the same player coming back
        // and not a new one.
        const auto& account = accounts_.all().front();
        bs::client::LoginReq login;
        login.set_account(account.account);
        login.set_password(account.password);
        login.set_login_mode(1);
        ASSERT_TRUE(wire.send(kClient, 1, login));
        ASSERT_TRUE(wire.waitFor(kClient, 2, kPatience));
    }

    // After a new login the client, still at its table, asks for it back;
    // the table's seats and round come, then the whole table on the
    // client's request.
    void rejoin(WireClient& wire, bs::twoddz::game_data_reply& snapshot) {
        // Needs the table id and session that seatAtTable stored on the first connection, and a
        // wire that is already logged in.
        bs::matchclient::BackGameReq back;
        back.set_group_id(tools::LoopbackWorld::kGroupId);
        back.set_match_id(tools::LoopbackWorld::kMatchId);
        back.set_table_id(tableId_);
        ASSERT_TRUE(wire.send(kMatch, 21, back, 14, tools::LoopbackWorld::kTableAppId));
        ASSERT_TRUE(wire.waitFor(kMatch, 22, kPatience));
        auto status = wire.waitFor(kMatch, 5, kPatience);
        ASSERT_TRUE(status);
        bs::matchclient::TableStatus table;
        ASSERT_TRUE(table.ParseFromString(status->data()));
        // 1 is a table in play; a table that breaks up after a round reports 2.
        EXPECT_EQ(table.table_stat(), 1);
        EXPECT_EQ(table.table_id(), tableId_);
        auto round = wire.waitFor(kMatch, 12, kPatience);
        ASSERT_TRUE(round);
        EXPECT_EQ(round->att_sessionid(), session_);

        // The client's own resync: game data 10 without a message.
        bs::matchclient::GameData ask;
        ask.set_data_id(tools::TwoDdzTable::kGameDataReq);
        ask.set_game_kind(519);
        ask.set_table_id(tableId_);
        ASSERT_TRUE(wire.send(kMatch, 6, ask, 14, tools::LoopbackWorld::kTableAppId));
        // The round may go on meanwhile, so other game messages can come before the answer. They
        // are skipped, because the snapshot that follows them already shows their effect.
        for (;;) {
            auto reply = wire.waitFor(kMatch, 6, kPatience);
            ASSERT_TRUE(reply) << "no whole table after the rejoin";
            bs::matchclient::GameData data;
            ASSERT_TRUE(data.ParseFromString(reply->data()));
            if (data.data_id() != tools::TwoDdzTable::kGameDataReply) continue;
            ASSERT_TRUE(snapshot.ParseFromString(data.data()));
            return;
        }
    }

    // Waits for a line of the world's log (its server thread writes it).
    bool awaitLogged(const std::string& text) {
        // The server notices a closed connection in its own time. Waiting for its log line gives
        // the test a fixed point to go on from, where a plain sleep would be a guess.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!logged(text)) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "waited too long for the log line \"" << text << "\"";
                return false;
            }
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    std::int64_t userId() const { return accounts_.all().front().userId; }
    bool logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex_);
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    tools::TestAccounts accounts_;
    std::unique_ptr<tools::GameTestServer> server_;
    std::unique_ptr<tools::LoopbackWorld> world_;
    // 1 or 2 once seated; 0 means no seat yet.
    int seat_ = 0;
    std::int64_t session_ = 0;
    std::int64_t tableId_ = 0;
    // Guards log_, which the server's thread fills while the test reads it.
    std::mutex logMutex_;
    std::vector<std::string> log_;
    engine::LogSink previousSink_;
};

TEST_F(LoopbackTable, RoundWaitsForTheClientsDealAndLandlordAnimations) {
    auto options = tools::LoopbackWorld::Options();
    // Only the bot is made quicker. The deal and bid-end waits keep their defaults, as they are
    // what the test measures.
    options.timing.bot = 20ms;
    ASSERT_NO_FATAL_FAILURE(start(options));
    WireClient wire;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(wire));
    // Lower bounds that hold however late this thread reads: the deal goes
    // out when the ready arrives, and the bidding ends on the last bid (the
    // own, or the bot's after it).
    const auto readySent = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(ready(wire));
    SeatPlayer player(wire, seat_);
    ASSERT_TRUE(player.playRound());
    ASSERT_TRUE(player.end);
    // Deal: 17 cards at 0.1 s and one more tick; bid end: 0.8 s and 0.5 s.
    EXPECT_GT(player.firstTurn, player.dealt);
    // By the figures above the deal takes 17 * 0.1 + 0.1 = 1.8 s and the bid end 0.8 + 0.5 = 1.3
    // s. The checks use the option values, so they follow a change of the defaults.
    EXPECT_GE(player.firstTurn - readySent, options.timing.deal);
    EXPECT_GT(player.concessionTurn, player.bidEnded);
    // Measured from the last bid sent and not from the reading of the bid's end. If that message
    // were read 0.1 s late, a true wait of 1.3 s would look like 1.2 s and fail.
    EXPECT_GE(player.concessionTurn - player.lastBidSent, options.timing.bidEnd);
    EXPECT_TRUE(player.refusals.empty());
    EXPECT_TRUE(player.countFaults.empty());
}

TEST_F(LoopbackTable, NextRoundOnReadyEveryPlayAcceptedAndBalancesAddUp) {
    ASSERT_NO_FATAL_FAILURE(start(fast()));
    WireClient wire;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(wire));
    const std::int64_t before = *world_->gold(userId());
    // Sums the own results over all rounds, because the balance is compared with the one before
    // the first round. From 1000, results of +40 and -20 must show 1040 and then 1020.
    std::int64_t won = 0;
    int sent = 0;
    constexpr int kRounds = 3;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(ready(wire));
        // A new player for each round starts with an empty hand, fresh counters and no end
        // message; only the wire and the seat go on.
        SeatPlayer player(wire, seat_);
        ASSERT_TRUE(player.playRound());
        ASSERT_TRUE(player.end);
        EXPECT_TRUE(player.refusals.empty());
        EXPECT_TRUE(player.countFaults.empty());
        EXPECT_GT(player.playsSent, 0);
        sent += player.playsSent;
        // The two seats' results cancel out; nobody draws.
        ASSERT_EQ(player.end->results_size(), 2);
        // What one seat wins the other loses, for example +40 and -40. The next check rules out 0
        // for both.
        EXPECT_EQ(player.end->results(0).deltascore() + player.end->results(1).deltascore(), 0);
        EXPECT_NE(player.end->results(seat_ - 1).deltascore(), 0);
        EXPECT_EQ(player.end->idlecards().size(), 9u);
        won += player.end->results(seat_ - 1).deltascore();

        // The new balance follows the result.
        auto funds = wire.waitFor(kClient, 11, kPatience);
        ASSERT_TRUE(funds);
        bs::client::QueryFundRsp balance;
        ASSERT_TRUE(balance.ParseFromString(funds->data()));
        // The reply lists several kinds of funds; the item with id 10 is the one compared with the
        // gold balance.
        const auto gold = std::find_if(balance.fund_items().begin(), balance.fund_items().end(),
                                       [](const auto& item) { return item.id() == 10; });
        ASSERT_NE(gold, balance.fund_items().end());
        EXPECT_EQ(gold->count(), before + won);
        // A gold room's table breaks up after the round; the next ready forms it.
        auto broken = wire.waitFor(kMatch, 5, kPatience);
        ASSERT_TRUE(broken);
        bs::matchclient::TableStatus status;
        ASSERT_TRUE(status.ParseFromString(broken->data()));
        EXPECT_EQ(status.table_stat(), 2);
    }
    EXPECT_EQ(world_->roundsEnded(), kRounds);
    EXPECT_EQ(*world_->gold(userId()), before + won);
    const auto plays = world_->humanPlays();
    // The world must have recorded each play sent exactly once, passes included, since playsSent
    // counts those too.
    EXPECT_EQ(static_cast<int>(plays.size()), sent);
    EXPECT_TRUE(
        std::all_of(plays.begin(), plays.end(), [](const auto& p) { return p.errcode == 0; }));
}

// The chest's indication of `code` that came after the first `from`
// messages (read on until one comes).
std::optional<bs::matchclient::TimeLimitedTaskInd> chestInd(WireClient& wire, size_t from,
                                                            int code) {
    using tools::LoopbackChest;
    for (;;) {
        const auto& seen = wire.received();
        // What has already been received is searched first, because playRound reads past messages
        // that are not game data and the indication may be among them.
        for (size_t i = from; i < seen.size(); ++i) {
            bs::matchclient::TimeLimitedTaskInd ind;
            if (seen[i].data_cmd_kind() == tools::LoopbackChest::kKindMatch &&
                seen[i].data_cmd_subid() == tools::LoopbackChest::kTaskInd &&
                ind.ParseFromString(seen[i].data()) && ind.ind_code() == code)
                return ind;
        }
        // Moved on before the wait, so the next search covers just what came during it and looks
        // at no message twice.
        from = seen.size();
        if (!wire.waitFor(tools::LoopbackChest::kKindMatch, tools::LoopbackChest::kTaskInd,
                          kPatience))
            return std::nullopt;
    }
}

TEST_F(LoopbackTable, TheChestLightsAfterARoundAndGrantsOneClaim) {
    using tools::LoopbackChest;
    auto options = fast();
    options.redEnvelopeChest = true;
    ASSERT_NO_FATAL_FAILURE(start(options));
    WireClient wire;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(wire));
    bs::matchclient::TimeLimitedTaskInd claim;
    // The client claims with code 2. The world answers in the same message: 0 for grey, 1 for lit,
    // 3 for paid and 4 for refused.
    claim.set_ind_code(2);
    auto sendClaim = [&] {
        return wire.send(tools::LoopbackChest::kKindMatch, tools::LoopbackChest::kTaskInd, claim,
                         16, tools::LoopbackWorld::kMatchAppId + 1);
    };
    // Grey at the table: a claim now is refused with the reason.
    ASSERT_TRUE(chestInd(wire, 0, 0));
    // The mark is taken before the claim is sent, so the answer must lie behind it and an older
    // indication with the same code cannot pass for it.
    size_t mark = wire.received().size();
    ASSERT_TRUE(sendClaim());
    auto refused = chestInd(wire, mark, 4);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result_info(), tools::LoopbackChest::kRefusal);

    ASSERT_NO_FATAL_FAILURE(ready(wire));
    mark = wire.received().size();
    SeatPlayer player(wire, seat_);
    ASSERT_TRUE(player.playRound());
    ASSERT_TRUE(chestInd(wire, mark, 1)) << "the round did not light the chest";
    // Read after the round, so that the round's own result is not part of the difference checked
    // below.
    const std::int64_t before = *world_->gold(userId());
    mark = wire.received().size();
    ASSERT_TRUE(sendClaim());
    auto won = chestInd(wire, mark, 3);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->get_gold_count(), tools::LoopbackChest::kGold);
    // The gold is paid, and told in a fund reply.
    ASSERT_TRUE(wire.waitFor(kClient, 11, kPatience));
    EXPECT_EQ(*world_->gold(userId()), before + tools::LoopbackChest::kGold);
    // Opened: a second claim is refused and pays nothing.
    mark = wire.received().size();
    ASSERT_TRUE(sendClaim());
    // The first refusal also had code 4, so without the new mark this check would find that one
    // and prove nothing.
    ASSERT_TRUE(chestInd(wire, mark, 4));
    EXPECT_EQ(*world_->gold(userId()), before + tools::LoopbackChest::kGold);
}

TEST_F(LoopbackTable, IllegalPlaysAndGarbageAreRefusedAndTheRoundGoesOn) {
    ASSERT_NO_FATAL_FAILURE(start(fast()));
    WireClient wire;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(wire));
    ASSERT_NO_FATAL_FAILURE(ready(wire));
    SeatPlayer player(wire, seat_);
    bool tried = false;
    ASSERT_TRUE(player.playRound([&](SeatPlayer& p, const bs::twoddz::turn_to_player&) {
        // The hook runs at each own play turn, but the bad messages go out only at the first; the
        // later turns are played as usual.
        if (tried) return true;
        tried = true;
        // Game data that is no game envelope, a play that does not parse.
        bs::gate::TransferDataReq garbage;
        garbage.set_data_cmd_kind(kMatch);
        garbage.set_data_cmd_subid(6);
        // The outer envelope is sound and only its content is broken, so the message gets as far
        // as the reading of game data. The next one goes a level deeper: its game data parses, the
        // play inside does not.
        garbage.set_data("\xff\xff\xff garbage");
        EXPECT_TRUE(wire.sendRaw(garbage.SerializeAsString()));
        bs::matchclient::GameData bad;
        bad.set_data_id(tools::TwoDdzTable::kOutCardReq);
        bad.set_data("\xff\xff\xff");
        // Sent past play() on purpose, so it is counted neither as a play sent nor as one awaiting
        // a reply. The sum at the end of the test relies on that.
        EXPECT_TRUE(wire.send(kMatch, 6, bad));
        // A card the seat does not hold: one missing from the own hand.
        Cards notHeld;
        // A card is suit * 32 + value, so suit 2 with value 5 is 69. The loops cover 11 values in
        // 4 suits, 44 cards, which is more than a hand holds, and stop at the first one missing.
        for (int v = 3; v <= 13 && notHeld.empty(); ++v) {
            for (int suit = 1; suit <= 4 && notHeld.empty(); ++suit) {
                const auto c = static_cast<std::uint8_t>(suit * 32 + v);
                if (std::find(p.hand.begin(), p.hand.end(), c) == p.hand.end()) notHeld = {c};
            }
        }
        p.play(notHeld);
        // The same card twice.
        p.play({p.hand.front(), p.hand.front()});
        // Two cards that form no combination (a single of the highest and the lowest value).
        game519::GameLogic::sortCard(p.hand);
        // Two cards of equal value would be a pair and could be legal, so this play is left out
        // then. That is why the test asks for at least two refusals and not three.
        if (game519::GameLogic::GetCardValue(p.hand.front()) !=
            game519::GameLogic::GetCardValue(p.hand.back())) {
            p.play({p.hand.front(), p.hand.back()});
        }
        // The player now sends its legal play behind the illegal ones. With three of those, four
        // replies are pending; the refusals bring that down to 1, so no second legal play goes out
        // before the first is answered.
        return true;
    }));
    ASSERT_TRUE(player.end) << "the round did not go on after the refusals";
    ASSERT_GE(player.refusals.size(), 2u);
    // The replies come in the order of the plays: first the card not held, then the doubled card.
    EXPECT_EQ(player.refusals[0], tools::TwoDdzTable::kNotHeld);
    EXPECT_EQ(player.refusals[1], tools::TwoDdzTable::kMalformed);
    EXPECT_TRUE(logged("refused"));
    EXPECT_TRUE(logged("game data that does not parse"));
    // The seat's legal plays were all accepted.
    const auto plays = world_->humanPlays();
    const auto accepted =
        std::count_if(plays.begin(), plays.end(), [](auto& p) { return p.errcode == 0; });
    // Each play sent was either accepted or refused: 10 sent with 3 refused must leave 7 accepted.
    EXPECT_EQ(static_cast<int>(accepted) + static_cast<int>(player.refusals.size()),
              player.playsSent);
}

TEST_F(LoopbackTable, OutOfTurnPlayIsRefusedWithTheTurnThatHolds) {
    ASSERT_NO_FATAL_FAILURE(start(fast()));
    WireClient wire;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(wire));
    ASSERT_NO_FATAL_FAILURE(ready(wire));
    // Before any turn the round is dealing: no play is in turn.
    SeatPlayer player(wire, seat_);
    // The message taken here is missing from what the player reads later. That does no harm, as
    // onGame passes over the begin message.
    auto deal = wire.waitFor(kMatch, 6, kPatience);  // game_begin
    ASSERT_TRUE(deal);
    // 0x23 is 1 * 32 + 3, suit 1 with value 3. It does not matter whether the seat holds it, since
    // the refusal expected is about the turn.
    player.play({0x23});
    ASSERT_TRUE(player.playRound());
    ASSERT_FALSE(player.refusals.empty());
    EXPECT_EQ(player.refusals[0], tools::TwoDdzTable::kNotYourTurn);
    EXPECT_TRUE(player.end);
}

TEST_F(LoopbackTable, ResyncAnswersAreTrueAndHideTheOtherHand) {
    ASSERT_NO_FATAL_FAILURE(start(fast()));
    // Makes the world give a wrong count in one own turn, which is what sets off the resync below.
    // It must be asked for before the round.
    world_->lieOnceAboutOwnCount();
    WireClient wire;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(wire));
    ASSERT_NO_FATAL_FAILURE(ready(wire));
    SeatPlayer player(wire, seat_);
    int asked = 0;
    ASSERT_TRUE(player.playRound([&](SeatPlayer& p, const bs::twoddz::turn_to_player& turn) {
        // The counter is reached only when the counts differ, so it counts the false turns, and
        // only the first of them goes on to the resync.
        if (turn.current_cardcnt() == static_cast<int>(p.hand.size()) || asked++) return true;
        // As the client does on a count that disagrees: the own hand, then the table.
        const Cards mine = p.hand;
        bs::twoddz::player_cards ask;
        ask.set_req_reason("本家手牌数异常");
        p.sendGame(tools::TwoDdzTable::kPlayerCards, ask);
        bs::twoddz::game_data_req full;
        full.set_req_type(6);
        p.sendGame(tools::TwoDdzTable::kGameDataReq, full);
        // Inside the hook the messages are read straight from the wire and do not pass through
        // onGame, so the hand and the snapshot have to be stored here.
        auto reply = wire.waitFor(kMatch, 6, kPatience);
        while (reply) {
            bs::matchclient::GameData data;
            EXPECT_TRUE(data.ParseFromString(reply->data()));
            if (data.data_id() == tools::TwoDdzTable::kPlayerCards) {
                bs::twoddz::player_cards cards;
                EXPECT_TRUE(cards.ParseFromString(data.data()));
                p.hand = cardsOf(cards.kelcards());
            }
            if (data.data_id() == tools::TwoDdzTable::kGameDataReply) {
                p.snapshot.emplace();
                EXPECT_TRUE(p.snapshot->ParseFromString(data.data()));
                // The whole table was asked for last, so when it comes the hand has been answered
                // already.
                break;
            }
            reply = wire.waitFor(kMatch, 6, kPatience);
        }
        EXPECT_EQ(p.hand, mine) << "the own hand came back different";
        return true;
    }));
    EXPECT_EQ(asked, 1) << "the lying turn never came";
    ASSERT_TRUE(player.snapshot);
    ASSERT_EQ(player.snapshot->plrdata_size(), 2);
    const auto& other = player.snapshot->plrdata(2 - seat_);
    EXPECT_GT(other.card_count(), 0);
    // The other seat may show how many cards it holds, but not which.
    EXPECT_TRUE(other.cards().empty() && other.kelcards().empty()) << "the other hand leaked";
    EXPECT_EQ(static_cast<std::size_t>(player.snapshot->plrdata(seat_ - 1).card_count()),
              player.snapshot->plrdata(seat_ - 1).cards().size());
    EXPECT_TRUE(player.end);
    // Just the one false turn is recorded; the count agreed at every other own turn.
    EXPECT_EQ(player.countFaults.size(), 1u);
}

// ---- a connection that goes in the middle of a round ----

TEST_F(LoopbackTable, APlayerWhoseConnectionGoesIsBroughtBackToHisTable) {
    ASSERT_NO_FATAL_FAILURE(start(fast()));
    WireClient first;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(first));
    ASSERT_NO_FATAL_FAILURE(ready(first));
    // The deal came, then the client's network fails during the bidding.
    auto deal = first.waitFor(kMatch, 6, kPatience);
    Cards dealt;
    // Read by hand and not with a SeatPlayer, which would answer the first bidding turn. The round
    // has to stop at the player's bid.
    while (deal && dealt.empty()) {
        bs::matchclient::GameData data;
        ASSERT_TRUE(data.ParseFromString(deal->data()));
        if (data.data_id() == tools::TwoDdzTable::kDealCards) {
            bs::twoddz::deal_cards cards;
            ASSERT_TRUE(cards.ParseFromString(data.data()));
            const Cards all = cardsOf(cards.kelcards());
            dealt.assign(all.begin() + (seat_ - 1) * 17, all.begin() + seat_ * 17);
        } else {
            deal = first.waitFor(kMatch, 6, kPatience);
        }
    }
    ASSERT_EQ(dealt.size(), 17u);
    first.close();
    // The login must come after the server has seen the loss. Otherwise it would take over a live
    // connection, which is a case of its own further down.
    ASSERT_TRUE(awaitLogged("his seat waits"));

    WireClient second;
    ASSERT_NO_FATAL_FAILURE(logIn(second));
    bs::twoddz::game_data_reply snapshot;
    ASSERT_NO_FATAL_FAILURE(rejoin(second, snapshot));
    EXPECT_EQ(world_->rejoins(), 1);
    // Still bidding, at the player's turn (the bot called or waits for him),
    // with the hand he was dealt and the other hand only as a count.
    EXPECT_TRUE(snapshot.u8state() == tools::TwoDdzTable::kCall ||
                snapshot.u8state() == tools::TwoDdzTable::kQiang)
        << snapshot.u8state();
    EXPECT_EQ(snapshot.u8current_player(), seat_);
    Cards held = cardsOf(snapshot.plrdata(seat_ - 1).kelcards());
    // Both hands are sorted, so the comparison is about the cards and not their order.
    game519::GameLogic::sortCard(held);
    game519::GameLogic::sortCard(dealt);
    EXPECT_EQ(held, dealt);
    EXPECT_TRUE(snapshot.plrdata(2 - seat_).kelcards().empty());
    EXPECT_EQ(snapshot.plrdata(2 - seat_).card_count(), 17);

    SeatPlayer player(second, seat_);
    // Answers the waiting bid from the snapshot; playRound then reads the rest of the round.
    player.resume(snapshot);
    ASSERT_TRUE(player.playRound());
    ASSERT_TRUE(player.end) << "the round did not end after the rejoin";
    EXPECT_TRUE(player.refusals.empty());
    EXPECT_EQ(world_->roundsEnded(), 1);
    ASSERT_TRUE(second.waitFor(kClient, 11, kPatience)) << "no balance after the round";
}

TEST_F(LoopbackTable, ACutOffAfterAPlayLosesTheAnswerButNotTheRound) {
    auto options = fast();
    options.timing.bot = 20ms;
    ASSERT_NO_FATAL_FAILURE(start(options));
    // Set before the round, so that the connection is cut at the first play the player makes.
    world_->dropConnectionAfterPlays(1);
    WireClient first;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(first));
    ASSERT_NO_FATAL_FAILURE(ready(first));
    SeatPlayer before(first, seat_);
    ASSERT_TRUE(before.playRound());
    // playRound gives true for a cut connection as well, so this and the missing end message show
    // that the round really broke off.
    ASSERT_TRUE(before.dropped) << "the server never cut the connection off";
    ASSERT_FALSE(before.end);
    EXPECT_EQ(world_->connectionsDropped(), 1);
    // The accept never came: this side's hand still holds the cards played.
    Cards expected = before.hand;
    // With 17 cards in hand and one led, the table must hold 16: the play counted although its
    // answer was lost.
    for (auto c : before.lastPlay) expected.erase(std::find(expected.begin(), expected.end(), c));

    WireClient second;
    ASSERT_NO_FATAL_FAILURE(logIn(second));
    bs::twoddz::game_data_reply snapshot;
    ASSERT_NO_FATAL_FAILURE(rejoin(second, snapshot));
    Cards held = cardsOf(snapshot.plrdata(seat_ - 1).kelcards());
    game519::GameLogic::sortCard(held);
    game519::GameLogic::sortCard(expected);
    EXPECT_EQ(held, expected) << "the table does not hold the hand after the play";

    SeatPlayer after(second, seat_);
    after.resume(snapshot);
    ASSERT_TRUE(after.playRound());
    ASSERT_TRUE(after.end);
    EXPECT_TRUE(after.refusals.empty());
    // The world's list spans both connections, so it also shows that the play before the cut was
    // accepted.
    const auto plays = world_->humanPlays();
    EXPECT_TRUE(
        std::all_of(plays.begin(), plays.end(), [](const auto& p) { return p.errcode == 0; }));
    EXPECT_EQ(world_->roundsEnded(), 1);
}

TEST_F(LoopbackTable, ALoginBeforeTheOldConnectionEndedTakesTheTableOver) {
    ASSERT_NO_FATAL_FAILURE(start(fast()));
    WireClient first;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(first));
    ASSERT_NO_FATAL_FAILURE(ready(first));
    ASSERT_TRUE(first.waitFor(kMatch, 6, kPatience));
    // The old connection is still up when the player logs in again.
    WireClient second;
    ASSERT_NO_FATAL_FAILURE(logIn(second));
    bs::twoddz::game_data_reply snapshot;
    ASSERT_NO_FATAL_FAILURE(rejoin(second, snapshot));
    EXPECT_EQ(world_->rejoins(), 1);
    // The server told the old one it was logged on elsewhere and closed it.
    auto logout = first.waitFor(kClient, 4, kPatience);
    ASSERT_TRUE(logout) << "no logout for the old connection";
    bs::client::LogoutRsp reason;
    ASSERT_TRUE(reason.ParseFromString(logout->data()));
    EXPECT_EQ(reason.logout_reason(), 1);
    // Reads whatever is still on its way to the old connection. next gives nothing both when the
    // wire is closed and when the time is up, so closed() is checked afterwards.
    while (first.next(kPatience)) {
    }
    EXPECT_TRUE(first.closed());
    SeatPlayer player(second, seat_);
    player.resume(snapshot);
    ASSERT_TRUE(player.playRound());
    ASSERT_TRUE(player.end);
    EXPECT_TRUE(player.refusals.empty());
}

TEST_F(LoopbackTable, ASeatNotTakenBackInItsWindowIsGivenUp) {
    auto options = fast();
    // Short enough for the test to wait until it has run out.
    options.rejoinWindow = 50ms;
    ASSERT_NO_FATAL_FAILURE(start(options));
    WireClient first;
    ASSERT_NO_FATAL_FAILURE(seatAtTable(first));
    ASSERT_NO_FATAL_FAILURE(ready(first));
    ASSERT_TRUE(first.waitFor(kMatch, 6, kPatience));
    first.close();
    // The second login must not come before the seat has been given up, or it would still find the
    // table.
    ASSERT_TRUE(awaitLogged("did not come back"));

    // A plain login again: the hall, no table to go back to.
    WireClient second;
    ASSERT_NO_FATAL_FAILURE(logIn(second));
    // The balance request also marks a point in time: once it is answered, a match start sent
    // because of the login would be among the messages received.
    bs::client::QueryFundReq funds;
    funds.set_user_id(userId());
    ASSERT_TRUE(second.send(kClient, 10, funds));
    ASSERT_TRUE(second.waitFor(kClient, 11, kPatience));
    for (const auto& e : second.received())
        EXPECT_FALSE(e.data_cmd_kind() == kMatch && e.data_cmd_subid() == 15) << "a match start";
    EXPECT_EQ(world_->rejoins(), 0);
}

}  // namespace
