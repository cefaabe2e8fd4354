/*
 * Asks the server whether the app needs an update and passes the answer to the logon layer. send()
 * signs the version and channel ids and posts the request; its callback has decide() judge the
 * reply and then opens the update dialog or starts the automatic login. A blank reply is only
 * logged and leads to neither.
 */
#include "hub/HallUpdateCheck.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/SignedApiRequest.h"
#include "core/sendMyHttpReq.h"
#include "engine/Log.h"
#include "hub/DataTrans.h"
#include "hub/LogonLayer.h"

namespace hub {

HallUpdateCheck::Answer HallUpdateCheck::decide(const nlohmann::json& reply) {
    // Accepts a JSON number as well as a number written as text, so 10000 and "10000" count alike.
    // A missing key or another type gives nothing.
    auto number = [&](const char* key) -> std::optional<double> {
        auto it = reply.find(key);
        if (it == reply.end()) return std::nullopt;
        if (it->is_number()) return it->get<double>();
        if (it->is_string()) return core::Value(it->get<std::string>()).toNumber();
        return std::nullopt;
    };
    const std::optional<double> force = number("IsforceUpdate");
    // Both 0 and 1 lead to the dialog. A missing or different flag, or a failed result, falls
    // through to the login.
    if (number("Result") == 10000 && (force == 0 || force == 1)) return Answer::ShowUpdate;
    return Answer::AutoLogin;
}

void HallUpdateCheck::send() {
    const auto [unionId, siteId] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    core::SignedApiRequest request;
    request.set("gameid", core::Value(0.0))
        .set("gameversion", core::Value(bridge::help::getInstance().getVersionName().toText()))
        .set("siteid", core::Value(siteId))
        .set("unionid", core::Value(unionId))
        .sign();
    core::sendMyHttpReq("checkgameupdate", request, "GET", [](const core::WebApiReply& reply) {
        // A blank body comes back as Result "0" with this message.
        if (reply.json().value("Message", "") == "返回的json 数据是空") {
            engine::logText("接口checkgameupdate返回的json 数据是空");
            return;
        }
        DataTrans* hub = core::App::get().find<DataTrans>();
        if (!hub) return;
        auto logon = std::dynamic_pointer_cast<LogonLayer>(hub->logonLayerNode());
        if (!logon) return;
        if (decide(reply.json()) == Answer::ShowUpdate)
            logon->showUpdate(reply.json(), "HTTP");
        else
            logon->autoLogin();
    });
}

}  // namespace hub
