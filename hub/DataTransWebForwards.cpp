#include "hub/DataTransWebForwards.h"

#include "core/App.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/DataTransHooksLookup.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebCommon.h"
#include "hub/KelLogonView.h"

namespace hub {
namespace {

using Lookup = DataTransHooksLookup;

// The host's logon view holding the hub's logon screen; nothing without one.
bool logonViewPresent() {
    DataTrans* hub = Lookup::hub();
    engine::NodePtr screen = hub ? hub->logonLayerNode() : nullptr;
    return screen && dynamic_cast<KelLogonView*>(screen->getParent()) != nullptr;
}

int tokenKind() {
    switch (core::UserInfo::getInstance().getLoginType()) {
        case 13:
            return 6;  // Weibo
        case 14:
            return 7;  // Alipay
        default:
            return 1;
    }
}

engine::NodePtr runningScene() { return engine::Director::getInstance().getRunningScene(); }

}  // namespace

// ---- the host's logon view ----

void DataTransWebForwards::postToken(const std::string& token) {
    if (logonViewPresent()) host::current().postToken(token, tokenKind());
}

void DataTransWebForwards::postIpAndPort(const std::string& ip, int port) {
    if (logonViewPresent()) host::current().postIpAndPort(ip, port);
}

void DataTransWebForwards::postSaveIpAndPort() {
    if (logonViewPresent()) host::current().postSaveIpAndPort();
}

// ---- the hall screen ----

void DataTransWebForwards::show_fromSDKtoShop() {
    auto screen = Lookup::hallScreen();
    if (!screen || !screen->offers(HookOp::ontouch_event)) return;
    engine::NodePtr bottom = screen->hall_bottom();
    engine::NodePtr mall = bottom ? bottom->getChildByName("btn_mall") : nullptr;
    if (mall) screen->ontouch_event(mall);
}

void DataTransWebForwards::popShare(int background) {
    auto screen = Lookup::hallScreen();
    DataTransHooksTarget::SharePanel* panel = screen ? screen->shareView() : nullptr;
    if (!panel) return;
    panel->changeShareBG(background);
    panel->show();
}

void DataTransWebForwards::showChargeSuccessForPanicBuy() {
    if (!core::App::get().globals().isIOS()) return;
    engine::NodePtr screen = Lookup::hallScreenNode();
    if (screen && screen->getChildByName("ActiveView")) DataTransWebCommon::tip("充值成功");
}

// ---- openers ----

void DataTransWebForwards::onMarketClick() {
    engine::NodePtr scene = runningScene();
    if (!scene || scene->getChildByName("market")) return;
    const auto& make = DataTransWeb::getInstance().screens.market;
    engine::NodePtr market = make ? make() : nullptr;
    if (!market) return;
    market->setName("market");
    scene->addChild(market);
}

void DataTransWebForwards::onServiceBulletins() {
    engine::NodePtr scene = runningScene();
    const auto& make = DataTransWeb::getInstance().screens.serviceBulletins;
    engine::NodePtr panel = scene && make ? make() : nullptr;
    if (panel) scene->addChild(panel);
}

// ---- the running game client ----

engine::NodePtr DataTransWebForwards::getCurGameViewFromDataTrans() {
    DataTrans* hub = Lookup::hub();
    return hub ? hub->runningGameNode() : nullptr;
}

void DataTransWebForwards::addTaskData(const std::vector<bs::clientex::AmuseTaskItem>& tasks) {
    if (!getCurGameViewFromDataTrans()) {
        engine::logLine("_gameview==nil");
        return;
    }
    Lookup::call(Lookup::gameClient(), HookOp::setGameTaskShow,
                 [&tasks](DataTransHooksTarget& t) { t.setGameTaskShow(tasks); });
}

void DataTransWebForwards::showGetAwardAni(const engine::NodePtr& scene,
                                           const std::map<int64_t, int64_t>& awards,
                                           int64_t taskId) {
    if (!getCurGameViewFromDataTrans()) {
        engine::logLine("_gameview==nil");
        return;
    }
    Lookup::call(
        Lookup::gameClient(), HookOp::showGetDdsTaskAwardNewAni,
        [&](DataTransHooksTarget& t) { t.showGetDdsTaskAwardNewAni(scene, awards, taskId); });
}

}  // namespace hub
