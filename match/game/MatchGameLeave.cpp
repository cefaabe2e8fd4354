// The operations a match-mode game switches on as it needs them: the
// marquee of roll messages and game notices, the in-game tasks, the
// red-envelope chest of the time-limited task, and leaving the match.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "client.pb.h"
#include "common/chest/redBag_firstAni.h"
#include "common/chest/redBag_node.h"
#include "core/App.h"
#include "core/FundId.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SpriteFrameCache.h"
#include "hall/DrawTaskSystemGiftEvent.h"
#include "hall/MarqueeText1.h"
#include "hall/MarqueeText2.h"
#include "hall/MarqueeText3.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "match/game/MatchGame.h"
#include "match/game/WaitStartView.h"

namespace match::game {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }
engine::Director& director() { return engine::Director::getInstance(); }

constexpr int kGoldFund = core::kFundCoins;
// From this amount on, the chest's amount animation is given its other variant.
constexpr std::int64_t kBigRedBag = 1000;
constexpr float kRedBagRightInset = 65;
constexpr float kRedBagBelowCentre = 15;

// A JSON value that reads as a number: a number, or a text of one.
std::optional<double> readNumber(const nlohmann::json* value) {
    // Accepting null lets callers pass the result of field() straight in, so a missing key and an
    // unreadable value end the same way.
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return core::Value(value->get<std::string>()).toNumber();
    return std::nullopt;
}

// Looks a key up without throwing: a value that is no object and a missing key both give null. The
// pointer leads into the object passed in and is good only while that object lives.
const nlohmann::json* field(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool reviewOn() { return core::isStoreReview() || core::isChannelReview(); }

// The match's red-envelope setting: item 10010, mod 100 of 1 or 2.
bool matchHasRedBag() {
    const auto item = user().getMatchConfigById(10010);
    if (!item) return false;
    const auto value = core::Value(*item).toInteger();
    // Only the last two digits count: 201 leaves 1 and passes, 310 leaves 10 and does not. A
    // setting that is no integer counts as no chest.
    return value && (*value % 100 == 1 || *value % 100 == 2);
}

}  // namespace

std::optional<std::int64_t> MatchGame::sessionGameKind() const {
    // The tag carries the session id the hub gave this client, so this is the kind of its own
    // session and may be absent.
    return user().get_game_kind(getTag());
}

// ---- marquee ----

void MatchGame::createMarqueeText(const core::Value& kind, std::optional<float> posY) {
    // Both checks come before any change, so an unknown kind leaves the present bar and its
    // position alone.
    if (!kind.isNumber()) return;
    const double number = *kind.toNumber();
    if (number != 1 && number != 2 && number != 3) return;
    // A position once given is kept when a later call omits it. It is applied in AddRollMsg, not
    // here.
    if (posY) _marqueetxtPosY = posY;
    // Takes the old bar off the node before the pointer is replaced; otherwise it would stay on
    // screen with nothing left to reach it.
    if (_marqueetxt) _marqueetxt->removeFromParent();
    if (number == 1)
        _marqueetxt = hall::MarqueeText1::create();
    else if (number == 2)
        _marqueetxt = hall::MarqueeText2::create();
    else
        _marqueetxt = hall::MarqueeText3::create();
    addChild(_marqueetxt, KViewLayer::EMarqueeText);
    // Has no effect when a bar is merely exchanged: the one listener calls the client, which
    // passes the text to whichever bar is current.
    addRollListener();
}

void MatchGame::addRollListener() {
    // Keeps a single listener, however often a bar is created or the game is entered again; two
    // would show each message twice.
    if (rollListener_) return;
    // On the global dispatcher, not bound to the node; the exit removes
    // this listener again, and only this one.
    std::weak_ptr<int> alive = life_;
    rollListener_ = director().getEventDispatcher().addCustomEventListener(
        kRollEvent, [this, alive](engine::EventCustom& event) {
            if (!alive.expired()) addRollMsgRichText(event);
        });
}

void MatchGame::addRollMsgRichText(const engine::EventCustom& event) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // foreign events are simply ignored.
    const auto* payload = std::any_cast<nlohmann::json>(&event.getUserData());
    if (!payload) return;
    const nlohmann::json* data = field(*payload, "_userdata");
    if (!data) return;
    // The type only has to be readable as a number; its value plays no part in the choice.
    if (!readNumber(field(*data, "type"))) return;
    const nlohmann::json* tips = field(*data, "rich_tips");
    if (!tips || !tips->is_string() || tips->get<std::string>().empty()) return;
    const auto area = readNumber(field(*data, "show_area"));
    // Messages with show_area 1 are not shown in a game, nor are those without a readable area.
    if (!area || *area == 1) return;
    const nlohmann::json* kinds = field(*data, "game_kind");
    if (!kinds || !kinds->is_array()) return;
    const auto own = sessionGameKind();
    for (const auto& entry : *kinds) {
        const auto kind = readNumber(&entry);
        if (!kind) continue;
        // Kind 0 addresses every game. With an own kind of 12, the list [5, 12] passes over 5 and
        // shows the text at 12; the return then keeps a list such as [12, 0] from showing it
        // twice.
        if (*kind == 0 || (own && *kind == static_cast<double>(*own))) {
            AddRollMsg(tips->get<std::string>());
            return;
        }
    }
}

void MatchGame::AddRollMsg(const std::string& text) {
    // During a store or channel review no text reaches the bar, though the position below is still
    // applied.
    if (!reviewOn() && _marqueetxt) _marqueetxt->AddRollMsg(text);
    if (_marqueetxt && _marqueetxtPosY) _marqueetxt->setPositionY(*_marqueetxtPosY);
}

// Needed because the hub calls the two-argument form; both forms end in the same bar.
void MatchGame::AddRollMsg(int, const std::string& text) { AddRollMsg(text); }

void MatchGame::onMessagePrompt(const std::string& bytes) {
    const auto prompt = core::protoTrans::parseAs<bs::client::MessagePrompt>(bytes);
    const auto own = sessionGameKind();
    // The same rule as for roll messages, but with one kind instead of a list: 0 is for every
    // game, and without a known own kind only 0 passes.
    if (prompt.game_kind() == 0 || (own && prompt.game_kind() == *own)) AddRollMsg(prompt.tips());
}

void MatchGame::HideMarqueeText() {
    if (_marqueetxt) _marqueetxt->hide();
}

// ---- in-game tasks ----

void MatchGame::registerTaskEvent() {
    // Remembered so that onEnter can add the listeners again after onExit has removed them.
    taskEventsWanted_ = true;
    addTaskListeners();
}

void MatchGame::addTaskListeners() {
    // The listeners are registered for this node and get it back as a plain Node. The casts below
    // hold because the node registered is always this client.
    const engine::NodePtr self = shared_from_this();
    core::registerCustomEventListener(self, "task", [](engine::Node& node, engine::EventCustom&) {
        static_cast<MatchGame&>(node).onGetTaskListRsp();
    });
    core::registerCustomEventListener(
        self, "TaskChangeNotify", [](engine::Node& node, engine::EventCustom& event) {
            static_cast<MatchGame&>(node).onTaskChangeNotifyRsp(event);
        });
    core::registerCustomEventListener(
        self, "DrawTaskSystemGift", [](engine::Node& node, engine::EventCustom& event) {
            static_cast<MatchGame&>(node).onDrawTaskSystemGiftRsp(event);
        });
}

void MatchGame::sendGetGameTaskReq() {
    const auto item = getMatchItem();
    if (!item) return;
    const core::Globals& globals = core::App::get().globals();
    // Stays 0 on a platform not named below. The texts are compared exactly, including the
    // capitals of "IOS".
    int os = 0;
    if (globals.platform == "windows") os = 1;
    if (globals.platform == "android") os = 4;
    if (globals.platform == "IOS") os = 10;
    const auto& index = globals.Global_AppIndex;
    const int variant = index && (*index == "4" || *index == "6") ? 2 : 0;
    // Taken from the currently attached session, not from the client's tag as sessionGameKind
    // does.
    const auto kind = user().get_game_kind(user().cur_att_sessionid);
    hub::DataTransBuilders::get().onSend_TaskSystemListReq(
        kInGameTaskTag, os, variant,
        kind ? std::optional<int>(static_cast<int>(*kind)) : std::nullopt, item->plan_id());
}

void MatchGame::onGetTaskListRsp() {
    std::vector<bs::clientex::TaskSystemItem> tasks;
    for (const auto& [id, task] : user().getTaskList())
        if (task.task_tag() == kInGameTaskTag) tasks.push_back(task);
    // The store is keyed by the id's text, whose order is not the ids'
    // ("10" before "9"); the award replies follow the first task, so the
    // list goes by ascending task id.
    std::sort(tasks.begin(), tasks.end(),
              [](const auto& a, const auto& b) { return a.task_id() < b.task_id(); });
    // Set even when no task matches, so a present list may be empty; exitMatch and the award reply
    // therefore test for both.
    _gameTaskList = tasks;
    onGetGameTaskList(*_gameTaskList);
}

void MatchGame::onTaskChangeNotifyRsp(const engine::EventCustom& event) {
    const auto* payload = std::any_cast<nlohmann::json>(&event.getUserData());
    if (!payload) return;
    // Without a taskItem the hook is not called at all.
    if (const nlohmann::json* item = field(*payload, "taskItem")) onTaskChangeNotify(*item);
}

void MatchGame::onDrawTaskSystemGiftRsp(const engine::EventCustom& event) {
    const auto* payload = std::any_cast<hall::DrawTaskSystemGiftEvent>(&event.getUserData());
    // An award reply makes sense only against a loaded list, since it is matched with the first
    // task below.
    if (!payload || !_gameTaskList || _gameTaskList->empty()) return;
    const auto& reply = payload->data;
    // A reply for any other task is dropped whole, without even a new list request.
    if (reply.task_id() != _gameTaskList->front().task_id()) return;
    if (reply.result() == 0) {
        core::GlobalAnimation::AwardMap awards;
        // Notes whether coins were among the awards, because the toast about the bank applies to
        // coins only.
        bool gold = false;
        for (const auto& item : reply.fund_items()) {
            awards.emplace_back(std::to_string(item.id()), core::Value(item.count()));
            gold = gold || item.id() == kGoldFund;
        }
        core::GlobalAnimation::showGetAwardNewAni(shared_from_this(), awards,
                                                  KViewLayer::EGetAwardAni);
        // The bank's gold and the red-envelope coins are added up: 95000 and 6000 pass the limit
        // of 100000, while a sum of exactly 100000 does not.
        if (gold && user().getBankGold() + user().redBag_coin > kTaskAwardToastLimit)
            hubOf().onTipToast(kTaskAwardToBank);
        onDrawTaskSystemGift();
    }
    // Asked for after a failed draw too, so that the list again matches what the server holds.
    sendGetGameTaskReq();
}

// ---- red-envelope chest ----

void MatchGame::addRedBagNode(std::optional<engine::Vec2> position) {
    if (!matchHasRedBag()) return;
    const engine::Size win = director().getWinSize();
    auto chest = core::CXUiViewBase::create<common::redBag_node>();
    // The default place is at the right edge, slightly below the middle: in a window of 1280 by
    // 720 it is (1215, 345).
    chest->setPosition(position.value_or(
        engine::Vec2{win.width - kRedBagRightInset, win.height / 2 - kRedBagBelowCentre}));
    // Only one chest at a time; the old node leaves the screen before the pointer moves to the new
    // one.
    if (_redBag) _redBag->removeFromParent();
    _redBag = chest;
    addChild(chest, KViewLayer::ERedBagNode);
}

void MatchGame::onTimeLimitedTaskIndRsp(const std::string& bytes, std::int64_t) {
    const auto ind = core::protoTrans::parseAs<bs::matchclient::TimeLimitedTaskInd>(bytes);
    // A game that has not called addRedBagNode, or whose match has no chest, ignores the message,
    // and its hook is not called either.
    if (!_redBag) return;
    // Countdown and round progress are refreshed for every code, also for one the switch does not
    // know.
    _redBag->refreshCountDownTime(ind.task_left_seconds(), ind.from_second());
    _redBag->refreshRoundProgress(ind.current_round_count(), ind.need_round_count());
    switch (ind.ind_code()) {
        case 4:
            // Code 4 shows the server's reason and locks the chest; code 0 below locks it without
            // a text.
            hubOf().onTip(ind.result_info(), 1);
            _redBag->enableRedBag(false, "");
            break;
        case 3: {
            _redBag->robRedBagSuccess();
            const engine::Size win = director().getWinSize();
            const engine::NodePtr self = shared_from_this();
            if (ind.get_count() > 0) {
                auto amount = core::CXUiViewBase::create<common::redBag_firstAni>();
                amount->setRedBagValue(ind.get_count(), ind.get_count() >= kBigRedBag ? 1 : 0);
                amount->setPosition(win.width / 2, win.height / 2);
                // onRoundStartRsp finds the animation by this name and removes it when the next
                // round begins.
                amount->setName("getRedBagAni");
                addChild(amount, kRedBagAniZ);
            }
            // The two award animations below name their pictures as sprite frames (PLIST), so the
            // sheet has to be in the cache before they start.
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
                WaitStartView::kSheet, WaitStartView::kSheetTexture);
            if (ind.get_gold_count() > 0)
                core::GlobalAnimation::showGetAwardAni(
                    self, "jinbi3.png", engine::ui::TextureResType::PLIST,
                    std::to_string(ind.get_gold_count()) + "金币");
            if (ind.diamond_count() > 0)
                core::GlobalAnimation::showGetAwardAni(
                    self, "hall_gold.png", engine::ui::TextureResType::PLIST,
                    std::to_string(ind.diamond_count()) + "金豆");
            core::GlobalAnimation::AwardMap prizes;
            for (const auto& prize : ind.prizes())
                prizes.emplace_back(std::to_string(prize.fund_id()),
                                    core::Value(prize.fund_count()));
            // The chest was opened but nothing was granted in any form, so it is taken away for
            // good. The return also skips the subclass hook, and later indications stop at the
            // null check above until a new chest is added.
            if (prizes.empty() && ind.get_count() <= 0 && ind.get_gold_count() <= 0 &&
                ind.diamond_count() <= 0) {
                _redBag->removeFromParent();
                _redBag.reset();
                hubOf().onTipToast(kActivityOver);
                return;
            }
            if (!prizes.empty())
                core::GlobalAnimation::showGetAwardNewAni(self, prizes, kRedBagAniZ);
            break;
        }
        case 1:
            _redBag->enableRedBag(true, "");
            break;
        case 0:
            _redBag->enableRedBag(false, "");
            break;
        default:
            break;
    }
    // Runs after the chest has been updated, so a subclass sees it in its new state.
    onTimeLimitedTaskInd(ind);
}

// ---- leaving ----

void MatchGame::onResigterKeyBoardEvent() {
    backKeyWanted_ = true;
    addBackKeyListener();
}

void MatchGame::addBackKeyListener() {
    auto listener = engine::EventListenerKeyboard::create();
    std::weak_ptr<int> alive = life_;
    listener->onKeyReleased = [this, alive](engine::KeyCode key, engine::Event*) {
        if (!alive.expired() && key == engine::KeyCode::KEY_ESCAPE) exitMatch();
    };
    // Bound to this node, so onExit removes it together with the node's other listeners and
    // backKeyWanted_ brings it back on the next entry.
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void MatchGame::leaveSteps() {
    // The game's own exit work comes first, while the match has not been quit yet.
    if (_exitFunc) _exitFunc();
    // State 1 is still a sign-up and is withdrawn; state 2 is a match in progress and is quit by
    // its session id. In state 0 only the exit function runs.
    if (_bMatchState == 1) {
        hubOf().QuitMathcGame();
    } else if (_bMatchState == 2) {
        hubOf().QuitMatch(getMyTag());
    }
}

void MatchGame::exitMatch(bool noConfirmation) {
    // With no match going on there is nothing to confirm or quit, so the exit function is not
    // called on this way out.
    if (_bMatchState == 0) {
        hubOf().BackToPlaze();
        return;
    }
    if (noConfirmation) {
        leaveSteps();
        return;
    }
    // Lost task progress outweighs the state: with tasks or a chest present this question is asked
    // whether the match is waiting or running.
    const bool losesTasks = (_gameTaskList && !_gameTaskList->empty()) || _redBag;
    const char* question = losesTasks          ? kQuitLosesTasks
                           : _bMatchState == 1 ? kQuitWaiting
                                               : kQuitPlaying;
    std::weak_ptr<int> alive = life_;
    // The answer may come much later. The token guards against a client gone by then, and
    // leaveSteps reads the state afresh, so a match that started while the question was open is
    // quit as a match and not as a sign-up.
    hubOf().onTip(question, 2, [this, alive] {
        if (!alive.expired()) leaveSteps();
        return true;
    });
}

void MatchGame::touchEventWaitView(engine::ui::Widget& sender, int type) {
    if (type != 2) return;
    // The waiting view's quit button withdraws the sign-up directly, without a question and
    // without the exit function.
    if (sender.getName() == "quit") hubOf().QuitMathcGame();
}

}  // namespace match::game
