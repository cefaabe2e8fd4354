/*
 * Turns two JSON documents into a filled DesktopHostConfig, so that bad input costs only its own
 * part. loadFrom builds the two paths, load parses both files, and fromJson starts from a
 * default-constructed config and overwrites just what the documents supply. The read helpers leave
 * their target untouched when a key is absent or unfit, so the defaults must be in place before
 * they run. The reconnect wait is worked out here too, from delays read this way.
 */
#include "host/DesktopHostConfig.h"

#include <algorithm>
#include <fstream>

#include "engine/Log.h"

namespace host {
namespace {

using nlohmann::json;

json readObject(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // With exceptions off, a missing file and broken JSON both give a discarded value, which fails
    // the object test below just as an array would.
    json doc = json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        engine::logLine("desktop host: no usable config in %s", path.c_str());
        return json::object();
    }
    return doc;
}

// Texts as they are, numbers as their text: channel definitions and
// settings are texts to the client.
std::map<std::string, std::string> texts(const json& object, const char* what) {
    std::map<std::string, std::string> out;
    if (!object.is_object()) return out;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_number()) {
            // The number 7 becomes "7"; booleans, nulls and nested values fall to the log line.
            out[key] = value.dump();
        } else {
            engine::logLine("desktop host: %s \"%s\" is not a text, skipped", what, key.c_str());
        }
    }
    return out;
}

std::vector<Gate> gates(const json& list, const char* which) {
    std::vector<Gate> out;
    if (!list.is_array()) return out;
    for (const auto& entry : list) {
        Gate gate;
        // value() throws on anything but an object, so is_object() has to come first; an absent
        // key yields null and fails its type test.
        if (entry.is_object() && entry.value("ip", json()).is_string() &&
            entry.value("port", json()).is_number_integer()) {
            gate.ip = entry["ip"].get<std::string>();
            const auto port = entry["port"].get<long long>();
            // The range is tested before narrowing, so 70000 becomes 0 and not some other port.
            gate.port = port > 0 && port <= 65535 ? static_cast<int>(port) : 0;
        }
        if (gate.usable()) {
            out.push_back(gate);
        } else {
            engine::logLine("desktop host: a %s gate without a usable ip and port, skipped", which);
        }
    }
    return out;
}

template <class T>
void readCount(const json& doc, const char* key, T& target) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    // 0, -5, 2.5 and "10" are all refused here.
    if (it->is_number_integer() && it->template get<long long>() > 0) {
        target = static_cast<T>(it->template get<long long>());
    } else {
        engine::logLine("desktop host: %s is not a positive whole number, default kept", key);
    }
}

void readMs(const json& doc, const char* key, std::chrono::milliseconds& target) {
    // Seeded with the current value, so a refused or absent key writes the default back unchanged.
    long long ms = target.count();
    readCount(doc, key, ms);
    target = std::chrono::milliseconds(ms);
}

template <class T>
void readValue(const json& doc, const char* key, T& target) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    try {
        // A failed conversion throws before the assignment, so the target keeps its old value.
        target = it->template get<T>();
    } catch (const json::exception&) {
        engine::logLine("desktop host: %s has the wrong type, default kept", key);
    }
}

}  // namespace

std::chrono::milliseconds ReconnectPolicy::delayBefore(int n) const {
    std::chrono::milliseconds delay = firstDelay;
    // With 1000 and 16000 ms, n = 0 gives 1000, n = 3 gives 8000 and n = 4 or more 16000. Stopping
    // at maxDelay keeps a large n from overflowing; min() trims an overshoot, as when 6000 doubles
    // past a limit of 10000.
    for (int i = 0; i < n && delay < maxDelay; ++i) delay *= 2;
    return std::min(delay, maxDelay);
}

DesktopHostConfig DesktopHostConfig::fromJson(const json& desktop, const json& channel) {
    DesktopHostConfig config;
    const json doc = desktop.is_object() ? desktop : json::object();
    const json noGates = json::object();
    // Both branches are const lvalues, so this refers to doc or noGates without a copy, and both
    // must outlive it. The contains() test is needed because operator[] on a const object may not
    // be given an absent key.
    const json& gateLists =
        doc.contains("gates") && doc["gates"].is_object() ? doc["gates"] : noGates;
    config.liveGates = gates(gateLists.value("live", json()), "live");
    config.testGates = gates(gateLists.value("test", json()), "test");
    readValue(doc, "platform", config.platform);
    readValue(doc, "test_environment", config.testEnvironment);
    readMs(doc, "connect_timeout_ms", config.connection.connectTimeout);
    readMs(doc, "frame_timeout_ms", config.connection.frameTimeout);
    readMs(doc, "reply_timeout_ms", config.replyTimeout);
    readCount(doc, "max_frame_bytes", config.connection.maxFrameBytes);
    readValue(doc, "tls_on_loopback", config.connection.tls.onLoopback);
    readValue(doc, "tls_ca_file", config.connection.tls.caFile);
    readMs(doc, "reconnect_first_delay_ms", config.reconnect.firstDelay);
    readMs(doc, "reconnect_max_delay_ms", config.reconnect.maxDelay);
    readCount(doc, "reconnect_attempts", config.reconnect.attempts);
    readValue(doc, "publish_mode", config.publishMode);
    readValue(doc, "crash_log", config.crashLog);
    readValue(doc, "path_code_page", config.pathCodePage);
    config.settings = texts(doc.value("settings", json()), "setting");
    config.channelDefs = texts(channel, "channel definition");
    return config;
}

DesktopHostConfig DesktopHostConfig::load(const std::string& desktopFile,
                                          const std::string& channelFile) {
    return fromJson(readObject(desktopFile), readObject(channelFile));
}

DesktopHostConfig DesktopHostConfig::loadFrom(const std::string& resourceRoot) {
    std::string root = resourceRoot;
    // An empty root stays empty, which makes both paths relative to the working directory.
    if (!root.empty() && root.back() != '/') root += '/';
    return load(root + "config/desktop.json", root + "config/channel.json");
}

}  // namespace host
