/*
 * Asks how many cards to use, puts a question box before the player and, on OK, starts the card's
 * USE action. The dialog closes on OK, while the box remains for the server's answer. Because the
 * two have separate lifetimes, the box's callbacks carry their own copies of card and refresh and
 * reach the dialog only weakly.
 */
#include "common/bag/redBag_useStuff.h"

#include <algorithm>
#include <climits>

#include "common/PersonalUi.h"
#include "core/GlobalFunText.h"
#include "core/customWidget.h"
#include "hub/DataTrans.h"

namespace common {

void redBag_useStuff::onCreate() {
    engine::NodeWeak weak = weak_from_this();
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [weak](engine::ui::Widget&) {
                            if (auto self = weak.lock()) self->removeFromParent();
                        });
}

void redBag_useStuff::addConfirmListener(std::shared_ptr<Relive_Card> card,
                                         std::function<void()> refresh) {
    card_ = std::move(card);
    refresh_ = std::move(refresh);
    auto* self = this;
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_confirm"),
                        [self](engine::ui::Widget&) { self->onConfirm(); });
}

void redBag_useStuff::onConfirm() {
    // asked_ is set once a question is up, so further taps open no second box; input that fails
    // the check leaves it off.
    if (!card_ || asked_) return;
    const long long most = std::min<long long>(card_->getCount(), INT_MAX);
    const auto count = core::parseTypedNumber(
        PersonalUi::textOf(PersonalUi::find(Image_bg, "Image_count/count")), 1, most);
    if (!count) return PersonalUi::tip("请输入正确的数量");

    const std::string question =
        "确定使用" + card_->getInfo("name").toText() + "×" + std::to_string(*count) + "吗?";
    // One question per tap: the box's OK uses the cards once.
    asked_ = true;
    engine::NodeWeak weak = weak_from_this();
    // Copied into the callback so that OK still works on this card if the dialog has already gone.
    auto card = card_;
    auto refresh = refresh_;
    const int64_t n = *count;
    hub::DataTrans::getInstance().onTip(
        question, 2,
        [weak, card, refresh, n, used = std::make_shared<bool>(false)] {
            // The flag is shared through a pointer, so copies of the callback see the same value
            // and a second OK does nothing.
            if (*used) return false;
            *used = true;
            // The usability test comes after the player's OK, so it judges the state at that
            // moment; NormalCard's shows the reason itself. The dialog closes whether or not a
            // request went out.
            if (card->isUsable()) card->doSth("USE", n, refresh);
            if (auto self = weak.lock()) self->removeFromParent();
            // The box stays: the server's answer replaces its text.
            return false;
        },
        [weak] {
            // Declining lets the player ask again. The OK path leaves the flag set, because the
            // dialog is removed there.
            if (auto self = weak.lock()) static_cast<redBag_useStuff*>(self.get())->asked_ = false;
        });
}

}  // namespace common
