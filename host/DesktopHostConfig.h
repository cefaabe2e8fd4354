#pragma once
// What the desktop host is set up with: the game gates of the live and the
// test servers, the connection limits, the channel definitions, the
// settings and where crash reports go. Read from two JSON files of the
// app's own resources (config/desktop.json and config/channel.json);
// every value left out keeps the default shown here.
#include <chrono>
#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/Gate.h"
#include "host/TcpConnection.h"

namespace host {

// How the host gets a dropped session back: it logs in again with the
// session's own login, after a wait that doubles from firstDelay up to
// maxDelay, at most `attempts` times in a row.
struct ReconnectPolicy {
    std::chrono::milliseconds firstDelay{1000};
    std::chrono::milliseconds maxDelay{16000};
    int attempts = 8;

    // The wait before attempt n (0 the first).
    std::chrono::milliseconds delayBefore(int n) const;
};

struct DesktopHostConfig {
    // The platform profile the client runs with: "windows" gives the
    // desktop paths of the client (its calls of MsgManger, AesTool, iconv).
    std::string platform = "windows";
    std::vector<Gate> liveGates;
    std::vector<Gate> testGates;
    bool testEnvironment = false;  // start on the test servers
    TcpConnection::Options connection;
    std::chrono::milliseconds replyTimeout{10000};  // for the login reply
    ReconnectPolicy reconnect;
    int publishMode = 1;  // 1 live
    // A relative path is taken in the writable folder at report time.
    std::string crashLog = "crash.log";
    // The code page TGBK converts paths to; this machine's file names are UTF-8.
    std::string pathCodePage = "UTF-8";
    std::map<std::string, std::string> channelDefs;
    std::map<std::string, std::string> settings;

    // A missing or broken file gives the defaults for its part, with a log line;
    // an entry of the wrong type is skipped with a log line.
    static DesktopHostConfig load(const std::string& desktopFile, const std::string& channelFile);
    static DesktopHostConfig fromJson(const nlohmann::json& desktop, const nlohmann::json& channel);
    // The two files in a resource folder.
    static DesktopHostConfig loadFrom(const std::string& resourceRoot);
};

}  // namespace host
