#pragma once
// Wires the hall into the assembled client: the hub makes the hall
// controller PlazaView (with the hall screen mjhall_landScape) when a login
// has succeeded. Called by the client's assembly once the hub exists.
namespace core {
class App;
}

namespace hall {

// Nothing when the App has no hub.
void installHall(core::App& app);

}  // namespace hall
