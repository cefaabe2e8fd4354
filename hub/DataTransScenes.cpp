// The scene switches of the hub: entering the logon, hall and game scenes,
// loading a game module by game kind, and every way of leaving a game or the
// hall. The stack itself and its handles are SceneStack's.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/App.h"
#include "core/GameModuleRegistry.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/eventConfig.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/GameClientContract.h"
#include "hub/GameModuleName.h"
#include "hub/HallController.h"
#include "hub/HallScreen.h"
#include "hub/LogonScreen.h"
#include "hub/SceneStack.h"
#include "hub/SignUpReplies.h"
#include "hub/TaskPushButton.h"

namespace hub {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
engine::Director& director() { return engine::Director::getInstance(); }

}  // namespace

// ---- entering ----

void DataTrans::onLogonStart() {
    // The user state asks for a missing match detail through the hub.
    user().onSend_getMatchDetail = [this](int64_t plan) { onSend_getMatchDetail(plan); };
    engine::NodePtr layer = newLogonLayer_();
    // The type is checked before the push, so a wrong layer throws while the scene stack is still
    // untouched.
    if (!dynamic_cast<LogonScreen*>(layer.get()))
        throw std::logic_error("the logon layer is no LogonScreen");
    scenes_.pushLogon(layer);
    if (app_.globals().isIOS()) {
        engine::guarded("checkHallUpdateReq", [this] { checkHallUpdateReq(); });
        if (core::IsAppStoreChannel()) platform_.startGameCenter();
    }
    platform_.recordNetType();
}

void DataTrans::onPlazaStart() {
    // Reported before the hall is built, so the report goes out even when the check below throws.
    platform_.reportHallUser(host::current().getUserID(), app_.globals().global_game_id);
    engine::NodePtr hall = newHallController_();
    if (!dynamic_cast<HallController*>(hall.get()))
        throw std::logic_error("the hall controller is no HallController");
    scenes_.pushHall(hall);
}

void DataTrans::refreshFirstPay(int level) {
    auto hall = hallController();
    HallScreen* screen = hall ? hall->newPlazaView() : nullptr;
    if (screen) screen->refreshFirstPay(level);
}

void DataTrans::onGameStart(bool waiting) {
    core::UserInfo& ui = user();
    // A session without a stored game kind enters as kind 0, which still goes through the kind
    // mapping.
    enterGame(static_cast<int>(ui.get_game_kind(ui.cur_att_sessionid).value_or(0)), waiting);
    platform_.reportRoomEntry("2", kEnterOk);
}

// Enters a game or reuses the running one. With a game already running nothing is loaded or
// pushed, and the kind then only decides where the task button goes.
void DataTrans::enterGame(int kind, bool waiting) {
    const int mapped = core::getTheTargetGameKind(kind);
    auto game = runningGame();
    if (!game) {
        // The old modules are unloaded before the new one is required. The other order could drop
        // the module just loaded.
        cleanAllSubGameCache();
        engine::NodePtr node = loadGameClient(mapped);
        // The node carries its session id as tag before it is pushed, so it is never on the stack
        // without it.
        node->setTag(user().cur_att_sessionid);
        scenes_.pushGame(node, {kTransitionSeconds, engine::TransitionKind::PROGRESS_IN_OUT});
        // Looked up again because the lines below use the game unchecked: they rely on the push
        // having made the node the running game.
        game = runningGame();
    }
    game->showWaitView(waiting);
    placeTaskButton(game.get(), mapped);
    // Quit_To_Logon clears the update delegate only for values below 2, so after entering a game
    // that step is skipped.
    app_.globals().global_nPosWhenQuitFromGame = 3;
}

// Throws when the module's client is no GameClient. In enterGame this comes after the cache was
// cleaned but before the push, so the scenes stay as they were.
engine::NodePtr DataTrans::loadGameClient(int mappedKind) const {
    const std::string name = GameModuleName::forKind(mappedKind);
    engine::NodePtr node = core::GameModuleRegistry::get().require(name).newClient();
    if (!dynamic_cast<GameClient*>(node.get())) {
        throw std::runtime_error("module '" + name + "' gave no game client");
    }
    return node;
}

// The order of the cases matters: a game offering its own button places it even when ShenHeState
// is "1" or the kind is 516 or 726, since those are tested only afterwards. The u8 logon case
// comes first and rules out both buttons.
void DataTrans::placeTaskButton(GameClient* game, int mappedKind) {
    if (platform_.u8LogonType() == "u8logon" && core::getU8CheckState() == 1) return;
    if (game->offers(GameOp::initTaskNotifyBtn)) {
        game->initTaskNotifyBtn();
        return;
    }
    if (app_.globals().ShenHeState == "1" || mappedKind == 516 || mappedKind == 726) return;
    const engine::Size win = director().getWinSize();
    const float centreY = win.height / 2;
    // In a 1280 x 720 window centreY is 360, so kind 108 gets (1235, 260) and kinds 518 and 519
    // get (1235, 200). Other kinds pass no position and leave the choice to TaskPushButton.
    std::optional<engine::Vec2> position;
    if (mappedKind == 108) position = engine::Vec2{win.width - 45, centreY - 100};
    if (mappedKind == 518 || mappedKind == 519)
        position = engine::Vec2{win.width - 45, centreY - 160};
    initTaskNotifyBtn(position);
}

bool DataTrans::initTaskNotifyBtn(std::optional<engine::Vec2> position) {
    // The task-push button of the running game, with its notice queue.
    return TaskPushButton::initTaskNotifyBtn(position);
}

void DataTrans::cleanAllSubGameCache() {
    core::GameModuleRegistry::get().unloadMatching(GameModuleName::subGamePrefixes());
}

void DataTrans::appEnterBackOrForeGround(bool background) {
    auto game = runningGame();
    if (game) game->appEnterBackOrForeGround(background);
    // On Windows just the running game hears of the change. Elsewhere the hall screen makes its
    // request in both directions, whatever the flag says.
    if (app_.globals().isWindows()) return;
    auto hall = hallController();
    HallScreen* screen = hall ? hall->newPlazaView() : nullptr;
    if (screen) screen->onFuDaiRequest();
}

void DataTrans::addChildToScence(const engine::NodePtr& node) {
    if (auto scene = currentScene()) scene->addChild(node);
}

// ---- sign-up replies ----

void DataTrans::onJoinRsp(const bs::matchclient::JoinRsp& reply, int64_t session) {
    signUps_->onJoinRsp(reply, session);
}

// ---- leaving ----

void DataTrans::removeByName(const std::string& name) { scenes_.removeByName(name); }

void DataTrans::mustDoWhenQuitGame() {
    // The hub runs no second notice poll, so there is none to stop here.
    scenes_.leaveGameScene();
}

// Leaves the game and passes the current plan to the hall with the flag false, where QuitMathcGame
// passes true. Marquee and timer are stopped first, while the game is still on its scene.
void DataTrans::SignToNext() {
    if (auto game = runningGame()) {
        game->HideMarqueeText();
        game->killTimer();
    }
    scenes_.leaveGameScene();
    // The detail belongs to the user state and not to the game, so it can be read after the game
    // scene has been left.
    const auto& detail = user().getCurMatchDetail();
    auto hall = hallController();
    if (hall && detail) hall->sendSignUp(detail->plan_id(), false);
}

void DataTrans::QuitMathcGame() {
    auto game = runningGame();
    if (game) game->HideMarqueeText();
    mustDoWhenQuitGame();
    const auto& detail = user().getCurMatchDetail();
    // Without a match detail the game has still been left; just the hall's sign-up call and the
    // report are skipped. With one, the report is made even if there is no hall controller.
    if (!detail) return;
    if (auto hall = hallController()) hall->sendSignUp(detail->plan_id(), true);
    reportPlayEnd("报名阶段退出游戏");
}

void DataTrans::reportPlayEnd(const char* kind) {
    const auto& detail = user().getCurMatchDetail();
    if (!detail) return;
    const auto info = core::protoTrans::hallclient_PlanSimpleInfo(detail->buff_simple_info());
    // The ordered type keeps the fields in the order written here. Ids and counts go in as text,
    // so a plan id of 42 becomes "42", while the platform call below also takes the plan id as a
    // number.
    nlohmann::ordered_json json;
    json["类型"] = kind;
    json["赛事ID"] = std::to_string(info.plan_id());
    json["游戏ID"] = std::to_string(info.game_kind());
    json["显示的名称"] = info.show_name();
    json["赛事名称"] = info.show_title();
    json["人满报名人数"] = std::to_string(info.fixed_count());
    platform_.reportPlayEnd(core::eventConfig::get().g_pagename, detail->plan_id(), json.dump());
}

void DataTrans::clearUpdateDelegate() {
    if (platform_.clearUpdateDelegate) platform_.clearUpdateDelegate();
}

void DataTrans::BackToLogonView() {
    clearUpdateDelegate();
    scenes_.popToLogon();
    platform_.reportLogout();
}

void DataTrans::BackToPlaze() { Quit_To_Logon(); }

// Pops a single scene, unlike BackToLogonView, which pops down to the logon. A running game's view
// is taken off by name before the pop.
void DataTrans::Quit_To_Logon() {
    if (auto game = runningGame()) {
        game->HideMarqueeText();
        removeByName(SceneStack::kGameView);
    }
    if (app_.globals().global_nPosWhenQuitFromGame < 2) clearUpdateDelegate();
    SceneStack::popScene();
}

void DataTrans::onLogin_change() {
    auto game = runningGame();
    if (!game) {
        BackToLogonView();
        return;
    }
    // A game that does not offer its match state counts as -1 and so takes the BackToPlaze way.
    // Just state 1 leaves through QuitMathcGame, with its hall call and report.
    const int state = game->offers(GameOp::getMatchState) ? game->getMatchState() : -1;
    if (state == 1) {
        QuitMathcGame();
    } else {
        BackToPlaze();
    }
}

}  // namespace hub
