/*
 * Moves one label through a clipped band in three phases: in to the middle, a pause, and out on
 * the other side. step works out the phase from the label's position and the stay_ counter; the
 * sign from direction() lets the same arithmetic serve both ways.
 */
#include "hall/MarqueeText2.h"

#include <algorithm>

#include "engine/ClippingNode.h"
#include "engine/Director.h"

namespace hall {

std::shared_ptr<MarqueeText2> MarqueeText2::create() {
    return core::CXUiViewBase::create<MarqueeText2>("");
}

void MarqueeText2::onCreate() {
    setVisible(false);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    middle_ = visible.height / 2;
    auto stencil = engine::Node::create();
    stencil->setPosition(kSideGap, middle_ - kBandHeight / 2);
    stencil->setContentSize({visible.width - 2 * kSideGap, kBandHeight});
    auto clip = engine::ClippingNode::create(stencil);
    addChild(clip);
    label_ = core::RichTextEx::create();
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPositionX(visible.width / 2);
    clip->addChild(label_);
    placeAtStart();
}

// Half the label's height plus 30 puts its nearer edge 10 beyond the band, whose half height is
// 20, so a text starts and ends out of sight.
float MarqueeText2::edgeOffset() const {
    return kTravel + (label_ ? label_->getContentSize().height / 2 : 0);
}

void MarqueeText2::placeAtStart() {
    if (label_) label_->setPositionY(middle_ - direction() * edgeOffset());
}

void MarqueeText2::setMoveMode(int mode) {
    moveMode_ = mode == 2 ? 2 : 1;
    placeAtStart();
}

void MarqueeText2::step() {
    if (!curmsg) {
        if (rollmsg.empty()) {
            hide();
            return;
        }
        curmsg = rollmsg.front();
    }
    if (!label_) return;
    if (label_->getLastText() != *curmsg) {
        label_->setText(*curmsg);
        // Done after setText, because the start depends on the new text's height.
        placeAtStart();
    }
    // Distance travelled past the start, measured along the direction.
    const float d = direction();
    const float along = (label_->getPositionY() - middle_) * d;
    if (along < 0) {
        // Clamped to land exactly on the middle. With height 20 a text takes 40 steps in, 150 at
        // rest and 40 out.
        label_->setPositionY(middle_ + d * std::min(0.f, along + 1));
        stay_ = kStaySteps;
    } else if (stay_ > 0) {
        --stay_;
    } else if (along < edgeOffset()) {
        label_->setPositionY(label_->getPositionY() + d);
    } else {
        if (!rollmsg.empty()) rollmsg.pop_front();
        curmsg.reset();
        // Cleared so that the same text queued twice still counts as a change and is placed by its
        // own height.
        label_->setText("");
        placeAtStart();
    }
}

void MarqueeText2::onHidden() {
    rollmsg.clear();
    curmsg.reset();
    if (label_) label_->setText("");
    placeAtStart();
}

}  // namespace hall
