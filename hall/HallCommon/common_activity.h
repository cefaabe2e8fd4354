#pragma once
// common_activity, the returning-player reward: a pop-up for a player whom
// the server marks as entitled, with one button that claims the reward.
// A successful claim shows the awards, asks for the balances again and
// closes the pop-up; a refused one says so and closes when confirmed.
//
// The button claims once: taps while the claim is on its way send nothing
// more, until the answer or the overlay's time-out.
#include <map>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "core/WebApiReply.h"
#include "engine/ui/Button.h"

namespace hall {

class common_activity : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_dalibao.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_1", core::bindVar("Panel_1", Panel_1)}};

    static constexpr const char* kAction = "receivebackloginreward";
    static constexpr const char* kFailedTip = "奖励领取失败，请联系客服";
    // The intro's last frame; the award's loop follows.
    static constexpr int kIntroEnd = 100;

    static std::shared_ptr<common_activity> create();
    common_activity() { isNeedDoLayerOut = true; }
    void onCreate();

    void onClaim();
    void onClaimReply(const core::WebApiReply& reply);
    // Fund id -> amount of the rows of a successful claim reply.
    static std::map<std::string, long long> awardsOf(const core::WebApiReply& reply);

    bool claiming() const { return claiming_; }

    std::shared_ptr<engine::Node> Panel_1;
    std::shared_ptr<engine::ui::Button> Button_1;

  private:
    void close();
    std::shared_ptr<core::Loading> loading_;
    bool claiming_ = false;
};

}  // namespace hall
