/*
 * Declares a list that requests its records the first time it is entered and then draws its pages
 * from the stored reply.
 */
#pragma once
#include <vector>

#include "promoter/LayerTGPagedList.h"

namespace promoter {

// The paged list of the promoter's withdrawals, 10 to a page.
class LayerTGWithdrawRecord : public LayerTGPagedList {
  public:
    static constexpr const char* kItemLayout = "hall_new/spreader/NodeTGWithdrawRecordItem.csb";

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGWithdrawRecord.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGWithdrawRecord() : LayerTGPagedList(10) {}

    void onCreate();
    void onEnter() override;

  protected:
    void fillPage(int page) override;

  private:
    // Made once in onCreate from kItemLayout and refilled by fillPage; stays empty without
    // `_frameBg`.
    std::vector<engine::NodePtr> rows_;
};

}  // namespace promoter
