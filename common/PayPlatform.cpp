#include "common/PayPlatform.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/GlobalFunChannel.h"
#include "core/SignedApiRequest.h"
#include "core/Value.h"
#include "engine/ui/WebView.h"

namespace common {
namespace {

const core::Globals& globals() { return core::App::get().globals(); }

bool isOne(const std::optional<std::string>& text) {
    return text && core::Value(*text).toNumber() == 1.0;
}

}  // namespace

bool PayPlatform::isChannelSdk() {
    return bridge::help::getInstance().getU8LogonType().toText() == "u8logon";
}

int PayPlatform::sdkPayType() {
    const auto number = bridge::help::getInstance().getMetaDataSdk("payType").toNumber();
    return number ? static_cast<int>(*number) : 0;
}

bool PayPlatform::isDesktop() { return globals().isWindows(); }
bool PayPlatform::isAndroid() { return globals().isAndroid(); }
bool PayPlatform::isIOS() { return globals().isIOS(); }
bool PayPlatform::isTarn() { return isOne(globals().Global_ENABLE_TARNDDZ); }
bool PayPlatform::isPartner() { return isOne(globals().IsSarvoVersion); }
bool PayPlatform::isMosaPlaza() { return isOne(globals().Global_Use_MosaPlaza); }

std::pair<std::string, std::string> PayPlatform::channel() {
    return core::SignedApiRequest::splitChannel(core::getAppChannel());
}

void PayPlatform::openInBrowser(const std::string& address) {
    // Every address a web view is asked to load reaches whoever shows pages;
    // on the desktop that is the system browser.
    if (!address.empty()) engine::ui::WebView::create()->loadURL(address);
}

std::string PayPlatform::agreementPage() {
    const std::string host = core::BuildSettings::get().value("mobile_help_host");
    return host.empty() ? std::string() : "https://" + host + "/help/sjguize/2340.html";
}

}  // namespace common
