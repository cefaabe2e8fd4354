/*
 * Assembles web roots from a fixed scheme, a host out of BuildSettings and a fixed path, and picks
 * the user-centre ids that go with them. Hosts are looked up on each call and nothing is kept
 * here. The user-centre root and its app id test the same condition, so a caller passing one mode
 * to both gets a matching pair.
 */
#include "core/GlobalFunWebRoots.h"

#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/olvOtherConfig.h"

namespace core {
namespace {

std::string setting(const char* key) { return BuildSettings::get().value(key); }

bool userCentreTest(int mode) {
    return mode == 1 && olvOtherConfig::get().global_h5game_task_enable != 1;
}

// An unset global matches no number, so it counts as switched off.
bool numberIs(const std::optional<std::string>& text, double n) {
    return text && Value(*text).toNumber() == n;
}

}  // namespace

std::string getBrimoApiURL(int mode) {
    return "https://" + setting(mode == 1 ? "phone_api_test_host" : "phone_api_host") + "/do.aspx?";
}

std::string getBrimoApiURLWindows(int) {
    return "https://" + setting("pay_web_host") + "/do.aspx?";
}

std::string getBrimoOhterGamesApi(int mode) {
    if (userCentreTest(mode)) return "http://" + setting("user_centre_test_host") + "/";
    return "https://" + setting("user_centre_host") + "/";
}

std::pair<std::string, std::string> getBrimoOhterGamesIDAndSecret(int mode) {
    std::string app;
    if (userCentreTest(mode))
        app = "100047";
    else if (numberIs(App::get().globals().Global_ENABLE_TARNDDZ, 1))
        app = "100007";
    else
        app = "100005";
    // The secret's setting key ends in the chosen app id, for example "user_centre_secret_100005".
    return {app, BuildSettings::get().value("user_centre_secret_" + app)};
}

std::string getBrimoOhterGamesTargetID(int mode) { return mode == 1 ? "100054" : "100016"; }

std::optional<std::string> getBrimoOhterH5GamesTargetID(const Value& h5GameId) {
    auto id = h5GameId.toNumber();
    if (!id) return std::nullopt;
    bool test = numberIs(App::get().globals().TEST_MODE, 1);
    if (*id == 9998) return "100016";
    if (*id == 9999) return "100027";
    // The environment comes from TEST_MODE here, not from a mode argument: 777 gives "100054" when
    // it is 1, otherwise "100030".
    if (*id == 777) return test ? "100054" : "100030";
    if (*id == 778) return test ? "100054" : "100032";
    return std::nullopt;
}

}  // namespace core
