/*
 * Reads the command line in one pass from left to right and checks how the options combine only
 * after the last one, so their order does not matter. The small readers for numbers, gates and
 * rooms answer nothing for text they refuse, and parse then gives up with nothing as well, without
 * saying which argument was wrong. When a value option is given twice, the later value stays.
 */
#include "app/ClientOptions.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

// A whole number in [low, high], digits only.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int n = 0;
    // The empty check comes first because front() on an empty view is undefined. from_chars would
    // take a leading minus itself, so without this test "-0" would pass a range that starts at 0.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that is no digit: "12x" gives 12 without an error,
    // and only the end pointer tells. A number too large for int comes back as an error in ec.
    if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high)
        return std::nullopt;
    return n;
}

// "host:port"; the last colon splits, so the host part holds no port.
std::optional<host::Gate> gateOf(std::string_view text) {
    const auto colon = text.rfind(':');
    // "localhost" and ":80" are refused here, "localhost:" one step later, as an empty port is no
    // number.
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const auto port = wholeNumber(text.substr(colon + 1), 1, 65535);
    if (!port) return std::nullopt;
    return host::Gate{std::string(text.substr(0, colon)), *port};
}

// "create", or "join:" and a room number of exactly six digits.
std::optional<std::string> friendRoomOf(std::string_view text) {
    if (text == "create") return std::string(text);
    constexpr std::string_view kJoin = "join:";
    if (text.substr(0, kJoin.size()) != kJoin) return std::nullopt;
    const std::string_view number = text.substr(kJoin.size());
    // The number stays text, so "join:000123" gives "000123" with its zeros.
    if (number.size() != 6 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::string(number);
}

}  // namespace

const char* ClientOptions::usage() {
    return "usage: hall_client [--headless] [--frames N] [--png out.png] [--png-dir DIR]\n"
           "                   [--server HOST:PORT] [--server-ca FILE]\n"
           "                   [--login ACCOUNT [--accounts FILE]]\n"
           "                   [--autoplay [--friend-room create|join:NUMBER] | --autoplay-match]\n"
           "                   [--pointer-presses] [--rounds N]\n"
           "  --login takes the password from $HALL_TEST_PASSWORD, else from the\n"
           "  test accounts file given by --accounts. --autoplay (with --login) plays\n"
           "  one round through the screens' buttons and comes back to the hall;\n"
           "  --autoplay-match plays a match to its end the same way. With\n"
           "  --pointer-presses (in a window) the road logs each press as\n"
           "  \"autoplay: click X Y\" for a pointer outside the process to make.\n"
           "  --rounds N (with --autoplay) plays the road N times in a row.\n";
}

std::optional<ClientOptions> ClientOptions::parse(int argc, char** argv) {
    ClientOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        if (arg == "--autoplay-match") {
            options.autoplay = true;
            options.autoplayMatch = true;
            continue;
        }
        if (arg == "--pointer-presses") {
            options.pointerPresses = true;
            continue;
        }
        // The options below all take a value, so one that stands last is refused; ++i then steps
        // over the value so that it is not read as an option. A new flag without a value has to be
        // handled above this line.
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[++i];
        if (arg == "--frames") {
            options.frames = wholeNumber(value, 0, 1 << 30);
            if (!options.frames) return std::nullopt;
        } else if (arg == "--png") {
            options.png = value;
        } else if (arg == "--png-dir") {
            options.pngDir = value;
        } else if (arg == "--server") {
            options.server = gateOf(value);
            if (!options.server) return std::nullopt;
        } else if (arg == "--server-ca") {
            if (value.empty()) return std::nullopt;
            options.serverCa = value;
        } else if (arg == "--login") {
            if (value.empty()) return std::nullopt;
            options.login = value;
        } else if (arg == "--accounts") {
            options.accountsFile = value;
        } else if (arg == "--rounds") {
            const auto rounds = wholeNumber(value, 1, 100000);
            if (!rounds) return std::nullopt;
            options.rounds = *rounds;
        } else if (arg == "--friend-room") {
            options.friendRoom = friendRoomOf(value);
            if (!options.friendRoom) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (options.login.empty() && (!options.accountsFile.empty() || options.autoplay))
        return std::nullopt;
    if (options.friendRoom && !options.autoplay) return std::nullopt;
    // 1 is also the default, so an explicit "--rounds 1" without --autoplay cannot be told from no
    // option and passes.
    if (options.rounds != 1 && !options.autoplay) return std::nullopt;
    if (options.pointerPresses && (!options.autoplay || options.headless)) return std::nullopt;
    return options;
}

}  // namespace app
