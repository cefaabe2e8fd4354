#include "tools/LoopbackWorld.h"

#include "client.pb.h"
#include "engine/Log.h"
#include "hallclient.pb.h"
#include "matchclient.pb.h"
#include "twoddz.pb.h"
#include "types.pb.h"

namespace tools {
namespace {

// Server app types, command kinds and sub ids of the messages served here.
constexpr int kAppFund = 9;
constexpr int kAppList = 10;
constexpr int kAppMatch = 13;
constexpr int kAppTableLogic = 14;

constexpr int kKindClient = 13;
constexpr int kKindMatch = 14;
constexpr int kKindHall = 18;

constexpr int kAppLogin = 7;
constexpr int kLoginReq = 1;
constexpr int kLogoutRsp = 4;
constexpr int kLoggedOnElsewhere = 1;
constexpr int kQueryFundReq = 10;
constexpr int kQueryFundRsp = 11;

constexpr int kMatchDetailReq = 13;
constexpr int kMatchDetailRsp = 14;
constexpr int kPageDataReq = 19;
constexpr int kPageDataRsp = 20;
constexpr int kPagePlansReq = 21;
constexpr int kPagePlansRsp = 22;

constexpr int kPlayerActionReq = 1;
constexpr int kJoinReq = 3;
constexpr int kJoinRsp = 4;
constexpr int kTableStatus = 5;
constexpr int kGameData = 6;
constexpr int kEnterMatchReq = 10;
constexpr int kEnterMatchRsp = 11;
constexpr int kRoundStart = 12;
constexpr int kMatchStart = 15;
constexpr int kBackGameReq = 21;
constexpr int kBackGameRsp = 22;
constexpr int kDuelActionInd = 59;
constexpr int kSetHealthTakeReq = 62;

constexpr int kSetReady = 5;
constexpr int kTableFormed = 1;
constexpr int kTableBroken = 2;

constexpr int kFundBeans = 9;
// What the bot's seat shows of its gold.
constexpr std::int64_t kBotGold = 88000;
constexpr int kFundGold = 10;

bs::hallclient::PlanSimpleInfo planInfo() {
    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(LoopbackWorld::kPlanId);
    info.set_app_id(LoopbackWorld::kMatchAppId);
    info.set_game_kind(LoopbackWorld::kGameKind);
    info.set_plan_type(10);
    info.set_show_name(LoopbackWorld::kRoomName);
    info.set_show_title("二人斗地主 金币场");
    info.set_show_prize("");
    info.set_show_join(std::to_string(LoopbackWorld::kEntryMinimum) + "金币");
    info.set_fixed_count(2);
    info.set_quick_start(1);
    return info;
}

// The plan's red-envelope setting: item 10010, whose last two digits 1 make
// a red-envelope room.
constexpr int kRedEnvelopeItem = 10010;

bs::hallclient::TitleMatchItem planTitle(std::int64_t base, bool redEnvelope) {
    bs::hallclient::TitleMatchItem title;
    title.set_plan_id(LoopbackWorld::kPlanId);
    title.set_app_id(LoopbackWorld::kMatchAppId);
    title.set_game_kind(LoopbackWorld::kGameKind);
    title.set_plan_type(10);
    title.set_show_title("二人斗地主 金币场");
    title.set_blood_base(base);
    title.set_seconds_next_round(15);
    // The entry minimum in gold (currency 2); under 499 the client gets
    // ready by itself.
    for (const auto& [id, value] : {std::pair{10001, std::to_string(LoopbackWorld::kEntryMinimum)},
                                    std::pair{10008, std::string("2")}}) {
        auto* item = title.add_match_config();
        item->set_item_id(id);
        item->set_item_value(value);
    }
    if (redEnvelope) {
        auto* item = title.add_match_config();
        item->set_item_id(kRedEnvelopeItem);
        item->set_item_value("1");
    }
    return title;
}

}  // namespace

struct LoopbackWorld::Seat {
    std::int64_t userId = 0;
    bs::types::UserBaseInfo base;
    std::int64_t session = 0;
    std::int64_t tableId = 0;
    std::int64_t beans = 0;
    bool entered = false;
    bool tableFormed = false;
    int rounds = 0;
    std::string roundId;  // of the round last started
    // Shared with the table's delayed steps only as weak handles: a step
    // of a table that has gone lapses.
    std::shared_ptr<TwoDdzTable> table;
    std::size_t playsSeen = 0;
    std::int64_t planId = 0;  // the plan signed up for
    int keptSerial = 0;       // while kept for a rejoin

    bool inRound() const { return entered && table && table->state() != TwoDdzTable::kIdle; }
};

LoopbackWorld::LoopbackWorld(GameTestServer& server, Options options)
    : server_(server), options_(options) {
    LoopbackMatch::Hooks hooks;
    hooks.player = [this](int client) -> const LoopbackMatch::Player* {
        auto it = matchPlayers_.find(client);
        return it == matchPlayers_.end() ? nullptr : &it->second;
    };
    hooks.award = [this](int client, std::int64_t gold) { award(client, gold); };
    hooks.after = [this](int client, std::chrono::milliseconds delay, std::function<void()> task) {
        server_.after(client, delay, [this, task = std::move(task)] {
            std::lock_guard<std::mutex> lock(mutex_);
            task();
        });
    };
    hooks.reply = [this](int client, int apptype, int appid, int kind, int sub,
                         const std::string& data, std::int64_t session) {
        reply(client, apptype, appid, kind, sub, data, session);
    };
    match_ = std::make_unique<LoopbackMatch>(std::move(hooks), options_.timing, options_.seed,
                                             options_.baseScore);
    install();
}

LoopbackWorld::~LoopbackWorld() = default;

void LoopbackWorld::install() {
    auto bind = [this](int kind, int sub,
                       void (LoopbackWorld::*handler)(int, const GameTestServer::Envelope&)) {
        server_.serve(kind, sub,
                      [this, handler](int client, const GameTestServer::Envelope& request) {
                          std::lock_guard<std::mutex> lock(mutex_);
                          (this->*handler)(client, request);
                      });
    };
    bind(kKindClient, kLoginReq, &LoopbackWorld::onLogin);
    bind(kKindClient, kQueryFundReq, &LoopbackWorld::onFunds);
    bind(kKindHall, kPageDataReq, &LoopbackWorld::onPageData);
    bind(kKindHall, kPagePlansReq, &LoopbackWorld::onPagePlans);
    bind(kKindHall, kMatchDetailReq, &LoopbackWorld::onMatchDetail);
    bind(kKindMatch, kJoinReq, &LoopbackWorld::onJoin);
    bind(kKindMatch, kEnterMatchReq, &LoopbackWorld::onEnter);
    bind(kKindMatch, kPlayerActionReq, &LoopbackWorld::onPlayerAction);
    bind(kKindMatch, kGameData, &LoopbackWorld::onGameData);
    bind(kKindMatch, kBackGameReq, &LoopbackWorld::onBackGame);
    tasks_ = std::make_unique<LoopbackTasks>(server_, kPageId);
    LoopbackRewards::install(server_, options_.rewards);
    server_.onClientLeft([this](int client) {
        tasks_->clientLeft(client);
        std::lock_guard<std::mutex> lock(mutex_);
        friendRoom_->left(client);
        if (!keepSeat(client)) seats_.erase(client);
        matchPlayers_.erase(client);
        match_->onClientLeft(client);
        if (chest_) chest_->clientLeft(client);
    });
    installFriendRoom();
    if (options_.redEnvelopeChest) installChest();
}

void LoopbackWorld::installChest() {
    LoopbackChest::Hooks hooks;
    hooks.send = [this](int client, const std::string& data) {
        if (Seat* seat = seatOf(client))
            reply(client, kAppMatch, kMatchAppId, kKindMatch, LoopbackChest::kTaskInd, data,
                  seat->session);
    };
    hooks.award = [this](int client, std::int64_t gold) { award(client, gold); };
    chest_ = std::make_unique<LoopbackChest>(std::move(hooks));
    server_.serve(kKindMatch, LoopbackChest::kTaskInd,
                  [this](int client, const GameTestServer::Envelope& request) {
                      std::lock_guard<std::mutex> lock(mutex_);
                      chest_->onClaim(client, request);
                  });
}

void LoopbackWorld::reply(int client, int apptype, int appid, int kind, int sub,
                          const std::string& data, std::int64_t session) {
    GameTestServer::Envelope out;
    out.set_data(data);
    out.set_att_apptype(apptype);
    out.set_att_appid(appid);
    out.set_data_cmd_kind(kind);
    out.set_data_cmd_subid(sub);
    out.set_att_sessionid(session);
    server_.send(client, out);
}

LoopbackWorld::Seat* LoopbackWorld::seatOf(int client) {
    auto it = seats_.find(client);
    if (it == seats_.end()) {
        engine::logLine("test world: a message before the login, ignored");
        return nullptr;
    }
    return it->second.get();
}

// ---- logon and hall ----

void LoopbackWorld::onLogin(int client, const GameTestServer::Envelope& request) {
    for (const auto& answer : server_.answerLogin(request)) server_.send(client, answer);
    bs::client::LoginReq login;
    if (!login.ParseFromString(request.data())) return;
    const bs::client::LoginRsp result = server_.loginReply(login);
    if (result.login_result() != 0) return;
    const std::int64_t userId = result.base_info().user_id();
    matchPlayers_[client] = {userId, result.base_info()};
    if (takeBackSeat(client, userId)) return;
    auto seat = std::make_unique<Seat>();
    seat->userId = userId;
    seat->base = result.base_info();
    seat->session = 7000 + client;
    seat->tableId = 5000 + client;
    seat->beans = options_.startBeans;
    gold_.emplace(seat->userId, options_.startGold);
    seats_[client] = std::move(seat);
}

// ---- a player who drops out of a running round ----

bool LoopbackWorld::keepSeat(int client) {
    auto it = seats_.find(client);
    if (it == seats_.end() || !it->second->inRound() || FriendRoom::owns(it->second->planId))
        return false;
    std::unique_ptr<Seat> seat = std::move(it->second);
    seats_.erase(it);
    const std::int64_t userId = seat->userId;
    const int serial = seat->keptSerial = ++keptSerial_;
    engine::logLine("test world: user %lld left in a round; his seat waits %lld ms",
                    static_cast<long long>(userId),
                    static_cast<long long>(options_.rejoinWindow.count()));
    keptSeats_[userId] = std::move(seat);
    server_.later(options_.rejoinWindow, [this, userId, serial] {
        std::lock_guard<std::mutex> lock(mutex_);
        auto kept = keptSeats_.find(userId);
        if (kept == keptSeats_.end() || kept->second->keptSerial != serial) return;
        engine::logLine("test world: user %lld did not come back, his seat is given up",
                        static_cast<long long>(userId));
        keptSeats_.erase(kept);
    });
    return true;
}

bool LoopbackWorld::takeBackSeat(int client, std::int64_t userId) {
    // A login that comes before the old connection's end was noticed: the
    // old connection is closed, as a server ends a session logged on anew.
    const int old = clientOf(userId);
    if (old && old != client && seats_.at(old)->inRound()) {
        engine::logLine("test world: user %lld logged in again, his old connection is closed",
                        static_cast<long long>(userId));
        keepSeat(old);
        bs::client::LogoutRsp logout;
        logout.set_logout_reason(kLoggedOnElsewhere);
        reply(old, kAppLogin, 0, kKindClient, kLogoutRsp, logout.SerializeAsString());
        server_.closeAfterSending(old);
    }
    auto kept = keptSeats_.find(userId);
    if (kept == keptSeats_.end()) return false;
    std::unique_ptr<Seat> seat = std::move(kept->second);
    keptSeats_.erase(kept);
    seat->keptSerial = 0;
    if (!seat->inRound()) {
        // The round ended while he was away: he is back in the hall.
        engine::logLine("test world: user %lld is back after his round ended",
                        static_cast<long long>(userId));
        seat->entered = false;
        seat->tableFormed = false;
        seat->table.reset();
        seats_[client] = std::move(seat);
        return true;
    }
    ++rejoins_;
    engine::logLine("test world: user %lld is back; his table waits for him to ask for it",
                    static_cast<long long>(userId));
    // The client, still at the table, asks for it back (BackGameReq).
    seats_[client] = std::move(seat);
    return true;
}

void LoopbackWorld::onBackGame(int client, const GameTestServer::Envelope& request) {
    Seat* seat = seatOf(client);
    bs::matchclient::BackGameReq back;
    if (!back.ParseFromString(request.data())) return;
    if (!seat || !seat->inRound() || back.table_id() != seat->tableId) {
        // After a restart, or when the round ended meanwhile: no such table.
        engine::logLine("test world: a return to table %lld that is not running, refused",
                        static_cast<long long>(back.table_id()));
        bs::matchclient::BackGameRsp refused;
        refused.set_result_code(1);
        reply(client, kAppTableLogic, kTableAppId, kKindMatch, kBackGameRsp,
              refused.SerializeAsString(), request.att_sessionid());
        return;
    }
    reply(client, kAppTableLogic, kTableAppId, kKindMatch, kBackGameRsp,
          bs::matchclient::BackGameRsp().SerializeAsString(), seat->session);
    // The seats, then the round under way; the client asks for the table.
    sendTableStatus(client, *seat, true);
    sendRoundStart(client, *seat);
}

void LoopbackWorld::dropAfter(int client, int sub) {
    if (dropAfterCount_ <= 0 || sub != dropAfterSub_ || --dropAfterCount_ > 0) return;
    ++connectionsDropped_;
    engine::logLine("test world: cutting the connection off after an accepted decision");
    server_.disconnect(client);
}

void LoopbackWorld::onPageData(int client, const GameTestServer::Envelope&) {
    bs::hallclient::GetPageDataRsp pages;
    auto* page = pages.add_page_id_list();
    page->set_page_id(kPageId);
    page->set_game_kind(kGameKind);
    page->set_sort_id(1);
    page->set_show_icon("ddz_icon.png");
    page->set_show_name("二人斗地主");
    page->set_client_self_def(
        "{gameid = 519, uiMode = 1, gametypeNew = 7, visible = 1, zipKey = 519, title_name = "
        "\"二人斗地主\"}");
    reply(client, kAppList, 2, kKindHall, kPageDataRsp, pages.SerializeAsString());
}

void LoopbackWorld::award(int client, std::int64_t gold) {
    if (Seat* seat = seatOf(client)) {
        gold_.at(seat->userId) += gold;
        sendFunds(client, *seat);
    }
}

void LoopbackWorld::sendFunds(int client, const Seat& seat) {
    bs::client::QueryFundRsp funds;
    funds.set_user_id(seat.userId);
    auto add = [&funds](int id, std::int64_t count) {
        auto* item = funds.add_fund_items();
        item->set_id(id);
        item->set_count(count);
    };
    add(kFundBeans, seat.beans);
    add(kFundGold, gold_.at(seat.userId));
    reply(client, kAppFund, 1, kKindClient, kQueryFundRsp, funds.SerializeAsString());
}

void LoopbackWorld::onFunds(int client, const GameTestServer::Envelope&) {
    if (Seat* seat = seatOf(client)) sendFunds(client, *seat);
}

void LoopbackWorld::onPagePlans(int client, const GameTestServer::Envelope& request) {
    bs::hallclient::GetAllPageToPlanReq ask;
    if (!ask.ParseFromString(request.data())) {
        engine::logLine("test world: a plans request that does not parse, ignored");
        return;
    }
    bs::hallclient::GetAllPageToPlanRsp plans;
    plans.set_page_id(ask.page_id());
    if (ask.page_id() == kPageId) {
        plans.add_simple_infos(planInfo().SerializeAsString());
        plans.add_plan_show_nums(2);
        plans.add_plan_orders(1);
        plans.add_group_id(static_cast<int>(kGroupId));
        plans.add_list_id(2);
        plans.add_detail_titlematch(
            planTitle(options_.baseScore, options_.redEnvelopeChest).SerializeAsString());
        friendRoom_->addPlan(plans);
        match_->addToPage(plans);
    }
    reply(client, kAppList, 2, kKindHall, kPagePlansRsp, plans.SerializeAsString());
}

void LoopbackWorld::onMatchDetail(int client, const GameTestServer::Envelope& request) {
    bs::hallclient::GetMatchDetailReq ask;
    if (ask.ParseFromString(request.data()) && FriendRoom::owns(ask.plan_id())) {
        reply(client, kAppList, 2, kKindHall, kMatchDetailRsp,
              friendRoom_->detail().SerializeAsString());
        return;
    }
    if (ask.ParseFromString(request.data()) && match_->onMatchDetail(client, ask)) return;
    if (!ask.ParseFromString(request.data()) || ask.plan_id() != kPlanId) {
        engine::logLine("test world: a detail request for no plan of this world, ignored");
        return;
    }
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(kPlanId);
    detail.set_app_id(kMatchAppId);
    detail.set_detail_titlematch(
        planTitle(options_.baseScore, options_.redEnvelopeChest).SerializeAsString());
    detail.set_buff_simple_info(planInfo().SerializeAsString());
    reply(client, kAppList, 2, kKindHall, kMatchDetailRsp, detail.SerializeAsString());
}

// ---- the room ----

void LoopbackWorld::onJoin(int client, const GameTestServer::Envelope& request) {
    Seat* seat = seatOf(client);
    bs::matchclient::JoinReq join;
    if (!seat || !join.ParseFromString(request.data())) return;
    if (match_->onJoin(client, join)) return;
    bs::matchclient::JoinRsp answer;
    answer.set_is_cancel(join.is_cancel());
    answer.set_plan_id(join.plan_id());
    const bool friendPlan = FriendRoom::owns(join.plan_id());
    answer.set_plan_type(friendPlan ? FriendRoom::kPlanType : 10);
    answer.set_game_kind(kGameKind);
    answer.set_match_id(kMatchId);
    const bool known = join.plan_id() == kPlanId || friendPlan;
    answer.set_result(known ? 0 : 1);
    if (!known) answer.set_result_info("没有这个房间");
    reply(client, kAppMatch, kMatchAppId, kKindMatch, kJoinRsp, answer.SerializeAsString(),
          seat->session);
    if (!known || join.is_cancel()) return;
    seat->planId = join.plan_id();
    // A gold room seats at once: the bot is always there.
    bs::matchclient::MatchStart start;
    start.set_plan_id(join.plan_id());
    start.set_match_id(kMatchId);
    start.set_group_id(kGroupId);
    start.set_game_kind(kGameKind);
    start.set_plan_name(friendPlan ? FriendRoom::kPlanName : kRoomName);
    reply(client, kAppMatch, kMatchAppId, kKindMatch, kMatchStart, start.SerializeAsString(),
          seat->session);
}

void LoopbackWorld::sendTableStatus(int client, Seat& seat, bool formed) {
    seat.tableFormed = formed;
    bs::matchclient::TableStatus status;
    status.set_table_id(seat.tableId);
    status.set_table_stat(formed ? kTableFormed : kTableBroken);
    const int human = options_.humanSeat == 2 ? 2 : 1;
    auto* own = status.add_users_rm();
    own->set_user_id(seat.userId);
    own->set_seat_index(human);
    *own->mutable_base_info() = seat.base;
    // At a gold room's table the seats show their gold as "health".
    own->set_score(gold_.at(seat.userId));
    own->set_health(gold_.at(seat.userId));
    auto* bot = status.add_users_rm();
    bot->set_user_id(kBotUserId);
    bot->set_seat_index(3 - human);
    bot->mutable_base_info()->set_user_id(kBotUserId);
    bot->mutable_base_info()->set_nick_name("电脑玩家");
    bot->mutable_base_info()->set_gender(1);
    bot->set_health(kBotGold);
    reply(client, kAppTableLogic, kTableAppId, kKindMatch, kTableStatus, status.SerializeAsString(),
          seat.session);
}

void LoopbackWorld::onEnter(int client, const GameTestServer::Envelope& request) {
    Seat* seat = seatOf(client);
    bs::matchclient::EnterMatchReq enter;
    if (!seat || !enter.ParseFromString(request.data())) return;
    if (match_->onEnter(client, enter)) return;
    bs::matchclient::EnterMatchRsp answer;
    answer.set_enter_type(enter.enter_type());
    answer.set_match_id(kMatchId);
    answer.set_tablelogic_appid(kTableAppId);
    if (enter.enter_type() == 2) {
        // Leaving: the table goes with the player.
        seat->entered = false;
        seat->table.reset();
        reply(client, kAppMatch, kMatchAppId, kKindMatch, kEnterMatchRsp,
              answer.SerializeAsString(), seat->session);
        return;
    }
    answer.set_result_code(0);
    if (seat->inRound()) {
        // Back at a running table: the client asks for it with BackGameReq.
        answer.set_table_id(seat->tableId);
        reply(client, kAppMatch, kMatchAppId, kKindMatch, kEnterMatchRsp,
              answer.SerializeAsString(), seat->session);
        return;
    }
    seat->entered = true;
    const bool friendPlan = FriendRoom::owns(seat->planId);
    if (friendPlan) friendRoom_->fillEnter(client, answer);
    reply(client, kAppMatch, kMatchAppId, kKindMatch, kEnterMatchRsp, answer.SerializeAsString(),
          seat->session);
    // A friend room's table forms when its player is ready.
    if (friendPlan) return;
    sendTableStatus(client, *seat, true);
    if (chest_) chest_->satDown(client);
}

void LoopbackWorld::onPlayerAction(int client, const GameTestServer::Envelope& request) {
    Seat* seat = seatOf(client);
    bs::matchclient::PlayerActionReq action;
    if (!seat || !action.ParseFromString(request.data())) return;
    if (action.act_type() != kSetReady) return;
    if (FriendRoom::owns(seat->planId)) {
        engine::logLine("test world: a friend room readies through its own action, ignored");
        return;
    }
    if (!seat->entered) {
        engine::logLine("test world: ready without a table, ignored");
        return;
    }
    const int state = seat->table ? seat->table->state() : TwoDdzTable::kIdle;
    if (state != TwoDdzTable::kIdle) {
        engine::logLine("test world: ready during a round, ignored");
        return;
    }
    startRound(client, *seat);
}

void LoopbackWorld::startRound(int client, Seat& seat) {
    if (!seat.table) {
        const std::int64_t session = seat.session;
        const std::int64_t tableId = seat.tableId;
        const std::int64_t userId = seat.userId;
        // To the player's connection of the moment; nothing while he is away.
        auto sink = [this, userId, session, tableId](int sub, const google::protobuf::Message& m) {
            const int client = clientOf(userId);
            if (!client) return;
            bs::matchclient::GameData data;
            data.set_data_id(sub);
            data.set_data(m.SerializeAsString());
            data.set_game_kind(kGameKind);
            data.set_table_id(tableId);
            reply(client, kAppTableLogic, kTableAppId, kKindMatch, kGameData,
                  data.SerializeAsString(), session);
        };
        // The table's steps run on without the player's connection; each
        // lapses when the table has gone.
        auto alive = std::make_shared<std::weak_ptr<TwoDdzTable>>();
        auto schedule = [this, alive](std::chrono::milliseconds delay, std::function<void()> task) {
            server_.later(delay, [this, table = *alive, task = std::move(task)] {
                std::lock_guard<std::mutex> lock(mutex_);
                if (const auto held = table.lock()) task();
            });
        };
        seat.table = std::make_shared<TwoDdzTable>(
            options_.humanSeat, options_.seed + static_cast<std::uint32_t>(client), options_.timing,
            options_.baseScore, sink, schedule);
        *alive = seat.table;
        seat.table->onRoundEnd = [this, userId](const TwoDdzTable::Result& result) {
            const int human = options_.humanSeat == 2 ? 2 : 1;
            gold_.at(userId) += result.delta[human];
            ++roundsEnded_;
            const int client = clientOf(userId);
            if (Seat* s = client ? seatOf(client) : nullptr) {
                sendFunds(client, *s);
                if (chest_) chest_->roundEnded(client);
                // A gold room's table breaks up after each round; a ready
                // forms it again.
                sendTableStatus(client, *s, false);
            }
        };
        seat.playsSeen = 0;
    }
    if (lieOnce_) {
        lieOnce_ = false;
        seat.table->lieOnceAboutOwnCount();
    }
    if (!seat.tableFormed) sendTableStatus(client, seat, true);
    ++seat.rounds;
    seat.roundId = "loopback-" + std::to_string(seat.tableId) + "-" + std::to_string(seat.rounds);
    sendRoundStart(client, seat);
    seat.table->startRound();
}

void LoopbackWorld::sendRoundStart(int client, const Seat& seat) {
    bs::matchclient::RoundStart start;
    start.set_round_index(seat.rounds);
    start.set_round_base(options_.baseScore);
    start.set_service_fee(0);
    start.set_round_strid(seat.roundId);
    reply(client, kAppTableLogic, kTableAppId, kKindMatch, kRoundStart, start.SerializeAsString(),
          seat.session);
}

void LoopbackWorld::onGameData(int client, const GameTestServer::Envelope& request) {
    Seat* seat = seatOf(client);
    if (!seat) return;
    bs::matchclient::GameData data;
    if (!data.ParseFromString(request.data())) {
        engine::logLine("test world: game data that does not parse, refused");
        return;
    }
    if (match_->onGameData(client, data)) return;
    if (!seat->table) {
        engine::logLine("test world: game data without a table, refused");
        return;
    }
    const bool accepted = seat->table->onClientMessage(data.data_id(), data.data());
    const auto& plays = seat->table->plays();
    for (; seat->playsSeen < plays.size(); ++seat->playsSeen) {
        if (plays[seat->playsSeen].seat == seat->table->humanSeat())
            humanPlays_.push_back(plays[seat->playsSeen]);
    }
    if (accepted) dropAfter(client, data.data_id());
}

// ---- the friend room ----

void LoopbackWorld::installFriendRoom() {
    FriendRoom::Hooks hooks;
    hooks.reply = [this](int client, int sub, const google::protobuf::Message& message) {
        if (Seat* seat = seatOf(client))
            reply(client, kAppMatch, kMatchAppId, kKindMatch, sub, message.SerializeAsString(),
                  seat->session);
    };
    hooks.gold = [this](int client) -> std::optional<std::int64_t> {
        const Seat* seat = seatOf(client);
        if (!seat) return std::nullopt;
        return gold_.at(seat->userId);
    };
    hooks.startRound = [this](int client) {
        Seat* seat = seatOf(client);
        if (!seat || !seat->entered) return;
        if (seat->table && seat->table->state() != TwoDdzTable::kIdle) return;
        startRound(client, *seat);
    };
    friendRoom_ = std::make_unique<FriendRoom>(std::move(hooks));
    auto bind = [this](int sub, void (FriendRoom::*handler)(int, const GameTestServer::Envelope&)) {
        server_.serve(
            kKindMatch, sub, [this, handler](int client, const GameTestServer::Envelope& request) {
                std::lock_guard<std::mutex> lock(mutex_);
                Seat* seat = seatOf(client);
                if (!seat || !FriendRoom::owns(seat->planId)) {
                    engine::logLine(
                        "test world: a friend-room message outside the friend plan, ignored");
                    return;
                }
                (friendRoom_.get()->*handler)(client, request);
            });
    };
    bind(kDuelActionInd, &FriendRoom::onDuelAction);
    bind(kSetHealthTakeReq, &FriendRoom::onSetHealthTake);
}

int LoopbackWorld::clientOf(std::int64_t userId) const {
    for (const auto& [client, seat] : seats_)
        if (seat->userId == userId) return client;
    return 0;
}

std::optional<FriendRoom::Room> LoopbackWorld::friendRoomOf(std::int64_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return friendRoom_->roomOf(clientOf(userId));
}

std::optional<std::int64_t> LoopbackWorld::friendCarryOf(std::int64_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return friendRoom_->carried(clientOf(userId));
}

// ---- for tests ----

std::optional<std::int64_t> LoopbackWorld::gold(std::int64_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = gold_.find(userId);
    if (it == gold_.end()) return std::nullopt;
    return it->second;
}

std::vector<TwoDdzTable::Play> LoopbackWorld::humanPlays() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return humanPlays_;
}

int LoopbackWorld::roundsEnded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return roundsEnded_;
}

void LoopbackWorld::lieOnceAboutOwnCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    lieOnce_ = true;
}

void LoopbackWorld::dropConnectionAfterPlays(int plays) {
    std::lock_guard<std::mutex> lock(mutex_);
    dropAfterSub_ = TwoDdzTable::kOutCardReq;
    dropAfterCount_ = plays;
}

void LoopbackWorld::dropConnectionAfterBids(int bids) {
    std::lock_guard<std::mutex> lock(mutex_);
    dropAfterSub_ = TwoDdzTable::kBidScore;
    dropAfterCount_ = bids;
}

int LoopbackWorld::connectionsDropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectionsDropped_;
}

int LoopbackWorld::rejoins() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rejoins_;
}

std::optional<LoopbackMatch::Outcome> LoopbackWorld::matchOutcome(std::int64_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return match_->outcome(userId);
}

}  // namespace tools
