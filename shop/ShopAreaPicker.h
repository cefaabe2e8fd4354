#pragma once
// The shop's plain region list for the delivery forms, until the
// personal centre's four-level picker is in the assembly: one level at a
// time (province, city, county, town) from the region-list request, sorted
// by id; a level without regions, or the town, completes the choice.
#include <functional>
#include <memory>
#include <string>

#include "common/PlatformBusiness.h"
#include "core/CXUiViewBase.h"
#include "engine/ui/ScrollView.h"

namespace shop {

class ShopAreaPicker : public core::CXUiViewBase {
  public:
    using Chosen = std::function<void(const std::string& text, const common::AreaList& areas)>;
    static constexpr int kLevels = 4;

    const char* RESOURCE_FILENAME = "shop/shop_area_list.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    ShopAreaPicker() { isNeedDoLayerOut = true; }
    static std::shared_ptr<ShopAreaPicker> create(Chosen chosen);
    void onCreate(Chosen chosen);

    // Takes a region of the level shown and asks for the next level.
    void choose(const common::AreaEntry& region);

    engine::NodePtr Image_bg;
    std::shared_ptr<engine::ui::ScrollView> list;
    common::AreaList areas;

  private:
    void askLevel();
    void show(const nlohmann::json& regions);
    void finish();
    Chosen chosen_;
};

}  // namespace shop
