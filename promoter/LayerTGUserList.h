#pragma once
// The paged list of invited users on two tabs, valid users (tab 1) and
// ordinary users (tab 2), 20 users to a page, two to a line.
#include "promoter/LayerTGPagedList.h"
#include "promoter/PromoterTableView.h"

namespace promoter {

class LayerTGUserList : public LayerTGPagedList {
  public:
    static constexpr const char* kNoValidUsers = "您还未拥有任何有效用户";
    static constexpr const char* kNoOrdinaryUsers = "您还没有任何普通用户";

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGUserList.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGUserList() : LayerTGPagedList(20) {}

    void onCreate();
    void onEnter() override;
    void changeList(int tab);
    const std::shared_ptr<PromoterTableView>& table() const { return table_; }

  protected:
    void fillPage(int page) override;

  private:
    void fillLine(engine::Node& cell, size_t line);

    std::shared_ptr<PromoterTableView> table_;
    nlohmann::json pageUsers_ = nlohmann::json::array();
};

}  // namespace promoter
