#pragma once
// The paged list of the promoter's profit records (valid-user profit and
// recharge commission together, newest first), 7 to a page.
#include <vector>

#include "promoter/LayerTGPagedList.h"

namespace promoter {

class LayerTGProfitDetail : public LayerTGPagedList {
  public:
    static constexpr const char* kItemLayout = "hall_new/spreader/NodeTGProfitDetailItem.csb";

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGProfitDetail.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGProfitDetail() : LayerTGPagedList(7) {}

    void onCreate();
    void onEnter() override;

  protected:
    void fillPage(int page) override;

  private:
    std::vector<engine::NodePtr> rows_;
};

}  // namespace promoter
