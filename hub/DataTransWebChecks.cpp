// The partner edition's wealth transfer, the returning-player reward, the
// flash sales and their purchase check, the first-pay and match-package
// synchronisation, the channel review check and the public address.
#include <algorithm>
#include <cctype>

#include "core/App.h"
#include "core/Clock.h"
#include "core/PayState.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/sendMyHttpReq.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "hub/DataTrans.h"
#include "hub/DataTransHooksLookup.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebBody.h"
#include "hub/DataTransWebCommon.h"
#include "hub/DataTransWebJson.h"
#include "hub/DataTransWebPanicBuying.h"

namespace hub {
namespace {

using Common = DataTransWebCommon;
using Json = DataTransWebJson;
using Lookup = DataTransHooksLookup;

core::UserInfo& user() { return core::UserInfo::getInstance(); }

constexpr const char* kTransferDone =
    "Quorra二人麻将的数据已成功同步至BrimoTarn斗地主，祝您游戏愉快！";

// The fields of the flash-sale requests: the game, the channel, the
// version and the user.
core::SignedApiRequest saleRequest() {
    return core::SignedApiRequest{
        {"gameid", 0},
        {"unionid", Common::unionId()},
        {"siteid", Common::siteId()},
        {"version", Common::version()},
        {"userid", Common::userId()},
        {"password", Common::password()},
        {"guid", Common::guid()},
    };
}

core::SignedApiRequest userRequest() {
    return core::SignedApiRequest{
        {"userid", Common::userId()}, {"password", Common::password()}, {"guid", Common::guid()}};
}

// "2.3.1.5" -> "231": the first three pieces of the version, joined.
std::string gameVersion(const std::string& version) {
    std::string joined;
    size_t start = 0;
    for (int piece = 0; piece < 3 && start <= version.size(); ++piece) {
        size_t dot = version.find('.', start);
        if (dot == std::string::npos) dot = version.size();
        joined += version.substr(start, dot - start);
        start = dot + 1;
    }
    return joined;
}

void addToRunningScene(const engine::NodePtr& node) {
    if (!node) return;
    if (const auto& scene = engine::Director::getInstance().getRunningScene())
        scene->addChild(node);
}

void refreshFunds(const Lookup::TargetPtr& target) {
    Lookup::call(target, HookOp::refreshFundInfo,
                 [](DataTransHooksTarget& t) { t.refreshFundInfo(); });
}

}  // namespace

// ---- wealth transfer ----

void DataTransWeb::wealthTransferSVToDDZ() {
    const core::Globals& g = core::App::get().globals();
    if (!g.isAndroid() && !g.isIOS()) return;
    DataTransWebBody body;
    body.add("mahjongaccount", user().sarvo_wxaccount.value_or(""))
        .addUserIdentity()
        .add("gameid", 2)
        .add("unionid", Common::unionId())
        .add("siteid", Common::siteId())
        .add("version", Common::version())
        .sign();
    const bool sent =
        Common::post(apiRoot() + "action=fundtransfer", "fundtransfer", body.text(),
                     [](const engine::HttpResponse& r) { getInstance().wealthTransferRsp(r); });
    if (!sent) engine::logLine("wealthTransferSVToDDZ: no cipher text, nothing sent");
}

void DataTransWeb::wealthTransferRsp(const engine::HttpResponse& response) {
    // The transfer may have moved balances even when its reply is lost.
    redBagFirstGetReq();
    auto reply = Json::object(response);
    if (!reply) return;
    if (!Json::succeeded(*reply)) {
        Common::tip(Json::message(*reply));
        return;
    }
    core::UserInfo& ui = user();
    if (auto diamond = Json::integer(*reply, "Diamond")) ui.redBag_diamond = *diamond;
    if (auto bond = Json::integer(*reply, "RedPackage")) ui.redBag_bond = *bond;
    refreshFunds(Lookup::hallScreen());
    refreshFunds(Lookup::tarnRoomsLayer());
    Common::tip(kTransferDone);
}

// ---- returning-player reward ----

void DataTransWeb::getistakereward() {
    core::SignedApiRequest request = userRequest();
    request.set("type", 1).sign();
    core::sendMyHttpReqTo(apiRoot(), "getistakereward", request, "POST",
                          [](const core::WebApiReply& reply) {
                              if (!reply.succeeded()) return;
                              if (Json::number(reply.json(), "Istake") != 1.0) return;
                              const auto& make = getInstance().screens.returningReward;
                              if (make) addToRunningScene(make());
                          });
}

// ---- flash sales ----

void DataTransWeb::requestPanicBuyingList(std::optional<bool> refreshOnly, bool autoPop,
                                          std::function<void()> onClose) {
    core::SignedApiRequest request = saleRequest();
    request.sign();
    core::sendMyHttpReqTo(
        apiRoot(), "getpanicbuyinglist", request, "POST",
        [refreshOnly, autoPop, onClose = std::move(onClose)](const core::WebApiReply& reply) {
            if (!reply.isXml()) return;
            const long long now = core::Clock::current().nowSeconds();
            auto listing = DataTransWebPanicBuying::list(reply.xml(), refreshOnly, now,
                                                         core::PayState::get().tblForPanicBought);
            if (!listing) return;
            Lookup::call(Lookup::hallScreen(), HookOp::onGetPanicBuyingListRsp,
                         [&](DataTransHooksTarget& t) {
                             t.onGetPanicBuyingListRsp(listing->rows, listing->onSale, autoPop,
                                                       onClose);
                         });
        },
        "xml");
}

void DataTransWeb::requestPanicBuyVerity(const core::Value& sysId, const core::Value& activityId,
                                         const core::Value& itemType, const core::Value& itemPrice,
                                         const core::Value& presentPrice,
                                         std::function<void()> onRefused) {
    core::SignedApiRequest request = saleRequest();
    request.set("activityid", activityId).set("sysid", sysId).sign();
    core::sendMyHttpReqTo(
        apiRoot(), "panicbuyverity", request, "POST", [=](const core::WebApiReply& reply) {
            if (!reply.succeeded()) {
                Common::tip(reply.message());
                if (onRefused) onRefused();
                return;
            }
            Lookup::call(Lookup::hallScreen(), HookOp::onPanicBuyVerity,
                         [&](DataTransHooksTarget& t) {
                             t.onPanicBuyVerity(itemType, itemPrice, sysId, presentPrice);
                         });
        });
}

// ---- first pay and match package ----

void DataTransWeb::requestFirstPayLevel() {
    core::SignedApiRequest request = userRequest();
    // The server checks the sign without the game id.
    request.setUnsigned("gameid", 0).sign();
    core::sendMyHttpReqTo(apiRoot(), "syngamehall", request, "POST",
                          [](const core::WebApiReply& reply) {
                              if (!reply.succeeded()) return;
                              auto level = Json::integer(reply.json(), "nChargeGiftCount");
                              if (!level) return;
                              user().levelOfFirstPay = static_cast<int>(*level);
                              if (DataTrans* hub = Lookup::hub())
                                  hub->refreshFirstPay(static_cast<int>(*level));
                          });
}

void DataTransWeb::requestMatchPackage() {
    core::SignedApiRequest request = userRequest();
    request.sign();
    core::sendMyHttpReqTo(apiRoot(), "syngamehall", request, "POST",
                          [](const core::WebApiReply& reply) {
                              if (!reply.succeeded()) return;
                              auto bought = Json::integer(reply.json(), "IsBuyMatchPackageCount");
                              if (bought) user().isBuyMatchPackage = static_cast<int>(*bought);
                          });
}

// ---- channel review check ----

void DataTransWeb::checkChannelIsCheck() {
    DataTransWebBody query;
    query.add("gameid", 0)
        .add("gameversion", gameVersion(Common::version()))
        .add("siteid", Common::siteId())
        .add("unionid", Common::unionId())
        .sign();
    Common::get(apiRoot() + "action=Gameischecknew&" + query.text(), "Gameischecknew",
                [](const engine::HttpResponse& response) {
                    if (!Json::completed(response)) return;
                    if (Json::blank(response.body)) {
                        engine::logLine("接口Gameischecknew返回的json 数据是空");
                        return;
                    }
                    auto reply = Json::object(response);
                    if (!reply || !Json::succeeded(*reply)) return;
                    user().myChannelIsCheck = Json::number(*reply, "isCheck") == 1.0;
                });
}

// ---- public address ----

void DataTransWeb::getPhoneIP() {
    Common::get(ipEchoRoot() + "/ip", "ip", [](const engine::HttpResponse& response) {
        if (!response.succeed || response.responseCode < 200 || response.responseCode > 206) {
            Common::toast("没有网络");
            return;
        }
        // Echo services end the address with a line break.
        std::string address = response.body;
        while (!address.empty() && std::isspace(static_cast<unsigned char>(address.back())))
            address.pop_back();
        Common::setPhoneIP(address);
    });
}

}  // namespace hub
