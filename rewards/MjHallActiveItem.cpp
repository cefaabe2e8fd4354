/*
 * Fills one sale row from server texts and counts its time down. create() loads the layout and
 * wires the button; the setters then write into labels found by name under bg_. setRemainTime()
 * splits the seconds into three counters that tick() lowers once a second. setItemState() draws on
 * the flag, stock and caption stored by setRemainTime(), setRemainNum() and setBtnName(), so it
 * has to be called after those three.
 */
#include "rewards/MjHallActiveItem.h"

#include <algorithm>
#include <cmath>

#include "common/RewardsUi.h"
#include "core/CXUiViewBase.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"

namespace rewards {
namespace {

// Whole seconds of a server text; anything that is not a plain count is 0.
long long secondsOf(const std::string& text) {
    const auto number = core::Value(text).toNumber();
    // Checked before the cast below, because converting NaN or infinity to an integer is undefined
    // in C++. A text like "90.7" comes out as 90.
    if (!number || !std::isfinite(*number) || *number < 0) return 0;
    // A sale lies at most a countdown's longest span away; a larger server
    // number shows that span rather than overflowing the clock.
    return static_cast<long long>(
        std::floor(std::min(*number, static_cast<double>(MjHallActiveItem::kLongestCountdown))));
}

}  // namespace

std::shared_ptr<MjHallActiveItem> MjHallActiveItem::create(
    std::function<void(MjHallActiveItem&)> onPurchase) {
    auto item = std::make_shared<MjHallActiveItem>();
    item->build(std::move(onPurchase));
    return item;
}

void MjHallActiveItem::build(std::function<void(MjHallActiveItem&)> onPurchase) {
    auto root = engine::createNodeFromLayout(kLayout);
    if (!root) return;
    addChild(root);
    bg_ = root->getChildByName("ImgBg");
    auto button = common::RewardsUi::widget(bg_, "BtnPurchase");
    if (!button) return;
    // Its own press look: 1.05 while pressed; the release starts the purchase.
    auto* self = this;
    // The listener holds a plain pointer: the button sits below the row, so a shared_ptr to the
    // row would make a cycle that frees neither.
    button->addTouchEventListener(
        [self, onPurchase = std::move(onPurchase)](engine::ui::Widget* sender,
                                                   engine::ui::Widget::TouchEventType type) {
            using Type = engine::ui::Widget::TouchEventType;
            if (type == Type::BEGAN) {
                sender->setScale(1.05f);
                return;
            }
            // Every event but BEGAN restores the size, yet only ENDED runs the callback.
            sender->setScale(1.0f);
            if (type == Type::ENDED && onPurchase) onPurchase(*self);
        });
}

engine::NodePtr MjHallActiveItem::part(const std::string& name) const {
    return common::RewardsUi::find(bg_, name);
}

std::string MjHallActiveItem::timeText(long long hours, long long minutes, long long seconds) {
    return std::to_string(hours) + "时" + std::to_string(minutes) + "分" + std::to_string(seconds) +
           "秒";
}

void MjHallActiveItem::setPurchaseTime(const std::string& window) {
    common::RewardsUi::setText(part("TextPurchaseTime"), window);
}

void MjHallActiveItem::setRemainTime(const std::string& seconds, int flag) {
    // Stopped before the flag is looked at, so a row that is set again for an ended sale does not
    // go on ticking from its former time.
    stopCountDownTime();
    flag_ = flag;
    if (flag == 2) {
        hours_ = minutes_ = seconds_ = 0;
        showTime();
        return;
    }
    // 3725 gives 1 hour, then (3725 - 3600) / 60 = 2 minutes, and 5 seconds remain.
    const long long total = secondsOf(seconds);
    hours_ = total / 3600;
    minutes_ = (total - hours_ * 3600) / 60;
    seconds_ = total - hours_ * 3600 - minutes_ * 60;
    showTime();
    schedule([this](float) { tick(); }, 1.0, kTimerKey);
}

// Borrows as in subtraction by hand: from 1:00:00 the seconds fall to -1 and become 59, the
// minutes do the same, and the hour is used up, giving 0:59:59.
void MjHallActiveItem::tick() {
    if (--seconds_ < 0) {
        seconds_ = 59;
        if (--minutes_ < 0) {
            minutes_ = 59;
            --hours_;
        }
    }
    // Only a borrow from 0:00:00 makes the hours negative, so zero stays on show for one tick
    // before the timer ends. A countdown started at 0 stops the same way.
    if (hours_ < 0) {
        hours_ = minutes_ = seconds_ = 0;
        stopCountDownTime();
    }
    showTime();
}

void MjHallActiveItem::showTime() {
    common::RewardsUi::setText(part("TextRemainTime"), timeText(hours_, minutes_, seconds_));
}

void MjHallActiveItem::stopCountDownTime() { unschedule(kTimerKey); }

bool MjHallActiveItem::countingDown() const { return isScheduled(kTimerKey); }

void MjHallActiveItem::setStartedFlag(int flag) {
    common::RewardsUi::setText(part("TextTitle2"), flag == 0 ? "距活动开始还有" : "距活动结束还有");
}

void MjHallActiveItem::setOriginalPrice(const std::string& amount) {
    common::RewardsUi::setText(part("TextOriginalPrice"), amount + "金币");
}

void MjHallActiveItem::setNowPrice(const std::string& amount) {
    // Text that is no number is stored as 0, while the label still shows it unchanged.
    nowPrice_ = core::Value(core::Value(amount).toNumber().value_or(0));
    common::RewardsUi::setText(part("TextNowPrice"), amount + "金币");
}

void MjHallActiveItem::setRemainNum(const std::string& remaining) {
    remaining_ = remaining;
    common::RewardsUi::setText(part("TextRemainNum"), remaining);
}

void MjHallActiveItem::setBtnName(const std::string& caption) {
    caption_ = caption;
    common::RewardsUi::setText(part("BtnPurchase/Text_1"), caption);
}

void MjHallActiveItem::setLoadingBarProgress(int percent) {
    if (auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(part("lbBg/lbInner")))
        bar->setPercent(static_cast<float>(std::clamp(percent, 0, 100)));
}

void MjHallActiveItem::setSysIdAndActivityId(const std::string& sysId,
                                             const std::string& activityId) {
    sysId_ = core::Value(sysId);
    activityId_ = core::Value(activityId);
}

void MjHallActiveItem::setItemTypeAndPrice(const std::string& itemType, const std::string& price) {
    itemType_ = core::Value(core::Value(itemType).toNumber().value_or(0));
    price_ = core::Value(core::Value(price).toNumber().value_or(0));
}

void MjHallActiveItem::setItemState(std::optional<double> state) {
    auto button = common::RewardsUi::widget(bg_, "BtnPurchase");
    if (!button) return;
    bool enabled = true;
    std::string caption = caption_;
    // Only the first character of the stock text counts: "0" sells out, "10" does not, and an
    // empty text says nothing about stock.
    if (flag_ == 2 || (!remaining_.empty() && remaining_[0] == '0')) {
        enabled = false;
        caption = kSoldOut;
    }
    // Tested last, so a bought row says so even when it is also sold out. An absent state leaves
    // the result above standing.
    if (state && *state == 0) {
        enabled = false;
        caption = kBought;
    }
    button->setEnabled(enabled);
    common::RewardsUi::setText(part("BtnPurchase/Text_1"), caption);
    core::CXUiViewBase::onTouchChangeColor(button, "green", "gray");
}

float MjHallActiveItem::getItemWidth() const { return bg_ ? bg_->getContentSize().width : 0; }

float MjHallActiveItem::getItemHeight() const { return bg_ ? bg_->getContentSize().height : 0; }

}  // namespace rewards
