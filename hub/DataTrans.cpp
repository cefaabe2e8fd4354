#include "hub/DataTrans.h"

#include <algorithm>

#include "core/App.h"
#include "core/KeptMessage.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gate.pb.h"
#include "hub/GameClientContract.h"
#include "hub/HallController.h"
#include "hub/LogonLayer.h"
#include "hub/LogonScreen.h"
#include "hub/LeastPlazaView.h"
#include "hub/TipLog.h"

namespace hub {
namespace {

// Whether the node belongs to a scene that is still on the stack: content
// of a popped scene is gone for the hub even while the engine still frees it.
// The tree's root is compared with the stack's scenes as it is: a root that
// is no scene matches none of them, with no cast on every message.
bool onStack(const engine::Node& node) {
    const engine::Node* root = &node;
    while (const engine::Node* parent = root->getParent()) root = parent;
    const auto& stack = engine::Director::getInstance().getSceneStack();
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

// A handle to the node's interface that keeps the node alive while in use.
template <class T>
std::shared_ptr<T> as(const engine::NodePtr& node) {
    T* typed = dynamic_cast<T*>(node.get());
    return typed ? std::shared_ptr<T>(node, typed) : nullptr;
}

}  // namespace

DataTrans::DataTrans(core::App& app)
    : app_(app),
      newLogonLayer_([] { return LogonLayer::create(); }),
      newHallController_([] { return LeastPlazaView::create(); }),
      tips_(std::make_unique<TipLog>()) {}

DataTrans::~DataTrans() = default;

DataTrans& DataTrans::getInstance() { return core::App::get().service<DataTrans>(); }

void offerHubTargets();
void offerUpdateDelegateReset(DataTrans& hub);

core::HubEntry* createDataTrans(core::App& app) {
    DataTrans& hub = app.emplace<DataTrans>(app);
    offerHubTargets();
    offerUpdateDelegateReset(hub);
    return &hub;
}

void DataTrans::setTipPresenter(std::unique_ptr<TipPresenter> presenter) {
    if (presenter) tips_ = std::move(presenter);
}

// ---- state ----

engine::NodePtr DataTrans::logonLayerNode() const { return logonNode_.lock(); }

std::shared_ptr<LogonScreen> DataTrans::logonLayer() const {
    return as<LogonScreen>(logonLayerNode());
}

engine::NodePtr DataTrans::hallControllerNode() const { return liveNode(hallNode_); }

std::shared_ptr<HallController> DataTrans::hallController() const {
    // Every server message asks: with no hall (or its node gone) no scene
    // is looked at.
    if (hallNode_.expired()) {
        hallNode_.reset();
        return nullptr;
    }
    engine::NodePtr node = hallControllerNode();
    return node ? std::shared_ptr<HallController>(std::move(node), hallTyped_) : nullptr;
}

engine::NodePtr DataTrans::runningGameNode() const { return liveNode(gameNode_); }

std::shared_ptr<GameClient> DataTrans::runningGame() const {
    engine::NodePtr node = runningGameNode();
    return node && gameTyped_ ? std::shared_ptr<GameClient>(std::move(node), gameTyped_) : nullptr;
}

std::shared_ptr<GameClient> DataTrans::gameOfSession(int64_t session) const {
    // runningGame() with the session's check, without a handle made twice:
    // every game message of the table comes this way.
    if (!gameTyped_) return nullptr;
    engine::NodePtr node = liveNode(gameNode_);
    if (!node || gameTyped_->getMyTag() != session) return nullptr;
    return std::shared_ptr<GameClient>(std::move(node), gameTyped_);
}

const engine::ScenePtr& DataTrans::currentScene() {
    engine::Director& director = engine::Director::getInstance();
    const auto& stack = director.getSceneStack();
    return stack.empty() ? director.getRunningScene() : stack.back();
}

// ---- tip box and toast ----

bool DataTrans::onTip(const std::string& text, int mode, std::function<bool()> onOk,
                      std::function<void()> onCancel, std::optional<int> seconds) {
    engine::logText("onTip 提示字符串 = " + text);
    return tips_->onTip(TipRequest{text, mode, std::move(onOk), std::move(onCancel), seconds});
}

void DataTrans::onTipToast(const std::string& text) { tips_->onTipToast(text); }

}  // namespace hub
