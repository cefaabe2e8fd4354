#pragma once
// The player's recharges as the personal centre last fetched them: one row
// per record with the payment way's icon, the way and date, the amount in
// yuan and the VIP text. It sends nothing and keeps the records of the
// moment it was made. The personal centre names it "my_chongzhijilu".
#include <memory>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/UserInfoRecords.h"
#include "personal/TableView.h"

namespace personal {

class hall_new_grzx_RechargeHistory : public core::CXUiViewBase {
  public:
    static constexpr float kRowHeight = 88;
    static constexpr const char* kItemLayout =
        "hall_new/plaza/usercenter/hall_new_grzx_RechargeHistoryItem.csb";
    static constexpr const char* kIconSheet = "hall_new/plaza/usercenter/grzx_paytypes.plist";

    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_RechargeHistory.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    hall_new_grzx_RechargeHistory() { isNeedDoLayerOut = true; }
    void onCreate();

    // The icon frame and the way text of a payment way.
    struct Way {
        const char* icon;
        const char* text;
    };
    static Way wayOf(const std::string& payType);
    static void setPayItemInfo(const engine::NodePtr& item, const core::PayRecord& record);

    std::shared_ptr<TableView> table() const { return table_; }
    std::shared_ptr<engine::Node> Image_bg;
    std::vector<core::PayRecord> DataItem;

  private:
    void initTableView();
    std::shared_ptr<TableView> table_;
};

}  // namespace personal
