#pragma once
// The relive month card in the bag's card list: the days left or a buy
// button, and the used-up note when today's month-card relives are spent.
// The buy button opens the month-card dialog ("monthVIP") and waits for the
// hall's "BuyVIP" after the purchase to redraw.
#include <cstdint>
#include <memory>
#include <string>

#include "common/bag/Relive_Card.h"
#include "core/CXUiViewBase.h"

namespace common {
class MonthCard;
}

namespace rewards {

class redBag_monthCard : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "fuhuoyuekajiedian.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};
    static constexpr const char* kDialogName = "monthVIP";

    void onCreate();
    void initView(std::shared_ptr<common::Relive_Card> value);
    void refreshView();
    void onBuy();

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<common::Relive_Card> card;
    std::string name;
    int64_t type = 0;
};

}  // namespace rewards
