// The hall controller as the content of the hall scene: entering and
// leaving it, the back key, the display fit of App-Store builds and the
// remote game list.
#include <string>

#include "bridge/help.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/GateList.h"
#include "core/GlobalFunChannel.h"
#include "core/Value.h"
#include "core/olvOtherConfig.h"
#include "core/olvconfig.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "hall/PlazaRoutes.h"
#include "hall/PlazaView.h"
#include "hall/PropertyList.h"
#include "hall/WebPageTarget.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace hall {
namespace {

constexpr float kDesignWidth = 1136;
constexpr float kDesignHeight = 640;

core::Globals& globals() { return core::App::get().globals(); }

bool numberIs(const std::optional<std::string>& text, double n) {
    return text && core::Value(*text).toNumber() == n;
}

// The full hall asks for its game list; the host's own plaza does not.
bool isFullHall() {
    const std::optional<std::string>& mosa = globals().Global_Use_MosaPlaza;
    return mosa && (mosa->empty() || core::Value(*mosa).toNumber() == 0);
}

// The client code of the game list by platform and channel.
std::string platformClientCode() {
    const core::Globals& g = globals();
    const std::string channel = core::getAppChannel();
    if (g.isAndroid()) {
        if (channel == "34-100") return "android164-0vemoddz";
        if (channel == "164-2") return "new-android164-2";
        return "new-android164-0";
    }
    if (g.isIOS()) {
        if (core::IsAppStoreChannel()) return "ios-mjhall-test";
        if (channel == "172-2") return "new-ios172-2";
        return "new-ios172-0";
    }
    return "new-android164-0";
}

std::string clientCode() {
    if (numberIs(globals().TEST_MODE, 1))
        return core::IsAppStoreChannel() ? "ios-mjhall" : "new-android164-0";
    if (core::olvOtherConfig::get().g_test_gamelist_enable) return "testH5GameList";
    return platformClientCode();
}

// Closes a web page the back key found; true when the node is there.
bool closePage(const engine::NodePtr& page) {
    if (!page) return false;
    if (auto* web = dynamic_cast<WebPageTarget*>(page.get())) web->onCloseClick();
    return true;
}

engine::NodePtr childOf(const engine::NodePtr& node, const std::string& name) {
    return node ? node->getChildByName(name) : nullptr;
}

}  // namespace

// ---- entering and leaving ----

void PlazaView::onEnter() {
    engine::Layer::onEnter();
    if (core::IsAppStoreChannel()) reloadDisplay();
    openSavePlanTimeData();
    if (isFullHall()) sendPageDataRequest();
    globals().global_nPosWhenQuitFromGame = 1;
    hub::DataTrans::getInstance().openTimerReceiveResult();
    if (core::olvOtherConfig::get().g_use_ip_and_port &&
        !engine::UserDefault::getInstance().getBoolForKey(core::kRecvSuccessIpKey, false))
        core::getIpAndPort();
}

void PlazaView::onExit() {
    stopTimer(timerAllPlanReq);
    stopTimer(timerPlanUpdate);
    hub::DataTrans::getInstance().closeTimerReceiveResult();
    engine::Layer::onExit();
}

void PlazaView::sendPageDataRequest() {
    hub::DataTransBuilders::get().GetPageDataReq(clientCode());
}

void PlazaView::stopTimer(std::optional<engine::Scheduler::TimerId>& timer) {
    if (timer) engine::Director::getInstance().getScheduler().unschedule(*timer);
    timer.reset();
}

// ---- back key ----

void PlazaView::onResigterKeyBoardEvent() {
    auto listener = engine::EventListenerKeyboard::create();
    std::weak_ptr<engine::Node> self = shared_from_this();
    listener->onKeyReleased = [self](engine::KeyCode key, engine::Event*) {
        auto node = self.lock();
        if (node && key == engine::KeyCode::KEY_BACK) static_cast<PlazaView&>(*node).onBackKey();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
}

// The first of the open things is closed; with nothing open the player is
// asked whether to leave. The key is never swallowed.
void PlazaView::onBackKey() {
    bridge::help& help = bridge::help::getInstance();
    if (help.isVisiblySDK().asBool().value_or(false)) {
        help.backSDK();
        return;
    }
    if (help.getU8LogonType().toText() == "u8logon") {
        help.exitSdk();
        return;
    }
    if (closePage(screenNode_->getChildByName("fudai_web"))) return;
    for (const char* name : {"shop_web", "rankWeb", "common_rankWeb"}) {
        if (closePage(PlazaRoutes::sceneChild(name))) return;
    }
    if (closePage(childOf(screenNode_->getChildByName("ActiveView"), "active_web"))) return;
    // OK leaves with the scene, so the box is not closed by the button.
    hub::DataTrans::getInstance().onTip(kQuitQuestion, 2, [] {
        hub::DataTrans::getInstance().Quit_To_Logon();
        return false;
    });
}

// ---- display ----

void PlazaView::reloadDisplay() {
    if (!screen_) return;
    screen_->hideLoadingView();
    engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    const bool narrow = frame.width / kDesignWidth < frame.height / kDesignHeight;
    director.setDesignResolutionSize(
        kDesignWidth, kDesignHeight,
        narrow ? engine::ResolutionPolicy::FIXED_WIDTH : engine::ResolutionPolicy::FIXED_HEIGHT);
}

// ---- remote game list ----

void PlazaView::getRomoteGameListFile() {
    loading->setText(kLoadingGameList);
    loading->show();
    const core::olvconfig& config = core::olvconfig::get();
    engine::HttpRequest request;
    request.url = config.global_ipStr + "/" + std::to_string(core::Clock::current().nowSeconds()) +
                  "/gameList_portrait" + config.global_preFix_ending;
    std::weak_ptr<engine::Node> self = shared_from_this();
    request.onComplete = [self](const engine::HttpResponse& response) {
        if (auto node = self.lock()) static_cast<PlazaView&>(*node).onRequestFinished(response);
    };
    engine::HttpClient::getInstance().send(std::move(request));
}

void PlazaView::onRequestFinished(const engine::HttpResponse& response) {
    if (!response.succeed) return;
    if (response.responseCode != 200) {
        // The overlay stays until its own time-out.
        hub::DataTrans::getInstance().onTip(kNetworkTip, 1);
        return;
    }
    const std::optional<nlohmann::json> list = PropertyList::parse(response.body);
    nlohmann::json gamekinds = nlohmann::json::array();
    if (list && list->is_object() && list->contains("gamekinds")) gamekinds = (*list)["gamekinds"];
    if (!list) engine::logLine("remote game list: the reply is no property list");
    cacheGameListData = screen_->getDefaultData(gamekinds);
    if (moduleState().usingDefaultGameList) screen_->refreshGameScrollView(gamekinds, std::nullopt);
    loading->hide();
}

}  // namespace hall
