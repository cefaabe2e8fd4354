/*
 * Gives each text its own label, whose rise is a single MoveBy action rather than a shift per
 * step. step only watches positions: it starts the next label, removes one that has left the band,
 * or hides the bar once the queue is empty and the last label is out.
 */
#include "hall/MarqueeText3.h"

#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace hall {

std::shared_ptr<MarqueeText3> MarqueeText3::create() {
    return core::CXUiViewBase::create<MarqueeText3>("");
}

void MarqueeText3::onCreate() {
    setVisible(false);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    middle_ = visible.height / 2;
    centreX_ = visible.width / 2;
    auto stencil = engine::Node::create();
    stencil->setPosition(kSideGap, middle_ - clipHalfHeight);
    stencil->setContentSize({visible.width - 2 * kSideGap, 2 * clipHalfHeight});
    clip_ = engine::ClippingNode::create(stencil);
    clip_->setName(kClipName);
    addChild(clip_);
}

bool MarqueeText3::aboveBand(const engine::Node& label) const {
    return label.getPositionY() > middle_ + clipHalfHeight;
}

// Needs a clip and a non-empty queue, as step ensures. A label 30 high starts 15 below the band's
// bottom and rises 435 pixels in about 10.9 seconds, ending 20 above the top, so aboveBand is sure
// to become true.
void MarqueeText3::startLabel() {
    const float bottom = middle_ - clipHalfHeight;
    auto label = core::RichTextEx::create();
    label->setText(rollmsg.front());
    rollmsg.pop_front();
    label->setAnchorPoint({0.5f, 0});
    const float h = label->getContentSize().height;
    label->setPosition(centreX_, bottom - h / 2);
    clip_->addChild(label);
    lastLabel_ = label;
    const float distance = 2 * clipHalfHeight + h + 5;
    label->runAction(engine::MoveBy::create(distance / moveSpeed, {0, distance}));
}

void MarqueeText3::step() {
    if (!clip_) return;
    auto last = lastLabel_.lock();
    if (!rollmsg.empty()) {
        const float bottom = middle_ - clipHalfHeight;
        // The measured value is already half the height at the start: a label 30 high begins at
        // 15, and the next one may start after just over 25 more pixels.
        if (!last ||
            last->getPositionY() - (bottom - last->getContentSize().height) > minInterval) {
            startLabel();
            return;
        }
        for (const auto& child : clip_->getChildren()) {
            if (!aboveBand(*child)) continue;
            const engine::NodePtr gone = child;  // the list changes on removal
            if (gone == last) lastLabel_.reset();
            clip_->removeChild(gone);
            // The loop must end here because its list has changed; other labels wait for later
            // steps.
            break;
        }
        return;
    }
    if (!last || aboveBand(*last)) hide();
}

void MarqueeText3::onHidden() {
    if (clip_) clip_->removeAllChildren();
    lastLabel_.reset();
}

}  // namespace hall
