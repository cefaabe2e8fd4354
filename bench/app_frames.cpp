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
// The receive benchmarks print "vs_parse", the receive time over the parse
// time, as a counter of the receive rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "client.pb.h"
#include "engine/Director.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "gate.pb.h"
#include "hallclient.pb.h"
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
        deliverRooms(kCardGamePage, {{kGoldRoom, "初级场", 1000},
                                     {kGoldRoom + 1, "中级场", 10000},
                                     {kGoldRoom + 2, "高级场", 100000}});
        advance(1.0);
        return hallScreen() != nullptr;
    }
    void down() { TearDown(); }

    std::string envelope(int kind, int sub, const std::string& data) const {
        bs::gate::TransferDataReq envelope;
        envelope.set_data(data);
        envelope.set_data_cmd_kind(kind);
        envelope.set_data_cmd_subid(sub);
        return envelope.SerializeAsString();
    }
    host::ScriptEntry& entry() { return *host().scriptEntry(); }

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
        game(3, turn(1, 1, 15));
        advance(0.5);
        closeLateNetworkTip();
        return true;
    }
    void down() { TearDown(); }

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

// The parse every receive needs at least: the envelope, then the inner reply.
template <class Reply>
double parseSeconds(const std::string& bytes, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        bs::gate::TransferDataReq envelope;
        envelope.ParseFromString(bytes);
        Reply reply;
        reply.ParseFromString(envelope.data());
        benchmark::DoNotOptimize(reply);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           rounds;
}

template <class Reply>
void receive(benchmark::State& state, int kind, int sub, const Reply& reply) {
    Hall hall;
    if (!hall.up()) state.SkipWithError("the hall did not open");
    const std::string bytes = hall.envelope(kind, sub, reply.SerializeAsString());
    host::ScriptEntry& entry = hall.entry();
    const auto start = std::chrono::steady_clock::now();
    int64_t n = 0;
    for (auto _ : state) {
        entry.reveDataFromC(bytes);
        ++n;
    }
    const double each =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(n > 0 ? n : 1);
    const double parse = parseSeconds<Reply>(bytes, 20000);
    state.counters["vs_parse"] = parse > 0 ? each / parse : 0;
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

}  // namespace
