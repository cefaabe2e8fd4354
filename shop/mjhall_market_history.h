#pragma once
// The voucher mall's exchange history: one row per order of the
// "queryOrder" reply, in the server's order, each with a button that opens
// the order's detail box (name, whole exchange time, order id).
#include <memory>
#include <nlohmann/json.hpp>

#include "core/CXUiViewBase.h"
#include "engine/ui/ScrollView.h"

namespace shop {

class mjhall_market_history : public core::CXUiViewBase {
  public:
    static constexpr const char* kRowLayout = "hall_new/market/hall_new_market_lingjiangjilu.csb";

    const char* RESOURCE_FILENAME = "hall_new/market/hall_new_market_lingjiang.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)},
                                           {"Image_mask", core::bindVar("Image_mask", Image_mask)}};

    mjhall_market_history() { isNeedDoLayerOut = true; }
    static std::shared_ptr<mjhall_market_history> create(const nlohmann::json& data);
    void onCreate(const nlohmann::json& data);

    // Opens the detail box with an order.
    void showOrder(const nlohmann::json& order);

    engine::NodePtr Image_bg;
    engine::NodePtr Image_mask;
    std::shared_ptr<engine::ui::ScrollView> list;
    nlohmann::json orders = nlohmann::json::array();

  private:
    engine::NodePtr makeRow(int number);
};

// A date and time separated by one blank, as two texts.
std::pair<std::string, std::string> splitDateTime(const std::string& text);

}  // namespace shop
