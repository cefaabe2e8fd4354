#pragma once
// The voucher mall: the voucher balance, five category tabs over grids of
// commodity cells, and the exchange history. The hub opens it as the
// running scene's child "market"; a cell opens the commodity detail, whose
// orders refresh the mall through onMarketRequest.
//
//     scene->addChild(shop::mjhall_market::create(), 0, "market");
//
// A commodity reply fills the tab it was asked for, whichever tab is shown
// when it arrives, and replaces that tab's list, so that switching tabs
// mid-request never shows a commodity twice or in the wrong tab. The tabs
// work from the start: a tab whose list is empty asks for it again.
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/mjhall_loading.h"
#include "core/CXUiViewBase.h"
#include "core/Value.h"
#include "engine/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "shop/ExchangeApi.h"

namespace shop {

class mjhall_market : public core::CXUiViewBase {
  public:
    static constexpr int kTabs = 5;
    static constexpr int kPerRow = 4;
    static constexpr const char* kHistoryName = "market_history";

    const char* RESOURCE_FILENAME = "hall_new/market/hall_new_market.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)},
                                           {"coin_bg_1", core::bindVar("coin_bg_1", coin_bg_1)}};

    mjhall_market() {
        isNeedDoLayerOut = true;
        isOnTouchEable = true;
    }
    static std::shared_ptr<mjhall_market> create();
    void onCreate();
    void onEnter() override;
    void onExit() override;

    // Asks for the commodities of a type list (and sub type) and files the
    // reply under the tab they belong to.
    void onMarketRequest(int pageIndex, int pageSize, const core::Value& typeList, int subType = 0);
    // Replaces the list of a tab (1 to 5) by the reply's commodities of it.
    void setResult(const nlohmann::json& list, int tab);
    void reloadview(int index, bool rebuild = false);
    // Close, history and cell buttons; a cell passes its commodity.
    void touchEvent(engine::ui::Widget& sender, const nlohmann::json* item = nullptr);
    void refreshFundInfo();
    // The tab action of a tab button.
    void onTab(int tab);

    // The tab a request's type list and sub type ask for; nothing for none.
    static std::optional<int> tabOf(const core::Value& typeList, int subType);
    // Whether a commodity belongs to a tab.
    static bool belongsTo(const nlohmann::json& commodity, int tab);

    engine::NodePtr Image_bg;
    engine::NodePtr coin_bg_1;
    std::array<std::vector<nlohmann::json>, kTabs> DataTable;
    int crr_index = 1;
    std::array<std::shared_ptr<engine::ui::Button>, kTabs> tabButtons;
    std::array<std::shared_ptr<engine::ui::ScrollView>, kTabs> scrollViews;
    std::shared_ptr<common::mjhall_loading> loading;

  private:
    void askLatelyInfo(int type);
    void fillGrid(int tab);
    void showHistory();
    void close();

    std::unique_ptr<LoadingWaits> waits_;
    // The latest request of each tab; an older reply changes nothing.
    std::array<int, kTabs> asked_{};
    int nextRequest_ = 0;
    // A tab whose list changed since its grid was built.
    std::array<bool, kTabs> stale_{};
    std::shared_ptr<engine::EventListenerCustom> fundListener_;
    bool closing_ = false;
    // A history query is out: another tap waits for its reply (or, without
    // one, for the usual loading time) instead of opening a second history.
    bool historyAsked_ = false;
};

}  // namespace shop
