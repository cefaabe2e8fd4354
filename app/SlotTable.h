#pragma once
// The one table of the client's slots: the calls and screens that a lower
// layer leaves for the layers above it to fill (hall::PlazaNeighbours,
// shop::ShopNeighbours, core::NoticeTargets, hub::LogonLayerParts, the hub's
// factories and hooks), and which subsystem fills each with which of its
// functions. The boot chain's services (core::ServiceFactories) are listed
// in ClientAssembly.cpp, which calls these at the boot steps named below.
namespace core {
class App;
}

namespace app {

// As the hub is created (the DataTrans service): what the hall gives the
// hub and the logon screens. Nothing when the App has no hub.
void fillHubSlots(core::App& app);

// Once the global UI helpers exist (the redBag_UIglobal service): the
// screens and answers of the shop, the personal centre, the activities, the
// promoter centre and the matches.
void fillScreenSlots();

// The web-view service (mjhall_web): the hall's web view for the screens
// that open pages, the logon screen among them.
void fillWebViewSlot(core::App& app);

}  // namespace app
