#pragma once
// One row of the flash-sale list: the sale's time window, a per-second
// countdown to its start or end, the former and current amounts, stock and
// a progress bar, and the purchase button whose state follows the row's
// record. Releasing the button runs the purchase callback the list gives.
#include <functional>
#include <memory>
#include <string>

#include "core/Value.h"
#include "engine/Layer.h"

namespace rewards {

class MjHallActiveItem : public engine::Layer {
  public:
    static constexpr const char* kLayout = "hall_new/plaza/hall_new_active_item.csb";
    static constexpr const char* kTimerKey = "MjHallActiveItem_countDown";
    // The longest countdown a row shows: 9999 hours (the hours are shown
    // without days).
    static constexpr long long kLongestCountdown = 9999LL * 3600;
    static constexpr const char* kSoldOut = "售罄";
    static constexpr const char* kBought = "已抢购";

    // The callback gets the row when its purchase button is released.
    static std::shared_ptr<MjHallActiveItem> create(
        std::function<void(MjHallActiveItem&)> onPurchase);
    const char* getDescription() const override { return "MjHallActiveItem"; }

    void setPurchaseTime(const std::string& window);
    // Seconds to the start (flag 0) or the end (flag 1); an ended row (flag 2)
    // shows zero and runs no timer.
    void setRemainTime(const std::string& seconds, int flag);
    void setStartedFlag(int flag);
    void setOriginalPrice(const std::string& amount);
    void setNowPrice(const std::string& amount);
    void setRemainNum(const std::string& remaining);
    void setBtnName(const std::string& caption);
    void setLoadingBarProgress(int percent);
    void setSysIdAndActivityId(const std::string& sysId, const std::string& activityId);
    void setItemTypeAndPrice(const std::string& itemType, const std::string& price);
    // The button from the state (0 bought, 1 for sale, 2 listed) with the
    // flag and stock given before.
    void setItemState(std::optional<double> state);
    void stopCountDownTime();
    bool countingDown() const;
    float getItemWidth() const;
    float getItemHeight() const;

    // "%d时%d分%d秒" without leading zeros or days.
    static std::string timeText(long long hours, long long minutes, long long seconds);

    const core::Value& sysId() const { return sysId_; }
    const core::Value& activityId() const { return activityId_; }
    const core::Value& itemType() const { return itemType_; }
    const core::Value& price() const { return price_; }
    const core::Value& nowPrice() const { return nowPrice_; }
    engine::NodePtr part(const std::string& name) const;

  private:
    void build(std::function<void(MjHallActiveItem&)> onPurchase);
    void tick();
    void showTime();

    engine::NodePtr bg_;
    long long hours_ = 0, minutes_ = 0, seconds_ = 0;
    int flag_ = 0;
    std::string remaining_;
    std::string caption_;
    core::Value sysId_, activityId_, itemType_, price_, nowPrice_;
};

}  // namespace rewards
