#pragma once
// The lucky-bag prize: the prize's picture and a receive button. Receiving
// a physical prize asks for the real-name check (when the server wants
// one), a bound phone and a delivery address, then claims the prize
// through the phone web API; a successful claim closes the dialog and tells
// an open bag to reload ("SHI_WU_IS_SEND_BACK"). The hall makes it, adds it
// to the hall screen and calls refreshFudaiDlgData with the goods node.
//
// The form checks the name, area, address and phone before it sends, and
// sends once until the answer or the overlay's time-out. The name, address
// and phone are never logged and are not kept past the form.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>

#include "common/PlatformBusiness.h"
#include "common/mjhall_loading.h"
#include "core/CXUiViewBase.h"

namespace personal {

class hall_new_fudaiDlg : public core::CXUiViewBase {
  public:
    static constexpr const char* kFormLayout =
        "hall_new/plaza/mybag/hall_new_bagwupin_shouhuodizhi.csb";
    static constexpr const char* kFormName = "shouhuodizhi";
    static constexpr float kPickerLift = 150;
    static constexpr double kSubmitTimeout = 10.0;

    const char* RESOURCE_FILENAME = "hall_new/fudaiDlg/fudaiDlg.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
                                           {"Panel_3", core::bindVar("Panel_3", Panel_3)}};

    hall_new_fudaiDlg() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    void refreshFudaiDlgData(pugi::xml_node goods);
    void onReceive();
    void openAddressForm();
    void onCommit();
    // The first failed check of the form's entries; nothing when they pass.
    static std::optional<std::string> checkForm(const std::string& name, bool areaChosen,
                                                const std::string& address,
                                                const std::string& phone);

    // The prize as the claim takes it: the goods node's attributes, type 0.
    const common::FundGiftInfo& fundGiftInfo() const { return info_; }
    std::shared_ptr<engine::Node> Panel_Mask;
    std::shared_ptr<engine::Node> Panel_3;

  private:
    engine::NodePtr form() const { return getChildByName(kFormName); }
    std::string formText(const char* field) const;
    void wireFormField(const engine::NodePtr& box, const char* field, const char* hint, bool phone);
    void openPicker();
    void close();
    void onClaimAnswer(const core::WebApiReply& reply);

    common::FundGiftInfo info_;
    std::map<int, nlohmann::json> areaInfo_;
    std::shared_ptr<common::mjhall_loading> loading_;
    bool submitting_ = false;
};

}  // namespace personal
