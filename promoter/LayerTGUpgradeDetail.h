#pragma once
// The level list of the promoter upgrade: one item per level of the
// promoter configuration, with its description, its profit description and
// the apply button of the next level. A promoter of level 1 or above
// applies from here with the details the server holds; an ordinary
// promoter gets the application form. Made with no parameters; the opener
// names it and adds it to the running scene.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/CXUiViewBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGUpgradeDetail : public core::CXUiViewBase {
  public:
    static constexpr const char* kItemLayout = "hall_new/spreader/NodeTGDetailItem.csb";
    static constexpr const char* kUnderReview = "申请审核中...";
    static constexpr const char* kApply = "我要申请";
    static constexpr const char* kSubmitted = "提交成功，将在三个工作日内完成审核";
    static constexpr const char* kFormName = "applyUpgradeLayer";

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGUpgradeDetail.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGUpgradeDetail() { isNeedDoLayerOut = true; }

    void onCreate();
    void show();
    void onPressApplyBtn();
    // Shows the next level's button only, "申请审核中..." while under review.
    void updateApplyButtons(const nlohmann::json& info);

    std::shared_ptr<engine::ui::Widget> _frameBg;

  private:
    void addLevel(const nlohmann::json& level, const nlohmann::json& profitDes);
    void onApplyCallFunc(bool success, const nlohmann::json& reply);

    std::shared_ptr<engine::ui::ListView> listView_;
    std::map<long long, std::shared_ptr<engine::ui::Widget>> applyButtons_;
};

}  // namespace promoter
