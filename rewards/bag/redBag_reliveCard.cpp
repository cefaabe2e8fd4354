/*
 * Shows one stack of cards and starts its use or its gift. onCreate binds the buttons, initView
 * fills the node from the card, and addCnt adds a further id to the stack. onUse and onGive pass
 * refreshView on as the completion callback, which rewrites the count or takes the node away when
 * nothing is left. The count lives in the shared card object, so the text is rebuilt from it each
 * time.
 */
#include "rewards/bag/redBag_reliveCard.h"

#include "common/RewardsUi.h"
#include "common/bag/redBag_giveStuff.h"
#include "common/bag/redBag_useStuff.h"
#include "core/FundId.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/ui/ImageView.h"
#include "hub/DataTrans.h"

namespace rewards {
namespace {

// The dialog centred on the running scene.
template <class Dialog>
void openCentred(const std::shared_ptr<common::Relive_Card>& card, std::function<void()> refresh) {
    auto scene = common::RewardsUi::runningScene();
    if (!scene || !card) return;
    auto dialog = core::CXUiViewBase::create<Dialog>();
    // The listener is set first, so the dialog already has its card and callback when it joins the
    // scene.
    dialog->addConfirmListener(card, std::move(refresh));
    scene->addChild(dialog, 1000);
}

}  // namespace

engine::NodePtr redBag_reliveCard::part(const char* name) const {
    // "icon" is looked up as "Card/icon" below Image_bg.
    return common::RewardsUi::find(Image_bg, std::string("Card/") + name);
}

void redBag_reliveCard::onCreate() {
    auto* self = this;
    for (const char* use : {"btn_use_center", "btn_use"})
        if (auto button = std::dynamic_pointer_cast<engine::ui::Widget>(part(use)))
            core::onCustomTouch(*button, [self](engine::ui::Widget&) { self->onUse(); });
    if (auto give = std::dynamic_pointer_cast<engine::ui::Widget>(part("btn_give")))
        core::onCustomTouch(*give, [self](engine::ui::Widget&) { self->onGive(); });
    // A value of 1 hides the give button, and the use button moves to x 85.
    if (core::UserInfo::getInstance().IsOpenGiveCard == 1) {
        if (auto give = part("btn_give")) give->setVisible(false);
        if (auto use = part("btn_use")) use->setPositionX(kUseInGivePlace);
    }
}

std::string redBag_reliveCard::nameAndCount() const {
    return name + "×" + std::to_string(card ? card->getCount() : 0);
}

void redBag_reliveCard::initView(std::shared_ptr<common::Relive_Card> value) {
    card = std::move(value);
    if (!card) return;
    type = static_cast<int64_t>(card->getInfo("type").toNumber().value_or(0));
    name = card->getInfo("name").toText();
    const common::Relive_Card::Activation active = card->isActivated();
    // These kinds lose the two side buttons and their icon drops by 15. The shift starts from the
    // icon's current place, so a second initView on the same node would lower it again.
    if (type == 1 || type == core::kFundTicket) {
        for (const char* hidden : {"btn_use", "btn_give"})
            if (auto button = part(hidden)) button->setVisible(false);
        if (auto icon = part("icon")) icon->setPositionY(icon->getPositionY() - 15);
    }
    if (auto icon = std::dynamic_pointer_cast<engine::ui::ImageView>(part("icon")))
        common::Relive_Card::getIcon(static_cast<int>(type), icon.get());
    common::RewardsUi::setText(part("text"), nameAndCount());
    auto centre = part("btn_use_center");
    // A card that is not active yet shows its start under the overlay and skips the validity text.
    // A start shorter than 10 characters is shown whole.
    if (!active.active) {
        const std::string start = card->getInfo("start").toText();
        // Characters 6 to 10 of "YYYY-MM-DD": the month and day.
        common::RewardsUi::setText(part("effect_time"),
                                   "生效期:" + (start.size() >= 10 ? start.substr(5, 5) : start));
        if (auto effect = part("effect_time")) effect->setVisible(true);
        if (auto overlay = part("black_bg")) overlay->setVisible(true);
        if (centre) centre->setVisible(false);
        return;
    }
    if (centre) centre->setVisible(true);
    // Without a day count the centre button goes away again and the validity text is emptied.
    if (!active.days) {
        if (centre) centre->setVisible(false);
        common::RewardsUi::setText(part("validity_time"), "");
    } else {
        common::RewardsUi::setText(part("validity_time"), "仅当天可用");
    }
    if (auto validity = part("validity_time")) validity->setVisible(true);
}

void redBag_reliveCard::refreshView() {
    if (card && card->getCount() <= 0) {
        // Leaving the parent may drop the last other owner, so keep holds the node until this
        // method returns.
        auto keep = shared_from_this();
        removeFromParent();
        return;
    }
    common::RewardsUi::setText(part("text"), nameAndCount());
}

void redBag_reliveCard::addCnt(int64_t id) {
    if (!card) return;
    card->heapup(id);
    common::RewardsUi::setText(part("text"), nameAndCount());
}

void redBag_reliveCard::onUse() {
    if (!card) return;
    engine::NodeWeak weak = weak_from_this();
    auto refresh = [weak] {
        if (auto self = std::dynamic_pointer_cast<redBag_reliveCard>(weak.lock()))
            self->refreshView();
    };
    // A single card needs only a confirmation; a different count goes to the redBag_useStuff
    // dialog.
    if (card->getCount() != 1) return openCentred<common::redBag_useStuff>(card, refresh);
    // The tip must not keep the card or the node alive, so both are held weakly and locked only
    // when used.
    std::weak_ptr<common::Relive_Card> held = card;
    hub::DataTrans::getInstance().onTip("确定使用" + name + "吗?", 2, [held, refresh] {
        // The box stays: the server's answer or the usability tip
        // replaces its text.
        auto stack = held.lock();
        if (stack && stack->isUsable()) stack->doSth("USE", 1, refresh);
        return false;
    });
}

void redBag_reliveCard::onGive() {
    engine::NodeWeak weak = weak_from_this();
    openCentred<common::redBag_giveStuff>(card, [weak] {
        if (auto self = std::dynamic_pointer_cast<redBag_reliveCard>(weak.lock()))
            self->refreshView();
    });
}

}  // namespace rewards
