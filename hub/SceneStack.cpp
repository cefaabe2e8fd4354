#include "hub/SceneStack.h"

#include <algorithm>

#include "hub/GameClientContract.h"
#include "hub/HallController.h"
#include "hub/KelGameView.h"
#include "hub/KelLogonView.h"
#include "hub/LogonScreen.h"

namespace hub {
namespace {

engine::Director& director() { return engine::Director::getInstance(); }

// Whether the node belongs to a scene that is still on the stack: content
// of a popped scene is gone for the hub even while the engine still frees it.
// The tree's root is compared with the stack's scenes as it is: a root that
// is no scene matches none of them, with no cast on every message.
bool onStack(const engine::Node& node) {
    const engine::Node* root = &node;
    while (const engine::Node* parent = root->getParent()) root = parent;
    const auto& stack = director().getSceneStack();
    return std::any_of(stack.begin(), stack.end(), [root](const engine::ScenePtr& s) {
        return static_cast<const engine::Node*>(s.get()) == root;
    });
}

engine::NodePtr liveNode(engine::NodeWeak& handle) {
    engine::NodePtr node = handle.lock();
    if (node && onStack(*node)) return node;
    handle.reset();
    return nullptr;
}

}  // namespace

// ---- handles ----

std::shared_ptr<LogonScreen> SceneStack::logon() const {
    engine::NodePtr node = logonNode();
    auto* typed = dynamic_cast<LogonScreen*>(node.get());
    return typed ? std::shared_ptr<LogonScreen>(std::move(node), typed) : nullptr;
}

engine::NodePtr SceneStack::hallNode() const { return liveNode(hallNode_); }

std::shared_ptr<HallController> SceneStack::hall() const {
    // Every server message asks: with no hall (or its node gone) no scene
    // is looked at.
    if (hallNode_.expired()) {
        hallNode_.reset();
        return nullptr;
    }
    engine::NodePtr node = hallNode();
    return node ? std::shared_ptr<HallController>(std::move(node), hallTyped_) : nullptr;
}

HallController* SceneStack::hallEvenLeaving() const {
    return dynamic_cast<HallController*>(hallNode_.lock().get());
}

engine::NodePtr SceneStack::gameNode() const { return liveNode(gameNode_); }

std::shared_ptr<GameClient> SceneStack::game() const {
    engine::NodePtr node = gameNode();
    return node && gameTyped_ ? std::shared_ptr<GameClient>(std::move(node), gameTyped_) : nullptr;
}

std::shared_ptr<GameClient> SceneStack::gameOfSession(int64_t session) const {
    // game() with the session's check, without a handle made twice.
    if (!gameTyped_) return nullptr;
    engine::NodePtr node = liveNode(gameNode_);
    if (!node || gameTyped_->getMyTag() != session) return nullptr;
    return std::shared_ptr<GameClient>(std::move(node), gameTyped_);
}

const engine::ScenePtr& SceneStack::currentScene() {
    const auto& stack = director().getSceneStack();
    return stack.empty() ? director().getRunningScene() : stack.back();
}

bool SceneStack::gameOnTop() {
    auto scene = currentScene();
    return scene && scene->getChildByName(kGameView);
}

// ---- pushing ----

void SceneStack::pushLogon(const engine::NodePtr& layer) {
    auto view = KelLogonView::create();
    view->setName("KelLogonView");
    view->addChild(layer);
    auto scene = engine::Scene::create();
    scene->addChild(view);
    director().pushScene(scene);
    logonLevel_ = director().getSceneStackDepth();
    logonNode_ = layer;
}

void SceneStack::pushHall(const engine::NodePtr& hall) {
    auto* typed = dynamic_cast<HallController*>(hall.get());
    pushContent(hall, "KelHallView");
    hallNode_ = hall;
    hallTyped_ = typed;
}

void SceneStack::pushGame(const engine::NodePtr& game, engine::Transition transition) {
    pushContent(game, kGameView, transition);
    gameNode_ = game;
    gameTyped_ = dynamic_cast<GameClient*>(game.get());
}

void SceneStack::pushContent(const engine::NodePtr& content, const std::string& viewName,
                             engine::Transition transition) {
    auto view = KelGameView::create();
    view->setName(viewName);
    view->addChild(content);
    auto scene = engine::Scene::create();
    scene->addChild(view);
    director().pushScene(scene, transition);
}

// ---- leaving ----

void SceneStack::removeByName(const std::string& name) {
    if (auto scene = currentScene()) scene->removeChildByName(name);
    gameNode_.reset();
    gameTyped_ = nullptr;
}

bool SceneStack::leaveGameScene() {
    const bool onTop = gameOnTop();
    removeByName(kGameView);
    if (onTop) director().popScene();
    return onTop;
}

void SceneStack::popToLogon() {
    if (logonLevel_ > 0) director().popToSceneStackLevel(logonLevel_);
    hallNode_.reset();
    hallTyped_ = nullptr;
    gameNode_.reset();
    gameTyped_ = nullptr;
}

void SceneStack::popScene() { director().popScene(); }

}  // namespace hub
