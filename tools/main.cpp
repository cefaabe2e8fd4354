// The loopback game server, for running the client on this machine.
//
//     hall_test_server [--port N] [--accounts FILE]
//
// Serves until interrupted (Ctrl-C) or terminated.
#include <pthread.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "tools/GameTestServer.h"

namespace {

constexpr int kDefaultPort = 39017;

struct Options {
    int port = kDefaultPort;
    std::string accounts = testkit::TestAccounts::defaultPath();
};

std::optional<int> portNumber(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > 65535) {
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
            auto port = portNumber(argv[++i]);
            if (!port) return std::nullopt;
            options.port = *port;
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
        std::fprintf(stderr, "usage: hall_test_server [--port N] [--accounts FILE]\n");
        return 2;
    }
    // The signals are waited for here; the server's thread must not take them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    testkit::GameTestServer server(testkit::TestAccounts::load(options->accounts));
    if (!server.start(options->port)) return 1;
    int received = 0;
    sigwait(&signals, &received);
    engine::logLine("test server: stopping after %zu messages", server.receivedCount());
    server.stop();
    return 0;
}
