/*
 * Builds the hub and wires its helpers together, then mostly forwards to them. The scene questions
 * are answered from the shared scenes_ object, which the sign-in, match and notice helpers also
 * work on, so they see the same nodes. Tips go through a presenter that can be replaced at run
 * time.
 */
#include "hub/DataTrans.h"

#include "core/App.h"
#include "core/KeptMessage.h"
#include "engine/Log.h"
#include "gate.pb.h"
#include "hub/GameClientContract.h"
#include "hub/HallController.h"
#include "hub/LeastPlazaView.h"
#include "hub/LogonLayer.h"
#include "hub/LogonScreen.h"
#include "hub/MatchEntry.h"
#include "hub/NoticePoll.h"
#include "hub/SignUpReplies.h"
#include "hub/TipLog.h"
#include "hub/WxShare.h"

namespace hub {

// The helpers receive the hub by reference while it is still being built, so their constructors
// may store it but must not call into it yet. The two factories create their views on demand, not
// here.
DataTrans::DataTrans(core::App& app)
    : app_(app),
      newLogonLayer_([] { return LogonLayer::create(); }),
      newHallController_([] { return LeastPlazaView::create(); }),
      tips_(std::make_unique<TipLog>()),
      match_(std::make_unique<MatchEntry>(*this, scenes_, app)),
      signUps_(std::make_unique<SignUpReplies>(*this, scenes_)),
      notices_(std::make_unique<NoticePoll>(scenes_)),
      share_(std::make_unique<WxShare>(*this)) {}

DataTrans::~DataTrans() = default;

DataTrans& DataTrans::getInstance() { return core::App::get().service<DataTrans>(); }

void offerHubTargets();
void offerUpdateDelegateReset(DataTrans& hub);

// The hub must be in the app before the offers are made: the second one is handed the hub itself.
core::HubEntry* createDataTrans(core::App& app) {
    DataTrans& hub = app.emplace<DataTrans>(app);
    offerHubTargets();
    offerUpdateDelegateReset(hub);
    return &hub;
}

void DataTrans::setTipPresenter(std::unique_ptr<TipPresenter> presenter) {
    // A null presenter is ignored and the current one stays, which lets onTip() and onTipToast()
    // use tips_ without a check.
    if (presenter) tips_ = std::move(presenter);
}

// ---- state ----

bool DataTrans::rejoinPending() const { return match_->rejoinPending(); }

bool DataTrans::isReceiveResultPolling() const { return notices_->running(); }

engine::NodePtr DataTrans::logonLayerNode() const { return scenes_.logonNode(); }

std::shared_ptr<LogonScreen> DataTrans::logonLayer() const { return scenes_.logon(); }

engine::NodePtr DataTrans::hallControllerNode() const { return scenes_.hallNode(); }

std::shared_ptr<HallController> DataTrans::hallController() const { return scenes_.hall(); }

engine::NodePtr DataTrans::runningGameNode() const { return scenes_.gameNode(); }

std::shared_ptr<GameClient> DataTrans::runningGame() const { return scenes_.game(); }

const engine::ScenePtr& DataTrans::currentScene() { return SceneStack::currentScene(); }

// ---- tip box and toast ----

bool DataTrans::onTip(const std::string& text, int mode, std::function<bool()> onOk,
                      std::function<void()> onCancel, std::optional<int> seconds) {
    engine::logText("onTip 提示字符串 = " + text);
    // Both callbacks are moved into the request, so they belong to the presenter from here on; its
    // answer is passed back unchanged.
    return tips_->onTip(TipRequest{text, mode, std::move(onOk), std::move(onCancel), seconds});
}

void DataTrans::onTipToast(const std::string& text) { tips_->onTipToast(text); }

}  // namespace hub
