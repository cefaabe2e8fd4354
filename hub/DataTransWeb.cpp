// The web calls' service, where their requests go, and the entries through
// which the host-notice dispatcher and the bridge reach them.
#include "hub/DataTransWeb.h"

#include "bridge/ScreenShareHooks.h"
#include "bridge/UserCenterHooks.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/GlobalFunWebRoots.h"
#include "core/sendMyHttpReq.h"
#include "hub/DataTransWebForwards.h"

namespace hub {

DataTransWeb& DataTransWeb::getInstance() { return core::App::get().lazy<DataTransWeb>(); }

std::string DataTransWeb::apiRoot() const {
    if (!roots_.api.empty()) return roots_.api;
    return core::getBrimoApiURL(core::webApiMode());
}

std::string DataTransWeb::siteRoot() const {
    if (!roots_.site.empty()) return roots_.site;
    // The site's test host is chosen by the text "1" alone.
    const auto& mode = core::App::get().globals().TEST_MODE;
    const char* key = mode && *mode == "1" ? "phone_web_test_host" : "phone_web_host";
    return "https://" + core::BuildSettings::get().value(key) + "/";
}

std::string DataTransWeb::ipEchoRoot() const {
    if (!roots_.ipEcho.empty()) return roots_.ipEcho;
    return "https://" + core::BuildSettings::get().value("ip_echo_host");
}

void DataTransWeb::offerNoticeTargets(core::NoticeTargets::DataTransCalls& calls) {
    calls.getUserInfo = [] { getInstance().getUserInfo(); };
    calls.redBagFirstGetReq = [] { getInstance().redBagFirstGetReq(); };
    calls.requestMatchPackage = [] { getInstance().requestMatchPackage(); };
    calls.requestPanicBuyingList = [](bool refreshOnly) {
        getInstance().requestPanicBuyingList(refreshOnly);
    };
    calls.wealthTransferSVToDDZ = [] { getInstance().wealthTransferSVToDDZ(); };
    calls.show_fromSDKtoShop = [] { DataTransWebForwards::show_fromSDKtoShop(); };
    calls.popShare = [](int background) { DataTransWebForwards::popShare(background); };
    calls.showChargeSuccessForPanicBuy = [] {
        DataTransWebForwards::showChargeSuccessForPanicBuy();
    };
    calls.postIpAndPort = [](const std::string& ip, int port) {
        DataTransWebForwards::postIpAndPort(ip, port);
    };
    calls.postSaveIpAndPort = [] { DataTransWebForwards::postSaveIpAndPort(); };
}

void DataTransWeb::offerBridgeHooks() {
    bridge::ScreenShareHooks::get().GetWXShare =
        [](int shareType, bool onlyLink, std::optional<int> type, HttpCallback callback) {
            getInstance().GetWXShare(shareType, onlyLink, type, std::move(callback));
        };
    bridge::UserCenterHooks::get().postToken = [](const std::string& token) {
        DataTransWebForwards::postToken(token);
    };
}

}  // namespace hub
