/*
 * Runs a small knock-out match for each connection, with one Entry as the whole state of a
 * sign-up. onJoin creates the entry and queues the progress and start messages, onEnter opens the
 * stage and calls startTurn, and the table's round-end callback leads to endTurn, which either
 * queues the next turn or calls finish. Delayed work can outlive the entry it was meant for, so it
 * holds no reference to it: it checks a life token or looks the entry up again. Results are kept
 * apart from the entries, by user id, and remain when the connection goes.
 */
#include "tools/LoopbackMatch.h"

#include "engine/Log.h"

namespace tools {
namespace {

// Server app types, the command kind and the sub ids of the match.
constexpr int kAppList = 10;
constexpr int kAppMatch = 13;
constexpr int kAppTableLogic = 14;
constexpr int kAppMatchPhase = 15;
constexpr int kKindMatch = 14;
constexpr int kKindHall = 18;

constexpr int kMatchDetailRsp = 14;
constexpr int kJoinRsp = 4;
constexpr int kTableStatus = 5;
constexpr int kGameData = 6;
constexpr int kEnterMatchRsp = 11;
constexpr int kRoundStart = 12;
constexpr int kMatchStart = 15;
constexpr int kOneTurnEvent = 17;
constexpr int kStageEvent = 18;
constexpr int kMatchPrize = 19;
constexpr int kFixedNumberPlanRsp = 24;

constexpr int kTableFormed = 1;
constexpr int kKnockOut = 0;
constexpr int kFundGold = 10;
constexpr std::int64_t kBotUserId = 900002;
constexpr std::int64_t kStartScore = 1000;

}  // namespace

// One sign-up of one connection. Delayed tasks hold weak pointers to `life`, so erasing or
// replacing the entry is enough to turn them into no-ops; no timer has to be cancelled.
struct LoopbackMatch::Entry {
    Player player;
    bool entered = false;
    int turn = 0;  // 0-based
    std::int64_t score = kStartScore;
    std::unique_ptr<TwoDdzTable> table;
    // The table's delayed steps end with the entry.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

// Every rank other than 1 and 2 gets the last amount, so both players knocked out in the first
// turn (ranks 3 and 4 on the plan page) are paid alike.
std::int64_t LoopbackMatch::prizeFor(int rank) {
    if (rank == 1) return 1000;
    if (rank == 2) return 500;
    return 100;
}

LoopbackMatch::LoopbackMatch(Hooks hooks, TwoDdzTable::Timing timing, std::uint32_t seed,
                             std::int64_t baseScore)
    : hooks_(std::move(hooks)), timing_(timing), seed_(seed), baseScore_(baseScore) {}

// Defined here because destroying the map of unique_ptr needs the complete Entry, which the header
// only declares.
LoopbackMatch::~LoopbackMatch() = default;

bs::hallclient::PlanSimpleInfo LoopbackMatch::planInfo() {
    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(kPlanId);
    info.set_app_id(kMatchAppId);
    info.set_game_kind(kGameKind);
    info.set_plan_type(kPlanType);
    info.set_show_name(kPlanName);
    info.set_show_title(kTitle);
    info.set_show_prize("冠军1000金币");
    // With kPlayers at 4 this reads "满4人开赛"; the fixed count below comes from the same constant,
    // so text and number agree.
    info.set_show_start("满" + std::to_string(kPlayers) + "人开赛");
    info.set_show_join("免费报名");
    info.set_fixed_count(kPlayers);
    return info;
}

bs::hallclient::TitleMatchItem LoopbackMatch::planTitle() {
    bs::hallclient::TitleMatchItem title;
    title.set_plan_id(kPlanId);
    title.set_app_id(kMatchAppId);
    title.set_game_kind(kGameKind);
    title.set_plan_type(kPlanType);
    title.set_show_title(kTitle);
    // Rank ranges, first and last inclusive. The prize is looked up by the first rank of a range,
    // which holds only while prizeFor pays the whole range the same: the rows come out as 1000,
    // 500 and 100.
    for (const auto& [begin, end] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 4}}) {
        auto* prize = title.add_plan_prizes();
        prize->set_rank_begein(begin);
        prize->set_rank_end(end);
        prize->set_other_award(std::to_string(prizeFor(begin)) + kPrizeName);
    }
    return title;
}

// Adds exactly one element to each of six repeated fields. Keep it so when changing this: a field
// left out would make the lists differ in length.
void LoopbackMatch::addToPage(bs::hallclient::GetAllPageToPlanRsp& plans) const {
    plans.add_simple_infos(planInfo().SerializeAsString());
    plans.add_plan_show_nums(kPlayers);
    plans.add_plan_orders(2);
    plans.add_group_id(static_cast<int>(kGroupId));
    plans.add_list_id(2);
    plans.add_detail_titlematch(planTitle().SerializeAsString());
}

// Sends a message of the match kind. The hall's detail answer has another kind and therefore calls
// the reply hook directly.
void LoopbackMatch::toClient(int client, int apptype, int appid, int sub,
                             const google::protobuf::Message& m, std::int64_t session) {
    hooks_.reply(client, apptype, appid, kKindMatch, sub, m.SerializeAsString(), session);
}

// The pointer is good until the entry is erased or replaced by a new sign-up, so fetch it anew in
// each callback instead of capturing it.
LoopbackMatch::Entry* LoopbackMatch::entryOf(int client) {
    auto it = entries_.find(client);
    return it == entries_.end() ? nullptr : it->second.get();
}

bool LoopbackMatch::onMatchDetail(int client, const bs::hallclient::GetMatchDetailReq& request) {
    // False means the plan is another one and nothing was sent, which leaves the request to the
    // caller.
    if (request.plan_id() != kPlanId) return false;
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(kPlanId);
    detail.set_app_id(kMatchAppId);
    detail.set_detail_titlematch(planTitle().SerializeAsString());
    detail.set_buff_simple_info(planInfo().SerializeAsString());
    hooks_.reply(client, kAppList, 2, kKindHall, kMatchDetailRsp, detail.SerializeAsString(), 0);
    return true;
}

// ---- sign-up and entry ----

bool LoopbackMatch::onJoin(int client, const bs::matchclient::JoinReq& request) {
    if (request.plan_id() != kPlanId) return false;
    const Player* player = hooks_.player(client);
    // Before the login there is nobody to sign up; the request still counts as handled, though no
    // answer goes out.
    if (!player) return true;
    const std::int64_t session = sessionOf(client);
    bs::matchclient::JoinRsp answer;
    answer.set_is_cancel(request.is_cancel());
    answer.set_plan_id(kPlanId);
    answer.set_plan_type(kPlanType);
    answer.set_game_kind(kGameKind);
    answer.set_match_id(kMatchId);
    answer.set_result(0);
    // A full-count plan: the game opens on the sign-up and waits there.
    answer.set_is_fullmatch(!request.is_cancel());
    toClient(client, kAppMatch, kMatchAppId, kJoinRsp, answer, session);
    // Erasing the entry ends its life token, so progress and start steps still queued from the
    // sign-up do nothing when they come due.
    if (request.is_cancel()) {
        entries_.erase(client);
        return true;
    }
    auto entry = std::make_unique<Entry>();
    // A copy, so the entry does not depend on how long the hook's pointer stays valid.
    entry->player = *player;
    // Weak on purpose: a shared pointer in the tasks would keep the token alive and the expiry
    // checks would never stop them.
    const std::weak_ptr<int> life = entry->life;
    // A second sign-up replaces the first entry, whose token expires here, so the client does not
    // get two interleaved progress series.
    entries_[client] = std::move(entry);
    // The other seats are the world's and sign up one after another while
    // the player waits; the match starts once the plan is full.
    for (int signedUp = 1; signedUp <= kPlayers; ++signedUp) {
        // Counts 1 to 4 are due after 0, 700, 1400 and 2100 ms. The first stands for the player
        // and is queued like the others, after the join answer was sent.
        hooks_.after(client, kFillStep * (signedUp - 1), [this, client, session, life, signedUp] {
            if (life.expired()) return;
            bs::matchclient::FixedNumberPlanRsp progress;
            progress.set_signup_count(signedUp);
            progress.set_need_count(kPlayers);
            toClient(client, kAppMatch, kMatchAppId, kFixedNumberPlanRsp, progress, session);
        });
    }
    // Due at 700 * 3 + 500 = 2600 ms, half a second after the fourth seat was reported.
    hooks_.after(client, kFillStep * (kPlayers - 1) + kStartDelay, [this, client, session, life] {
        if (life.expired()) return;
        bs::matchclient::MatchStart start;
        start.set_plan_id(kPlanId);
        start.set_match_id(kMatchId);
        start.set_group_id(kGroupId);
        start.set_game_kind(kGameKind);
        start.set_rank_appid(kRankAppId);
        start.set_plan_name(kPlanName);
        toClient(client, kAppMatch, kMatchAppId, kMatchStart, start, session);
    });
    return true;
}

bool LoopbackMatch::onEnter(int client, const bs::matchclient::EnterMatchReq& request) {
    if (request.match_id() != kMatchId) return false;
    const std::int64_t session = sessionOf(client);
    Entry* entry = entryOf(client);
    bs::matchclient::EnterMatchRsp answer;
    answer.set_enter_type(request.enter_type());
    answer.set_match_id(kMatchId);
    answer.set_tablelogic_appid(kTableAppId);
    // Type 2 is the leave request. It shares this branch with an entry that has no sign-up; only
    // the latter gets an error code, and erasing a client that is not in the map does nothing.
    if (request.enter_type() == 2 || !entry) {
        // Leaving, or an entry without a sign-up: the seat goes.
        if (request.enter_type() != 2) {
            answer.set_result_code(1);
            answer.set_result_info("您没有报名这场比赛");
        }
        entries_.erase(client);
        toClient(client, kAppMatch, kMatchAppId, kEnterMatchRsp, answer, session);
        return true;
    }
    // onGameData and the break between turns both require this flag, so it has to be set before
    // the first turn starts.
    entry->entered = true;
    toClient(client, kAppMatch, kMatchAppId, kEnterMatchRsp, answer, session);
    bs::matchclient::StageEvent stage;
    stage.set_is_start(true);
    stage.set_stage_type(kKnockOut);
    stage.set_turns_set(kTurns);
    stage.set_current_turn_index(0);
    // Half of the four players go on to the final, so 2.
    stage.set_promopte_player_count(kPlayers / 2);
    stage.set_rank_appid(kRankAppId);
    stage.set_rank_object(kMatchId);
    toClient(client, kAppMatchPhase, kMatchAppId, kStageEvent, stage, session);
    startTurn(client, *entry);
    return true;
}

// ---- turns ----

void LoopbackMatch::sendTable(int client, const Entry& entry) {
    bs::matchclient::TableStatus status;
    status.set_table_id(tableIdOf(client));
    status.set_table_stat(kTableFormed);
    auto* own = status.add_users_rm();
    own->set_user_id(entry.player.userId);
    // The player sits in seat 1 and endTurn reads his result at delta[1]; keep the two in step.
    own->set_seat_index(1);
    *own->mutable_base_info() = entry.player.base;
    own->set_score(entry.score);
    auto* bot = status.add_users_rm();
    bot->set_user_id(kBotUserId);
    bot->set_seat_index(2);
    bot->mutable_base_info()->set_user_id(kBotUserId);
    bot->mutable_base_info()->set_nick_name(entry.turn == 0 ? "预赛对手" : "决赛对手");
    bot->mutable_base_info()->set_gender(1);
    // The opponent starts each turn with the start score, while the player's own score carries
    // over from the turn before.
    bot->set_score(kStartScore);
    toClient(client, kAppTableLogic, kTableAppId, kTableStatus, status, sessionOf(client));
}

// Starts the round of the current turn, from onEnter for the first and from the timer in endTurn
// for the next. The caller must have set entry.turn already.
void LoopbackMatch::startTurn(int client, Entry& entry) {
    const std::int64_t session = sessionOf(client);
    // The stage event has already announced turn 0, so only the later turn gets its own start
    // event; its player count is 4 >> 1 = 2.
    if (entry.turn > 0) {
        bs::matchclient::OneTurnEvent turn;
        turn.set_is_start(true);
        turn.set_turn_index(entry.turn);
        turn.set_player_count(kPlayers >> entry.turn);
        toClient(client, kAppMatchPhase, kMatchAppId, kOneTurnEvent, turn, session);
    }
    // Built in the first turn and used again in the final, so the callbacks below are set up once
    // and must not depend on the turn.
    if (!entry.table) {
        const std::int64_t tableId = tableIdOf(client);
        // Wraps each table message in a GameData envelope. Everything is captured by value, so the
        // sink holds no reference to the entry.
        auto sink = [this, client, session, tableId](int sub, const google::protobuf::Message& m) {
            bs::matchclient::GameData data;
            data.set_data_id(sub);
            data.set_data(m.SerializeAsString());
            data.set_game_kind(kGameKind);
            data.set_table_id(tableId);
            toClient(client, kAppTableLogic, kTableAppId, kGameData, data, session);
        };
        std::weak_ptr<int> alive = entry.life;
        auto schedule = [this, client, alive](std::chrono::milliseconds delay,
                                              std::function<void()> task) {
            // The token is tested when the task comes due, not when it is queued: by then the
            // entry, and the table it owns, may be gone.
            hooks_.after(client, delay, [alive, task = std::move(task)] {
                if (!alive.expired()) task();
            });
        };
        // The connection number is added to the seed, so different connections get tables with
        // different seeds.
        entry.table = std::make_unique<TwoDdzTable>(1, seed_ + static_cast<std::uint32_t>(client),
                                                    timing_, baseScore_, sink, schedule);
        // Looks the entry up by client, since a captured reference could dangle; without an entry
        // the result is dropped.
        entry.table->onRoundEnd = [this, client](const TwoDdzTable::Result& result) {
            if (Entry* e = entryOf(client)) endTurn(client, *e, result);
        };
    }
    // Table status and round start go out before startRound, so whatever the table sends through
    // the sink arrives after the client has heard of the table and the round.
    sendTable(client, entry);
    bs::matchclient::RoundStart start;
    start.set_round_index(entry.turn + 1);
    start.set_round_base(baseScore_ * (entry.turn + 1));
    start.set_round_strid("match-" + std::to_string(client) + "-" + std::to_string(entry.turn + 1));
    toClient(client, kAppTableLogic, kTableAppId, kRoundStart, start, session);
    entry.table->startRound();
}

// Books a finished round. A delta of exactly 0 counts as lost. entry.turn still names the turn
// just played here; it is raised only when the break is over.
void LoopbackMatch::endTurn(int client, Entry& entry, const TwoDdzTable::Result& result) {
    const bool won = result.delta[1] > 0;
    entry.score += result.delta[1];
    const bool last = entry.turn + 1 >= kTurns;
    bs::matchclient::OneTurnEvent turn;
    turn.set_is_start(false);
    turn.set_turn_index(entry.turn);
    turn.set_rank_no(won ? 1 : 2);
    turn.set_score(entry.score);
    turn.set_player_count(kPlayers >> entry.turn);
    // Winning the first turn gives 4 >> 1 = 2 players promoted; after a loss or the final it is 0.
    turn.set_promote_count(won && !last ? (kPlayers >> (entry.turn + 1)) : 0);
    turn.set_promote_stat(won ? 1 : 0);
    turn.set_playing_table_count(0);
    toClient(client, kAppMatchPhase, kMatchAppId, kOneTurnEvent, turn, sessionOf(client));
    // A win in the first turn is the one case that plays on. Otherwise the final gives rank 1 or 2
    // and a first-turn loss rank 3.
    if (!won || last) {
        // Out in the first turn: third; the final decides first and second.
        finish(client, entry, last ? (won ? 1 : 2) : 3);
        return;
    }
    // Looks the entry up when the break ends. If the player has left, or has signed up anew
    // without entering yet, the turn is not raised and no round starts.
    hooks_.after(client, kTurnBreak, [this, client] {
        Entry* e = entryOf(client);
        if (!e || !e->entered) return;
        ++e->turn;
        startTurn(client, *e);
    });
}

// Reached from inside the table's own onRoundEnd callback, so the table object must not be
// destroyed in here. Clearing `entered` at the end is what makes onGameData refuse further play.
void LoopbackMatch::finish(int client, Entry& entry, int rank) {
    const std::int64_t prize = prizeFor(rank);
    // Keyed by user id and overwritten by the next finished match. A first-turn loss is stored as
    // {3, 100, 1}, a won final as {1, 1000, 2}.
    outcomes_[entry.player.userId] = {rank, prize, entry.turn + 1};
    engine::logLine("test world: match over, rank %d, prize %lld gold", rank,
                    static_cast<long long>(prize));
    // The balance first, so that the hall shows it once the player is back.
    hooks_.award(client, prize);
    bs::matchclient::MatchPrize message;
    message.set_rank_no(rank);
    auto* item = message.add_prize_items();
    item->set_item_id(kFundGold);
    item->set_item_name(kPrizeName);
    item->set_item_count(prize);
    message.set_prize_words("获得第" + std::to_string(rank) + "名，奖励" + std::to_string(prize) +
                            kPrizeName);
    toClient(client, kAppMatchPhase, kMatchAppId, kMatchPrize, message, sessionOf(client));
    // The table goes; the entry stays until the player leaves or signs up again.
    entry.entered = false;
}

bool LoopbackMatch::onGameData(int client, const bs::matchclient::GameData& data) {
    // The table id follows from the connection (client 3 has 6003), so data for another table is
    // left to the caller.
    if (data.table_id() != tableIdOf(client)) return false;
    Entry* entry = entryOf(client);
    // Such data is addressed to the match but has no running game, so it is logged and reported as
    // handled without a reply.
    if (!entry || !entry->table || !entry->entered) {
        engine::logLine("test world: match game data without a table, refused");
        return true;
    }
    entry->table->onClientMessage(data.data_id(), data.data());
    return true;
}

// Also expires the life token and so stops the queued steps; recorded outcomes stay.
void LoopbackMatch::onClientLeft(int client) { entries_.erase(client); }

std::optional<LoopbackMatch::Outcome> LoopbackMatch::outcome(std::int64_t userId) const {
    auto it = outcomes_.find(userId);
    if (it == outcomes_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tools
