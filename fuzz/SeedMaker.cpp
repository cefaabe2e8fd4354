// Writes the seeds of the message targets from the loopback world's own
// table and hall answers, so that the fuzzer starts from messages a real
// server sends:
//   seeds/gamemsg/    a round's opening as the table sends it (begin, deal,
//                     turns, bids), the table-data and own-hand answers
//   seeds/hallreply/  the page list, the page's plans, a plan's detail
//   seeds/envelope/   the same, framed, at the hall and at the table
//
//     build/fuzz/fuzz_seed_maker fuzz/seeds
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzClient.h"
#include "hallclient.pb.h"
#include "host/FrameCodec.h"
#include "tools/TwoDdzTable.h"
#include "twoddz.pb.h"

namespace {

namespace fs = std::filesystem;
using tools::TwoDdzTable;

struct GameMessage {
    int sub;
    std::string bytes;
};

// A round's first messages: the human seat declines every bid it is asked
// for, and the table's answers to the resync requests close the run.
std::vector<GameMessage> tableRun(int humanSeat, std::uint32_t seed) {
    std::vector<GameMessage> out;
    std::deque<std::function<void()>> tasks;
    tools::TwoDdzTable::Timing timing;
    tools::TwoDdzTable table(
        humanSeat, seed, timing, 100,
        [&](int sub, const google::protobuf::Message& m) {
            out.push_back({sub, m.SerializeAsString()});
        },
        [&](std::chrono::milliseconds, std::function<void()> task) {
            tasks.push_back(std::move(task));
        });
    table.startRound();
    for (int step = 0; step < 12 && !tasks.empty(); ++step) {
        auto task = std::move(tasks.front());
        tasks.pop_front();
        task();
        if (table.turnSeat() == table.humanSeat() &&
            (table.state() == tools::TwoDdzTable::kCall ||
             table.state() == tools::TwoDdzTable::kQiang)) {
            bs::twoddz::bid_score no;
            no.set_u8seatid(humanSeat);
            no.set_u8actionflag(table.state() == tools::TwoDdzTable::kCall ? 1 : 2);
            no.set_uyesorno(0);
            table.onClientMessage(tools::TwoDdzTable::kBidScore, no.SerializeAsString());
        }
    }
    table.onClientMessage(tools::TwoDdzTable::kGameDataReq, "");
    table.onClientMessage(tools::TwoDdzTable::kPlayerCards, "");
    return out;
}

// The game target's records: sub, two length bytes, the message.
std::string gameRecords(const std::vector<GameMessage>& messages) {
    std::string out;
    for (const auto& m : messages) {
        const std::size_t n = std::min<std::size_t>(m.bytes.size(), 0xffff);
        out += static_cast<char>(m.sub);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(n & 0xff);
        out += m.bytes.substr(0, n);
    }
    return out;
}

std::vector<std::pair<int, std::string>> hallReplies() {
    bs::hallclient::GetPageDataRsp pages;
    auto* page = pages.add_page_id_list();
    page->set_page_id(94);
    page->set_game_kind(519);
    page->set_sort_id(1);
    page->set_show_icon("ddz_icon.png");
    page->set_show_name("二人斗地主");
    page->set_client_self_def("{gameid = 519, uiMode = 1, gametypeNew = 7, visible = 1}");

    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(5190010);
    info.set_app_id(30);
    info.set_game_kind(519);
    info.set_plan_type(10);
    info.set_show_name("金币场");
    info.set_show_join("100金币");
    info.set_fixed_count(2);
    bs::hallclient::GetAllPageToPlanRsp plans;
    plans.set_page_id(94);
    plans.add_simple_infos(info.SerializeAsString());
    plans.add_plan_show_nums(2);
    plans.add_plan_orders(1);
    plans.add_group_id(1);
    plans.add_list_id(2);

    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(5190010);
    detail.set_app_id(30);
    detail.set_buff_simple_info(info.SerializeAsString());
    return {{20, pages.SerializeAsString()},
            {22, plans.SerializeAsString()},
            {14, detail.SerializeAsString()}};
}

// The hall target's records: sub, one length byte, the reply.
std::string hallRecord(int sub, const std::string& bytes) {
    std::string out(1, static_cast<char>(sub));
    out += static_cast<char>(std::min<std::size_t>(bytes.size(), 0xff));
    return out + bytes.substr(0, 0xff);
}

std::string framed(const std::string& payload) {
    host::FrameCodec codec(1 << 20);
    return codec.encode(payload).value_or("");
}

void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seed_maker SEEDS_DIR\n", stderr);
        return 2;
    }
    const fs::path seeds = argv[1];
    const auto first = tableRun(1, 519);
    const auto second = tableRun(2, 7);
    write(seeds / "gamemsg" / "01-round-opening-seat1", gameRecords(first));
    write(seeds / "gamemsg" / "02-round-opening-seat2", gameRecords(second));
    write(seeds / "gamemsg" / "03-resync-answers", gameRecords({first.end() - 2, first.end()}));

    std::string allHall;
    std::string hallStream(1, '\x01');
    int n = 1;
    for (const auto& [sub, bytes] : hallReplies()) {
        const std::string record = hallRecord(sub, bytes);
        write(seeds / "hallreply" / ("0" + std::to_string(n++) + "-sub-" + std::to_string(sub)),
              record);
        allHall += record;
        hallStream += framed(fuzzkit::FuzzClient::envelope(18, sub, bytes, 0, 10, 2));
    }
    write(seeds / "hallreply" / "04-all-three", allHall);
    write(seeds / "envelope" / "08-hall-replies", hallStream);

    std::string tableStream(1, '\x02');
    for (const auto& m : first)
        tableStream += framed(fuzzkit::FuzzClient::gameMessage(m.sub, m.bytes));
    write(seeds / "envelope" / "09-table-round-opening", tableStream);
    return 0;
}
