#pragma once
// One commodity cell of the voucher mall's grid: the name as a scrolling
// label, the price, and the picture (the award frame of its kind until the
// downloaded image arrives). Its button calls the mall's handler and lets
// touches through, so that a drag that starts on a cell scrolls the grid.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/CXUiViewBase.h"
#include "engine/ui/Button.h"

namespace shop {

class mjhall_market_item : public core::CXUiViewBase {
  public:
    using Handler = std::function<void(engine::ui::Widget& button, const nlohmann::json& item)>;
    static constexpr const char* kAwardSheet = "commonModule/AwardPlist.plist";

    const char* RESOURCE_FILENAME = "hall_new/market/hall_new_market_lingjiangwupin.csb";
    core::ResourceBinding RESOURCE_BINDING{{"btn_detail", core::bindVar("btn_detail", btn_detail)}};

    static std::shared_ptr<mjhall_market_item> create(Handler handler);
    void onCreate(Handler handler);
    void reloadview(const nlohmann::json& commodity);

    // The award frame of a commodity's kind; empty for kinds without one.
    static std::string awardFrame(const nlohmann::json& commodity);
    // Loads the award sheet unless it is there; true when the frame exists.
    static bool awardFrameLoaded(const std::string& frame);

    std::shared_ptr<engine::ui::Button> btn_detail;
    nlohmann::json itemdata = nlohmann::json::object();
};

}  // namespace shop
