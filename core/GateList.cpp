/*
 * Requests the gate list through the user-centre client and passes the usable gates to the host.
 * getIpAndPort sends the fields from gateRequest with onGateReply as the callback, which unwraps
 * the reply through gateList, filters the entries with portOf and posts what remains. Saving the
 * gates and setting the stored flag come only after at least one post succeeded, so a failed or
 * empty reply leaves the flag as it was.
 */
#include "core/GateList.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "core/App.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunWebRoots.h"
#include "core/NoticeTargets.h"
#include "core/RequiredSetting.h"
#include "core/UserInfo.h"
#include "core/sendMyHttpReq.h"
#include "engine/UserDefault.h"

namespace core {
namespace {

using nlohmann::json;

constexpr const char* kGatePath = "v1/game-gate/getGameGate";

// An absent flag, or one that is no numeral, gives false; only a numeral equal to zero gives true
// and thereby gameId 0 instead of 2.
bool tarnEditionOff() {
    const std::optional<std::string>& flag = App::get().globals().Global_ENABLE_TARNDDZ;
    return flag && parseNumeral(*flag) == 0.0;
}

json gateRequest() {
    const std::string channel = getAppChannel();
    // The channel splits at its first dash: "12-34" gives unionId 12 and siteId 34. Without a dash
    // the whole text is the unionId and siteId is empty.
    const size_t dash = channel.find('-');
    const NoticeTargets::HelpCalls& help = NoticeTargets::get().help;
    return {
        {"charset", "utf-8"},
        {"signType", "MD5"},
        {"appId", getBrimoOhterGamesIDAndSecret(webApiMode()).first},
        {"userId", UserInfo::getInstance().getUserID()},
        {"gameId", tarnEditionOff() ? 0 : 2},
        {"unionId", channel.substr(0, dash)},
        {"siteId", dash == std::string::npos ? std::string() : channel.substr(dash + 1)},
        {"os", App::get().globals().platform},
        {"version", help.getVersionName ? help.getVersionName() : std::string()},
        {"deviceId", help.getModelID ? help.getModelID() : std::string()},
        {"timestamp", std::to_string(Clock::current().nowSeconds())},
    };
}

std::optional<int> portOf(const json& gate) {
    auto it = gate.find("port");
    if (it == gate.end()) return std::nullopt;
    std::optional<double> n;
    if (it->is_number()) n = it->get<double>();
    if (it->is_string()) n = parseNumeral(it->get_ref<const std::string&>());
    // The range tests precede the cast so that a number too large for an int is never cast; the
    // comparison then rejects fractions, as 8080.5 becomes 8080.
    if (!n || *n < 1 || *n > 65535 || *n != static_cast<double>(static_cast<int>(*n)))
        return std::nullopt;
    return static_cast<int>(*n);
}

// The deciphered gate list; nothing when the reply carries none.
std::optional<json> gateList(const json& reply) {
    // The code has to be the text "10000"; a JSON number 10000 does not compare equal.
    if (!reply.is_object() || reply.value("code", json()) != "10000") return std::nullopt;
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_string()) return std::nullopt;
    const auto& decrypt = NoticeTargets::get().help.DecryptByAES;
    if (!decrypt) return std::nullopt;
    // Parsing runs with exceptions off: a text that is not JSON yields a discarded value, which
    // fails the array test below.
    json list = json::parse(decrypt(data->get<std::string>(), requiredSetting(kGateListKeySetting)),
                            nullptr, false);
    if (!list.is_array()) return std::nullopt;
    return list;
}

void onGateReply(const json& reply) {
    std::optional<json> list = gateList(reply);
    if (!list) return;
    NoticeTargets::DataTransCalls& hub = NoticeTargets::get().DataTrans;
    int handed = 0;
    for (const json& gate : *list) {
        if (!gate.is_object()) continue;
        auto ip = gate.find("ip");
        std::optional<int> port = portOf(gate);
        if (ip == gate.end() || !ip->is_string() || ip->get_ref<const std::string&>().empty() ||
            !port)
            continue;
        // Only a post for which callIfOffered returns true counts; if none does, nothing is saved
        // and the flag stays untouched.
        if (callIfOffered(hub.postIpAndPort, ip->get<std::string>(), *port)) ++handed;
    }
    if (handed == 0) return;
    callIfOffered(hub.postSaveIpAndPort);
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setBoolForKey(kRecvSuccessIpKey, true);
    store.flush();
}

}  // namespace

void getIpAndPort() {
    const auto& send = NoticeTargets::get().UCE.sendUserCenterRequest;
    if (!send) return;
    send(gateRequest(), "POST", onGateReply, "json", kGatePath);
}

}  // namespace core
