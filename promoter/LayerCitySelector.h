#pragma once
// The place picker: a province and then one of its cities from the region
// list of the phone web API, sorted by id. Confirm hands the chosen regions
// (level 1 first, only those chosen) to the callback; cancel hands nothing.
// The picker removes itself right after either. Made with the callback as
// its parameter; the form adds it as its own child.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/CXUiViewBase.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "promoter/PromoterTableView.h"

namespace promoter {

class LayerCitySelector : public core::CXUiViewBase {
  public:
    using Callback = std::function<void(const std::optional<nlohmann::json>& regions)>;
    static constexpr const char* kChoose = "请选择";
    static constexpr float kRowHeight = 50;
    static constexpr float kAdapterShift = 45;

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerCitySelector.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};
    LayerCitySelector() { isNeedDoLayerOut = true; }

    void onCreate(Callback callback);
    void showCityList(int level);
    void onTouchRow(size_t row);
    void onTouchConfirmPanel();
    void onTouchCancelPanel();

    int levelOnShow() const { return level_; }
    const std::shared_ptr<PromoterTableView>& table() const { return table_; }
    std::shared_ptr<engine::ui::Widget> Image_bg;

  private:
    struct LevelList {
        std::optional<nlohmann::json> list;  // sorted by id
        std::optional<long long> parent;
    };
    std::optional<long long> parentOf(int level) const;
    void fetch(int level, std::optional<long long> parent);
    void reload();
    void fillRow(engine::Node& cell, size_t row);
    std::shared_ptr<engine::ui::Text> levelText(int level) const;

    Callback callback_;
    int level_ = 1;
    LevelList lists_[2];
    nlohmann::json chosen_[2];
    std::shared_ptr<PromoterTableView> table_;
};

}  // namespace promoter
