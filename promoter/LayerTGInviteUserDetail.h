#pragma once
// The list of invited users of the invite tab: valid and ordinary users
// together (the first 40 of each, latest registration first), two to a
// line, as cached when the screen was made. It sends nothing.
#include <memory>
#include <nlohmann/json.hpp>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"
#include "promoter/PromoterTableView.h"

namespace promoter {

class LayerTGInviteUserDetail : public core::CXUiViewBase {
  public:
    static constexpr float kLineWidth = 806;
    static constexpr float kLineHeight = 120;

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGInviteUserDetail.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGInviteUserDetail() { isNeedDoLayerOut = true; }

    void onCreate();
    void show();
    const std::shared_ptr<PromoterTableView>& table() const { return table_; }

    std::shared_ptr<engine::ui::Widget> _frameBg;

  private:
    void fillLine(engine::Node& cell, size_t line);

    nlohmann::json users_;
    std::shared_ptr<PromoterTableView> table_;
};

}  // namespace promoter
