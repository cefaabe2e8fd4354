// Analytics records and the connection-quality (IT) report.
#include <cmath>
#include <cstdio>

#include "bridge/HelpCallTable.h"
#include "bridge/ReportJson.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/olvOtherConfig.h"
#include "host/Host.h"

namespace bridge {
namespace {

const core::Globals& globals() { return core::App::get().globals(); }

// Analytics records travel as texts on both platforms.
host::BridgeArgs texts(std::initializer_list<host::BridgeValue> values) {
    host::BridgeArgs out;
    for (const auto& v : values) out.push_back(v.toText());
    return out;
}

bool itReportEnabled() { return core::olvOtherConfig::get().g_it_event_enable != 0; }

std::string loginKind() {
    auto def = host::current().getChannelDef("nLoginType");
    auto kind = def ? core::Value(*def).toNumber() : std::nullopt;
    if (!kind) return "";
    if (*kind == 0) return "brimo";
    if (*kind == 4) return "wechat";
    if (*kind == 6) return "sina";
    if (*kind == 7) return "alipay";
    return "";
}

std::string localTimeText() {
    core::Clock& clock = core::Clock::current();
    core::LocalTime t = clock.toLocal(clock.nowSeconds());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// A duration as the text of its whole part.
std::string wholeMilliseconds(double ms) {
    if (!std::isfinite(ms)) return "0";
    return core::formatNumber(std::trunc(ms) + 0.0);
}

// The nick name of the login reply the host keeps; empty before login.
std::string loginNickName() {
    return core::UserInfo::getInstance().getMoreUserInfo().base_info().nick_name();
}

std::vector<std::string> splitAtBar(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        parts.push_back(
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

std::string bytes(const std::string& text, size_t from, size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

}  // namespace

bool help::analyticsOff() const { return globals().USE_OLVANALYTICS_DATA == "0"; }

// --- Analytics wrappers ---

help::Value help::version() {
    if (analyticsOff()) return Value();
    return run("version");
}

void help::setUserId(const Value& userId) {
    if (!analyticsOff()) run("setUserId", texts({userId}));
}

void help::setGameID(const Value& gameId) {
    if (!analyticsOff()) run("setGameID", texts({gameId}));
}

void help::reportPage(std::string_view wrapper, const Value& name, const Value& json) {
    if (!analyticsOff()) run(wrapper, texts({name, json}));
}

void help::pageAppearWithName(const Value& name, const Value& json) {
    reportPage("pageAppearWithName", name, json);
}

void help::pageDisappearWithName(const Value& name, const Value& json) {
    reportPage("pageDisappearWithName", name, json);
}

void help::reportPlay(std::string_view wrapper, const Value& page, const Value& roomId,
                      const Value& gameSession, const Value& json) {
    if (analyticsOff()) return;
    // The Android SDK takes the session before the room.
    run(HelpCallTable::find(wrapper), texts({page, gameSession, roomId, json}),
        texts({page, roomId, gameSession, json}));
}

void help::playStareWithName(const Value& page, const Value& roomId, const Value& gameSession,
                             const Value& json) {
    reportPlay("playStareWithName", page, roomId, gameSession, json);
}

void help::playEndWithName(const Value& page, const Value& roomId, const Value& gameSession,
                           const Value& json) {
    reportPlay("playEndWithName", page, roomId, gameSession, json);
}

void help::eventWithId(const Value& id, const Value& json) {
    if (analyticsOff()) return;
    const std::string& page = core::eventConfig::get().g_pagename;
    run(HelpCallTable::find("eventWithId"), texts({page, id, json}), texts({id, json}));
}

void help::eventBeginWithId(const Value& id) {
    if (!analyticsOff()) run("eventBeginWithId", texts({id}));
}

void help::eventEndWithId(const Value& id, const Value& page, const Value& json) {
    if (analyticsOff()) return;
    run(HelpCallTable::find("eventEndWithId"), texts({page, id, json}), texts({id, page, json}));
}

void help::reportLogonInWithType(const Value& logonType, const Value& loginFrom) {
    if (analyticsOff()) return;
    const core::Globals& g = globals();
    if (!g.isAndroid() && !g.isIOS()) return;
    std::string kind = loginKind();
    run(HelpCallTable::find("reportLogonInWithType"), texts({kind, loginFrom, logonType}),
        texts({kind, logonType, loginFrom}));
}

void help::reportItMessageWithEventID(const Value& eventId, const Value& state,
                                      const Value& serverIp, const Value& doTime,
                                      const Value& consumingTime, const Value& delayTime,
                                      const Value& json) {
    if (analyticsOff()) return;
    run("reportItMessageWithEventID",
        texts({eventId, state, serverIp, doTime, consumingTime, delayTime, json}));
}

void help::reportErrorEventWithId(const Value& id, const Value& json) {
    if (!analyticsOff()) run("reportErrorEventWithId", texts({id, json}));
}

void help::reportEventPagerWithEventId(const Value& id, const Value& pageType, const Value& gameId,
                                       const Value& json) {
    if (!analyticsOff()) run("reportEventPagerWithEventId", texts({id, pageType, gameId, json}));
}

void help::reportEventEventType(const Value& type, const Value& id, const Value& json) {
    if (!analyticsOff()) run("reportEventEventType", texts({type, id, json}));
}

void help::reportClick(core::EventRecord& record) {
    if (record.key.empty()) record.key = core::formatNumber(core::Random::current().unit());
    if (record.value.empty()) record.value = " ";
    const core::eventConfig& pages = core::eventConfig::get();
    eventWithId(record.key, ReportJson::build({{"eventname", record.value},
                                               {"pageid", pages.g_pageid},
                                               {"pagename", pages.g_pagename}}));
}

void help::eventWithId_Ex(core::EventRecord* record) {
    if (analyticsOff() || !record) return;
    reportClick(*record);
}

void help::eventWithId_Ex(const core::EventRecord* record) {
    if (analyticsOff() || !record) return;
    core::EventRecord copy = *record;
    reportClick(copy);
}

// --- Connection-quality report ---

void help::splitServerInfo(const std::string& info, bool fixedWidth) {
    // Older hosts wrote the address padded to 15 characters, then the port.
    std::vector<std::string> parts =
        fixedWidth ? std::vector<std::string>{bytes(info, 0, 15), bytes(info, 15, 5)}
                   : splitAtBar(info);
    if (parts.size() < 2) return;
    ITEvent_ServerIp = parts[0];
    ITEvent_ServerPort = parts[1];
}

void help::getITEventServerInfo() {
    if (!itReportEnabled() || analyticsOff()) return;
    host::NativeHost& h = host::current();
    if (h.offers(host::OptionalOp::getITEventServerInfo)) {
        std::optional<std::string> info = h.getITEventServerInfo();
        ITEvent_ServerIp = info.value_or("");
        const core::Globals& g = globals();
        if (info && (g.isIOS() || g.isAndroid())) {
            std::string version = getVersionName().toText();
            std::erase(version, '.');
            std::optional<double> number = core::Value(version).toNumber();
            double newest = g.isIOS() ? 511 : 521;
            // An unreadable version is taken as a new host, which joins by "|".
            splitServerInfo(*info, number && *number <= newest);
        }
    }
    getPingWithHostName(ITEvent_ServerIp);
}

void help::getPingWithHostName(const Value& hostName) {
    if (analyticsOff()) return;
    const core::Globals& g = globals();
    if (g.isIOS()) {
        // The host answers by calling the named global with the ping text.
        run("getPingWithHostName", {hostName.toText(), "ocITEventPingCallBack"});
    } else if (g.isAndroid()) {
        ocITEventPingCallBack("");
    }
}

void help::ocITEventPingCallBack(const Value& ping) {
    ITEvent_PingNum = ping.toText();
    if (ITEvent_state == "0" || ITEvent_state == "1") itEventReportEx();
}

void help::itEventReportEx() {
    if (!itReportEnabled() || analyticsOff()) return;
    ITEvent_systime = localTimeText();
    host::NativeHost& h = host::current();
    if (h.offers(host::OptionalOp::getITEventServerInfo)) {
        std::optional<std::string> info = h.getITEventServerInfo();
        ITEvent_ServerIp = info.value_or("");
        if (info) splitServerInfo(*info, false);
    }
    double duration = 0;
    bool connection = ITEvent_state == "0" || ITEvent_state == "1";
    if (ITEvent_eventID == "0" && connection) {
        if (h.offers(host::OptionalOp::getITEventStartTime))
            if (auto start = h.getITEventStartTime()) ITEvent_socket_start_time = double(*start);
        if (h.offers(host::OptionalOp::getITEventEndTime))
            if (auto end = h.getITEventEndTime()) ITEvent_socket_end_time = double(*end);
        duration = ITEvent_socket_end_time - ITEvent_socket_start_time;
    } else if (ITEvent_eventID == "0") {
        // A login is reported once the account is known.
        if (ITEvent_Account.empty()) return;
        duration = ITEvent_login_end_time - ITEvent_login_start_time;
    } else if (ITEvent_eventID == "3") {
        ITEvent_ServerIp.clear();
        ITEvent_ServerPort.clear();
        core::eventConfig::get().g_roomId = "游戏ID:" + ITEvent_gameid.toText() +
                                            "|游戏名称:" + ITEvent_kindname +
                                            "|pageid:" + ITEvent_pageid;
        duration = ITEvent_room_end_time - ITEvent_room_start_time;
    }
    ITEvent_use_time = wholeMilliseconds(duration);
    ITEvent_jsonStr = createItMessageJson(ITEvent_describe, ITEvent_net_type, ITEvent_sim_provider,
                                          core::eventConfig::get().g_roomId);
    reportItMessageWithEventID(ITEvent_eventID, ITEvent_state, ITEvent_ServerIp, *ITEvent_systime,
                               ITEvent_use_time, ITEvent_PingNum, ITEvent_jsonStr);
}

std::string help::createItMessageJson(const std::string& describe, const std::string& netType,
                                      const std::string& simProvider, const std::string& roomId) {
    return ReportJson::build({{"describe", describe},
                              {"net_type", netType},
                              {"sim_provider", simProvider},
                              {"nick_name", loginNickName()},
                              {"user_name", ITEvent_Account},
                              {"room_id", roomId},
                              {"port", ITEvent_ServerPort}});
}

}  // namespace bridge
