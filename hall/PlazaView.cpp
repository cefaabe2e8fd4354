/*
 * Builds the hall controller around one screen node and passes on what the hub hands it. create()
 * runs init() before it returns the view, and the forwarding methods rely on the screen_ that
 * init() sets. onReadData() sorts server messages by command kind and gives each to the handler of
 * that kind. Balance, first-gift and view refreshes go to the hall screen first, then to the Tarn
 * rooms layer, which is looked up afresh on each call.
 */
#include "hall/PlazaView.h"

#include <algorithm>
#include <stdexcept>

#include "core/App.h"
#include "core/GameCmdDefine.h"
#include "core/UserInfo.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/PlazaReplyKit.h"
#include "hall/PlazaRoutes.h"
#include "hall/TarnRoomsLayerTarget.h"
#include "host/Host.h"
#include "hub/DataTrans.h"

namespace hall {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;

}  // namespace

std::shared_ptr<PlazaView> PlazaView::create(ScreenFactory screenFactory) {
    auto view = std::make_shared<PlazaView>();
    view->setName("PlazaView");
    view->init(std::move(screenFactory));
    return view;
}

PlazaView::ModuleState& PlazaView::moduleState() { return core::App::get().lazy<ModuleState>(); }

void PlazaView::init(ScreenFactory screenFactory) {
    core::UserInfo::getInstance().setUserID(host::current().getUserID());
    engine::NodePtr screen = screenFactory ? screenFactory() : mjhall_landScape::create();
    // The cast gives null both for a missing node and for one that does not implement PlazaScreen,
    // so either ends in the throw below. The raw pointer stays usable because screenNode_ keeps
    // the same node alive.
    screen_ = dynamic_cast<PlazaScreen*>(screen.get());
    if (!screen_) throw std::logic_error("the hall screen is no PlazaScreen");
    screenNode_ = screen;
    screenNode_->setName(kScreenName);
    addChild(screenNode_);
    onResigterKeyBoardEvent();
    special_planIdArr.clear();
    cacheGameListData = nlohmann::json::array();
    loading = core::Loading::create();
    addChild(loading);
}

// ---- what the hub asks ----

void PlazaView::onReadData(int apptype, int appid, int kind, int subid, const std::string& data,
                           int64_t session) {
    switch (kind) {
        case Kind::Client:
            onClient(apptype, appid, kind, subid, data);
            break;
        case Kind::ClientEx:
            onClientEx(apptype, appid, kind, subid, data);
            break;
        case Kind::HallClient:
            onHallData(apptype, appid, kind, subid, data);
            break;
        case Kind::MatchClient:
            // Only this handler also takes the session.
            onmatchData(apptype, appid, kind, subid, data, session);
            break;
        case Kind::Friend:
            onFriend(apptype, appid, kind, subid, data);
            break;
        default:
            // Other kinds are the hub's to route.
            break;
    }
}

void PlazaView::hideLoadingView() { screen_->hideLoadingView(); }

void PlazaView::UpdateFaceFromWx() { screen_->UpdateFaceFromWx(); }

// ---- the hub's hooks ----

bool PlazaView::offers(hub::HookOp op) const {
    // Keep this in step with the hooks overridden below: a caller that asks offers() first passes
    // over a hook that is not listed.
    return op == hub::HookOp::refreshFundInfo || op == hub::HookOp::ShowFirstRedBag ||
           op == hub::HookOp::CheckFirstGift;
}

void PlazaView::refreshFundInfo() {
    screen_->refreshFundInfo();
    kit::tarnRefreshFundInfo();
}

void PlazaView::ShowFirstRedBag(const core::Value& redPackage) {
    // Unlike the other two hooks, this one first asks whether the screen offers it, and it does
    // not go on to the Tarn layer.
    if (screen_->offers(hub::HookOp::ShowFirstRedBag)) screen_->ShowFirstRedBag(redPackage);
}

void PlazaView::CheckFirstGift(const FirstGiftRecord& record) {
    screen_->CheckFirstGift(record);
    auto tarn = PlazaRoutes::as<hub::DataTransHooksTarget>(PlazaRoutes::tarnRoomsLayer());
    if (tarn && tarn->offers(hub::HookOp::CheckFirstGift)) tarn->CheckFirstGift(record);
}

// ---- shared by the reply handlers ----

void PlazaView::refreshTargetView(const std::string& name) {
    screen_->refreshTargetView(name);
    auto tarn = PlazaRoutes::as<TarnRoomsLayerTarget>(PlazaRoutes::tarnRoomsLayer());
    if (tarn) tarn->refreshTargetView(name);
}

void PlazaView::rememberSpecialPlan(int64_t planId) {
    // Plan ids 7, 9, 7 leave {7, 9}: a repeat neither adds an entry nor moves one.
    if (std::find(special_planIdArr.begin(), special_planIdArr.end(), planId) ==
        special_planIdArr.end())
        special_planIdArr.push_back(planId);
}

}  // namespace hall
