#pragma once
// The password retrieval of the logged-on player, opened by the login
// password change as its child "my_mima". The phone panel shows the bound
// phone masked as it was when the dialog was made; a code reply without
// `Seconds` still counts 60 s down.
#include <optional>
#include <string>

#include "personal/RetrievePwdDialog.h"

namespace personal {

class hall_new_grzx_RetrevePwd : public RetrievePwdDialog {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_RetrievePwd.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};
    static constexpr long long kDefaultSeconds = 60;

    hall_new_grzx_RetrevePwd() { isNeedDoLayerOut = true; }
    void onCreate();

    // Asks whether a phone is bound; a player without one is told to bind.
    void check();

  protected:
    std::string accountName() const override;
    std::optional<long long> secondsWhenMissing() const override { return kDefaultSeconds; }
};

}  // namespace personal
