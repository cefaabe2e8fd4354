#pragma once
// The iOS app-version check at the logon scene's start: a signed GET of
// "checkgameupdate" whose reply either shows the logon layer's update dialog
// or lets it log in by itself. The reply finds the hub and its logon layer
// again when it comes, so nothing dangles once either is gone.
#include <nlohmann/json.hpp>

namespace hub {

class HallUpdateCheck {
  public:
    // What a reply of the check asks of the logon layer.
    enum class Answer { ShowUpdate, AutoLogin };

    static void send();
    static Answer decide(const nlohmann::json& reply);
};

}  // namespace hub
