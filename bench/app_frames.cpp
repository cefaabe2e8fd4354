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
// plans' records parsed too. Each has a variant ("Changing") whose values
// differ every round, as a live server's do.
//
// The kept-canvas frames ("Kept") draw as the window does, only what changed
// onto the last frame; "drew" is the share of frames that drew anything and
// "area" the share of the canvas drawn a frame. Wall times swing between
// runs here; for instruction counts give every benchmark a fixed number of
// rounds and read the inclusive counts of the measured* functions:
//
//     export HALL_BENCH_ROUNDS=600
//     valgrind --tool=callgrind build/release/bench/app_frames --benchmark_filter=BM_KeptStillHall/
//     callgrind_annotate --inclusive=yes callgrind.out.<pid> | grep measured
//
// A receive benchmark's ratio is measuredReceives' count over its rounds
// against measuredParses' count over the "parse_rounds" counter; where a
// fuller parse is named as well, it is the measuredParses of a lambda.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "client.pb.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/render/Canvas.h"
#include "engine/render/DamageRenderer.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Renderer.h"
#include "gate.pb.h"
#include "hall/MarqueeText.h"
#include "hall/PlazaNeighbours.h"
#include "hallclient.pb.h"
#include "host/FakeHost.h"
#include "host/ScriptEntry.h"
#include "match/MatchRoomNewList.h"
#include "match/RankLayer.h"
#include "matchclient.pb.h"
#include "personal/prizes/mjhall_pocket.h"
#include "shop/mjhall_market_history.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/hall/HallScreenFixture.h"
#include "twoddz.pb.h"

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

// HALL_BENCH_ROUNDS=n runs every benchmark for exactly n rounds, so that a
// profile's counts divide by a known number (see the top of the file).
void fixedRounds(benchmark::internal::Benchmark* b) {
    const char* n = std::getenv("HALL_BENCH_ROUNDS");
    if (n != nullptr && std::atoi(n) > 0) b->Iterations(std::atoi(n));
}

// Draws the Director's running scene as the window does: onto a canvas that
// keeps its last frame, only where something changed, with a whole frame
// after every so many partial ones (which also lets go of unused textures).
class KeptFrameDrawer {
  public:
    KeptFrameDrawer() : canvas_(engine::render::Canvas::offscreen(kWidth, kHeight)) {
        if (canvas_) damage_ = std::make_unique<engine::render::DamageRenderer>(*canvas_);
    }
    bool ready() const { return damage_ != nullptr; }
    // Runs a frame and draws it; true when it drew anything.
    bool frame() {
        auto& director = engine::Director::getInstance();
        director.mainLoop(kFrame);
        if (partialFrames_ >= kPartialFramesBetweenWhole) damage_->invalidate();
        const bool drew = damage_->drawDirector(director);
        const auto& drawn = damage_->lastDamage();
        const bool whole = drawn.size() == 1 && drawn[0] == engine::PixelBox{0, 0, kWidth, kHeight};
        partialFrames_ = whole ? 0 : partialFrames_ + (drawn.empty() ? 0 : 1);
        if (whole) {
            canvas_->endFrame();
            engine::render::ImageCache::shared().endFrame();
        }
        for (const auto& box : drawn) area_ += box.area();
        everDrawn_ += drawn.empty() || whole ? 0 : 1;
        ++frames_;
        drewFrames_ += drew ? 1 : 0;
        return drew;
    }
    // Partial frames that drew anything, since the start.
    long partialFramesDrawn() const { return everDrawn_; }
    // The counters of the frames since the last report.
    void report(benchmark::State& state) {
        const double n = frames_ > 0 ? static_cast<double>(frames_) : 1;
        state.counters["drew"] = static_cast<double>(drewFrames_) / n;
        state.counters["area"] = static_cast<double>(area_) / n / (double(kWidth) * kHeight);
        frames_ = drewFrames_ = area_ = 0;
    }

  private:
    static constexpr int kWidth = 1136, kHeight = 640;
    // As many as the window draws before a whole frame.
    static constexpr int kPartialFramesBetweenWhole = 1800;
    std::unique_ptr<engine::render::Canvas> canvas_;
    std::unique_ptr<engine::render::DamageRenderer> damage_;
    int partialFrames_ = 0;
    long frames_ = 0, drewFrames_ = 0, area_ = 0, everDrawn_ = 0;
};

// The measured rounds of a frame benchmark: `input` runs before frame i
// (what a player or the server does meanwhile), then the frame.
template <class Drawer>
[[gnu::noinline]] void measuredFrames(benchmark::State& state, Drawer& drawer,
                                      const std::function<void(int64_t)>& input) {
    int64_t i = 0;
    for (auto _ : state) {
        if (input) input(i);
        drawer.frame();
        ++i;
    }
}

// The nodes under a node, itself included.
long nodesUnder(const engine::Node& node) {
    long n = 1;
    for (const auto& child : node.getChildren()) n += nodesUnder(*child);
    return n;
}

// The hall with the card game's page and three rooms, slid in.
class Hall : public hall::HallScreenFixture {
  public:
    void TestBody() override {}
    bool up() { return up(1, rooms()); }
    // The hall with `games` game pages (a tile each) and the first page's rooms.
    bool up(int games, const bs::hallclient::GetAllPageToPlanRsp& roomList) {
        SetUp();
        bootRealHall();
        std::vector<bs::hallclient::PageItem> pages;
        for (int i = 0; i < games; ++i) pages.push_back(cardGamePage(kCardGamePage + i, 519 + i));
        deliverPages(pages);
        deliver(kHall, 22, roomList);
        advance(1.0);
        return hallScreen() != nullptr;
    }
    // A roll message to scroll by in every cycle of the bar, left to run
    // until the bar's earlier notices have gone by and it is in the bar.
    void rollBy(const std::string& content) {
        bs::client::RollMessage message;
        message.set_msg_type(2);
        message.set_param0(9);
        message.set_content(content);
        message.set_msg_key("k2");
        deliver(kClient, 50, message);
        advance(20.0);
    }
    // The hall's plain bar. The hall lifts it to height 200, which puts the
    // band of its layout (180 above the centre) above the top of a 640-high
    // screen: there it costs nothing to draw. For the cost of the scrolling
    // itself it goes back to where its layout puts it, as a table has it.
    // true when the bar then scrolls a message on screen.
    bool marqueeOnScreen() {
        const auto& bar = hallScreen()->marquee();
        if (!bar || !bar->isRunning() || !bar->currentMsg() || !bar->rolltxtbg) return false;
        bar->setPositionY(0);
        const engine::Size screen = engine::Director::getInstance().getVisibleSize();
        const engine::Vec2 low = bar->rolltxtbg->convertToWorldSpace({0, 0});
        const engine::Size band = bar->rolltxtbg->getContentSize();
        return low.y >= 0 && low.y + band.height <= screen.height;
    }
    void down() { TearDown(); }

    static std::string envelope(int kind, int sub, const std::string& data) {
        return envelopeBytes(kind, sub, data);
    }
    host::FakeHost& fakeHost() { return host(); }
    using HallScreenFixture::hallScreen;
    // The card game's page is the one last played (quick start offers it).
    static void playedCardGame() { core::UserInfo::getInstance().setLastGame(kCardGamePage); }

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
    // A page of `plans` gold rooms.
    static bs::hallclient::GetAllPageToPlanRsp rooms(int plans) {
        std::vector<Room> list;
        for (int i = 0; i < plans; ++i)
            list.push_back({kGoldRoom + i, "金币场" + std::to_string(i + 1), 1000 * (i + 1)});
        return roomsReply(kCardGamePage, list);
    }
    // The same page a round later: the players in each room have changed.
    static bs::hallclient::GetAllPageToPlanRsp roomsAtRound(
        const bs::hallclient::GetAllPageToPlanRsp& page, int round) {
        bs::hallclient::GetAllPageToPlanRsp reply = page;
        for (int i = 0; i < reply.plan_show_nums_size(); ++i)
            reply.set_plan_show_nums(i, 12 + (round * 7 + i * 3) % 500);
        return reply;
    }
    static bs::hallclient::GetMatchDetailRsp detail(int maximum = 500000) {
        bs::hallclient::GetMatchDetailRsp reply;
        reply.set_plan_id(kGoldRoom);
        reply.set_app_id(30);
        reply.set_detail_titlematch(roomTitle(kGoldRoom, 1000, maximum).SerializeAsString());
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
    // A turn as the server numbers it at `round`: its game ticket counts up
    // and the seconds on its clock differ from turn to turn.
    static std::string turnEnvelopeAt(bs::twoddz::turn_to_player turn, int round) {
        turn.set_u32gameticket(1000 + round);
        turn.set_u32lastmicroticket(15 + round % 16);
        return gameEnvelope(3, turn.SerializeAsString());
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
    if (!hall.up() || !drawer.ready())
        state.SkipWithError("the hall did not open");
    else
        measuredFrames(state, drawer, {});
    hall.down();
}
BENCHMARK(BM_HallFrame)->Unit(benchmark::kMicrosecond)->Apply(fixedRounds);

void BM_TableFrame(benchmark::State& state) {
    Table table;
    FrameDrawer drawer;
    if (!table.up() || !drawer.ready())
        state.SkipWithError("the table did not open");
    else
        measuredFrames(state, drawer, {});
    table.down();
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond)->Apply(fixedRounds);

// ---- frames as the window draws them, onto the kept canvas ----

// Draws one frame first, outside the measure: a new kept canvas draws whole.
// `moving`: the screen has something moving on it, so a run long enough
// for it to move (a few steps of a 0.03 s timer) must draw.
template <class Screen>
void keptFrames(benchmark::State& state, Screen& screen, bool up,
                const std::function<void(int64_t)>& input = {}, bool moving = false) {
    KeptFrameDrawer drawer;
    if (!up || !drawer.ready()) {
        state.SkipWithError("the screen did not open");
    } else {
        drawer.frame();
        drawer.report(state);
        measuredFrames(state, drawer, input);
        drawer.report(state);
        if (moving && state.iterations() >= 10 && drawer.partialFramesDrawn() == 0)
            state.SkipWithError("nothing moved on screen");
    }
    screen.down();
}

// The hall as it stands while the player looks at it: only its little
// animations move.
void BM_KeptStillHall(benchmark::State& state) {
    Hall hall;
    const bool up = hall.up();
    keptFrames(state, hall, up);
}
BENCHMARK(BM_KeptStillHall)->Unit(benchmark::kMicrosecond)->Apply(fixedRounds);

// The hall with a roll message going by in its bar, cycle after cycle.
void BM_KeptHallMarquee(benchmark::State& state) {
    Hall hall;
    const bool up = hall.up();
    bool scrolling = false;
    if (up) {
        hall.rollBy("欢迎来到大厅，祝您游戏愉快");
        scrolling = hall.marqueeOnScreen();
    }
    keptFrames(state, hall, scrolling, {}, true);
}
BENCHMARK(BM_KeptHallMarquee)->Unit(benchmark::kMicrosecond)->Apply(fixedRounds);

// The table at the own seat's bid, its clock counting down; every ten
// seconds the turn comes again with a fresh clock, as the next turn would.
void BM_KeptTableTurn(benchmark::State& state) {
    Table table;
    const bool up = table.up();
    keptFrames(state, table, up, [&table](int64_t frame) {
        if (frame > 0 && frame % 600 == 0)
            table.fakeHost().scriptEntry()->reveDataFromC(
                Table::turnEnvelopeAt(Table::bidTurn(), static_cast<int>(frame / 600)));
    });
}
BENCHMARK(BM_KeptTableTurn)->Unit(benchmark::kMicrosecond)->Apply(fixedRounds);

// ---- the hall with few and with many game tiles ----
// A screen of tiles is visible whatever the list holds; "nodes" is the size
// of the tree. Both ways: the whole repaint (every frame walks the tree) and
// the kept canvas.

void hallOfGames(benchmark::State& state, bool kept) {
    Hall hall;
    const int games = static_cast<int>(state.range(0));
    const bool up = hall.up(games, Hall::rooms());
    if (up) {
        const auto scene = engine::Director::getInstance().getRunningScene();
        state.counters["nodes"] = scene ? static_cast<double>(nodesUnder(*scene)) : 0;
    }
    if (kept) {
        keptFrames(state, hall, up);
        return;
    }
    FrameDrawer drawer;
    if (!up || !drawer.ready())
        state.SkipWithError("the hall did not open");
    else
        measuredFrames(state, drawer, {});
    hall.down();
}

void BM_HallFrameOfGames(benchmark::State& state) { hallOfGames(state, false); }
BENCHMARK(BM_HallFrameOfGames)->Arg(5)->Arg(500)->Unit(benchmark::kMicrosecond)->Apply(fixedRounds);

void BM_KeptHallOfGames(benchmark::State& state) { hallOfGames(state, true); }
BENCHMARK(BM_KeptHallOfGames)->Arg(5)->Arg(500)->Unit(benchmark::kMicrosecond)->Apply(fixedRounds);

// The 5 and the 500 games with the player dragging the list: a stroke of
// 40 frames to the left, 4 points a frame, then a stroke back. The tiles
// that scroll into view are drawn; those out of view should cost nothing.
// The 5 games hardly fill the view and move only as far as they overhang
// it; 8 games fill the view the whole stroke, so that their frames show
// the same picture as the 500's: 500 against 8 is what the length of the
// list costs, 500 against 5 adds the drawing of a full view moving.
void BM_KeptHallOfGamesDragged(benchmark::State& state) {
    Hall hall;
    const bool up = hall.up(static_cast<int>(state.range(0)), Hall::rooms());
    engine::Vec2 middle;
    if (auto screen = up ? hall.hallScreen() : nullptr; screen && screen->GameScrollView) {
        const auto& list = *screen->GameScrollView;
        middle = list.convertToWorldSpace(
            {list.getContentSize().width / 2, list.getContentSize().height / 2});
    }
    auto& director = engine::Director::getInstance();
    keptFrames(state, hall, up && middle.x > 0, [&director, middle](int64_t frame) {
        const int64_t step = frame % 40;
        const float dx = (frame / 40 % 2 == 0 ? -4.0f : 4.0f) * static_cast<float>(step);
        const engine::Vec2 at{middle.x + dx, middle.y};
        director.injectTouch(step == 0    ? engine::TouchPhase::BEGAN
                             : step == 39 ? engine::TouchPhase::ENDED
                                          : engine::TouchPhase::MOVED,
                             at);
    });
}
BENCHMARK(BM_KeptHallOfGamesDragged)
    ->Arg(5)
    ->Arg(8)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(fixedRounds);

// ---- replies ----

// The parse every receive needs at least: the envelope, then each message
// inside it, as parseInner does for one round (cycling through the bytes).
template <class ParseInner>
[[gnu::noinline]] double measuredParses(const std::vector<std::string>& envelopes, int rounds,
                                        ParseInner parseInner) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        bs::gate::TransferDataReq envelope;
        envelope.ParseFromString(envelopes[static_cast<size_t>(i) % envelopes.size()]);
        parseInner(envelope.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// Enough parse rounds for a steady figure: 20,000 of a short reply, fewer
// of a long one (about 2 MB of bytes in all).
int parseRounds(const std::vector<std::string>& envelopes) {
    const size_t bytes = envelopes.empty() ? 1 : envelopes.front().size() + 1;
    return static_cast<int>(std::clamp<size_t>(2000000 / bytes, 20, 20000));
}

template <class Reply>
void parseAs(const std::string& bytes) {
    Reply reply;
    reply.ParseFromString(bytes);
    benchmark::DoNotOptimize(reply);
}

// Delivers the envelopes through reveDataFromC, one a round in turn. The
// fake host records every call the client makes of it (a real host keeps
// nothing): its record is emptied every few hundred rounds, so that a
// growing list does not weigh on the rounds.
[[gnu::noinline]] int64_t measuredReceives(benchmark::State& state, host::FakeHost& host,
                                           const std::vector<std::string>& envelopes) {
    host::ScriptEntry& entry = *host.scriptEntry();
    int64_t n = 0;
    size_t next = 0;
    for (auto _ : state) {
        entry.reveDataFromC(envelopes[next]);
        if (++next == envelopes.size()) next = 0;
        if (++n % 256 == 0) host.clear();
    }
    return n;
}

// Receives every round and sets "vs_parse", the receive time over the
// parse of the same bytes.
template <class ParseInner>
double receiveRounds(benchmark::State& state, host::FakeHost& host,
                     const std::vector<std::string>& envelopes, ParseInner parseInner) {
    const auto start = std::chrono::steady_clock::now();
    const int64_t n = measuredReceives(state, host, envelopes);
    const double each =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(n > 0 ? n : 1);
    const double parse = measuredParses(envelopes, parseRounds(envelopes), parseInner);
    state.counters["vs_parse"] = parse > 0 ? each / parse : 0;
    // For a profile's counts: the parse rounds measured.
    state.counters["parse_rounds"] = parseRounds(envelopes);
    return each;
}

// A round's worth of distinct replies for the changing variants, built
// before the rounds so that building them is not measured.
constexpr int kChangingRounds = 64;

template <class MakeReply>
std::vector<std::string> envelopesOf(int kind, int sub, MakeReply makeReply, int count) {
    std::vector<std::string> out;
    for (int round = 0; round < count; ++round)
        out.push_back(Hall::envelope(kind, sub, makeReply(round).SerializeAsString()));
    return out;
}

// A reply whose handler also reads messages carried inside it as bytes can
// name that fuller parse too: "vs_full_parse" is the receive over it.
// `makeReply(round)` gives the reply of a round; `count` distinct ones are
// sent in turn. The hall is opened with `roomList` as its page's rooms.
template <class MakeReply, class FullParse = std::nullptr_t>
void receive(benchmark::State& state, int kind, int sub, MakeReply makeReply, int count,
             FullParse fullParse = nullptr,
             const bs::hallclient::GetAllPageToPlanRsp& roomList = Hall::rooms(),
             const std::function<void()>& inHall = {}) {
    Hall hall;
    if (!hall.up(1, roomList)) state.SkipWithError("the hall did not open");
    if (inHall) inHall();
    using Reply = std::decay_t<decltype(makeReply(0))>;
    const std::vector<std::string> envelopes = envelopesOf(kind, sub, makeReply, count);
    const double each = receiveRounds(state, hall.fakeHost(), envelopes, parseAs<Reply>);
    if constexpr (!std::is_null_pointer_v<FullParse>) {
        // A lambda of its own: the fuller parse is a measuredParses of its
        // own in a profile, apart from the parse above.
        const double full =
            measuredParses(envelopes, parseRounds(envelopes),
                           [&fullParse](const std::string& bytes) { fullParse(bytes); });
        state.counters["vs_full_parse"] = full > 0 ? each / full : 0;
    }
    hall.down();
}

void BM_ReceiveBalance(benchmark::State& state) {
    receive(
        state, 13, 11, [](int) { return Hall::balance(123456); }, 1);
}
BENCHMARK(BM_ReceiveBalance)->Apply(fixedRounds);

// The balance as it is after every game: the coins differ each time, and
// the hall's quick start names a room of the game last played.
void BM_ReceiveChangingBalance(benchmark::State& state) {
    receive(
        state, 13, 11, [](int round) { return Hall::balance(123456 + 37 * round); },
        kChangingRounds, nullptr, Hall::rooms(), [] { Hall::playedCardGame(); });
}
BENCHMARK(BM_ReceiveChangingBalance)->Apply(fixedRounds);

void BM_ReceiveMatchDetail(benchmark::State& state) {
    receive(
        state, 18, 14, [](int) { return Hall::detail(); }, 1);
}
BENCHMARK(BM_ReceiveMatchDetail)->Apply(fixedRounds);

// The room's detail with its upper limit changed by the server each time.
void BM_ReceiveChangingMatchDetail(benchmark::State& state) {
    receive(
        state, 18, 14, [](int round) { return Hall::detail(500000 + 1000 * round); },
        kChangingRounds);
}
BENCHMARK(BM_ReceiveChangingMatchDetail)->Apply(fixedRounds);

// The room list's own parse, each plan's record inside it as well.
void parseRoomList(const std::string& data) {
    bs::hallclient::GetAllPageToPlanRsp rooms;
    rooms.ParseFromString(data);
    for (const std::string& info : rooms.simple_infos())
        parseAs<bs::hallclient::PlanSimpleInfo>(info);
    benchmark::DoNotOptimize(rooms);
}

// The room list of the card game's page, as the hall asks for it whenever
// the page is shown. Its handler parses each plan's own record inside it as
// well: "vs_full_parse" counts those parses in, as the table turn's ratio
// counts the messages inside its game data.
void BM_ReceiveRoomList(benchmark::State& state) {
    receive(
        state, 18, 22, [](int) { return Hall::rooms(); }, 1, parseRoomList);
}
BENCHMARK(BM_ReceiveRoomList)->Apply(fixedRounds);

// The same three rooms with their player counts changed each time.
void BM_ReceiveChangingRoomList(benchmark::State& state) {
    receive(
        state, 18, 22, [](int round) { return Hall::roomsAtRound(Hall::rooms(), round); },
        kChangingRounds, parseRoomList);
}
BENCHMARK(BM_ReceiveChangingRoomList)->Apply(fixedRounds);

// A page of 10, 100 and 1,000 plans, listed once when the hall opened and
// asked for again, their player counts changed each time. The cost per plan
// should not grow with the list: "items_per_second" counts plans.
void BM_ReceiveRoomListOfPlans(benchmark::State& state) {
    const int plans = static_cast<int>(state.range(0));
    const auto page = Hall::rooms(plans);
    // Fewer distinct replies of a long list: they are all built beforehand.
    const int count = plans >= 1000 ? 4 : plans >= 100 ? 16 : kChangingRounds;
    receive(
        state, 18, 22, [&page](int round) { return Hall::roomsAtRound(page, round); }, count,
        parseRoomList, page);
    state.SetItemsProcessed(state.iterations() * plans);
    state.counters["plans"] = plans;
}
BENCHMARK(BM_ReceiveRoomListOfPlans)->Arg(10)->Arg(100)->Arg(1000)->Apply(fixedRounds);

// ---- the other lists a reply fills, at 10 and 1,000 items ----
// Each asked for again with its values changed; "items_per_second" counts
// the list's items, whose cost should not grow with the list.

// A league table of `rows` players of one board, their scores as at `round`.
bs::client::GetLeagueTableRsp leagueTable(int rows, int round, int board = 1) {
    bs::client::LeagueItem items;
    for (int i = 0; i < rows; ++i) {
        items.add_type_id(board);
        items.add_user_id(700000 + i);
        items.add_ranking(i + 1);
        items.add_photo("");
        items.add_nick_name("玩家" + std::to_string(i + 1));
        items.add_valuesnum(100000 - i * 10 + round);
        items.add_game_id(519);
        items.add_add_time("2026-12-31 20:00:00");
    }
    bs::client::GetLeagueTableRsp reply;
    reply.set_total_count(rows);
    reply.set_items_buff(items.SerializeAsString());
    return reply;
}

void parseLeagueTable(const std::string& data) {
    bs::client::GetLeagueTableRsp reply;
    reply.ParseFromString(data);
    parseAs<bs::client::LeagueItem>(reply.items_buff());
    benchmark::DoNotOptimize(reply);
}

void BM_ReceiveLeagueTableOfRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    receive(
        state, 13, 52, [rows](int round) { return leagueTable(rows, round); },
        rows >= 1000 ? 4 : 16, parseLeagueTable);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReceiveLeagueTableOfRows)->Arg(10)->Arg(1000)->Apply(fixedRounds);

// A mail list of `count` mails, the first `round` of them read.
bs::client::GetMailListRsp mailList(int count, int round) {
    bs::client::GetMailListRsp reply;
    for (int i = 0; i < count; ++i) {
        bs::client::MailItem mail;
        mail.set_mail_id(880000 + i);
        mail.set_mail_type(1 + i % 3);
        mail.set_deal_flag(i < round ? 1 : 0);
        mail.set_sender_name("系统");
        mail.set_mail_title("活动奖励");
        mail.set_mail_text("恭喜您获得活动奖励，请查收");
        reply.add_items(mail.SerializeAsString());
    }
    return reply;
}

void parseMailList(const std::string& data) {
    bs::client::GetMailListRsp reply;
    reply.ParseFromString(data);
    for (const std::string& item : reply.items()) parseAs<bs::client::MailItem>(item);
    benchmark::DoNotOptimize(reply);
}

void BM_ReceiveMailListOfMails(benchmark::State& state) {
    const int mails = static_cast<int>(state.range(0));
    receive(
        state, 13, 36, [mails](int round) { return mailList(mails, round); },
        mails >= 1000 ? 4 : 16, parseMailList);
    state.SetItemsProcessed(state.iterations() * mails);
}
BENCHMARK(BM_ReceiveMailListOfMails)->Arg(10)->Arg(1000)->Apply(fixedRounds);

// The bag's cards as its screen groups them, one group a kind and start
// day: relive cards of four kinds, one received each day.
std::vector<core::UserCard> bagCards(int count) {
    std::vector<core::UserCard> cards;
    for (int i = 0; i < count; ++i) {
        bs::client::ReliveCardItem card;
        card.set_card_id(500000 + i);
        card.set_card_type(1 + i % 4);
        card.set_name("复活卡");
        card.set_start_day("2026-" + std::to_string(1 + i / 28 % 12) + "-" +
                           std::to_string(1 + i % 28) + " " + std::to_string(i / 336) + ":00:00");
        card.set_end_day("2030-12-31");
        cards.push_back(core::UserCard::of(card));
    }
    return cards;
}

[[gnu::noinline]] void measuredGrouping(benchmark::State& state,
                                        const std::vector<core::UserCard>& cards) {
    for (auto _ : state) benchmark::DoNotOptimize(personal::mjhall_pocket::groupCards(cards, 0));
}

void BM_GroupBagOfCards(benchmark::State& state) {
    const auto cards = bagCards(static_cast<int>(state.range(0)));
    measuredGrouping(state, cards);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GroupBagOfCards)->Arg(10)->Arg(1000)->Apply(fixedRounds);

// The voucher mall's history of `count` orders, as its "queryOrder" reply
// gives them; `round` changes their states.
nlohmann::json mallOrders(int count, int round) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"goodsName", i % 2 ? "Q币" : "话费"},
                        {"exchangeTime", "2026-12-" + std::to_string(1 + i % 28) + " 10:20:30"},
                        {"orderStatusDesc", (i + round) % 3 ? "已发货" : "处理中"},
                        {"orderId", "A" + std::to_string(100000 + i)}});
    return {{"list", std::move(list)}};
}

[[gnu::noinline]] void measuredHistories(benchmark::State& state,
                                         const std::vector<nlohmann::json>& replies) {
    size_t round = 0;
    for (auto _ : state) {
        auto history = shop::mjhall_market_history::create(replies[round++ % replies.size()]);
        benchmark::DoNotOptimize(history);
    }
}

// The history screen built from a reply of 10 and of 1,000 orders, in the
// hall: "items_per_second" counts orders. The layout's own cost is part of
// each round, so the short list's per-order figure carries it.
void BM_MallHistoryOfOrders(benchmark::State& state) {
    const int orders = static_cast<int>(state.range(0));
    Hall hall;
    if (!hall.up()) {
        state.SkipWithError("the hall did not open");
    } else {
        std::vector<nlohmann::json> replies;
        for (int round = 0; round < (orders >= 1000 ? 4 : 16); ++round)
            replies.push_back(mallOrders(orders, round));
        measuredHistories(state, replies);
        state.SetItemsProcessed(state.iterations() * orders);
    }
    hall.down();
}
BENCHMARK(BM_MallHistoryOfOrders)->Arg(10)->Arg(1000)->Apply(fixedRounds);

// The match list of a page of `plans` cycle matches, opened from the hall as
// its game tile opens it (screen mode 2). Each start point the server sends
// for one of its plans makes the list show its rows again.
class MatchLobby : public Hall {
  public:
    std::shared_ptr<match::MatchRoomNewList> open(int plans) {
        std::vector<Room> list;
        for (int i = 0; i < plans; ++i)
            list.push_back({kGoldRoom + i, "比赛" + std::to_string(i + 1), 1000, std::nullopt, 0,
                            kCycleMatch});
        if (!up(1, roomsReply(kCardGamePage, list))) return nullptr;
        hallScreen()->enterTargetRoomsLayer(
            {{"pageid", kCardGamePage}, {"uiMode", 2}, {"gameid", 519}});
        advance(1.0);
        auto scene = running();
        auto view = scene ? scene->getChildByName("roomsLayer") : nullptr;
        return std::dynamic_pointer_cast<match::MatchRoomNewList>(
            view ? view->getChildByName("roomsLayer") : nullptr);
    }
    // The start point of one of the `plans` at `round`: its players signed
    // up and its start time differ from round to round.
    static std::string startPointEnvelope(int plans, int round) {
        bs::hallclient::startPointItem point;
        point.set_current_sign(round % 50);
        point.set_player_count(100);
        point.set_start_time(202701011200 + round % 60);
        bs::hallclient::PlanAllStartPoint reply;
        reply.set_plan_id(kGoldRoom + round % plans);
        reply.add_start_points(point.SerializeAsString());
        return envelope(kHall, 10, reply.SerializeAsString());
    }
    static constexpr int kCycleMatch = 2;
};

void parseStartPoints(const std::string& data) {
    bs::hallclient::PlanAllStartPoint reply;
    reply.ParseFromString(data);
    for (const std::string& point : reply.start_points())
        parseAs<bs::hallclient::startPointItem>(point);
    benchmark::DoNotOptimize(reply);
}

// The match list of 10 and of 1,000 plans as start points come in:
// "items_per_second" counts the rows shown again.
void BM_ReceiveMatchListOfPlans(benchmark::State& state) {
    const int plans = static_cast<int>(state.range(0));
    MatchLobby lobby;
    const auto list = lobby.open(plans);
    if (!list || list->rows().size() != static_cast<size_t>(plans)) {
        state.SkipWithError("the match list did not open");
    } else {
        std::vector<std::string> envelopes;
        for (int round = 0; round < kChangingRounds; ++round)
            envelopes.push_back(MatchLobby::startPointEnvelope(plans, round));
        receiveRounds(state, lobby.fakeHost(), envelopes, parseStartPoints);
        state.SetItemsProcessed(state.iterations() * plans);
    }
    lobby.down();
}
BENCHMARK(BM_ReceiveMatchListOfPlans)->Arg(10)->Arg(1000)->Apply(fixedRounds);

// The rank list over a board of `rows` players, opened in the hall. Each
// round a page of the board comes again with changed values, the hall merges
// it, and the list shows the board again, as its reload of a type does.
[[gnu::noinline]] void measuredRankReloads(benchmark::State& state, host::FakeHost& host,
                                           match::RankLayer& layer,
                                           const std::vector<std::string>& envelopes) {
    host::ScriptEntry& entry = *host.scriptEntry();
    size_t next = 0;
    for (auto _ : state) {
        entry.reveDataFromC(envelopes[next]);
        layer.reloadTargetView(match::RankLayer::RANK_GOLD);
        if (++next == envelopes.size()) next = 0;
    }
}

void BM_RankListOfRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Hall hall;
    std::vector<std::string> envelopes;
    for (int round = 0; round < (rows >= 1000 ? 4 : 16); ++round)
        envelopes.push_back(Hall::envelope(
            13, 52, leagueTable(rows, round, match::RankLayer::RANK_GOLD).SerializeAsString()));
    std::shared_ptr<match::RankLayer> layer;
    if (hall.up()) {
        hall.fakeHost().scriptEntry()->reveDataFromC(envelopes.front());
        layer =
            std::dynamic_pointer_cast<match::RankLayer>(hall::PlazaNeighbours::get().RankLayer());
        if (layer) hall.hallScreen()->addChild(layer, 200);
    }
    if (!layer || layer->list()->getItems().size() != static_cast<size_t>(rows)) {
        state.SkipWithError("the rank list did not open");
    } else {
        measuredRankReloads(state, hall.fakeHost(), *layer, envelopes);
        state.SetItemsProcessed(state.iterations() * rows);
    }
    hall.down();
}
BENCHMARK(BM_RankListOfRows)->Arg(10)->Arg(1000)->Apply(fixedRounds);

// A game message at the seated table: the turn to the own seat, inside its
// GameData inside the envelope (all three parsed for the ratio).
void parseTurn(const std::string& data) {
    bs::matchclient::GameData game;
    game.ParseFromString(data);
    parseAs<bs::twoddz::turn_to_player>(game.data());
}

void BM_ReceiveTableTurn(benchmark::State& state) {
    Table table;
    if (!table.up()) state.SkipWithError("the table did not open");
    receiveRounds(state, table.fakeHost(), {Table::turnEnvelope()}, parseTurn);
    table.down();
}
BENCHMARK(BM_ReceiveTableTurn)->Apply(fixedRounds);

// The turn to the own seat to follow the opponent's play.
void BM_ReceiveTableFollowTurn(benchmark::State& state) {
    Table table;
    if (!table.upToFollow()) state.SkipWithError("the table did not open");
    receiveRounds(state, table.fakeHost(), {Table::followEnvelope()}, parseTurn);
    table.down();
}
BENCHMARK(BM_ReceiveTableFollowTurn)->Apply(fixedRounds);

// The turns as the server numbers them: each with its own ticket and clock.
std::vector<std::string> changingTurns(const bs::twoddz::turn_to_player& turn) {
    std::vector<std::string> out;
    for (int round = 0; round < kChangingRounds; ++round)
        out.push_back(Table::turnEnvelopeAt(turn, round));
    return out;
}

void BM_ReceiveChangingTableTurn(benchmark::State& state) {
    Table table;
    if (!table.up()) state.SkipWithError("the table did not open");
    receiveRounds(state, table.fakeHost(), changingTurns(Table::bidTurn()), parseTurn);
    table.down();
}
BENCHMARK(BM_ReceiveChangingTableTurn)->Apply(fixedRounds);

void BM_ReceiveChangingTableFollowTurn(benchmark::State& state) {
    Table table;
    if (!table.upToFollow()) state.SkipWithError("the table did not open");
    receiveRounds(state, table.fakeHost(), changingTurns(Table::followTurn()), parseTurn);
    table.down();
}
BENCHMARK(BM_ReceiveChangingTableFollowTurn)->Apply(fixedRounds);

}  // namespace
