/*
 * Draws the month card's entry as used up, with days left, or with the layout's own buy button,
 * and starts the purchase. initView stores the card, its type and its name, then refreshView reads
 * the card again to pick the state. onBuy hands the same refreshView to the purchase as its
 * callback, so the view follows the card object and keeps no state of its own.
 */
#include "rewards/bag/redBag_monthCard.h"

#include "common/RewardsUi.h"
#include "common/bag/ReliveCardKinds.h"
#include "core/customWidget.h"
#include "rewards/month/redBag_month.h"

namespace rewards {

void redBag_monthCard::onCreate() {
    createResourceAction();
    common::RewardsUi::setVisible(Image_bg, "black_bg", false);
    auto* self = this;
    if (auto buy = common::RewardsUi::widget(Image_bg, "btn_buy"))
        core::onCustomTouch(*buy, [self](engine::ui::Widget&) { self->onBuy(); });
}

void redBag_monthCard::initView(std::shared_ptr<common::Relive_Card> value) {
    card = std::move(value);
    if (!card) return;
    type = static_cast<int64_t>(card->getInfo("type").toNumber().value_or(0));
    name = card->getInfo("name").toText();
    refreshView();
}

void redBag_monthCard::refreshView() {
    // Null or another kind of card leaves the view untouched.
    auto month = std::dynamic_pointer_cast<common::MonthCard>(card);
    if (!month) return;
    // Used up wins over days left, hence the return before the captions below.
    if (month->isUsed()) {
        common::RewardsUi::setVisible(Image_bg, "btn_buy", false);
        common::RewardsUi::setVisible(Image_bg, "black_bg", true);
        common::RewardsUi::setVisible(Image_bg, "text", true);
        if (auto root = getResourceNode()) root->stopAllActions();
        return;
    }
    const common::Relive_Card::Activation active = month->isActivated();
    // days is optional; a missing or zero count leaves the buy button as it stands.
    if (active.days && *active.days > 0) {
        common::RewardsUi::setVisible(Image_bg, "btn_buy", false);
        for (const char* caption : {"Text_1", "Text_1_0", "left_days"})
            common::RewardsUi::setVisible(Image_bg, caption, true);
        common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "left_days"),
                                   std::to_string(*active.days));
    }
}

void redBag_monthCard::onBuy() {
    auto scene = common::RewardsUi::runningScene();
    if (!scene) return;
    // One dialog at a time; it ends its own waits when it leaves.
    if (!scene->getChildByName(kDialogName)) {
        auto dialog = core::CXUiViewBase::create<redBag_month>();
        dialog->setName(kDialogName);
        scene->addChild(dialog, 1000);
    }
    auto month = std::dynamic_pointer_cast<common::MonthCard>(card);
    if (!month) return;
    // The purchase may finish after this node has gone, so the callback holds it weakly and then
    // does nothing.
    engine::NodeWeak weak = weak_from_this();
    month->buy([weak] {
        if (auto self = std::dynamic_pointer_cast<redBag_monthCard>(weak.lock()))
            self->refreshView();
    });
}

}  // namespace rewards
