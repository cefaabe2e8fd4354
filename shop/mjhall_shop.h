#pragma once
// The recharge centre: gold coins, week cards and month cards for money in
// four tabs (recommended, gold, week card, month card), filled from the
// payment service's item lists the first time each tab opens. A purchase
// goes to the host's App-Store purchase on App-Store channels and to the
// payment-method dialog everywhere else. At most once in 24 hours the
// first-charge gift pager is offered before the centre shows.
//
//     auto shop = shop::mjhall_shop::create(hall, {onBag, onSettings});
//     shop->checkUI();
//     shop->setName("myself_shop");
//     hall->addChild(shop);
//
// The centre never reloads the item lists; it reads them as they are.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ChargeItem.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/ui/Widget.h"

namespace shop {

class mjhall_shop : public core::CXUiViewBase {
  public:
    static constexpr int kTabs = 4;
    static constexpr int kCellTagBase = 1000;
    static constexpr int kFirstGiftZOrder = 100;
    static constexpr const char* kAgreementTip = "请选中充值提示约定";
    static constexpr const char* kCellLayout = "hall_new/shop/hall_shop_item.csb";

    const char* RESOURCE_FILENAME = "hall_new/shop/hall_shop_new.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    // What the opener offers the bag and settings buttons; an unset call is
    // a method the opener does not have, and the button does nothing.
    struct ParentCalls {
        std::function<void(engine::ui::Widget& button)> ontouch_event;
        std::function<void(engine::ui::Widget& button)> onSettingClick;
    };

    // Where a shown item lies in the item lists.
    struct ItemRef {
        std::int64_t list = 0;
        size_t index = 0;  // from 1
    };

    static std::shared_ptr<mjhall_shop> create(const engine::NodePtr& parent,
                                               ParentCalls calls = {});
    void onCreate(const engine::NodePtr& parent, ParentCalls calls);
    void onEnter() override;

    // Shows the centre, or first the first-charge gift pager.
    void checkUI();
    void onTurnToVip();
    void onTurnToWeekCard();
    void onTurnToMonthCard();
    // The gold label, after every balance change.
    void refreshFundInfo();
    void setCallBack(std::function<void()> callback) { _callback = std::move(callback); }

    // The items of a tab (1 to 4), in cell order.
    static std::vector<ItemRef> tabItems(int tab);
    // The tab shown now (1 to 4), 0 before the first.
    int currentTab() const { return currentTab_; }
    engine::NodePtr cell(int tab, int index) const;

    engine::NodePtr Image_bg;
    engine::NodeWeak parent;
    std::array<std::shared_ptr<engine::ui::Widget>, kTabs> btn_left_table;
    std::array<engine::NodePtr, kTabs> panel_right_table;
    bool bOpen_tuijian = false, bOpen_huiyuan = false, bOpen_zhouka = false, bOpen_yueka = false;
    bool bSelect = true;
    common::ChargeItem curShopItem;
    std::shared_ptr<core::Loading> loading;
    std::function<void()> _callback;

  private:
    engine::NodePtr panel1() const;
    engine::NodePtr topBar() const;
    void bindTabs();
    void bindTopBar();
    void bindAgreement();
    void buildCells();
    void placePanels();
    void popInThenOpen(int tab);
    void openTab(int tab);
    bool& filled(int tab);
    void fillTab(int tab);
    void fillCell(const engine::NodePtr& panel, const engine::NodePtr& cell,
                  const std::optional<ItemRef>& ref);
    void showDetail(const engine::NodePtr& panel, const common::ChargeItem& item);
    void buy(const common::ChargeItem& shown);
    void close();

    ParentCalls calls_;
    int currentTab_ = 0;
    bool closing_ = false;
};

}  // namespace shop
