#pragma once
// One promotion task of the red-envelope activity dialog's invite tab: the
// friends invited so far towards the task's number, its bean or voucher
// reward, and a button by its state (drawn, award, invite). The dialog
// handles the presses: one award request at a time, and the award event
// reaches only the row whose request is waiting.
#include <functional>
#include <memory>
#include <optional>

#include "client.pb.h"
#include "core/CXUiViewBase.h"
#include "core/FundId.h"
#include "core/redBag_UIglobal.h"

namespace rewards {

class redBag_activityRow : public core::CXUiViewBase {
  public:
    static constexpr int kBeanFund = core::kFundBeans;
    static constexpr int kVoucherFund = core::kFundBond;
    const char* RESOURCE_FILENAME = "tuiguangrenwutiao.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    struct Actions {
        std::function<void(redBag_activityRow& row)> award;
        std::function<void()> invite;
    };

    void onCreate(Actions actions);
    // The mission and the friends invited in this period.
    void setInfo(const bs::client::Extensions& mission, int invited);
    // The award came: the animation plays and the row shows drawn.
    void showDrawn(bool play);

    int level() const { return level_; }
    // The first run of digits of the award text, "元" after a voucher count.
    static std::string currencyText(const std::string& awardText, bool voucher);

    std::shared_ptr<engine::Node> Image_bg;

  private:
    void showButton(bool drawn, bool reached);

    Actions actions_;
    int level_ = 0;
    std::optional<core::redBag_UIglobal::GiftAniInfo> award_;
};

}  // namespace rewards
