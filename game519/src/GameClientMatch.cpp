// The messages of the table that reach the game client: the MatchClient
// messages of its session by sub id (seating and round starts here), and the
// game's own messages inside GameData, dispatched by game sub id.
#include <algorithm>
#include <array>
#include <limits>

#include "common/MatchViewKit.h"
#include "common/chest/redBag_firstAni.h"
#include "common/chest/redBag_node.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalAnimation.h"
#include "core/KeptMessage.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "game519/src/CarryDialog.h"
#include "game519/src/GameClient.h"
#include "game519/src/GameEndView.h"
#include "game519/src/GameProtocol.h"
#include "game519/src/MatchInfo.h"
#include "game519/src/MatchLose.h"
#include "game519/src/MatchWin.h"
#include "game519/src/OneTurnEvent.h"
#include "game519/src/Player.h"
#include "game519/src/PrivateRoom2DDZ.h"
#include "game519/src/WaitForNextStageView.h"
#include "game519/src/WaitStartView.h"
#include "host/Host.h"
#include "hub/DataTrans.h"

namespace game519 {
namespace {

namespace MC = core::cmd::CMDID_MatchClient;
using P = GameProtocol;

core::UserInfo& user() { return core::UserInfo::getInstance(); }

constexpr int kTableFormed = 1;
constexpr int kTableBroken = 2;
constexpr int kPlayersChanged = 3;

}  // namespace

void GameClient::onMatchRead(int subid, const std::string& data, std::int64_t session) {
    switch (subid) {
        case MC::IDTableStatusInd:
            onTableStatus(data, session);
            break;
        case MC::IDGameData:
            readGameData(data);
            break;
        case MC::IDRoundStart:
            onRoundStart(data, session);
            break;
        case MC::IDRoundEnd: {
            const auto end = core::protoTrans::parseAs<bs::matchclient::RoundEnd>(data);
            // The next turn; a turn index at the end of its range stays there.
            _curTurn = end.turn_index() < std::numeric_limits<std::int32_t>::max()
                           ? end.turn_index() + 1
                           : end.turn_index();
            if (isPersonal) {
                openCarryDialog(privateRoomNo, isOwner);
                setWaitAniMode("");
            }
            break;
        }
        case MC::IDBaseScoreEvent: {
            const auto event = core::protoTrans::parseAs<bs::matchclient::BaseScoreEvent>(data);
            base_score = event.base_score();
            matchInfo()->setMatchInfo(subid, data);
            break;
        }
        case MC::IDDieoutStageEnding:
            onDieoutStageEnding(data, session);
            break;
        case MC::IDStageEvent:
            onStageEvent(data, session);
            break;
        case MC::IDOneTurnEvent:
            onOneTurnEvent(data, session);
            break;
        case MC::IDMatchPrize:
            onMatchPrize(data);
            break;
        case MC::IDPlayerActionRsp:
            onPlayerActionRsp(data);
            break;
        case MC::IDRankInfoRsp:
            onRankInfo(data);
            break;
        case MC::IDFixedNumberPlanRsp:
            waitStartView()->setProgress(data);
            break;
        case MC::IDDuelActionInd:
            onDuelActionInd(data);
            break;
        case MC::IDTimeLimitedTaskInd:
            onTimeLimitedTaskInd(data);
            break;
        default:
            break;
    }
}

void GameClient::readGameData(const std::string& data) {
    // The game's messages come one or more a turn: each is parsed into one
    // kept message, whose bytes field keeps its buffer from message to
    // message. It is kept apart from any client, so the bytes a handler
    // reads outlive a client that its message closes.
    static auto& kept = *new core::KeptMessage<bs::matchclient::GameData>;
    kept.read(data, [this](const bs::matchclient::GameData& message) {
        onDataRead(message.data_id(), message.data());
    });
}

void GameClient::onTimeLimitedTaskInd(const std::string& data) {
    const auto ind = core::protoTrans::parseAs<bs::matchclient::TimeLimitedTaskInd>(data);
    auto chest = std::dynamic_pointer_cast<common::redBag_node>(redBag);
    if (chest) chest->onTimeLimitedTaskInd(ind);
    if (ind.ind_code() == 5) gameview->headview.setCurJuShu(ind.current_round_count());
    if (ind.ind_code() != 3) return;
    if (ind.get_count() > 0) {
        removeChildByName("getRedBagAni");
        auto amount = core::CXUiViewBase::create<common::redBag_firstAni>();
        const engine::Size win = engine::Director::getInstance().getWinSize();
        amount->setPosition(win.width / 2, win.height / 2);
        addChild(amount, kZDialog + 1, "getRedBagAni");
        amount->setRedBagValue(ind.get_count(), ind.get_count() >= 1000 && !seat_id ? 1 : 0);
    }
    // The gold and beans won with the chest, each on its award pop-up over
    // the table (the match sheet holds both icons).
    const std::pair<const char*, std::pair<std::int64_t, const char*>> awards[] = {
        {"jinbi3.png", {ind.get_gold_count(), "金币"}},
        {"hall_gold.png", {ind.diamond_count(), "金豆"}}};
    for (const auto& [image, award] : awards) {
        if (award.first <= 0) continue;
        core::GlobalAnimation::showGetAwardAni(awardLayer(), image,
                                               engine::ui::TextureResType::PLIST,
                                               std::to_string(award.first) + award.second);
    }
}

engine::NodePtr GameClient::awardLayer() {
    // The pop-ups stand with the chest, above the table's views.
    if (auto layer = getChildByName(kAwardLayer)) return layer;
    auto layer = engine::Node::create();
    addChild(layer, kZDialog, kAwardLayer);
    return layer;
}

std::shared_ptr<MatchInfo> GameClient::matchInfo() {
    return std::dynamic_pointer_cast<MatchInfo>(getSelf_view(kMatchInfo));
}

std::shared_ptr<OneTurnEvent> GameClient::oneTurnEvent() {
    return std::dynamic_pointer_cast<OneTurnEvent>(getSelf_view(kOneTurnEvent));
}

void GameClient::onStageEvent(const std::string& data, std::int64_t session) {
    const auto stage = core::protoTrans::parseAs<bs::matchclient::StageEvent>(data);
    oneTurnEvent()->setStageEvent(data, session);
    if (!stage.is_start()) {
        user().set_rank_appid(session, stage.rank_appid());
        user().set_rank_objectid(session, stage.rank_object());
    }
    _stage_type = stage.stage_type();
    _allTurnCnt = stage.turns_set();
    nPromoteCnt = stage.promopte_player_count();
    // The round indicator of the top bar follows the stage.
    HeadView& bar = gameview->headview;
    if (stage.stage_type() == 2) {
        bar.setMatchCurRound(stage.current_round_index());
        bar.setMatchTotalRound(stage.rush_round());
        for (const auto& panel : player) panel->hideRankingView();
    } else if (stage.stage_type() == 1) {
        bar.setMatchCurRound(stage.current_round_index());
        bar.setMatchTotalRound(stage.rounds_set());
    } else {
        bar.setMatchCurRound(-1);
        bar.setMatchTotalRound(-1);
    }
}

void GameClient::onDataRead(int subid, const std::string& data) {
    // Nothing of a table whose own seat is unknown can be shown.
    if (!seat_id) return;
    switch (subid) {
        case P::SUB_S_GAME_BEGIN:
            round_.onBegin(data);
            break;
        case P::SUB_S_SEND_CARD:
            round_.onSendCard(data);
            break;
        case P::SUB_S_TURN_TO_PLAYER:
            round_.onTurnToPlayer(data);
            break;
        case P::SUB_S_BID_SCORE:
            gameview->killTimer();
            round_.onBidScore(data);
            break;
        case P::SUB_S_BID_SCORE_END:
            gameview->killTimer();
            round_.onBidScoreEnd(data);
            break;
        case P::SUB_S_GIVEUP_FIRST:
            gameview->killTimer();
            round_.onGiveUpFirst(data);
            break;
        case P::SUB_S_OUT_CARD:
            round_.onOutCard(data);
            break;
        case P::SUB_S_GAME_END:
            round_.onGameEnd(data);
            break;
        case P::SUB_S_GAME_DATA:
            round_.onGameDataReply(data);
            break;
        case P::SUB_S_TRUSTEE:
            round_.onSetAuto(data);
            break;
        case P::SUB_S_SCORE_CHANGE:
            round_.onScoreChange(data);
            break;
        case P::SUB_S_PLAYER_CARDS:
            round_.onPlayerCards(data);
            break;
        case P::SUB_S_GOTO_FAILURE:
            round_.OnPlayerGotoFailure(data);
            break;
        default:
            break;
    }
}

// ---- table status ----

void GameClient::onTableStatus(const std::string& data, std::int64_t session) {
    const auto status = core::protoTrans::parseAs<bs::matchclient::TableStatus>(data);
    core::UserInfo& ui = user();
    ui.set_table_id(session, status.table_id());
    const std::string own = std::to_string(host::current().getUserID());
    std::map<std::string, bs::types::UserRoomInfo> users;
    for (const auto& record : status.users_rm()) {
        const std::string id = std::to_string(record.user_id());
        if (id == own) ui.set_seat_id(record.seat_index());
        users[id] = record;
    }
    ui.UpdateTableUsers(users);

    if (status.table_stat() != kTableBroken) {
        setUserRoomInfo(users, session);
        tempUserMap.clear();
        for (const auto& [id, record] : users) {
            tempUserMap[record.seat_index()] = {record.seat_index(),
                                                record.base_info().nick_name()};
        }
    }
    switch (status.table_stat()) {
        case kTableFormed:
            if (auto wait = findSelf_view(kWaitStartView)) removeChild(wait);
            if (const auto planType = currentPlanType()) {
                setWaitAniMode("");
                setWaitAniMode(*planType == 1 ? "MatchStart" : "PeiZhuo_Success");
            }
            gameview->showGameEndView(false);
            gameview->ShowBtnReadyForFreeMatch(false);
            break;
        case kTableBroken:
            onTableBroken();
            break;
        case kPlayersChanged: {
            if (auto it = users.find(own); it != users.end()) {
                totalHealth = healthSum(it->second.health_saving(), it->second.health());
            }
            const bool alone = std::none_of(users.begin(), users.end(),
                                            [&](const auto& entry) { return entry.first != own; });
            if (alone) playerAt(2).setVisible(false);
            break;
        }
        default:
            break;
    }
}

void GameClient::onTableBroken() {
    // From now on game messages are dropped until a table names the seat again.
    seat_id.reset();
    const std::optional<int> planType = currentPlanType();
    if (!planType) return;
    switch (*planType) {
        case 2:
        case 3:
            if (!getChildByName("MatchLose") && !getChildByName("MatchWin") &&
                !getChildByName("WaitForNextStageView")) {
                setWaitAniMode("Wait");
            }
            break;
        case 10: {
            const auto& detail = user().getCurMatchDetail();
            const auto title =
                core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch());
            gameview->ShowBtnReadyForFreeMatch(true, title ? title->seconds_next_round() : 0);
            break;
        }
        case 5: {
            std::weak_ptr<engine::Node> weak = shared_from_this();
            hub::DataTrans::getInstance().onTip(kTableDissolved, 1, [weak] {
                if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock())) {
                    hub::DataTrans::getInstance().QuitMatch(self->getMyTag());
                }
                return true;
            });
            break;
        }
        default:
            break;
    }
    playerAt(1).setVisible(false);
    playerAt(2).setVisible(false);
}

void GameClient::setUserRoomInfo(const std::map<std::string, bs::types::UserRoomInfo>& users,
                                 std::int64_t session) {
    std::vector<std::int64_t> ids;
    for (const auto& [id, record] : users) ids.push_back(record.user_id());
    myUserID = host::current().getUserID();
    // Only a table that lists the own user in a seat of the table gives a seat.
    seat_id.reset();
    if (auto own = users.find(std::to_string(myUserID)); own != users.end()) {
        const int seat = own->second.seat_index();
        if (seat >= 1 && seat <= P::MAX_USERS) seat_id = seat;
    }
    if (seat_id) {
        for (const auto& [id, record] : users) {
            const int chair = *switchchair(record.seat_index());
            playerAt(chair).setUserInfo(record, chair);
        }
    }
    hub::DataTrans::getInstance().onSend_getListRank(ids, session);
}

// ---- round start ----

void GameClient::onRoundStart(const std::string& data, std::int64_t session) {
    const auto start = core::protoTrans::parseAs<bs::matchclient::RoundStart>(data);
    removeChildByName("WaitForNextStageView");
    if (auto overlay = findSelf_view(kGameEndView)) overlay->setVisible(false);
    if (auto wait = findSelf_view(kWaitStartView)) removeChild(wait);

    gameview->init_value();
    gameview->HeadView_Show();
    // A free match's rule and start buttons ask for the ready a round
    // start answers: they go with it (a client that readied by itself never
    // pressed them).
    showBtnRuleAndStart(false);
    std::vector<std::int64_t> seated;
    for (const auto& panel : player) {
        panel->setVisible(true);
        if (panel->getUserId() != 0) seated.push_back(panel->getUserId());
    }
    hub::DataTrans::getInstance().onSend_getListRank(seated, session);

    base_score = start.round_base();
    gameview->setBaseScore(base_score);
    service_fee = start.service_fee();
    gameview->showXiaoHaoAni(service_fee);
    if (isPersonal) setWaitAniMode("");
    const std::optional<int> planType = currentPlanType();
    if (planType && *planType != 10 && *planType != 5 && _stage_type != 0) {
        gameview->headview.setMatchCurRound(start.round_index());
    }
    user().setRoundID(start.round_strid());
}

// ---- stages, turns, ranks ----

std::shared_ptr<WaitForNextStageView> GameClient::waitForNextStageView() {
    if (auto view = getChildByName<WaitForNextStageView>("WaitForNextStageView")) return view;
    auto view = WaitForNextStageView::create();
    addChild(view, kZMatchResult - 1, "WaitForNextStageView");
    return view;
}

void GameClient::requestSeatedRanks(std::int64_t session) {
    std::vector<std::int64_t> seated;
    for (const auto& panel : player) {
        if (panel->getUserId() != 0) seated.push_back(panel->getUserId());
    }
    hub::DataTrans::getInstance().onSend_getListRank(seated, session);
}

void GameClient::onOneTurnEvent(const std::string& data, std::int64_t session) {
    const auto turn = core::protoTrans::parseAs<bs::matchclient::OneTurnEvent>(data);
    hub::DataTrans::getInstance().onSend_getListRank(std::nullopt, session);
    if (turn.is_start()) {
        removeChildByName("WaitForNextStageView");
    } else {
        auto view = waitForNextStageView();
        view->setRemainTables(turn.playing_table_count());
        _curTurn = common::nextTurn(turn.turn_index());
        // The turns of the stage fill the last of the view's six slots.
        const auto slots = common::stageSlots(_allTurnCnt, _curTurn);
        view->setViewParameters(1, slots.current, slots.first, 2);
        view->setJinJiCnt(turn.promote_count());
        nPromoteCnt = turn.promote_count();
        gameview->setOutCardData(1);
        gameview->setOutCardData(2);
        setWaitAniMode("");
    }
    if (auto overlay = findSelf_view(kGameEndView)) overlay->setVisible(false);
}

void GameClient::onDieoutStageEnding(const std::string& data, std::int64_t session) {
    const auto ending = core::protoTrans::parseAs<bs::matchclient::DieoutStageEnding>(data);
    if (_stage_type == 0) {
        auto view = waitForNextStageView();
        if (auto overlay = findSelf_view(kGameEndView)) overlay->setVisible(false);
        gameview->setOutCardData(1);
        gameview->setOutCardData(2);
        requestSeatedRanks(session);
        view->setRemainTables(ending.playing_table_count());
        view->setViewParameters(1, 0, 0, 2);
        view->setJinJiCnt(nPromoteCnt);
    }
    setWaitAniMode("");
}

void GameClient::onRankInfo(const std::string& data) {
    const auto ranks = core::protoTrans::parseAs<bs::matchclient::MatchRankData>(data);
    bs::matchclient::TopRankList top;
    if (!top.ParseFromString(ranks.top_rank_data())) top.Clear();
    // The own user as the client knows it from the host (as the seating does).
    const std::int64_t own = myUserID;
    const auto show = [&](std::int64_t id, int rank) {
        if (id == own) {
            playerAt(1).updateRank(rank, ranks.current_count());
            if (auto view = getChildByName<WaitForNextStageView>("WaitForNextStageView")) {
                view->setMyRank(rank);
                view->setTotalPlayerCnt(ranks.current_count());
            }
        } else if (id != 0 && id == playerAt(2).getUserId()) {
            playerAt(2).updateRank(rank, ranks.current_count());
        }
    };
    // The ranks are parallel lists; a rank missing for an id is not shown.
    const std::array<const bs::matchclient::TopRankList*, 2> lists{&top, &ranks.other_users()};
    for (const bs::matchclient::TopRankList* list : lists) {
        const int n = std::min(list->user_id_size(), list->user_rank_size());
        for (int i = 0; i < n; ++i) show(list->user_id(i), list->user_rank(i));
    }
}

// ---- the end of the match, ready answers, friend rooms ----

void GameClient::onMatchPrize(const std::string& data) {
    const auto prize = core::protoTrans::parseAs<bs::matchclient::MatchPrize>(data);
    // The match is over: leaving now goes back to the hall without asking.
    *matchState_ = kNoMatch;
    gameview->init_value();
    playerAt(1).setVisible(false);
    playerAt(2).setVisible(false);
    matchInfo()->setMatchInfo(MC::IDMatchPrize, data);
    setPrizeInfo(prize);
    setWaitAniMode("");
}

void GameClient::setPrizeInfo(const bs::matchclient::MatchPrize& prize) {
    removeChildByName("WaitForNextStageView");
    std::string joined;
    for (const auto& item : prize.prize_items()) {
        joined += item.item_name() + "×" + std::to_string(item.item_count()) + "  ";
    }
    std::string title;
    if (const auto& detail = user().getCurMatchDetail()) {
        if (auto item = core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch()))
            title = item->show_title();
    }
    if (joined.empty()) {
        if (getChildByName("MatchLose")) return;
        auto lose = MatchLose::create();
        lose->setType(title, prize.rank_no());
        addChild(lose, kZMatchResult, "MatchLose");
    } else {
        if (getChildByName("MatchWin")) return;
        auto win = MatchWin::create();
        win->setType(title, prize.rank_no(), prize.prize_words());
        addChild(win, kZMatchResult, "MatchWin");
    }
}

void GameClient::openCarryDialog(std::optional<std::int64_t> room, bool owner) {
    // One choice at a time: a second dialog would send a second ready.
    removeChildByName("CarryDialog");
    auto dialog = CarryDialog::create(sitDownMoney, totalHealth);
    dialog->setRoomID(room.value_or(0));
    dialog->setIsOwner(owner);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    dialog->setCallback([weak](engine::Node*, int) {
        if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock()))
            self->showWaitMakingTable();
    });
    addChild(dialog, kZDialog, "CarryDialog");
}

void GameClient::onPlayerActionRsp(const std::string& data) {
    const auto reply = core::protoTrans::parseAs<bs::matchclient::PlayerActionRsp>(data);
    if (reply.result_code() == 0) {
        gameview->showGameEndView(false);
    } else {
        host::current().MessageBox("brimo", reply.result_info());
    }
}

std::int64_t GameClient::healthSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return a > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
}

void GameClient::onDuelActionInd(const std::string& data) {
    const auto act = core::protoTrans::parseAs<bs::matchclient::DuelActionInd>(data);
    totalHealth = healthSum(act.my_health(), act.saved_health());
    if (act.act_ok()) {
        if (act.act_kind() == 1 || act.act_kind() == 13) {
            isOwner = act.act_kind() == 1;
            if (act.has_room_no()) privateRoomNo = act.room_no();
            openCarryDialog(act.has_room_no() ? std::optional(act.room_no()) : privateRoomNo,
                            isOwner);
        }
        if (privateRoom) removeChild(privateRoom);
        privateRoom.reset();
        if (act.has_room_no()) setPrivateRoomID(act.room_no());
        gameview->showXiaoHaoAni(service_fee);
        return;
    }
    // The lobby stays usable: only its loading overlay goes.
    if (auto lobby = std::dynamic_pointer_cast<PrivateRoom2DDZ>(privateRoom))
        lobby->hideLoadingView();
    if (getChildByName(kTipDlg)) removeChildByName(kTipDlg);
    auto box = core::TipDlg::create();
    box->setBtnCount(1);
    box->showTip(core::Value(act.result_info()));
    std::weak_ptr<engine::Node> weak = shared_from_this();
    box->setCallBack([weak] {
        if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock())) {
            self->giveUpOwnedRoom();
            hub::DataTrans::getInstance().QuitMatch(self->getMyTag());
        }
        return true;
    });
    addChild(box, kZFailureBox, kTipDlg);
}

}  // namespace game519
