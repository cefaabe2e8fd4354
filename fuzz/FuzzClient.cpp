/*
 * Runs the client in this process on a fake host and keeps it at a chosen stage (logon, hall or
 * table), so that inputs start from a known place. setUpProcess() must come before the first
 * FuzzClient, because booting reads the folder and settings it stores. Between inputs, reset() and
 * moveTo() take the cheapest way back: staying put, replaying a few server messages, or a full
 * reboot. Those messages are built here, wrapped by envelope() and fed in through the host, with
 * the Director run after each.
 */
#include "fuzz/FuzzClient.h"

#include <google/protobuf/stubs/logging.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/ClientAssembly.h"
#include "app/ResourceLookup.h"
#include "client.pb.h"
#include "core/App.h"
#include "core/Boot.h"
#include "core/SealingKey.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/UserDefault.h"
#include "gate.pb.h"
#include "host/DesktopHostConfig.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/GameClientContract.h"
#include "matchclient.pb.h"

namespace fuzzkit {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSettleSeconds = 1.0;

// Kinds, sub ids and app types go into different envelope fields, so equal numbers are not
// interchangeable: 13 is both kKindClient and kAppMatch, and 14 is both kKindMatch and
// kAppTableLogic.
constexpr int kKindClient = 13;
constexpr int kKindMatch = 14;
constexpr int kSubLoginRsp = 2;
constexpr int kSubTableStatus = 5;
constexpr int kSubGameData = 6;
constexpr int kSubEnterMatchRsp = 11;
constexpr int kSubRoundStart = 12;
constexpr int kSubMatchStart = 15;
constexpr int kAppMatch = 13;
constexpr int kAppTableLogic = 14;
constexpr int kMatchAppId = 30;
constexpr std::int64_t kPlanId = 5190010;
constexpr std::int64_t kMatchId = 880001;
constexpr std::int64_t kBotUserId = 900001;

// Filled once by setUpProcess() and read at each boot. The folder is a subfolder of the temporary
// one, so its parent is what has to be removed at exit.
struct Process {
    fs::path folder;
    std::map<std::string, std::string> channelDefs;
    std::map<std::string, std::string> settings;
};
// Null until setUpProcess() runs, and not deleted afterwards, because the exit handler still reads
// the folder from it.
Process* process = nullptr;

// The shipped build settings with every web host moved to a closed port of
// the loopback: the client's web requests fail at once instead of waiting on
// name lookups, and nothing leaves the machine.
std::map<std::string, std::string> offlineSettings() {
    std::ifstream in(std::string(HALL_RES_DIR) + "/config/settings.json");
    // Parsing with exceptions off turns a missing or broken file into a value that is no object,
    // and the result is then an empty map.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const std::regex webHost(R"([A-Za-z0-9.-]+\.invalid|192\.168\.[0-9.]+)");
    std::map<std::string, std::string> out;
    if (!doc.is_object()) return out;
    for (const auto& [key, value] : doc.items()) {
        // Settings that are not strings are left out. In the others only the host is replaced, and
        // the text around it stays.
        if (value.is_string())
            out[key] = std::regex_replace(value.get<std::string>(), webHost, "127.0.0.1:9");
    }
    return out;
}

// The user id here is the one tableStatus() seats at the table, so the client can find its own row
// there.
std::string loginReply() {
    bs::client::LoginRsp reply;
    reply.set_login_result(0);
    reply.set_login_info("登录成功");
    auto* base = reply.mutable_base_info();
    base->set_user_id(FuzzClient::kUserId);
    base->set_nick_name("测试玩家");
    base->set_gender(1);
    reply.mutable_extra_info()->set_account("fuzz");
    reply.mutable_extra_info()->set_user_id(FuzzClient::kUserId);
    return reply.SerializeAsString();
}

std::string matchStart() {
    bs::matchclient::MatchStart start;
    start.set_plan_id(kPlanId);
    start.set_match_id(kMatchId);
    start.set_group_id(1);
    start.set_game_kind(FuzzClient::kGameKind);
    start.set_plan_name("金币场");
    return start.SerializeAsString();
}

// Carries the match id that matchStart() announced, and names the table app id under which reach()
// then sends the table's messages.
std::string enterReply() {
    bs::matchclient::EnterMatchRsp answer;
    answer.set_enter_type(0);
    answer.set_match_id(kMatchId);
    answer.set_tablelogic_appid(FuzzClient::kTableAppId);
    answer.set_result_code(0);
    return answer.SerializeAsString();
}

// Seats two users, the client's own at index 1 and a second one at index 2. Each id is written
// both in the row and in its base info.
std::string tableStatus() {
    bs::matchclient::TableStatus status;
    status.set_table_id(FuzzClient::kTableId);
    status.set_table_stat(1);
    auto* own = status.add_users_rm();
    own->set_user_id(FuzzClient::kUserId);
    own->set_seat_index(1);
    own->mutable_base_info()->set_user_id(FuzzClient::kUserId);
    own->set_score(100000);
    auto* bot = status.add_users_rm();
    bot->set_user_id(kBotUserId);
    bot->set_seat_index(2);
    bot->mutable_base_info()->set_user_id(kBotUserId);
    bot->mutable_base_info()->set_nick_name("电脑玩家");
    return status.SerializeAsString();
}

std::string roundStart() {
    bs::matchclient::RoundStart start;
    start.set_round_index(1);
    start.set_round_base(100);
    start.set_round_strid("fuzz-1");
    return start.SerializeAsString();
}

void resetEngine() {
    // The queue is emptied after the HTTP client is gone, so whatever that had queued by then is
    // dropped too and cannot run in the next client.
    engine::HttpClient::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    engine::Director::destroyInstance();
    engine::UserDefault::destroyInstance();
}

}  // namespace

// Members are destroyed in reverse order: the app, then the installed host, then the fake host it
// was built from. The explicit resets in the teardown keep the same order.
struct FuzzClient::Booted {
    host::FakeHost host;
    std::unique_ptr<host::Host> installed;
    std::unique_ptr<core::App> app;
};

void FuzzClient::setUpProcess(const char* name) {
    engine::setLogToStderr(false);
    // Protobuf's own complaints about bad fields, a line per message, would
    // cost more than the message.
    google::protobuf::SetLogHandler(nullptr);
    app::installResourceLookup();
    process = new Process;
    // The store syncs what it writes; in memory that costs nothing.
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / (std::string(name) + ".XXXXXX")).string();
    // mkdtemp() replaces the X's in place, so pattern names the real folder only after this call.
    // The unique name keeps processes running side by side out of each other's store.
    if (!::mkdtemp(pattern.data())) std::abort();
    process->folder = fs::path(pattern) / "writable";
    fs::create_directories(process->folder, ec);
    process->channelDefs = host::DesktopHostConfig::loadFrom(HALL_RES_DIR).channelDefs;
    process->settings = offlineSettings();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(process->folder.string());
    // Runs on a normal exit only; after an abort or a crash the folder stays behind. The lambda
    // captures nothing, as atexit() takes a plain function.
    std::atexit([] {
        std::error_code e;
        fs::remove_all(process->folder.parent_path(), e);
    });
}

int FuzzClient::freshEvery() {
#ifdef HALL_FUZZ_REPLAY
    // One input per boot, so a replayed input does not depend on those before it.
    return 1;
#else
    static const int every = [] {
        const char* text = std::getenv("HALL_FUZZ_FRESH_EVERY");
        const int n = text ? std::atoi(text) : 0;
        // A variable that is unset, zero, negative or not a number gives 2000. It is read once and
        // kept for the life of the process.
        return n > 0 ? n : 2000;
    }();
    return every;
#endif
}

// booted_ is still null here, so reboot() skips the teardown and goes straight to booting.
FuzzClient::FuzzClient(Stage stage) : stage_(stage) { reboot(); }

FuzzClient::~FuzzClient() {
    if (!booted_) return;
    // The scenes first, while the services their nodes use still exist.
    engine::Director::destroyInstance();
    booted_->app.reset();
    booted_->installed.reset();
    booted_.reset();
    engine::setErrorHandler(nullptr);
    resetEngine();
}

void FuzzClient::reset() {
    engine::MainThreadQueue::instance().clear();
    // The count starts at 0 after a boot, so with a limit of 2000 the first 1999 calls may reuse
    // the client and the 2000th reboots it.
    if (++inputsSinceBoot_ >= freshEvery()) return reboot();
    if (atStage()) return;
    // A game that left for the hall (a result, a refusal, a surrender) is
    // reached again from there by the match road: a few messages instead
    // of a boot.
    if (stage_ == Stage::Table && hub::DataTrans::getInstance().hallController() &&
        !hub::DataTrans::getInstance().runningGame() && reach(Stage::Hall))
        return;
    reboot();
}

// Judges by the client's own state, not by which messages were sent, since an input may have moved
// it.
bool FuzzClient::atStage() const {
    auto& hub = hub::DataTrans::getInstance();
    switch (stage_) {
        case Stage::Logon:
            return !hub.hallController();
        case Stage::Hall:
            return hub.hallController() && !hub.runningGame();
        case Stage::Table: {
            auto game = hub.runningGame();
            // The tag must be the session that reach() used, so a game that an input opened under
            // another session does not count.
            return game && game->getMyTag() == kSession;
        }
    }
    return false;
}

void FuzzClient::reboot() {
    inputsSinceBoot_ = 0;
    if (booted_) {
        engine::Director::destroyInstance();
        booted_->app.reset();
        booted_->installed.reset();
        booted_.reset();
        engine::setErrorHandler(nullptr);
        resetEngine();
    }
    // What the last input stored goes with the store file.
    std::error_code ec;
    // Removes the contents but keeps the folder, which was given to FileUtils only once. It comes
    // after the teardown, when the old client can no longer write there.
    for (const auto& entry : fs::directory_iterator(process->folder, ec))
        fs::remove_all(entry.path(), ec);
    boot();
    // A fresh client must get there, or the inputs would test nothing.
    if (!reach()) std::abort();
}

void FuzzClient::boot() {
    booted_ = std::make_unique<Booted>();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    core::Boot::reAddSearchPath(files);
    auto& script = booted_->host.script();
    script.channelDefs = process->channelDefs;
    script.settings = process->settings;
    // Has to follow the copy of the settings, which would overwrite it. A fixed key makes each
    // boot start alike.
    script.settings[core::kSealingKeySetting] = std::string(64, 'a');
    booted_->installed = std::make_unique<host::Host>(booted_->host);
    booted_->app = std::make_unique<core::App>();
    core::ServiceFactories factories;
    core::BootConfig config;
    config.os = "windows";
    // Fills the factories and the config, so it must come before Boot reads them.
    app::assembleClient(factories, config);
    // Stops the run at once, since inputs given to a client that did not start would exercise
    // nothing.
    if (!core::Boot(*booted_->app, factories, config).run()) std::abort();
}

void FuzzClient::moveTo(Stage stage) {
    if (stage == stage_) {
        reset();
        return;
    }
    engine::MainThreadQueue::instance().clear();
    const Stage from = stage_;
    stage_ = stage;
    // The comparison relies on the Stage values rising from Logon through Hall to Table. Because
    // the tests stop early, a move adds at most one to the count, whichever branch it takes.
    if (stage > from && ++inputsSinceBoot_ < freshEvery()) {
        // atStage() tests stage_, so the old stage is put back for a moment to ask whether the
        // client is still there. If it is not, the messages that lead on from it would not fit.
        stage_ = from;
        const bool there = atStage();
        stage_ = stage;
        // What the last inputs left may keep the client from getting there.
        if (there && reach(from)) return;
    } else if (from == Stage::Table && stage == Stage::Hall && ++inputsSinceBoot_ < freshEvery()) {
        // From the table back to the hall the way a result panel leaves.
        if (hub::DataTrans::getInstance().runningGame())
            hub::DataTrans::getInstance().BackToPlaze();
        settle();
        if (atStage()) return;
    }
    // Taken for moves back to logon, when the boot limit is reached, and when a shorter way did
    // not arrive.
    reboot();
}

// The argument is the stage the client is already at, and the messages before it are skipped. From
// logon to the table it sends five: login reply, match start, enter reply, table status and round
// start. From the hall it leaves out the first.
bool FuzzClient::reach(Stage from) {
    if (stage_ == Stage::Logon) return true;
    if (from == Stage::Logon) {
        receive(envelope(kKindClient, kSubLoginRsp, loginReply(), 0, 7, 1));
        settle();
    }
    if (stage_ == Stage::Hall) return true;
    receive(envelope(kKindMatch, kSubMatchStart, matchStart(), kSession, kAppMatch, kMatchAppId));
    receive(
        envelope(kKindMatch, kSubEnterMatchRsp, enterReply(), kSession, kAppMatch, kMatchAppId));
    // Gives the client time to act on the enter reply before messages from the table itself
    // arrive.
    settle();
    receive(envelope(kKindMatch, kSubTableStatus, tableStatus(), kSession, kAppTableLogic,
                     kTableAppId));
    receive(
        envelope(kKindMatch, kSubRoundStart, roundStart(), kSession, kAppTableLogic, kTableAppId));
    settle();
    return atStage();
}

void FuzzClient::receive(std::string bytes) {
    booted_->host.injectServerMessage(std::move(bytes));
    // A frame runs after each message, so the client gets to work between two of them.
    engine::Director::getInstance().mainLoop(kFrame);
}

// One step of a whole second rather than sixty frames, which keeps the wait cheap.
void FuzzClient::settle() { engine::Director::getInstance().mainLoop(kSettleSeconds); }

// Wraps an already serialized message with its routing numbers. The session matters for match
// messages: it must be kSession for atStage() to accept the game.
std::string FuzzClient::envelope(int kind, int sub, const std::string& data, std::int64_t session,
                                 int appType, int appId) {
    bs::gate::TransferDataReq e;
    e.set_data(data);
    e.set_data_cmd_kind(kind);
    e.set_data_cmd_subid(sub);
    e.set_att_sessionid(session);
    e.set_att_apptype(appType);
    e.set_att_appid(appId);
    return e.SerializeAsString();
}

// Adds two layers: the data goes into a GameData and that into an envelope. dataId belongs to the
// inner one; the envelope's sub id stays kSubGameData. It only returns the bytes, and receive() is
// what delivers them.
std::string FuzzClient::gameMessage(int dataId, const std::string& data) {
    bs::matchclient::GameData game;
    game.set_data_id(dataId);
    game.set_data(data);
    game.set_game_kind(kGameKind);
    game.set_table_id(kTableId);
    return envelope(kKindMatch, kSubGameData, game.SerializeAsString(), kSession, kAppTableLogic,
                    kTableAppId);
}

}  // namespace fuzzkit
