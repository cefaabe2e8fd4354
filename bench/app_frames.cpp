// The client as a player meets it, booted on the fake host as the desktop
// app assembles it: one frame of the hall and of the card table, update and
// draw to an offscreen canvas, and the receive path of typical replies
// against the parse of the same bytes.
//
// The goals: a frame within 1/16 of a 60 Hz frame (about 1 ms), a reply
// delivered and handled within 1.5 times its parse. Run a Release build:
//
//     cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//     cmake --build build/release --target app_frames
//     build/release/bench/app_frames --benchmark_repetitions=3
//
// The receive benchmarks (a balance, a match detail, a page's room list, the
// turns at the table to bid and to follow a play) print "vs_parse", the
// receive time over the time to parse the same envelope and the messages
// inside it, as a counter; the room list also "vs_full_parse", with its
// plans' records parsed too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <type_traits>

#include "client.pb.h"
#include "engine/Director.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "gate.pb.h"
#include "hallclient.pb.h"
#include "matchclient.pb.h"
#include "twoddz.pb.h"
#include "host/FakeHost.h"
#include "host/ScriptEntry.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/hall/HallScreenFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Draws the Director's running scene as the window would, offscreen.
class FrameDrawer {
  public:
    FrameDrawer() : canvas_(engine::render::Canvas::offscreen(1136, 640)) {}
    bool ready() const { return canvas_ != nullptr; }
    void frame() {
        auto& director = engine::Director::getInstance();
        director.mainLoop(kFrame);
        canvas_->clear({0, 0, 0, 255});
        engine::render::Renderer(*canvas_).drawDirector(director);
    }

  private:
    std::unique_ptr<engine::render::Canvas> canvas_;
};

// The hall with the card game's page and three rooms, slid in.
class Hall : public hall::HallScreenFixture {
  public:
    void TestBody() override {}
    bool up() {
        SetUp();
        bootRealHall();
        deliverPages({cardGamePage()});
        deliver(kHall, 22, rooms());
        advance(1.0);
        return hallScreen() != nullptr;
    }
    void down() { TearDown(); }

    static std::string envelope(int kind, int sub, const std::string& data) {
        return envelopeBytes(kind, sub, data);
    }
    host::FakeHost& fakeHost() { return host(); }

    static bs::client::QueryFundRsp balance(int64_t coins) {
        bs::client::QueryFundRsp reply;
        reply.set_user_id(kUserId);
        for (int id : {10, 11, 17}) {
            auto* item = reply.add_fund_items();
            item->set_id(id);
            item->set_count(coins + id);
        }
        return reply;
    }
    static bs::hallclient::GetAllPageToPlanRsp rooms() {
        return roomsReply(kCardGamePage, {{kGoldRoom, "初级场", 1000},
                                          {kGoldRoom + 1, "中级场", 10000},
                                          {kGoldRoom + 2, "高级场", 100000}});
    }
    static bs::hallclient::GetMatchDetailRsp detail() {
        bs::hallclient::GetMatchDetailRsp reply;
        reply.set_plan_id(kGoldRoom);
        reply.set_app_id(30);
        reply.set_detail_titlematch(roomTitle(kGoldRoom, 1000, 500000).SerializeAsString());
        return reply;
    }
};

// A seated two-player table with both hands dealt and the bid to call.
class Table : public game519test::GameClientFixture {
  public:
    void TestBody() override {}
    bool up() {
        SetUp();
        startSeated(1);
        if (!client()) return false;
        deal(1, testkit::cards("3 3 4 5 6 7 8 8 9 10 J Q Q K A 2 SJ"));
        game(3, bidTurn());
        advance(0.5);
        closeLateNetworkTip();
        return true;
    }
    // Further on: the own seat took the bid (17 cards and the three bottom
    // ones), the opponent played a single 5, and the turn is the own seat's
    // to follow it: the play row, with the search whether anything beats it.
    // Out of line, as up() is, so that a profile tells the setup from the rounds.
    [[gnu::noinline]] bool upToFollow() {
        if (!up()) return false;
        // The second 6, 7 and 9 of the deck: cards the hand does not hold.
        const game519::CardBytes seconds = testkit::cards("6 6 7 7 9 9");
        bidEnd(1, game519::CardBytes{seconds[1], seconds[3], seconds[5]});
        advance(2.0);
        played(2, game519::CardBytes{testkit::cards("5 5")[1]}, followTurn());
        advance(0.5);
        return true;
    }
    void down() { TearDown(); }

    host::FakeHost& fakeHost() { return host(); }
    static bs::twoddz::turn_to_player followTurn() { return turn(1, 6, 20); }
    static std::string followEnvelope() {
        return gameEnvelope(3, followTurn().SerializeAsString());
    }
    // The turn to the own seat's bid, as the table-logic server sends it:
    // the call state, with the server's count of the 17 cards dealt (a
    // count that differs would make every turn ask for the hand again).
    static bs::twoddz::turn_to_player bidTurn() { return turn(1, 2, 17); }
    static std::string turnEnvelope() { return gameEnvelope(3, bidTurn().SerializeAsString()); }

  private:
    // The fixture has no web API: the logon's network tip is not part of a
    // table a player sees. Its request fails on the HTTP worker, so the tip
    // comes back at no set frame; wait for it (a frame of no time each
    // round), or the frames measured would show it from some point on.
    void closeLateNetworkTip() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!networkTipShown() && std::chrono::steady_clock::now() < limit) {
            engine::Director::getInstance().mainLoop(0);
            std::this_thread::yield();
        }
        game519test::closeNetworkTip();
    }
    static bool networkTipShown() {
        auto scene = engine::Director::getInstance().getRunningScene();
        auto tip = scene ? scene->getChildByName<core::TipDlg>("tipDlg") : nullptr;
        return tip && tip->Text_Info && tip->Text_Info->getString() == "网络异常，请您稍后再试";
    }
};

void BM_HallFrame(benchmark::State& state) {
    Hall hall;
    FrameDrawer drawer;
    if (!hall.up() || !drawer.ready()) state.SkipWithError("the hall did not open");
    for (auto _ : state) drawer.frame();
    hall.down();
}
BENCHMARK(BM_HallFrame)->Unit(benchmark::kMicrosecond);

void BM_TableFrame(benchmark::State& state) {
    Table table;
    FrameDrawer drawer;
    if (!table.up() || !drawer.ready()) state.SkipWithError("the table did not open");
    for (auto _ : state) drawer.frame();
    table.down();
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond);

// The parse every receive needs at least: the envelope, then each message
// inside it, as parseInner does for one round.
template <class ParseInner>
double parseSeconds(const std::string& bytes, int rounds, ParseInner parseInner) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        bs::gate::TransferDataReq envelope;
        envelope.ParseFromString(bytes);
        parseInner(envelope.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           rounds;
}

template <class Reply>
void parseAs(const std::string& bytes) {
    Reply reply;
    reply.ParseFromString(bytes);
    benchmark::DoNotOptimize(reply);
}

// Delivers the bytes through reveDataFromC for every round of the state
// and sets "vs_parse". The fake host records every call the client makes
// of it (a real host keeps nothing): its record is emptied every few hundred
// rounds, so that a growing list does not weigh on the rounds.
template <class ParseInner>
double receiveRounds(benchmark::State& state, host::FakeHost& host, const std::string& bytes,
                     ParseInner parseInner) {
    host::ScriptEntry& entry = *host.scriptEntry();
    const auto start = std::chrono::steady_clock::now();
    int64_t n = 0;
    for (auto _ : state) {
        entry.reveDataFromC(bytes);
        if (++n % 256 == 0) host.clear();
    }
    const double each =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(n > 0 ? n : 1);
    const double parse = parseSeconds(bytes, 20000, parseInner);
    state.counters["vs_parse"] = parse > 0 ? each / parse : 0;
    return each;
}

// A reply whose handler also reads messages carried inside it as bytes can
// name that fuller parse too: "vs_full_parse" is the receive over it.
template <class Reply, class FullParse = std::nullptr_t>
void receive(benchmark::State& state, int kind, int sub, const Reply& reply,
             FullParse fullParse = nullptr) {
    Hall hall;
    if (!hall.up()) state.SkipWithError("the hall did not open");
    const std::string bytes = hall.envelope(kind, sub, reply.SerializeAsString());
    const double each = receiveRounds(state, hall.fakeHost(), bytes, parseAs<Reply>);
    if constexpr (!std::is_null_pointer_v<FullParse>) {
        const double full = parseSeconds(bytes, 20000, fullParse);
        state.counters["vs_full_parse"] = full > 0 ? each / full : 0;
    }
    hall.down();
}

void BM_ReceiveBalance(benchmark::State& state) {
    receive(state, 13, 11, Hall::balance(123456));
}
BENCHMARK(BM_ReceiveBalance);

void BM_ReceiveMatchDetail(benchmark::State& state) {
    receive(state, 18, 14, Hall::detail());
}
BENCHMARK(BM_ReceiveMatchDetail);

// The room list of the card game's page, as the hall asks for it whenever
// the page is shown. Its handler parses each plan's own record inside it as
// well: "vs_full_parse" counts those parses in, as the table turn's ratio
// counts the messages inside its game data.
void BM_ReceiveRoomList(benchmark::State& state) {
    receive(state, 18, 22, Hall::rooms(), [](const std::string& data) {
        bs::hallclient::GetAllPageToPlanRsp rooms;
        rooms.ParseFromString(data);
        for (const std::string& info : rooms.simple_infos())
            parseAs<bs::hallclient::PlanSimpleInfo>(info);
        benchmark::DoNotOptimize(rooms);
    });
}
BENCHMARK(BM_ReceiveRoomList);

// A game message at the seated table: the turn to the own seat, inside its
// GameData inside the envelope (all three parsed for the ratio).
void BM_ReceiveTableTurn(benchmark::State& state) {
    Table table;
    if (!table.up()) state.SkipWithError("the table did not open");
    receiveRounds(state, table.fakeHost(), Table::turnEnvelope(), [](const std::string& data) {
        bs::matchclient::GameData game;
        game.ParseFromString(data);
        parseAs<bs::twoddz::turn_to_player>(game.data());
    });
    table.down();
}
BENCHMARK(BM_ReceiveTableTurn);

// The turn to the own seat to follow the opponent's play.
void BM_ReceiveTableFollowTurn(benchmark::State& state) {
    Table table;
    if (!table.upToFollow()) state.SkipWithError("the table did not open");
    receiveRounds(state, table.fakeHost(), Table::followEnvelope(), [](const std::string& data) {
        bs::matchclient::GameData game;
        game.ParseFromString(data);
        parseAs<bs::twoddz::turn_to_player>(game.data());
    });
    table.down();
}
BENCHMARK(BM_ReceiveTableFollowTurn);

}  // namespace
