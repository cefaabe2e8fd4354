#pragma once
// What the logon screens need from their neighbours, kept in one place so
// that the hall (which comes later in the build) can plug in its own screens
// and the tests can see what was asked of them:
//   - the hall's marquee bar, in-app web view and app-update dialog;
//   - the system browser for the agreement, privacy and service pages;
//   - the end of the app (restart prompt, back key);
//   - the device's internet reachability where the engine cannot tell.
// Each starts out with a least form of its own (LogonLayer*StandIn) or a
// plain default, so the logon screen runs and can be looked at on its own.
//
// One set per running App: LogonLayerParts::get(). The hall's parts are
// filled in app/SlotTable.cpp (fillHubSlots, fillWebViewSlot); the others
// keep their stand-ins in the client.
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace hub {

struct LogonLayerParts {
    // Build settings holding the addresses of the three pages.
    static constexpr const char* kServiceAgreementSetting = "logon_service_agreement_url";
    static constexpr const char* kPrivacyPolicySetting = "logon_privacy_policy_url";
    static constexpr const char* kCustomerServiceSetting = "logon_customer_service_url";

    // A new hidden marquee bar; its node must be a LogonLayerMarquee.
    std::function<engine::NodePtr()> MarqueeText;
    // A new full-display web view loading the address (name "0" hides its
    // bottom bar).
    std::function<engine::NodePtr(const std::string& name, const std::string& address)> mjhall_web;
    // A new app-update dialog; its node must be a LogonLayerUpdateTips.
    std::function<engine::NodePtr()> common_update_tips;
    // Opens the address in the system browser.
    std::function<void(const std::string& address)> openURL;
    // Ends the app with the exit code.
    std::function<void(int code)> endApp;
    // iOS: whether the device reaches the internet (Wi-Fi or mobile data).
    std::function<bool()> hasInternetConnection;

    LogonLayerParts();

    // The running App's parts, created on first use.
    static LogonLayerParts& get();

    // The address of a page setting; empty when the build has none.
    static std::string pageAddress(const char* setting);
    // openURL for the page of that setting; nothing without an address.
    void openPage(const char* setting) const;
};

}  // namespace hub
