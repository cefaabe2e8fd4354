// The loopback world, for running the client on this machine: a game
// server with logins from the test accounts and the world's hall, gold room
// and card table (the other seat played by a bot), and a web stand-in
// speaking HTTPS on 127.0.0.1 for the web hosts the client asks.
//
//     hall_test_server [--port N] [--accounts FILE] [--seed N]
//                      [--web-port N] [--settings-out FILE] [--chaos SEED]
//
// --settings-out writes the loopback test settings (res/config/
// loopback_settings.json with the web stand-in's host and certificate
// filled in) for the client; its certificate goes next to it. --chaos runs
// the unkind road (ChaosRoad.h) from that seed: cut connections, hostile
// messages and one restart of the game server. Serves until interrupted
// (Ctrl-C) or terminated.
#include <pthread.h>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "tools/ChaosRoad.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackSettings.h"
#include "tools/LoopbackWorld.h"
#include "tools/web/WebStandIn.h"

namespace {

constexpr int kDefaultPort = 39017;

struct Options {
    int port = kDefaultPort;
    int webPort = 0;
    std::string accounts = tools::TestAccounts::defaultPath();
    std::uint32_t seed = 519;
    std::string settingsOut;
    std::optional<std::uint32_t> chaos;
};

std::optional<long long> wholeNumber(std::string_view text, long long high) {
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > high) {
        return std::nullopt;
    }
    return n;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[++i];
        if (arg == "--port" || arg == "--web-port") {
            auto port = wholeNumber(value, 65535);
            if (!port) return std::nullopt;
            (arg == "--port" ? options.port : options.webPort) = static_cast<int>(*port);
        } else if (arg == "--seed" || arg == "--chaos") {
            auto seed = wholeNumber(value, 0xffffffffLL);
            if (!seed) return std::nullopt;
            if (arg == "--seed")
                options.seed = static_cast<std::uint32_t>(*seed);
            else
                options.chaos = static_cast<std::uint32_t>(*seed);
        } else if (arg == "--accounts") {
            options.accounts = value;
        } else if (arg == "--settings-out") {
            options.settingsOut = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: hall_test_server [--port N] [--accounts FILE] [--seed N]\n"
            "                        [--web-port N] [--settings-out FILE] [--chaos SEED]\n");
        return 2;
    }
    // The signals are waited for here; the servers' threads must not take them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    tools::WebStandIn web;
    if (!web.start(options->webPort)) return 1;
    if (auto keys = tools::LoopbackSettings::phoneApiKeys(tools::LoopbackSettings::templatePath()))
        web.checkPhoneApiSigns(*keys);
    if (!options->settingsOut.empty() &&
        !tools::LoopbackSettings::write(tools::LoopbackSettings::templatePath(), web,
                                        options->settingsOut)) {
        return 1;
    }

    tools::LoopbackWorld::Options world;
    world.seed = options->seed;
    int received = 0;
    if (options->chaos) {
        tools::ChaosRoad::Options chaos;
        chaos.seed = *options->chaos;
        tools::ChaosRoad road(tools::TestAccounts::load(options->accounts), world, chaos);
        if (!road.start(options->port)) return 1;
        sigwait(&signals, &received);
        road.stop();
        web.stop();
        return 0;
    }
    tools::GameTestServer server(tools::TestAccounts::load(options->accounts));
    tools::LoopbackWorld loopback(server, world);
    if (!server.start(options->port)) return 1;
    sigwait(&signals, &received);
    engine::logLine("test server: stopping after %zu messages", server.receivedCount());
    server.stop();
    web.stop();
    return 0;
}
