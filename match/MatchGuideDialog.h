#pragma once
// The guidance dialog with its remedies: it explains why the player cannot
// enter a room or a match (or reports a relief grant) and offers to buy the
// charge record that covers the shortfall (through the pay chooser and the
// payment service, or the recharge centre on App Store channels), to take
// gold from or put gold into the safe box with a suggested amount, to open
// the task list, or to go to a room of the page that fits the gold. It
// closes itself when a payment or a fund update makes the current room
// playable. DataTrans::showGuideDialog makes one per request once the
// matches are assembled (its factory is set in app/SlotTable.cpp); without
// them the hub opens its own, plainer one (hub/HubGuideDialog.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "hub/GuideDialogInfo.h"
#include "match/GuideOptDecision.h"

namespace common {
struct ChargeItem;
}

namespace match {

class GuideDialog : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "commonModule/guide_dialog.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"guide_bg", core::bindVar("guide_bg", guide_bg)},
        {"guide_bg_gift", core::bindVar("guide_bg_gift", guide_bg_gift)}};

    static constexpr const char* kOk = "知道了";
    static constexpr const char* kFirstGift = "首充礼包";
    static constexpr const char* kTasks = "任务获得";
    static constexpr const char* kBuy = "元购买";
    // Said when the record to sell is not (or no longer) in the lists.
    static constexpr const char* kNothingToSell = "暂无可购买的礼包,请稍后再试";
    // The app id the safe box is opened with.
    static constexpr int kSafeBoxAppId = 100005;

    // Which charge list the buy buttons use (Beans: the gold-bean packages
    // of a room paid in beans).
    enum ShopType { Gift = 0, Match = 1, Shop = 2, Beans = 3 };

    static std::shared_ptr<GuideDialog> create(const hub::GuideDialogInfo& info);
    GuideDialog() { isNeedDoLayerOut = true; }
    void onCreate(const hub::GuideDialogInfo& info);

    std::shared_ptr<engine::Node> guide_bg;
    std::shared_ptr<engine::Node> guide_bg_gift;
    int nType = 0;
    int entrance = hub::GuideDialogInfo::kNoEntrance;
    bool isGamePlay = true;
    ShopType shopType = Shop;
    std::optional<std::size_t> shopItemIndex;
    std::optional<std::int64_t> safeDownNum;
    std::optional<std::int64_t> safeUpNum;
    std::optional<FittingRoom> room;

    const std::string& shownText() const { return shownText_; }
    // The record the buy buttons sell; nullptr when there is none.
    const common::ChargeItem* record() const;
    // The pay chooser's answer: buys the record with that channel.
    void purchase(const std::string& channel);
    // The amounts the safe box is opened with.
    std::int64_t takeAmount() const;
    std::int64_t storeAmount() const;

  private:
    void wireButtons();
    void fillContent();
    void fillShortOfGold();
    void fillShortOfTickets();
    void fillTooRich();
    void fillWithSafeBox();
    void fillFirstGift();
    void fillMatchGift();
    void fillGoods();
    void setTipText(const std::string& text);
    void showMiddleText(const std::string& text);
    void setMainLabel(const std::string& label);
    void showLeftButton(const std::string& label);
    void showRightButton();
    void greyOut(const std::string& path);
    void takeLimits();
    void onMainButton();
    void onBuy();
    void onLeftButton();
    void onRightButton();
    void onMiddleLeft();
    void onMiddleRight();
    void goToRoom(bool searchAgain);
    void openSafeBox(bool storeMode);
    void onFundsChanged();
    void close();
    std::optional<std::int64_t> content(size_t position) const;
    // The room's own currency: gold beans for a room paid in beans.
    std::string inCurrency(const char* text) const;
    std::int64_t held() const;

    hub::GuideDialogInfo info_;
    std::string shownText_;
    // Whether the main button buys a charge record (types 1, 2 and 7).
    bool sells_ = false;
};

}  // namespace match
