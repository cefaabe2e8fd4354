/*
 * Runs a queue of texts through one clipped label, moved a fixed distance on each step. The front
 * text is copied to curmsg and stays queued until it has left the bar; only then is it removed,
 * and the following step takes the next one or hides the bar when none is left.
 */
#include "hall/MarqueeText1.h"

#include "engine/Director.h"

namespace hall {

std::shared_ptr<MarqueeText1> MarqueeText1::create() {
    return core::CXUiViewBase::create<MarqueeText1>("");
}

void MarqueeText1::onCreate() {
    setVisible(false);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    if (const auto& root = getResourceNode())
        root->setPosition(visible.width / 2, visible.height / 2);
    if (!rolltxtbg) return;
    const engine::Size bar = rolltxtbg->getContentSize();
    float left = kIconGap;
    if (auto icon = rolltxtbg->getChildByName("labaicon"))
        left = icon->getPositionX() + icon->getContentSize().width + kIconGap;
    auto stencil = engine::Node::create();
    stencil->setContentSize({bar.width - left, bar.height});
    auto clip = engine::ClippingNode::create(stencil);
    clip->setPosition(left, 0);
    rolltxtbg->addChild(clip);
    label_ = core::RichTextEx::create();
    label_->setAnchorPoint({0, 0.5f});
    startX_ = bar.width - left + kStartGap;
    label_->setPosition(startX_, bar.height / 2);
    clip->addChild(label_);
}

void MarqueeText1::step() {
    if (!curmsg) {
        if (rollmsg.empty()) {
            hide();
            return;
        }
        curmsg = rollmsg.front();
    }
    if (!label_) return;
    // The text is set only when it differs, so the label is not given the same text on every step.
    if (label_->getLastText() != *curmsg) label_->setText(*curmsg);
    if (label_->getPositionX() < -label_->getContentSize().width) {
        label_->setPositionX(startX_);
        if (!rollmsg.empty()) rollmsg.pop_front();
        curmsg.reset();
    } else {
        label_->setPositionX(label_->getPositionX() - kStepPixels);
    }
}

// Putting the label back at startX_ makes the next showing begin at the right end, not where this
// one stopped.
void MarqueeText1::onHidden() {
    rollmsg.clear();
    curmsg.reset();
    if (label_) {
        label_->setText("");
        label_->setPositionX(startX_);
    }
}

}  // namespace hall
