#pragma once
// The region picker of a delivery address: province, city, county and town,
// one level at a time from the region list of the phone web API, each level
// under the region chosen above it. A complete choice (a town, or a level
// below the last choice that has no regions) goes back to the opener as
// the names joined and the records by level, and the picker removes
// itself. The opener makes it with its callback and adds it as its child;
// level 1 is fetched at once. The shop's delivery forms open it through
// their neighbour slot (forShop), which hands the choice back as the
// shop's area list.
//
// A list that never arrives would leave no way out, since close takes only
// a complete choice: once a fetch has gone unanswered past its time-out,
// close and the mask leave the picker without a choice and the opener's
// cancel function runs.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/PlatformBusiness.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/ui/Text.h"
#include "personal/TableView.h"
#include "shop/ShopNeighbours.h"

namespace personal {

class redBag_pickerview : public core::CXUiViewBase {
  public:
    using Areas = std::map<int, nlohmann::json>;
    using Callback = std::function<void(const std::string& areaText, const Areas& areas)>;

    static constexpr int kLevels = 4;
    static constexpr float kRowHeight = 50;
    static constexpr double kFetchTimeout = 10.0;
    static constexpr const char* kFont = "fzzyjt.TTF";

    const char* RESOURCE_FILENAME = "hall_new/plaza/mybag/hall_new_bagwupin_pickerview.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)},
                                           {"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)}};

    redBag_pickerview() { isNeedDoLayerOut = true; }
    void onCreate(Callback callback);
    // Runs when the player leaves a picker whose list never came.
    void setOnCancel(std::function<void()> onCancel) { onCancel_ = std::move(onCancel); }

    void requestGetJDList(int level, const std::string& parentId, bool fresh);
    void addPickerView(const nlohmann::json& list, int level);
    void onChoose(size_t row);
    void finishEnter();
    // The chosen names in level order and the chosen records by level.
    std::pair<std::string, Areas> getAreaString() const;
    float getDynamicXPos(int level) const;
    // The chosen records as the shop's claims take them: levels 1 up to the
    // last one chosen, in order.
    static common::AreaList toAreaList(const Areas& areas);
    // The picker as the shop's delivery forms open it
    // (ShopNeighbours::redBag_pickerview).
    static engine::NodePtr forShop(shop::ShopNeighbours::AreaChosen onChosen);

    int curIndex = 1;
    bool flag = false;
    std::vector<nlohmann::json> curViewDataBase;
    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::Node> Panel_Mask;
    std::shared_ptr<TableView> table() const { return table_; }

  private:
    engine::NodePtr nameText(int level) const;
    void clearFrom(int level);
    void showName(int level, const nlohmann::json& region);

    Callback callback_;
    std::function<void()> onCancel_;
    std::map<int, std::vector<nlohmann::json>> addressData;
    std::map<int, nlohmann::json> chosen_;
    std::shared_ptr<TableView> table_;
    std::shared_ptr<core::Loading> loading_;
    int fetching_ = 0;  // the level being fetched; 0 none
    bool stalled_ = false;
};

}  // namespace personal
