#include "core/olvOtherConfig.h"

#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/Value.h"
#include "engine/UserDefault.h"
#include "host/Host.h"

namespace core {
namespace {

// The ten address fragments that the web view keeps inside itself, in their
// fixed order. A fragment whose host the build does not set is left out: an
// empty fragment would match every address.
std::string webViewFilter() {
    const BuildSettings& s = BuildSettings::get();
    auto withSuffix = [&](const char* key, const char* suffix) {
        std::string host = s.value(key);
        return host.empty() ? host : host + suffix;
    };
    const std::string fragments[] = {
        withSuffix("webview_h5game_api_host", "/games"),
        "about:blank",
        "gate",
        s.value("webview_game_site_1"),
        s.value("webview_game_site_2"),
        withSuffix("webview_lan_test_host", ":9003"),
        "fish_farm",
        s.value("webview_fish_test_host"),
        s.value("webview_fish_host"),
        s.value("webview_h5_login_address"),
    };
    std::string joined;
    for (const std::string& f : fragments) {
        if (f.empty()) continue;
        if (!joined.empty()) joined += "|";
        joined += f;
    }
    return joined;
}

}  // namespace

olvOtherConfig::olvOtherConfig() {
    std::string heroMode =
        engine::UserDefault::getInstance().getStringForKey("enable_hero_mode", "0");
    OLV_ENABLE_DJS_KEL_VERSION = Value(heroMode).toNumber() == 0.0 ? 0 : 1;

    host::NativeHost& native = host::current();
    if (native.getChannelDef("channel_ios") == std::optional<std::string>("155-722"))
        global_restart_version = {"3.3"};
    global_enable_kel_login = native.offers(host::OptionalOp::setPublishMode) ? 1 : 0;
    g_ios_h5game_filter_str = webViewFilter();
}

olvOtherConfig& olvOtherConfig::get() { return App::get().lazy<olvOtherConfig>(); }

}  // namespace core
