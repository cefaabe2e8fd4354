// The player's phone binding and real-name state, and the exchange of
// red envelopes for a phone-bill card.
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/sendMyHttpReq.h"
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

// The four fields both account queries carry, signed.
core::SignedApiRequest accountRequest() {
    core::SignedApiRequest request{
        {"userid", Common::userId()}, {"password", Common::password()}, {"guid", Common::guid()}};
    request.sign();
    return request;
}

// The card of a successful exchange, when the reply carries both halves.
std::optional<std::pair<std::string, std::string>> cardOf(const nlohmann::json& reply) {
    auto number = Json::text(reply, "CardNum");
    auto password = Json::text(reply, "CardPwd");
    if (!number || number->empty() || !password || password->empty()) return std::nullopt;
    return std::make_pair(*number, *password);
}

void showExchange(const Lookup::TargetPtr& target,
                  const std::optional<std::pair<std::string, std::string>>& card) {
    Lookup::call(target, HookOp::refreshFundInfo,
                 [](DataTransHooksTarget& t) { t.refreshFundInfo(); });
    if (!card) return;
    Lookup::call(target, HookOp::showChiperCard,
                 [&card](DataTransHooksTarget& t) { t.showChiperCard(card->first, card->second); });
}

}  // namespace

void DataTransWeb::requestPhone(ReplyCallback callback) {
    core::sendMyHttpReqTo(apiRoot(), "issetprotectorpbind", accountRequest(), "POST",
                          [callback = std::move(callback)](const core::WebApiReply& reply) {
                              if (!reply.succeeded()) return;
                              const nlohmann::json& json = reply.json();
                              user().phone = Json::number(json, "IsPhoneBind") == 1.0
                                                 ? Json::text(json, "Phone").value_or("")
                                                 : "";
                              if (callback) callback(reply);
                          });
}

void DataTransWeb::requestIdentify() {
    core::sendMyHttpReqTo(apiRoot(), "iscertification", accountRequest(), "POST",
                          [](const core::WebApiReply& reply) {
                              if (Json::number(reply.json(), "IsCertification") == 1.0) {
                                  user().hasIdentified = true;
                                  return;
                              }
                              if (user().IsNeedRealVertify == 1) {
                                  Lookup::call(Lookup::hallScreen(), HookOp::onVertifyClick,
                                               [](DataTransHooksTarget& t) { t.onVertifyClick(); });
                              }
                              Lookup::call(Lookup::tarnRoomsLayer(), HookOp::onVertifyClick,
                                           [](DataTransHooksTarget& t) { t.onVertifyClick(); });
                          });
}

void DataTransWeb::requestMyInfo(ReplyCallback callback) {
    requestPhone(std::move(callback));
    requestIdentify();
}

void DataTransWeb::onSend_ExchangePhoneBillReq(const std::string& phone,
                                               const core::Value& exchangebill,
                                               const core::Value& type) {
    DataTransWebBody body;
    body.addUserIdentity()
        .add("gameid", 2)
        .add("phone", phone)
        .add("exchangebill", exchangebill)
        .add("unionid", Common::unionId())
        .add("siteid", Common::siteId())
        .add("version", Common::version())
        .add("type", type.isNil() ? core::Value(0) : type)
        .sign();
    const bool sent = Common::post(
        apiRoot() + "action=exchangephonebill", "exchangephonebill", body.text(),
        [](const engine::HttpResponse& r) { getInstance().redBagExchangePhoneBillGetRsp(r); });
    if (!sent) Common::tip(kNetworkTip);
}

void DataTransWeb::redBagExchangePhoneBillGetRsp(const engine::HttpResponse& response) {
    auto reply = Json::object(response);
    if (!reply) return;
    Common::tip(Json::message(*reply));
    if (!Json::succeeded(*reply)) return;
    if (auto bond = Json::integer(*reply, "RedPackage")) user().redBag_bond = *bond;
    const auto card = cardOf(*reply);
    showExchange(Lookup::hallScreen(), card);
    showExchange(Lookup::tarnRoomsLayer(), card);
}

}  // namespace hub
