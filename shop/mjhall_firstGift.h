#pragma once
// The first-charge gift pager: the first-charge gift in tiers, one page per
// tier of item list 200000, bought in order and once each. The user's
// `levelOfFirstPay` counts the tiers bought (-1 once all are); only the page
// of the next tier has a working buy button. Pages turn by the arrows and
// by the program, never by a swipe.
//
//     auto pager = shop::mjhall_firstGift::create();
//     pager->setCloseCallBack([] { ... });
//     hall->addChild(pager);     // as "mjhall_firstGift" when the hall opens it
//
// A purchase goes through the pay-method chooser (Alipay or WeChat) and the
// payment service; the pager stays open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ChargeItem.h"
#include "core/CXUiViewBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"

namespace shop {

class mjhall_firstGift : public core::CXUiViewBase {
  public:
    static constexpr std::int64_t kItemType = 200000;
    static constexpr double kScrollTime = 0.5;
    static constexpr const char* kCardLayout =
        "hall_new/plaza/firstGift/hall_new_firstGift1card.csb";
    static constexpr const char* kNoTiersLog = "抱歉，首充面额数据没有配置，请稍后重试";

    const char* RESOURCE_FILENAME = "hall_new/plaza/firstGift/hall_new_firstGift1.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static std::shared_ptr<mjhall_firstGift> create();
    void onCreate();
    void onEnter() override;

    void setCloseCallBack(std::function<void()> fn) { closeCallBack = std::move(fn); }
    // Scrolls to the page of the next tier when the level names one.
    void updatePageView();

    // The page node of tier i (from 1); nullptr when there is none.
    engine::NodePtr page(int tier) const;

    engine::NodePtr Image_bg;
    std::vector<common::ChargeItem> shopData;
    int maxItemCount = 0;
    int currentPageIndex = 1;
    std::vector<engine::NodePtr> layoutList;
    std::int64_t gameid = 0;
    int paytype = 0;
    std::function<void()> closeCallBack;

    std::shared_ptr<engine::ui::Button> btn_buy;
    std::shared_ptr<engine::ui::Button> btn_left;
    std::shared_ptr<engine::ui::Button> btn_right;
    std::shared_ptr<engine::ui::PageView> pageView;

  private:
    void build();
    void addPage(int tier, const common::ChargeItem& item);
    void scrollTo(int page);
    void applyPageRules(int page);
    void buy();
    void pay(const std::string& channel);
    void close();
    void pulse();
    bool closing_ = false;
};

}  // namespace shop
