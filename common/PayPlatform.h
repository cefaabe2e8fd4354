#pragma once
// The questions about the build and the platform that the payment paths
// ask at every purchase; each reads its inputs again when it is asked.
#include <string>
#include <utility>

namespace common {

class PayPlatform {
  public:
    // The channel login kind is "u8logon": purchases go to the channel SDK.
    static bool isChannelSdk();
    // The SDK's own pay type ("payType" of its metadata) as a number; 0
    // when it gives none.
    static int sdkPayType();
    static bool isDesktop();
    static bool isAndroid();
    static bool isIOS();
    // Global_ENABLE_TARNDDZ is 1.
    static bool isTarn();
    // IsSarvoVersion is 1 (the partner edition).
    static bool isPartner();
    // Global_Use_MosaPlaza is 1 (served from the host's own plaza).
    static bool isMosaPlaza();
    // The channel's union id and site id.
    static std::pair<std::string, std::string> channel();
    // Opens an address in the system browser.
    static void openInBrowser(const std::string& address);
    // The recharge agreement page on the mobile help site ("mobile_help_host");
    // the empty text without that setting.
    static std::string agreementPage();
};

}  // namespace common
