// The replay client: fetching the record and stepping through it.
#include "game519/src/Replay_GameClient.h"

#include "common/redBag_waitAni.h"
#include "core/BuildSettings.h"
#include "core/Loading.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "game519/src/GameLogic.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TableDraw.h"
#include "game519/src/WarningAnimation.h"
#include "game519/src/gameDef.h"
#include "hub/DataTrans.h"

namespace game519::replay {
namespace {

// Key of the one step timer. Starting, stopping and stepping() must use the same key, or a stop
// would leave the timer running.
constexpr const char* kStepKey = "replay_schedule";
// Shared by all clients of the process; while it is unset, the root comes from the build settings.
std::optional<std::string> g_shareRoot;

}  // namespace

// The children are added here and not in the constructor, because addButtons calls
// shared_from_this, which works only once a shared_ptr owns the object. The sprite sheets are
// loaded first so that frames are in the cache when the background, panels and table ask for them.
std::shared_ptr<GameClient> GameClient::create(std::string gameID, bool isReported) {
    auto c = std::make_shared<GameClient>(std::move(gameID), isReported);
    c->setName("Replay_GameClient");
    for (const auto& [list, texture] : kSheets)
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(list, texture);
    c->addBackground();
    for (int chair = 1; chair <= 2; ++chair) {
        c->player[chair] = Player::create(chair);
        c->addChild(c->player[chair], 1);
    }
    c->gameview = GameView::create();
    c->addChild(c->gameview, 2);
    if (GameLogic::getCurMatchMoneyType() != 1) c->gameview->headview->setRedBagMatch(false);
    c->addButtons();
    // Shows nothing, but arms the warning sound for its first use.
    c->showWarningAnimation(false);
    return c;
}

void GameClient::addBackground() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto background = engine::Sprite::create(create_game519_path("background.png"));
    background->setName("background");
    background->setPosition(win.width / 2, win.height / 2);
    // Screens narrower than the picture's aspect stretch it upwards.
    const float aspect = win.width / win.height;
    if (aspect < kBackgroundAspect) background->setScaleY(kBackgroundAspect / aspect);
    addChild(background, 0);
    // The head is a child of the background, so it is placed in the picture's own coordinates and
    // stretches along with it.
    if (auto head = draw::frame("Head_Head.png")) {
        const engine::Size size = background->getContentSize();
        head->setPosition(size.width / 2, size.height - 39);
        background->addChild(head, 0, "Head_Head");
    }
}

// One node is kept and found again by its name; later calls only switch its mode.
void GameClient::showWaitAni(const std::string& mode) {
    auto ani = getChildByName<common::redBag_waitAni>("redBag_waitAni");
    if (!ani) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        ani = common::redBag_waitAni::create();
        ani->setName("redBag_waitAni");
        ani->setPosition(win.width / 2, win.height / 2 + kWaitAniRise);
        addChild(ani, 5);
    }
    ani->setShowMode(mode);
}

void GameClient::addButtons() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The client owns its buttons and they own their listeners, so a strong pointer in a listener
    // would be a cycle that keeps the client alive for good.
    std::weak_ptr<GameClient> weak = std::static_pointer_cast<GameClient>(shared_from_this());
    const auto add = [&](const char* name, const char* caption, engine::Vec2 at,
                         void (GameClient::*press)()) {
        auto button = draw::TableButton::create(name, caption, {40, 90, 140}, {90, 50});
        button->setPosition(at);
        button->addTouchEventListener(
            [weak, press](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
                auto self = weak.lock();
                if (self && t == engine::ui::Widget::TouchEventType::ENDED) ((*self).*press)();
            });
        addChild(button, 10);
        return button;
    };
    add("btn_exit", "退出", {70, win.height - 40}, &GameClient::onExitPressed);
    // Hidden until the opener shows it; spent when the game was reported.
    auto report =
        add("report", "举报", {win.width - 70, win.height - 40}, &GameClient::onReportPressed);
    report->setVisible(false);
    report->setButtonEnable(!isReported);
}

GameClient::GameClient(std::string id, bool reported)
    : gameID(std::move(id)), isReported(reported) {}

void GameClient::setShareRoot(std::optional<std::string> root) { g_shareRoot = std::move(root); }

// A root set by setShareRoot wins even if it is an empty text. With neither source the URL starts
// at "/rfiles/".
std::string GameClient::replayUrl() const {
    const std::string root =
        g_shareRoot ? *g_shareRoot : core::BuildSettings::get().find(kShareRootKey).value_or("");
    return root + "/rfiles/" + gameID + ".txt";
}

void GameClient::onEnter() {
    engine::Node::onEnter();
    // The overlay is created once and shown again on a later entry. It stays up until the first
    // tick or a refusal hides it.
    if (!loading_) {
        loading_ = core::Loading::create();
        loading_->setText(kLoadingText);
        addChild(loading_, 100, "loading");
    }
    loading_->show();
    SoundMangerDDZ::getInstance().playBackGround();
}

void GameClient::onEnterTransitionDidFinish() {
    engine::Node::onEnterTransitionDidFinish();
    getReplayFile();
}

// Undoes what entering and the replay started: step timer, play clock, pending request, music and
// sprite sheets. After this no step or reply should reach a client that is off the stage.
void GameClient::onExit() {
    unschedule(kStepKey);
    if (gameview) gameview->killTimer();
    // An id of 0 means no request is under way. The Cancelled failure a cancel may report is
    // ignored in loadReplayData, so leaving does not raise a message.
    if (requestId_) engine::HttpClient::getInstance().cancel(requestId_);
    requestId_ = 0;
    SoundMangerDDZ::getInstance().stopBackGround();
    for (const auto& [list, texture] : kSheets)
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(list);
    engine::Node::onExit();
}

// The game id names a file on the server: it must stay one path segment.
void GameClient::getReplayFile() {
    // A slash, "%" or "?" is outside the allowed set and would change the path. Single dots are
    // allowed but two in a row are not: "12.a" passes, "12..a" is refused.
    if (gameID.empty() ||
        gameID.find_first_not_of(
            "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-.") !=
            std::string::npos ||
        gameID.find("..") != std::string::npos) {
        refuse(kFetchFailed, "replay id is not a plain name");
        return;
    }
    engine::HttpRequest request;
    request.url = replayUrl();
    request.tag = "Replay_GameClient";
    // The reply can come after the client is gone; the weak pointer then makes it a no-op.
    std::weak_ptr<GameClient> weak = std::static_pointer_cast<GameClient>(shared_from_this());
    request.onComplete = [weak](const engine::HttpResponse& r) {
        if (auto self = weak.lock()) self->loadReplayData(r);
    };
    requestId_ = engine::HttpClient::getInstance().send(std::move(request));
}

// Sorts the reply in three stages: no answer, an answer with a status other than 200, and a body
// to parse. The id is cleared first because the request is over in each case.
void GameClient::loadReplayData(const engine::HttpResponse& response) {
    requestId_ = 0;
    if (!response.succeed) {
        if (response.failure == engine::HttpResponse::Failure::Cancelled) return;
        refuse(kFetchFailed, "replay fetch failed: " + response.error);
        return;
    }
    if (response.responseCode != 200) {
        refuse(kNotReady, "replay not ready: status " + std::to_string(response.responseCode));
        return;
    }
    startReplay(response.body);
}

// Returns true once the step timer runs. On a bad record it has already told the player through
// refuse, so callers need not report it again.
bool GameClient::startReplay(const std::string& body) {
    try {
        // Parsed into a local and moved into `record` after the viewer's seat is found, so a
        // refused body leaves `record` and `seat_id` untouched.
        ReplayRecord r = ReplayRecord::parse(body);
        seat_id = r.seatOf(std::to_string(core::UserInfo::getInstance().getUserID()));
        record = std::move(r);
    } catch (const ReplayRecordError& e) {
        refuse(e.playerMessage(), e.what());
        return false;
    }
    hub::DataTransBuilders::OffenseReport rep;
    rep.gameid = static_cast<int64_t>(record->game_kind);
    rep.roomid = static_cast<int64_t>(record->ms_appid);
    rep.roundid = record->round_id;
    // The report names the opponent alone; the viewer's own id is left out.
    for (const ReplayRecord::Player& p : record->players)
        if (p.seat != seat_id) rep.players.push_back(std::strtoll(p.userid.c_str(), nullptr, 10));
    report = std::move(rep);
    // The order of the table's phases. OutCard spans many ticks, one clock per play, while the
    // others are done at once when their turn comes.
    for (Step s : {Step::TableStatus, Step::Begin, Step::SendCard, Step::BidScoreEnd, Step::OutCard,
                   Step::GameOver})
        steps_.push(s);
    current_ = steps_.pop();
    stepIndex_ = 0;
    firstTick_ = true;
    schedule([this](float) { tick(); }, kStepSeconds, kStepKey);
    return true;
}

bool GameClient::stepping() const { return isScheduled(kStepKey); }

// Turns a record seat into a screen chair: the viewer is chair 1 at the bottom, the opponent chair
// 2. For a viewer at seat 2, seat 2 gives (2 + 2 - 2) % 2 + 1 = 1 and seat 1 gives (1 + 2 - 2) % 2
// + 1 = 2. Before the viewer's seat is known the result is 0, which is no chair.
int GameClient::chairOf(int seat) const {
    if (!seat_id) return 0;
    return (seat + 2 - seat_id) % 2 + 1;
}

// One call does one thing: end the replay, wait for a running clock, open the clock for the next
// play, move on from the plays, or run the pending steps up to OutCard. The table is redrawn after
// those steps; a play is redrawn by onOutCard.
void GameClient::tick() {
    if (firstTick_) {
        firstTick_ = false;
        if (loading_) loading_->hide();
        gameview->headview->setVisible(true);
    }
    // The queue ran dry on an earlier tick, so the end is marked one tick after the scores are
    // shown.
    if (!current_) {
        unschedule(kStepKey);
        ended = true;
        return;
    }
    // A play is still waiting on its clock. Going on would open a second clock for the same play,
    // since stepIndex_ moves only when the first runs out.
    if (gameview->clockRunning()) return;
    if (*current_ == Step::OutCard) {
        // Plays are used up, or there were none: the next step is taken from the queue here and
        // carried out on the following tick.
        if (stepIndex_ >= record->actions_play.size()) {
            current_ = steps_.pop();
            stepIndex_ = 0;
            return;
        }
        const ReplayRecord::Play& play = record->actions_play[stepIndex_];
        const int chair = chairOf(play.seat);
        player[chair]->HideAllState();
        gameview->setOutCardData(chair);
        std::weak_ptr<GameClient> weak = std::static_pointer_cast<GameClient>(shared_from_this());
        // Copied by value so the callback plays the step its clock was opened for.
        const size_t index = stepIndex_;
        gameview->openTimer(chair, 2, [weak, index] {
            auto self = weak.lock();
            if (!self || !self->record) return;
            // Moved on before the play is carried out, so the next tick finds the following one.
            self->stepIndex_ = index + 1;
            self->onOutCard(self->record->actions_play[index]);
        });
        return;
    }
    // The four opening steps run in one tick and the loop stops at OutCard. After the plays it
    // runs GameOver and leaves current_ empty, which ends the replay on the next tick.
    while (current_ && *current_ != Step::OutCard) {
        apply(*current_);
        current_ = steps_.pop();
    }
    gameview->redraw();
}

void GameClient::apply(Step step) {
    switch (step) {
        case Step::TableStatus:
            onTableStatus();
            break;
        case Step::Begin:
            onBegin();
            break;
        case Step::SendCard:
            onSendCard();
            break;
        case Step::BidScoreEnd:
            onBidScoreEnd();
            break;
        case Step::GameOver:
            gameover();
            break;
        // Nothing to do: tick drives the plays itself through the clock.
        case Step::OutCard:
            break;
    }
}

void GameClient::onTableStatus() {
    for (const ReplayRecord::Player& p : record->players) {
        const auto& panel = player[chairOf(p.seat)];
        panel->setUserInfo(p);
        panel->setVisible(true);
    }
    showWaitAni("PeiZhuo_Success");
}

// Clears what an earlier round may have left, and must run before the deal, as it sets both hand
// counts to 0.
void GameClient::onBegin() {
    gameview->init_value();
    gameview->baseScore = record->base_score;
    gameview->hideRangView();
    gameview->showFeiPaiView(true, true);
    for (int chair = 1; chair <= 2; ++chair) {
        player[chair]->setLand(false);
        player[chair]->showRoleFace(false);
        hand_cnt[chair] = 0;
    }
}

void GameClient::onSendCard() {
    SoundMangerDDZ::getInstance().playStart();
    for (const ReplayRecord::Deal& d : record->actions_deals) {
        const int chair = chairOf(d.seat);
        hand_cnt[chair] = d.cards.size();
        // The viewer's hand is kept sorted in handdata, which later plays remove from. The
        // opponent's cards go to the panel of chair 2, and the client itself keeps just their
        // number.
        if (chair == 1) {
            handdata = d.cards;
            GameLogic::sortCard(handdata);
            gameview->setHandCardData(handdata, handdata.size());
        } else {
            player[2]->setHandCnt(d.cards.size(), d.cards);
        }
    }
}

// Settles banker, concession and bottom cards. banker_id and nQiangCnt set here are read again by
// onOutCard for the banker flag and the warning limit.
void GameClient::onBidScoreEnd() {
    backcards = record->remain;
    gameview->multiple = 1;
    gameview->backCards = backcards;
    gameview->backCardType = 1;
    gameview->backCardTimes = record->remainmulti;
    banker_id = record->banker;
    const int landChair = chairOf(banker_id);
    for (int chair = 1; chair <= 2; ++chair) {
        player[chair]->HideAllState();
        player[chair]->setLand(chair == landChair);
        player[chair]->showRoleFace(true);
    }
    nQiangCnt = record->rangcnt;
    gameview->rangCnt = nQiangCnt;
    SoundMangerDDZ::getInstance().playRangZhang(nQiangCnt);
    // The bottom cards go to the banker, 17 + 3 = 20. For the opponent the count is added up by
    // hand; for the viewer it is read from handdata after the cards are merged in.
    if (landChair == 2) {
        player[2]->updateHandcards(1, backcards);
        hand_cnt[2] += backcards.size();
    } else {
        GameLogic::addCard(handdata, backcards);
        hand_cnt[1] = handdata.size();
        gameview->setHandCardData(handdata, handdata.size(), backcards, true);
        // Here the viewer is the banker, so the opponent is the farmer who receives the
        // concession.
        player[2]->setRangPaiCnt(nQiangCnt);
    }
    gameview->showRangView(nQiangCnt, seat_id, banker_id);
    // Replaces the 1 set above, which holds only while this step runs.
    gameview->multiple = record->multi;
}

// Carries out one recorded step when its clock runs out. Concession is handled first and may be
// followed by the normal play or pass part; a surrender returns before any card is touched.
void GameClient::onOutCard(const ReplayRecord::Play& play) {
    // A declined concession changes no count. An accepted one replaces the count from the bidding,
    // so the notice and the warning limit below use the new value.
    if (play.isConcession() && play.yesorno == 1) {
        nQiangCnt = play.rangcnt;
        gameview->rangCnt = nQiangCnt;
        if (play.multi) gameview->multiple = *play.multi;
    }
    if (play.isSurrender()) {
        conced_seat = play.seat;
        gameview->killTimer();
        return;
    }
    const int chair = chairOf(play.seat);
    gameview->killTimer();
    player[chair]->HideAllState();
    gameview->setOutCardData(chair);
    // A pass has no cards, so the list alone decides between the pass sign and a play.
    if (play.cards.empty()) {
        player[chair]->onUserOutCard(false);
        SoundMangerDDZ::getInstance().playPass(player[chair]->getPlayerGender());
    } else {
        if (chair == 1) {
            // The client's copy and the shown hand are changed together, and the count is taken
            // from the copy, so the three stay in step.
            handdata = GameLogic::removecard(handdata, play.cards).remaining;
            gameview->removeHandCard(play.cards);
            hand_cnt[1] = handdata.size();
        } else {
            // The count is unsigned; taking off at most what is there keeps it from wrapping round
            // to a huge number.
            hand_cnt[2] -= std::min(hand_cnt[2], play.cards.size());
            player[2]->updateHandcards(0, play.cards);
            // Against a viewing banker the farmer wins with the conceded cards still in hand, so
            // the warning comes that much earlier: with 3 conceded it starts at 8 cards, otherwise
            // at 5.
            const size_t limit = 5 + (banker_id == seat_id ? static_cast<size_t>(nQiangCnt) : 0);
            if (hand_cnt[2] <= limit) showWarningAnimation(true);
        }
        gameview->setOutCardData(chair, play.cards, play.seat == banker_id,
                                 player[chair]->getPlayerGender());
    }
    gameview->showRangView(nQiangCnt, seat_id, banker_id);
    if (play.multi) gameview->multiple = *play.multi;
    gameview->redraw();
}

// The warning sounds once after it was last cleared; the frames play on.
void GameClient::showWarningAnimation(bool show) {
    warningShown = show;
    // An old sign is taken off first, so repeated warnings do not stack up signs.
    removeChildByName("warning");
    if (!show) {
        warningArmed_ = true;
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto sign = WarningAnimation::create("warning");
    sign->setPosition(win.width - 200, win.height - 160);
    addChild(sign, 5);
    // showWarningAnimation(false) arms the sound again. Plays that keep the opponent under the
    // limit call this each time, but the sound comes just with the first.
    if (warningArmed_) {
        SoundMangerDDZ::getInstance().playWarning();
        warningArmed_ = false;
    }
}

// Scores go by seat, not list position. A seat without an entry shows none.
void GameClient::gameover() {
    for (const ReplayRecord::Result& r : record->result)
        player[chairOf(r.seat)]->showScore(r.score);
}

// Tells the player why there is no replay; OK leaves.
void GameClient::refuse(const std::string& message, const std::string& reason) {
    engine::logText("replay " + gameID + ": " + reason);
    refusal = message;
    // No tick will follow a refusal, so the overlay that the first tick would hide must go here.
    if (loading_) loading_->hide();
    unschedule(kStepKey);
    std::weak_ptr<GameClient> weak = std::static_pointer_cast<GameClient>(shared_from_this());
    hub::DataTrans::getInstance().onTip(message, 1, [weak] {
        if (auto self = weak.lock()) self->leave();
        return true;
    });
}

void GameClient::leave() {
    // Steps and clock are stopped before the scene is popped, so neither can act on a client that
    // is being taken down.
    unschedule(kStepKey);
    gameview->killTimer();
    engine::Director::getInstance().popScene();
}

void GameClient::onExitPressed() {
    SoundMangerDDZ::getInstance().playHitBtn();
    std::weak_ptr<GameClient> weak = std::static_pointer_cast<GameClient>(shared_from_this());
    // Pressing exit only asks; the replay runs on behind the question and is left in the callback.
    hub::DataTrans::getInstance().onTip(kExitAsk, 2, [weak] {
        if (auto self = weak.lock()) self->leave();
        return true;
    });
}

// One report per game: the button is spent once the report is sent.
void GameClient::onReportPressed() {
    if (isReported) return;
    std::weak_ptr<GameClient> weak = std::static_pointer_cast<GameClient>(shared_from_this());
    hub::DataTrans::getInstance().onTip(kReportAsk, 2, [weak] {
        auto self = weak.lock();
        // Checked again inside the box, since its callback may come more than once. `report` is
        // filled by startReplay, so before a record is accepted nothing is sent.
        if (!self || !self->report || self->isReported) return false;
        // Set before the request goes out, so a second press cannot send another report.
        self->isReported = true;
        if (auto b = self->getChildByName<draw::TableButton>("report")) b->setButtonEnable(false);
        hub::DataTransBuilders::get().onSend_ReportOffenseReq(*self->report);
        // Copied so that the event below can carry the round id even when the client no longer
        // exists by then.
        const std::string round = self->report->roundid;
        hub::DataTrans::getInstance().onTip(kReportDone, 1, [weak, round] {
            if (auto s = weak.lock()) s->leave();
            engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(
                "REPORT", std::string(round));
            return true;
        });
        // The box now shows the confirmation: it stays open for its OK.
        return false;
    });
}

}  // namespace game519::replay
