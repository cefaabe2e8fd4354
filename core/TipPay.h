#pragma once
// TipPay, the pay-channel chooser of the red-envelope screens, in their look
// (see PayChannelChooser). On App-Store channels it opens with Alipay and
// WeChat pay only.
#include <memory>
#include <string>

#include "core/PayChannelChooser.h"

namespace core {

class TipPay : public PayChannelChooser {
  public:
    const char* RESOURCE_FILENAME = "tipDlg/redBag_tipPay.csb";
    ResourceBinding RESOURCE_BINDING{{"Image_bg", bindVar("Image_bg", Image_bg)},
                                     {"Panel_Mask_Bg", bindVar("Panel_Mask_Bg", Panel_Mask_Bg)}};

    static std::shared_ptr<TipPay> create(const std::string& name = "");

  protected:
    void applyAppStoreChannels() override { onlyShowAlipayAndWxPay(); }
};

}  // namespace core
