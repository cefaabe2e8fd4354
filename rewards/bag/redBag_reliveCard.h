#pragma once
// A card stack in the bag's card list (relive card, match ticket, super
// relive card): icon, name and count, validity, and the use and give
// buttons of its kind. Use and give finish through the card object's
// action, so the count falls only when the server confirmed; the node
// removes itself when the count reaches 0.
#include <cstdint>
#include <memory>
#include <string>

#include "common/bag/Relive_Card.h"
#include "core/CXUiViewBase.h"

namespace rewards {

class redBag_reliveCard : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "fuhuokatongyong.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};
    static constexpr float kUseInGivePlace = 85;

    void onCreate();
    void initView(std::shared_ptr<common::Relive_Card> value);
    void refreshView();
    void addCnt(int64_t id);
    void onUse();
    void onGive();

    // "name×count".
    std::string nameAndCount() const;
    engine::NodePtr part(const char* name) const;

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<common::Relive_Card> card;
    std::string name;
    int64_t type = 0;
};

}  // namespace rewards
