// The match flow of the base: construction and state, the dispatch of the
// session's MatchClient messages to the handlers, the handlers themselves
// and the shared overlays.
#include "match/game/MatchGame.h"

#include <algorithm>

#include "common/MatchViewKit.h"
#include "common/redBag_waitAni.h"
#include "core/GameCmdDefine.h"
#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "hall/RichMarqueeBar.h"
#include "hub/DataTrans.h"
#include "match/game/MatchResult.h"
#include "match/game/PrizeDetailView.h"
#include "match/game/WaitForNextStageView.h"
#include "match/game/WaitStartView.h"

namespace match::game {
namespace {

namespace MC = core::cmd::CMDID_MatchClient;

core::UserInfo& user() { return core::UserInfo::getInstance(); }
hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }
engine::Director& director() { return engine::Director::getInstance(); }

// Shorthand that keeps the handlers to one line per message; the type argument picks the protobuf
// message the bytes are read as.
template <class T>
T parse(const std::string& bytes) {
    return core::protoTrans::parseAs<T>(bytes);
}

// The two table_stat values onTableStatusRsp tells apart. A status with any other value starts no
// wait animation there, yet still passes its players on.
constexpr int kTableFormed = 1;
constexpr int kTableSplit = 2;
constexpr const char* kReadyTimer = "matchFirstReady";
// Node names double as "already shown" flags: the handlers look a panel up by name before they add
// or cover it, so the name set and the name searched must stay the same.
constexpr const char* kResultName = "MatchResult";
constexpr const char* kNextStageName = "WaitNextStageView";
constexpr float kStageEventBelowTop = 180;

}  // namespace

// Lists the sub ids that have a handler of their own. onMatchRead consults only the ids, and
// callHandler holds the matching switch, so a new message needs an entry here as well as a case
// there; with the case alone it would still go to onMatchData.
const std::vector<MatchGame::HandlerKey>& MatchGame::handlerTable() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // returned reference.
    static const std::vector<HandlerKey> table{
        {MC::IDPlayerActionRsp, "onPlayerAction"},
        {MC::IDTableStatusInd, "onTableStatus"},
        {MC::IDGameData, "onGameData"},
        {MC::IDRankInfoRsp, "onRankInfo"},
        {MC::IDRoundStart, "onRoundStart"},
        {MC::IDRoundEnd, "onRoundEnd"},
        {MC::IDDieoutStageEnding, "onDieoutStageEnding"},
        {MC::IDOneTurnEvent, "onOneTurnEvent"},
        {MC::IDStageEvent, "onStageEvent"},
        {MC::IDMatchPrize, "onMatchPrize"},
        {MC::IDBaseScoreEvent, "onBaseScore"},
        {MC::IDFixedNumberPlanRsp, "onFixedNumberPlan"},
        {MC::IDTimeLimitedTaskInd, "onTimeLimitedTaskInd"},
        {MC::IDDuelActionInd, "onDueActionInd"},
        {MC::IDSetHealthTakeRsp, "onSetHealthTake"},
    };
    return table;
}

MatchGame::MatchGame() = default;

MatchGame::~MatchGame() {
    // The global dispatcher must not keep calling a client that is gone.
    if (rollListener_) director().getEventDispatcher().removeEventListener(rollListener_);
    // The ready timer is scheduled with this object as its target, so nothing may stay scheduled
    // under that address once the object is gone.
    director().getScheduler().unscheduleAllForTarget(this);
}

// Runs after make_shared has finished rather than in the constructor: only then does the virtual
// onCreate reach the subclass and shared_from_this work. The reset comes first so that what
// onCreate sets, such as a player count of 4, is not overwritten by the default of 3.
void MatchGame::construct() {
    initMatchData();
    onCreate();
}

// Resets the state, player count, game type and player map only. The turn counters, the promote
// count and the list of player ids keep their values, so a later call from a subclass does not
// clear them.
void MatchGame::initMatchData() {
    _bMatchState = 0;
    _playerCount = kDefaultPlayerCount;
    _gameType = G_GameType::EPoker;
    _tblPlayerInfo.clear();
}

bool MatchGame::offers(hub::GameOp op) const {
    switch (op) {
        case hub::GameOp::getMyTag:
        case hub::GameOp::getMatchState:
            return true;
        case hub::GameOp::initTaskNotifyBtn:
        case hub::GameOp::requestGameData:
            return false;
    }
    // Reached only for a value outside the listed enumerators, which counts as not offered.
    return false;
}

// A subclass that overrides one of these two handlers must also return true for its sub id here.
// Otherwise onMatchRead sends the message to onMatchData and the override is not reached by the
// dispatch.
bool MatchGame::offersHandler(int subId) const {
    return subId != MC::IDDuelActionInd && subId != MC::IDSetHealthTakeRsp;
}

void MatchGame::showWaitView(std::optional<bool> waiting) {
    // An empty optional is not equal to one holding false, so it gives state 1 just as true does;
    // only an explicit false gives 2. exitMatch and leaveSteps later choose the way out by this
    // value.
    _bMatchState = waiting == std::optional<bool>(false) ? 2 : 1;
}

// ---- dispatch ----

void MatchGame::onMatchRead(int subId, const std::string& bytes, std::int64_t session) {
    const auto& table = handlerTable();
    // A linear search is enough for a table this short, and it needs no particular order of the
    // entries.
    const bool known = std::any_of(table.begin(), table.end(),
                                   [subId](const HandlerKey& key) { return key.subId == subId; });
    // Both tests must hold: the id is in the table and the client says it has the handler. A duel
    // message in the plain base passes the first and fails the second, so it ends in onMatchData.
    if (known && offersHandler(subId)) {
        callHandler(subId, bytes, session);
        return;
    }
    onMatchData(subId, bytes, session);
}

// The handlers are virtual, so each case lands in the subclass's override where there is one. The
// base work of that message, including its hook, then happens only if the override calls the base
// version.
void MatchGame::callHandler(int subId, const std::string& bytes, std::int64_t session) {
    switch (subId) {
        case MC::IDPlayerActionRsp:
            return onPlayerActionRsp(bytes, session);
        case MC::IDTableStatusInd:
            return onTableStatusRsp(bytes, session);
        case MC::IDGameData:
            return onGameDataRsp(bytes, session);
        case MC::IDRankInfoRsp:
            return onRankInfoRsp(bytes, session);
        case MC::IDRoundStart:
            return onRoundStartRsp(bytes, session);
        case MC::IDRoundEnd:
            return onRoundEndRsp(bytes, session);
        case MC::IDDieoutStageEnding:
            return onDieoutStageEndingRsp(bytes, session);
        case MC::IDOneTurnEvent:
            return onOneTurnEventRsp(bytes, session);
        case MC::IDStageEvent:
            return onStageEventRsp(bytes, session);
        case MC::IDMatchPrize:
            return onMatchPrizeRsp(bytes, session);
        case MC::IDBaseScoreEvent:
            return onBaseScoreRsp(bytes, session);
        case MC::IDFixedNumberPlanRsp:
            return onFixedNumberPlanRsp(bytes, session);
        case MC::IDTimeLimitedTaskInd:
            return onTimeLimitedTaskIndRsp(bytes, session);
        case MC::IDDuelActionInd:
            return onDueActionIndRsp(bytes, session);
        case MC::IDSetHealthTakeRsp:
            return onSetHealthTakeRsp(bytes, session);
        // An id that is in the table but has no case here still reaches the subclass as raw data
        // instead of being dropped.
        default:
            return onMatchData(subId, bytes, session);
    }
}

void MatchGame::onMatchData(int, const std::string&, std::int64_t) {}

// Serves a subclass that turns the sub id on in offersHandler without overriding the handler: the
// message still arrives in onMatchData, under its own id.
void MatchGame::onDueActionIndRsp(const std::string& bytes, std::int64_t session) {
    onMatchData(MC::IDDuelActionInd, bytes, session);
}

void MatchGame::onSetHealthTakeRsp(const std::string& bytes, std::int64_t session) {
    onMatchData(MC::IDSetHealthTakeRsp, bytes, session);
}

// The base only logs the size; a game overrides this to read its own protocol.
void MatchGame::onDataRead(int dataId, const std::string& data) {
    engine::logLine("match game: game data %d of %zu bytes", dataId, data.size());
}

// ---- handlers ----

void MatchGame::onRoundStartRsp(const std::string& bytes, std::int64_t session) {
    const auto start = parse<bs::matchclient::RoundStart>(bytes);
    // The hook runs before the base hides the overlay, sets the base score and stores the round
    // id, so it must take those from the message and not from the client's state.
    onRoundStart(start, bytes);
    // With false the view is hidden if it exists and is not created just to be hidden.
    getMatchView(KViewLayer::EWaitNextStage, false);
    // Asks for the ranks of the players in the latest table status; before the first status
    // nothing is sent.
    sendRankListReq(session);
    setBaseScore(start.round_base());
    user().setRoundID(start.round_strid());
    // This is the amount animation that onTimeLimitedTaskIndRsp adds under the same name. It must
    // not stay over the new round.
    if (getChildByName("getRedBagAni")) removeChildByName("getRedBagAni");
}

void MatchGame::onRoundEndRsp(const std::string& bytes, std::int64_t) {
    const auto end = parse<bs::matchclient::RoundEnd>(bytes);
    onRoundEnd(end, bytes);
    // Moved on after the hook, so onRoundEnd still sees the _curTurn of the round that has just
    // ended.
    _curTurn = common::nextTurn(end.turn_index());
}

void MatchGame::onStageEventRsp(const std::string& bytes, std::int64_t session) {
    const auto stage = parse<bs::matchclient::StageEvent>(bytes);
    // The rank ids are stored only from an event that is not a start; a start event leaves the
    // stored ones as they are.
    if (!stage.is_start()) {
        user().set_rank_appid(session, stage.rank_appid());
        user().set_rank_objectid(session, stage.rank_object());
    }
    // Unlike the round end, the fields are updated before the hook, so onStageEvent can read the
    // new stage from the client. The turn total is used later by onOneTurnEventRsp and the promote
    // count by onDieoutStageEndingRsp.
    _curTurn = common::nextTurn(stage.current_turn_index());
    _stageType = stage.stage_type();
    _allTurnCnt = stage.turns_set();
    _promoteCnt = stage.promopte_player_count();
    onStageEvent(stage, bytes);
}

// Creates the view on first use and makes it visible. The callers go on to use _waitForNextStage
// without a null check, so this call has to come before they touch it.
void MatchGame::showNextStage(int tables) {
    auto view = std::static_pointer_cast<WaitForNextStageView>(
        getMatchView(KViewLayer::EWaitNextStage, true));
    view->setRemainTables(tables);
}

void MatchGame::onOneTurnEventRsp(const std::string& bytes, std::int64_t) {
    const auto turn = parse<bs::matchclient::OneTurnEvent>(bytes);
    // Any turn event means that the wait for the start is over, whether the turn begins or ends.
    getMatchView(KViewLayer::EWaitStart, false);
    if (turn.is_start()) {
        getMatchView(KViewLayer::EWaitNextStage, false);
    } else {
        // The finished table is cleared before the waiting view is shown over it.
        clearTable();
        showNextStage(turn.playing_table_count());
        // Has to precede stageSlots, which works out the slots from the turn that comes next and
        // the turn total of the last stage event.
        _curTurn = common::nextTurn(turn.turn_index());
        const common::StageSlots slots = common::stageSlots(_allTurnCnt, _curTurn);
        _waitForNextStage->setViewParameters(1, slots.current, slots.first, _playerCount);
        _waitForNextStage->setJinJiCnt(turn.promote_count());
        // Kept as well as shown, because the end of a die-out stage takes its promote count from
        // here and not from its own message.
        _promoteCnt = turn.promote_count();
        showWaitAni("");
    }
    // Called for a start and for an end alike; the hook tells them apart by is_start().
    onOneTurnEvent(turn);
}

void MatchGame::onDieoutStageEndingRsp(const std::string& bytes, std::int64_t session) {
    const auto ending = parse<bs::matchclient::DieoutStageEnding>(bytes);
    clearTable();
    showWaitAni("");
    // The reply comes back through onRankInfoRsp, where ownRank puts the player's place on the
    // waiting view.
    sendRankListReq(session);
    showNextStage(ending.playing_table_count());
    // The turn slots are passed as 0 here, whereas the end of a turn passes the ones from
    // stageSlots.
    _waitForNextStage->setViewParameters(1, 0, 0, _playerCount);
    // The count is 0 if neither a stage event nor the end of a turn has supplied one yet.
    _waitForNextStage->setJinJiCnt(_promoteCnt.value_or(0));
    onDieoutStageEnding(ending, bytes);
}

// Updates the view only if it already exists. The rank is not stored, so a view created later
// shows no rank until another reply arrives.
void MatchGame::ownRank(std::int64_t userId, int rank, int players) {
    // Ids travel as 64-bit numbers; the own id is compared as one.
    if (userId == user().getUserID() && _waitForNextStage)
        _waitForNextStage->setRank(rank, players);
}

void MatchGame::onRankInfoRsp(const std::string& bytes, std::int64_t) {
    const int planType = getCurrentPlanType();
    // Leaves before parsing. As getCurrentPlanType answers kFreeMatch when no match is known, a
    // rank reply that arrives without a current match is dropped here too.
    if (planType == kFreeMatch || planType == 0) return;
    const auto ranks = parse<bs::matchclient::MatchRankData>(bytes);
    bs::matchclient::TopRankList top;
    // The top list is a serialized message inside the reply. A failed parse can leave some fields
    // filled, so the list is emptied and only the other users are used.
    if (!top.ParseFromString(ranks.top_rank_data())) top.Clear();
    std::vector<RankEntry> list;
    const auto take = [&](const bs::matchclient::TopRankList& from, bool top) {
        // Parallel lists: an entry needs at least its id and its rank.
        const int n = std::min(from.user_id_size(), from.user_rank_size());
        // The optional lists may be shorter. With 3 ids, 2 ranks and 1 score there are two
        // entries, and the second keeps the default score of 0.
        for (int i = 0; i < n; ++i) {
            RankEntry entry;
            entry.userId = from.user_id(i);
            entry.rankingId = from.user_rank(i);
            if (i < from.user_score_size()) entry.userscore = from.user_score(i);
            if (i < from.nick_name_size()) entry.nickname = from.nick_name(i);
            // Comes before the duplicate check, so it also runs for entries that are then skipped.
            // If the own id is in both lists, the rank from other_users is set last and stays on
            // the view.
            ownRank(entry.userId, entry.rankingId, ranks.current_count());
            const bool listed = std::any_of(list.begin(), list.end(), [&](const RankEntry& e) {
                return e.userId == entry.userId;
            });
            // Entries of the top list always go in; one of the other users is added only if the id
            // is not there yet. That is why the top list has to be taken first.
            if (top || !listed) list.push_back(std::move(entry));
        }
    };
    take(top, true);
    take(ranks.other_users(), false);
    // Stable, so equal ranks keep the order in which they were added. Top ranks 1 and 2 with other
    // ranks 2 and 5 give 1, 2 from the top list, 2 from the others, 5.
    std::stable_sort(list.begin(), list.end(), [](const RankEntry& a, const RankEntry& b) {
        return a.rankingId < b.rankingId;
    });
    onRankInfo(list, ranks);
}

// GameData is only an envelope: the inner id and bytes are the game's own protocol and are handed
// on unread.
void MatchGame::onGameDataRsp(const std::string& bytes, std::int64_t) {
    const auto data = parse<bs::matchclient::GameData>(bytes);
    onDataRead(data.data_id(), data.data());
}

void MatchGame::onMatchPrizeRsp(const std::string& bytes, std::int64_t) {
    const auto prize = parse<bs::matchclient::MatchPrize>(bytes);
    showWaitAni("");
    getMatchView(KViewLayer::EWaitNextStage, false);
    // From here on exitMatch goes straight back to the plaza without asking, because the match is
    // over.
    _bMatchState = 0;
    const auto item = getMatchItem();
    // Without a known match the panel shows no title.
    const std::string title = item ? item->show_title() : "";
    std::vector<MatchPrizeEntry> prizes;
    for (const auto& entry : prize.prize_items())
        prizes.push_back({entry.item_id(), entry.item_name(), entry.item_count()});
    // One result panel at a time. A second prize message while the panel is up still resets the
    // state above, but it changes neither the panel nor calls onMatchPrize.
    if (getChildByName(kResultName)) return;
    auto panel = MatchResult::create();
    panel->setName(kResultName);
    // The first argument says whether anything was won, judged by the prize list alone and not by
    // the rank.
    panel->setResult(!prizes.empty(), title, prize.rank_no(), prizes);
    addChild(panel, KViewLayer::EMatchPrize);
    onMatchPrize(prize, bytes);
}

void MatchGame::onTableStatusRsp(const std::string& bytes, std::int64_t session) {
    const auto status = parse<bs::matchclient::TableStatus>(bytes);
    user().set_table_id(session, status.table_id());
    _tblPlayerInfo.clear();
    // emplace gives a fresh empty list and also marks it as present, which is what sendRankListReq
    // tests.
    _tblPlayerUserId.emplace();
    // The same players again, keyed by the id as text, in the form UpdateTableUsers takes. The
    // client's own map keeps numeric keys.
    std::map<std::string, bs::types::UserRoomInfo> byText;
    for (const auto& player : status.users_rm()) {
        _tblPlayerInfo[player.user_id()] = player;
        _tblPlayerUserId->push_back(player.user_id());
        byText[std::to_string(player.user_id())] = player;
        // The own seat is taken only from the entry with the own id; if the status does not list
        // the player, the stored seat stays.
        if (player.user_id() == user().getUserID()) user().set_seat_id(player.seat_index());
    }
    user().UpdateTableUsers(std::move(byText));
    if (user().getCurMatchDetail()) {
        if (const auto item = getMatchItem()) setMatchName(item->show_title());
    }
    const int planType = getCurrentPlanType();
    if (status.table_stat() == kTableFormed) {
        clearTable();
        // Plan type 1 gets its own mode; every other type, including the 10 returned when no match
        // is known, gets the table-found one.
        showWaitAni(planType == 1 ? "MatchStart" : "PeiZhuo_Success");
    } else if (status.table_stat() == kTableSplit && (planType == 2 || planType == 3)) {
        // The "Wait" animation must not cover a result or a next-stage view. The view may exist
        // but be hidden, so its visibility is tested too.
        const bool nextStageShown = _waitForNextStage && _waitForNextStage->isVisible();
        if (!getChildByName(kResultName) && !nextStageShown) showWaitAni("Wait");
    }
    // A split table no longer has these players seated, so only the other statuses hand them to
    // the game. onTableStatus below gets them in either case.
    if (status.table_stat() != kTableSplit) setUserRoomInfo(_tblPlayerInfo, session);
    onTableStatus(_tblPlayerInfo, status);
}

void MatchGame::onBaseScoreRsp(const std::string& bytes, std::int64_t) {
    const auto event = parse<bs::matchclient::BaseScoreEvent>(bytes);
    setBaseScore(event.base_score());
    onBaseScore(event, bytes);
}

// Showing the view is part of the update: the first progress message creates it, and a later one
// brings it back if it was hidden. The view reads the raw bytes itself.
void MatchGame::onFixedNumberPlanRsp(const std::string& bytes, std::int64_t) {
    auto view = std::static_pointer_cast<WaitStartView>(getMatchView(KViewLayer::EWaitStart, true));
    view->setProgress(bytes);
}

void MatchGame::onPlayerActionRsp(const std::string& bytes, std::int64_t) {
    const auto reply = parse<bs::matchclient::PlayerActionRsp>(bytes);
    // A refusal only shows the server's text. The table is left as it is and the success hook is
    // not called.
    if (reply.result_code() != 0) {
        hubOf().onTip(reply.result_info(), 1);
        return;
    }
    clearTable();
    onPlayerActionSuccess(reply, bytes);
}

// ---- sends ----

void MatchGame::sendGameData(int subId, const google::protobuf::Message& message) {
    hubOf().sendGameDataToC(subId, message.SerializeAsString());
}

void MatchGame::sendPlayerReadyReq() {
    const auto item = getMatchItem();
    // The request is only for matches of plan type 10. Unlike getCurrentPlanType, a missing match
    // does not count as one here.
    if (!item || item->plan_type() != kFreeMatch) return;
    // The callback holds this token weakly. life_ dies with the client, so an expired token means
    // that `this` may no longer be used.
    std::weak_ptr<int> alive = life_;
    _schedulerReady = director().getScheduler().scheduleForTarget(
        [this, alive](float) {
            if (alive.expired()) return;
            // Forgets the timer before sending, so that onExit does not try to cancel one that has
            // already fired.
            _schedulerReady.reset();
            hubOf().SendPlayerReady();
        },
        this, kReadyTimer, 0, 0, kReadyDelay, false, life_);
}

void MatchGame::sendRankListReq(std::int64_t session) {
    // Before the first table status there is no list and nothing is sent. A status without players
    // leaves an empty list, and that one is sent.
    if (!_tblPlayerUserId) return;
    hubOf().onSend_getListRank(*_tblPlayerUserId, session);
}

// ---- the current match ----

std::optional<bs::hallclient::TitleMatchItem> MatchGame::getMatchItem() const {
    return common::currentMatchItem();
}

int MatchGame::getCurrentPlanType() const {
    const auto item = getMatchItem();
    // No known match reads as a free match, so callers that must tell the two apart have to ask
    // getMatchItem instead.
    return item ? item->plan_type() : kFreeMatch;
}

// ---- overlays ----

engine::NodePtr MatchGame::getMatchView(int slot, bool show) {
    const engine::Size win = director().getWinSize();
    switch (slot) {
        case KViewLayer::EWaitStart:
            if (!_waitstartview && show) {
                _waitstartview = WaitStartView::create();
                // The client owns the view and the view owns this callback. A strong pointer in it
                // would close a cycle and neither would ever be freed.
                std::weak_ptr<engine::Node> weak = shared_from_this();
                _waitstartview->setCallBack([weak](engine::ui::Widget& sender, int type) {
                    if (auto self = std::static_pointer_cast<MatchGame>(weak.lock()))
                        self->touchEventWaitView(sender, type);
                });
                addChild(_waitstartview, KViewLayer::EWaitStart);
            }
            if (_waitstartview) _waitstartview->show(show);
            return _waitstartview;
        case KViewLayer::EStageEvent:
            if (!_stageevent) {
                _stageevent = engine::Node::create();
                _stageevent->setName("StageEvent");
                _stageevent->setAnchorPoint({0.5f, 1.0f});
                // With the anchor at the top centre this fixes the upper edge: in a window 720
                // high it lies at y = 540.
                _stageevent->setPosition(win.width / 2, win.height - kStageEventBelowTop);
                addChild(_stageevent, KViewLayer::EStageEvent);
            }
            return _stageevent;
        case KViewLayer::ENewMatchInfo:
            if (!_newMatchInfo) {
                _newMatchInfo = common::redBag_waitAni::create();
                _newMatchInfo->setPosition(win.width / 2, win.height / 2);
                addChild(_newMatchInfo, KViewLayer::ENewMatchInfo);
            }
            return _newMatchInfo;
        case KViewLayer::EWaitNextStage:
            if (!_waitForNextStage && show) {
                _waitForNextStage = WaitForNextStageView::create();
                _waitForNextStage->setName(kNextStageName);
                addChild(_waitForNextStage, KViewLayer::EWaitNextStage);
            }
            if (_waitForNextStage) _waitForNextStage->setVisible(show);
            return _waitForNextStage;
        default:
            return nullptr;
    }
}

void MatchGame::showWaitAni(const std::string& mode) {
    // Other kinds of game return before the overlay is even created, so the handlers may call this
    // without checking the type.
    if (_gameType != G_GameType::EPoker) return;
    std::static_pointer_cast<common::redBag_waitAni>(getMatchView(KViewLayer::ENewMatchInfo, true))
        ->setShowMode(mode);
}

void MatchGame::showPrizeView() {
    if (getChildByName("PrizeView")) return;
    auto view = PrizeDetailView::create();
    view->setName("PrizeView");
    view->setPrizeText();
    addChild(view, KViewLayer::EPrizeView);
}

// Builds one line per entry. Ranks 1 to 1 with gold "500", vouchers "20" and the award "X" give
// "第1名金币500+奖券20+X"; ranks 2 to 3 start with "第2-3名".
std::string MatchGame::getPrizeInfo(const std::vector<PrizeInfoEntry>& prizes) {
    std::string text;
    for (const PrizeInfoEntry& prize : prizes) {
        text += prize.rank_begein == prize.rank_end
                    ? "第" + std::to_string(prize.rank_begein) + "名"
                    : "第" + std::to_string(prize.rank_begein) + "-" +
                          std::to_string(prize.rank_end) + "名";
        // The counts are compared as text, so exactly "0" stands for none.
        const bool gold = prize.count_gold != "0";
        const bool vouchers = prize.count_gold_egg != "0";
        if (gold) {
            text += "金币" + prize.count_gold;
            if (vouchers) text += "+奖券" + prize.count_gold_egg;
        } else if (vouchers) {
            text += "奖券" + prize.count_gold_egg;
        }
        if (gold || vouchers) text += "+";
        text += prize.other_award + "\n";
    }
    return text;
}

// ---- entry and exit ----

void MatchGame::onEnter() {
    engine::Layer::onEnter();
    // On the first entry the listeners added in onCreate are still in place, and adding them again
    // would make each event arrive twice.
    if (!leftOnce_) return;
    // Back from under a pushed scene: the exit took the listeners away, and
    // the game goes on, so they come back as they were.
    if (taskEventsWanted_) addTaskListeners();
    if (backKeyWanted_) addBackKeyListener();
    if (_marqueetxt) addRollListener();
}

void MatchGame::onExit() {
    leftOnce_ = true;
    auto& scheduler = director().getScheduler();
    // Leaving cancels a pending ready request, and onEnter does not schedule it again.
    if (_schedulerReady) scheduler.unschedule(kReadyTimer, this);
    _schedulerReady.reset();
    // Takes away the task and back-key listeners, which are bound to this node. The roll listener
    // is not, so it is removed on its own below.
    director().getEventDispatcher().removeEventListenersForTarget(this);
    // Only this client's roll listener: the hall's bars listen to the same
    // event and must keep their messages.
    if (_marqueetxt && rollListener_) {
        director().getEventDispatcher().removeEventListener(rollListener_);
        rollListener_.reset();
    }
    // The subclass cleans up before the layer itself exits. This runs on every exit, also when a
    // pushed scene merely covers the game, so onCleanUp must allow for the game coming back.
    onCleanUp();
    engine::Layer::onExit();
}

}  // namespace match::game
