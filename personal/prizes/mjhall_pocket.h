#pragma once
// The player's bag: my prizes (the prizes waiting to be claimed, with the
// player's match tickets first) and the claim records, both from the phone
// web API, each row built by the shop's prize rows. Opened by the bag
// buttons with the opener's jump to the match lobby (or none); the opener
// names it ("pocket") and adds it. Leaving the scene drops every card
// action still waiting and the bag's own reload listener.
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/ui/ScrollView.h"
#include "shop/mjhall_realGift.h"

namespace personal {

class mjhall_pocket : public core::CXUiViewBase {
  public:
    static constexpr const char* kNoGifts = "亲，您没有奖品数据哦～";
    static constexpr const char* kNoRecords = "亲，您没有领奖记录哦～";

    const char* RESOURCE_FILENAME = "hall_new/plaza/mybag/hall_new_bag.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_pocket() { isNeedDoLayerOut = true; }
    void onCreate(std::function<void()> jumptoMatch);
    void onEnter() override;
    void onExit() override;

    void Gifts();
    void Records();
    void onCloseClick();
    // The prize entries of a goods list as the grid shows them: the ticket
    // entry when the player holds tickets, then every goods node waiting
    // to be claimed, in the answer's order.
    void showGifts(pugi::xml_node goods);
    void showRecords(pugi::xml_node records);

    std::function<void()> _jumptoMatch;
    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::ui::ScrollView> giftsScroll() const;
    std::shared_ptr<engine::ui::ScrollView> recordsScroll() const;

  private:
    void onTab(const std::shared_ptr<engine::ui::Widget>& button);
    void setNoData(bool empty, const char* text);
    shop::RealGiftBag rowsBag(std::shared_ptr<pugi::xml_document> owner);

    std::vector<core::TabEntry> tabs_;
    std::shared_ptr<core::Loading> loading_;
};

}  // namespace personal
