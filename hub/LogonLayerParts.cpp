#include "hub/LogonLayerParts.h"

#include <cstdlib>

#include "core/App.h"
#include "core/BuildSettings.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/ui/WebView.h"
#include "hub/LogonLayerMarqueeStandIn.h"
#include "hub/LogonLayerUpdateTipsStandIn.h"
#include "hub/LogonLayerWebViewStandIn.h"

namespace hub {

LogonLayerParts::LogonLayerParts() {
    MarqueeText = [] { return LogonLayerMarqueeStandIn::create(); };
    mjhall_web = [](const std::string& name, const std::string& address) {
        return LogonLayerWebViewStandIn::create(name, address);
    };
    common_update_tips = [] { return LogonLayerUpdateTipsStandIn::create(); };
    // The engine hands every page a web view loads to whoever shows pages;
    // on the desktop that is the system browser.
    openURL = [](const std::string& address) { engine::ui::WebView::create()->loadURL(address); };
    endApp = [](int code) {
        engine::UserDefault::getInstance().flush();
        engine::Director::getInstance().end();
        std::exit(code);
    };
    // The engine has no reachability probe of its own; a host that has one
    // plugs it in here.
    hasInternetConnection = [] { return true; };
}

LogonLayerParts& LogonLayerParts::get() { return core::App::get().lazy<LogonLayerParts>(); }

std::string LogonLayerParts::pageAddress(const char* setting) {
    return core::BuildSettings::get().value(setting);
}

void LogonLayerParts::openPage(const char* setting) const {
    const std::string address = pageAddress(setting);
    if (!address.empty() && openURL) openURL(address);
}

}  // namespace hub
