#pragma once
// common_tip_pay, the pay-channel chooser of the hall's shop, activity,
// first-charge and guidance screens (see PayChannelChooser). On App-Store
// channels it opens with vouchers and WeChat pay only.
//
//     auto chooser = core::common_tip_pay::create();
//     chooser->onlyShowAlipayAndWxPay();
//     chooser->setCallBack([this](const std::string& channel) { pay(channel); });
//     scene->addChild(chooser);
#include <memory>
#include <string>

#include "core/PayChannelChooser.h"

namespace core {

class common_tip_pay : public PayChannelChooser {
  public:
    const char* RESOURCE_FILENAME = "commonModule/com_tipPay.csb";
    ResourceBinding RESOURCE_BINDING{{"Image_bg", bindVar("Image_bg", Image_bg)},
                                     {"Panel_Mask_Bg", bindVar("Panel_Mask_Bg", Panel_Mask_Bg)}};

    static std::shared_ptr<common_tip_pay> create(const std::string& name = "");

  protected:
    void applyAppStoreChannels() override { onlyShowQuanAndWxPay(); }
};

}  // namespace core
