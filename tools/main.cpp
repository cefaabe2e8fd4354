// The loopback game server, for running the client on this machine: logins
// from the test accounts and the loopback world's hall, gold room and card
// table, the other seat played by a bot.
//
//     hall_test_server [--port N] [--accounts FILE] [--seed N]
//
// Serves until interrupted (Ctrl-C) or terminated.
#include <pthread.h>

#include <charconv>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackWorld.h"

namespace {

constexpr int kDefaultPort = 39017;

struct Options {
    int port = kDefaultPort;
    std::string accounts = testkit::TestAccounts::defaultPath();
    std::uint32_t seed = 519;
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
        if (arg == "--port") {
            auto port = wholeNumber(argv[++i], 65535);
            if (!port) return std::nullopt;
            options.port = static_cast<int>(*port);
        } else if (arg == "--seed") {
            auto seed = wholeNumber(argv[++i], 0xffffffffLL);
            if (!seed) return std::nullopt;
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (arg == "--accounts") {
            options.accounts = argv[++i];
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
        std::fprintf(stderr, "usage: hall_test_server [--port N] [--accounts FILE] [--seed N]\n");
        return 2;
    }
    // The signals are waited for here; the server's thread must not take them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    testkit::GameTestServer server(testkit::TestAccounts::load(options->accounts));
    testkit::LoopbackWorld::Options world;
    world.seed = options->seed;
    testkit::LoopbackWorld loopback(server, world);
    if (!server.start(options->port)) return 1;
    int received = 0;
    sigwait(&signals, &received);
    engine::logLine("test server: stopping after %zu messages", server.receivedCount());
    server.stop();
    return 0;
}
