/*
 * Drives one reward card on a layout node handed to it: picture, count, picked mark, touch state
 * and flip. updateFundInfo puts the card face up and locked; the owner then starts runFlipAct,
 * unlocks the card with setEnabled, and a touch reports the node's tag. Children are looked up by
 * path at each use, and steps on the card picture are skipped when it is not there.
 */
#include "rewards/treasure/TreasureFundItemsNode.h"

#include <cmath>
#include <cstdio>

#include "common/RewardsUi.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/ImageView.h"

namespace rewards {

TreasureFundItemsNode::TreasureFundItemsNode(engine::NodePtr node, std::function<void(int)> onTouch)
    : node_(std::move(node)), onTouch_(std::move(onTouch)) {
    auto picture = card();
    if (!picture) return;
    std::weak_ptr<int> alive = life_;
    auto* self = this;
    picture->addClickEventListener([self, alive](engine::ui::Widget*) {
        // The life check has to stand first, since the later tests read members of a card that may
        // be gone. The tag is read at the touch, so the owner may set it before or after building
        // the card.
        if (alive.expired() || !self->onTouch_ || !self->node_) return;
        self->onTouch_(static_cast<int>(self->node_->getTag()));
    });
    setChosen(false);
}

engine::NodePtr TreasureFundItemsNode::child(const char* path) const {
    return common::RewardsUi::find(node_, path);
}

std::shared_ptr<engine::ui::ImageView> TreasureFundItemsNode::card() const {
    return std::dynamic_pointer_cast<engine::ui::ImageView>(child("imgCard"));
}

std::string TreasureFundItemsNode::numberToString(int64_t n) {
    const size_t digits = std::to_string(n < 0 ? -n : n).size();
    char text[48];
    if (digits >= 9) {
        // Less than a tenth of the unit is dropped so that no ".0" appears: 105000000 gives "1亿",
        // while 170000000 gives "1.7亿".
        if (n % 100000000 < 10000000) return std::to_string(n / 100000000) + "亿";
        std::snprintf(text, sizeof text, "%.1f亿", static_cast<double>(n) / 100000000);
        return text;
    }
    if (digits >= 5) {
        if (n % 10000 < 1000) return std::to_string(n / 10000) + "万";
        // Rounds, unlike TreasureEntry::numberToString: 16999 gives "1.7万" here and "1.6万" there.
        std::snprintf(text, sizeof text, "%.1f万", static_cast<double>(n) / 10000);
        return text;
    }
    return std::to_string(n);
}

void TreasureFundItemsNode::updateFundInfo(const std::optional<TreasureFundItem>& item) {
    if (auto picture = card()) {
        picture->loadTexture(kFace, engine::ui::TextureResType::PLIST);
        // A flip cut short can leave the picture narrowed, so the width is restored along with the
        // face that showBack replaced.
        picture->setScaleX(1);
    }
    common::RewardsUi::setVisible(node_, "imgCard/numBg", item.has_value());
    common::RewardsUi::setVisible(node_, "imgCard/imgIcon", true);
    common::RewardsUi::setText(child("imgCard/numBg/textNum"),
                               item ? numberToString(item->count) : "");
    setChosen(false);
    setEnabled(false);
}

// Leaves face, scale, mark and touch state alone, so the count can change during an opening
// without turning a card back or locking it.
void TreasureFundItemsNode::updateFundCount(const std::optional<TreasureFundItem>& item) {
    if (!item) return;
    common::RewardsUi::setText(child("imgCard/numBg/textNum"), numberToString(item->count));
}

void TreasureFundItemsNode::setEnabled(bool touchable) {
    if (auto picture = card()) picture->setTouchEnabled(touchable);
}

bool TreasureFundItemsNode::isTouchable() const {
    auto picture = card();
    return picture && picture->isTouchEnabled();
}

std::string TreasureFundItemsNode::countText() const {
    return common::RewardsUi::textOf(child("imgCard/numBg/textNum"));
}

void TreasureFundItemsNode::setChosen(bool chosen) {
    common::RewardsUi::setVisible(node_, "sprFlag", chosen);
}

void TreasureFundItemsNode::showBack() {
    if (auto picture = card()) picture->loadTexture(kBack, engine::ui::TextureResType::PLIST);
    common::RewardsUi::setVisible(node_, "imgCard/numBg", false);
    common::RewardsUi::setVisible(node_, "imgCard/imgIcon", false);
}

void TreasureFundItemsNode::runFlipAct() {
    auto picture = card();
    if (!picture) return;
    std::weak_ptr<int> alive = life_;
    auto* self = this;
    // The picture changes at width 0, where the swap cannot be seen. Both halves take 0.6 seconds
    // together, shorter than the 0.7 seconds TreasureLayer::shuffleCard waits before moving the
    // card, so the lock at the end comes before the unlock after the shuffle.
    picture->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3, 0, 1), engine::CallFunc::create([self, alive] {
            if (!alive.expired()) self->showBack();
        }),
        engine::ScaleTo::create(0.3, 1, 1), engine::CallFunc::create([self, alive] {
            if (!alive.expired()) self->setEnabled(false);
        })));
}

}  // namespace rewards
