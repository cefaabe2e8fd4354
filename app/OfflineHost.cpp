/*
 * Loads the channel definitions once, when the host is made, and answers getChannelDef from that
 * map; login, sends, message boxes and crash reports end as log lines, so a caller gets no reply
 * to them.
 */
#include "app/OfflineHost.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace host {
namespace {

std::map<std::string, std::string> readChannelDefs(const std::string& path) {
    std::map<std::string, std::string> defs;
    std::ifstream in(path);
    // Parsing without exceptions turns a missing or broken file into a discarded value, which the
    // object test catches, so the constructor goes on with an empty map.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        engine::logLine("offline host: no channel definitions in %s", path.c_str());
        return defs;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            defs[key] = value.get<std::string>();
        } else if (value.is_number()) {
            // dump() writes 7 as "7"; a boolean, null, array or nested object is left out, so its
            // key reads as unknown.
            defs[key] = value.dump();
        }
    }
    return defs;
}

}  // namespace

OfflineHost::OfflineHost(const std::string& channelFile)
    : channelDefs_(readChannelDefs(channelFile)) {}

void OfflineHost::postLoginReq(const std::string&, const std::string&, int n) {
    // Neither the account nor the password goes to the log.
    engine::logLine("offline host: login request (%d) not sent, no server", n);
}

void OfflineHost::send_msg(const MobileBase& record) {
    engine::logLine("offline host: send app_type=%d app_id=%d kind=%d sub=%d size=%d",
                    record.app_type, record.app_id, record.kind_id, record.sub_id, record.nSize);
}

std::optional<std::string> OfflineHost::getChannelDef(const std::string& key) {
    auto it = channelDefs_.find(key);
    if (it == channelDefs_.end()) return std::nullopt;
    return it->second;
}

int OfflineHost::getMillisecond() {
    using namespace std::chrono;
    // The part within the current second, 0 to 999: 1700000012345 ms gives 345. The remainder is
    // taken before the cast, as the full count does not fit a 32-bit int.
    return static_cast<int>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000);
}

void OfflineHost::MessageBox(const std::string& title, const std::string& text) {
    engine::logText("offline host: message box " + title + ": " + text);
}

void OfflineHost::buglyReportKelException(const std::string& message, const std::string&) {
    // The error handler has logged the message and its trace already.
    engine::logText("offline host: crash report of " + message);
}

}  // namespace host
