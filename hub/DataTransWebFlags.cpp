// The voucher charge, the feature flags after login, the pay-type switches
// and the scene configuration.
#include <array>
#include <pugixml.hpp>
#include <vector>

#include "core/App.h"
#include "core/PayState.h"
#include "core/UserInfo.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransHooks.h"
#include "hub/DataTransHooksLookup.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebBody.h"
#include "hub/DataTransWebCommon.h"
#include "hub/DataTransWebJson.h"

namespace hub {
namespace {

using Common = DataTransWebCommon;
using Json = DataTransWebJson;
using Lookup = DataTransHooksLookup;

core::UserInfo& user() { return core::UserInfo::getInstance(); }

constexpr std::array<const char*, 10> kFirstGiftFields = {
    "IsFristGiftPay", "IsOpenGuild",        "IsHighSpreader",   "IsFistPay", "HuaFeiDoor",
    "IsFirstLoginIn", "IsPayDailyCharge18", "nChargeGiftCount", "IsOpenJD",  "IsOpenSpringActivity",
};

// Switches the reply only ever turns on: the user state clears them at
// each logon, and a reply of 0 or a missing field leaves them.
void applySwitches(const nlohmann::json& reply) {
    core::UserInfo& ui = user();
    const std::pair<const char*, int*> switches[] = {
        {"IsOpenTrade", &ui.IsOpenTrade},
        {"IsNeedRealVertify", &ui.IsNeedRealVertify},
        {"IsRealVertify", &ui.IsRealVertify},
        {"IsForceRealVertify", &ui.IsForceRealVertify},
        {"IsExchangeNeedRealVertify", &ui.IsExchangeNeedRealVertify},
        {"IsInPurchaseNeedRealVertify", &ui.IsInPurchaseNeedRealVertify},
        {"IsOpenGiveCard", &ui.IsOpenGiveCard},
    };
    for (const auto& [name, field] : switches) {
        if (Json::number(reply, name) == 1.0) *field = 1;
    }
    auto price = Json::number(reply, "CurMonthCardPrice");
    if (price && *price >= 0) ui.curMonthCardPrice = *price;
}

DataTransHooksTarget::FirstGiftRecord firstGiftRecord(const nlohmann::json& reply) {
    DataTransHooksTarget::FirstGiftRecord record;
    for (const char* name : kFirstGiftFields) record[name] = Json::number(reply, name);
    return record;
}

void refreshHallFunds() {
    Lookup::call(Lookup::hallController(), HookOp::refreshFundInfo,
                 [](DataTransHooksTarget& t) { t.refreshFundInfo(); });
}

void requestReliefState() {
    DataTrans* hub = Lookup::hub();
    if (!hub) return;
    DataTransBuilders builders(*hub);
    builders.onSend_GetReliveCardListReq();
    builders.onSend_GoldSuccorReq(0);
}

std::vector<pugi::xml_node> elements(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) found.push_back(child);
    return found;
}

// The two parts of an XML switch list: its first element's first and
// second child elements; nothing for a body that is no such document.
std::optional<std::pair<pugi::xml_node, pugi::xml_node>> xmlParts(
    pugi::xml_document& document, const engine::HttpResponse& response) {
    if (!Json::completed(response) || Json::blank(response.body)) return std::nullopt;
    if (!document.load_buffer(response.body.data(), response.body.size())) return std::nullopt;
    const auto parts = elements(document.document_element());
    if (parts.size() < 2) return std::nullopt;
    return std::make_pair(parts[0], parts[1]);
}

std::string query(const std::string& value) { return engine::crypto::urlEncode(value); }

}  // namespace

// ---- voucher charge ----

void DataTransWeb::redBagChargeReq(const core::Value& actionType, const core::Value& iswapred,
                                   const core::Value& gameId) {
    DataTransWebBody body;
    body.addUserIdentity()
        .add("gameid", gameId.isNil() ? core::Value(2) : gameId)
        .add("actiontype", actionType)
        .add("iswapred", iswapred)
        .add("unionid", Common::unionId())
        .add("siteid", Common::siteId())
        .add("version", Common::version())
        .sign();
    const bool sent =
        Common::post(apiRoot() + "action=RedBagCharge", "RedBagCharge", body.text(),
                     [](const engine::HttpResponse& r) { getInstance().redBagChargeRsp(r); });
    if (!sent) engine::logLine("redBagChargeReq: no cipher text, nothing sent");
}

void DataTransWeb::redBagChargeRsp(const engine::HttpResponse& response) {
    auto reply = Json::object(response);
    if (!reply) return;
    if (DataTrans* hub = Lookup::hub()) hub->hideLoadingView();
    if (!Json::succeeded(*reply)) {
        Common::tip(Json::message(*reply));
        return;
    }
    Common::tip("充值成功");
    core::UserInfo& ui = user();
    if (auto bond = Json::integer(*reply, "RedPackage")) ui.redBag_bond = *bond;
    if (auto diamond = Json::integer(*reply, "Diamond")) ui.redBag_diamond = *diamond;
    if (auto coin = Json::integer(*reply, "Score")) ui.redBag_coin = *coin;
    const core::PayState& pay = core::PayState::get();
    if (pay.bGiftPay) redBagFirstGetReq();
    if (pay.nGiftType == 10) requestReliefState();
    // A small first-charge gift grants one more relief use.
    if (pay.bGiftPay && pay.nGiftType == 4 && pay.currencyAmount < 10 && pay.nGetGold <= 500)
        DataTransHooks::onChargeSuccess();
    refreshHallFunds();
}

// ---- feature flags ----

void DataTransWeb::redBagFirstGetReq() {
    if (core::App::get().globals().ShenHeState == "1") return;
    DataTransWebBody body;
    body.addUserIdentity().sign();
    const bool sent =
        Common::post(apiRoot() + "action=synredpackage", "synredpackage", body.text(),
                     [](const engine::HttpResponse& r) { getInstance().redBagFirstGetRsp(r); });
    if (!sent) engine::logLine("redBagFirstGetReq: no cipher text, nothing sent");
}

void DataTransWeb::redBagFirstGetRsp(const engine::HttpResponse& response) {
    auto reply = Json::object(response);
    if (!reply) return;
    if (!Json::succeeded(*reply)) {
        Common::tip(Json::message(*reply));
        return;
    }
    const auto record = firstGiftRecord(*reply);
    applySwitches(*reply);
    auto hall = Lookup::hallController();
    if (hall && hall->offers(HookOp::ShowFirstRedBag) && hall->offers(HookOp::CheckFirstGift)) {
        hall->ShowFirstRedBag(Json::value(*reply, "RedPackage"));
        hall->CheckFirstGift(record);
    }
}

// ---- pay-type switches ----

void DataTransWeb::getPayTypeStatus(const core::Value& gameId) {
    if (!core::App::get().globals().isAndroid()) return;
    const std::string url = apiRoot() + "action=Paystatenew&gameID=" + query(gameId.toText()) +
                            "&siteID=" + query(Common::siteId()) +
                            "&unionID=" + query(Common::unionId()) +
                            "&version=" + query(Common::version());
    Common::get(url, "Paystatenew",
                [](const engine::HttpResponse& r) { getInstance().getPayTypeStatusRsp(r); });
}

void DataTransWeb::getPayTypeStatusRsp(const engine::HttpResponse& response) {
    pugi::xml_document document;
    auto parts = xmlParts(document, response);
    if (!parts) return;
    for (const pugi::xml_node& payType : elements(parts->second)) {
        const std::string status = payType.attribute("status").as_string();
        user().savePaytypeStatus(core::Value(std::string(payType.attribute("id").as_string())),
                                 core::Value(status == "on" ? 1 : 0));
    }
}

// ---- scene configuration ----

void DataTransWeb::getSceneConfig(long long sceneType) {
    Common::get(apiRoot() + "action=getsceneconfig&sceneType=" + std::to_string(sceneType),
                "getsceneconfig",
                [](const engine::HttpResponse& r) { getInstance().getSceneConfigRsp(r); });
}

void DataTransWeb::getSceneConfigRsp(const engine::HttpResponse& response) {
    pugi::xml_document document;
    auto parts = xmlParts(document, response);
    if (!parts) return;
    auto sceneType = core::Value(std::string(parts->first.attribute("SceneType").as_string()));
    if (sceneType.toNumber() != 6.0) return;
    core::UserInfo& ui = user();
    ui.JDCards.clear();
    for (const pugi::xml_node& entry : elements(parts->second)) {
        const std::string key = entry.attribute("Key").as_string();
        auto value = core::Value(std::string(entry.attribute("Value").as_string())).toNumber();
        if (!value) continue;
        if (key == "ISDZ") {
            ui.JDCards_Discharge = *value;
        } else {
            ui.JDCards.push_back(*value);
        }
    }
}

}  // namespace hub
