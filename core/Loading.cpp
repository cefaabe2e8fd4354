/*
 * Builds the overlay's shade, spinner and caption once, then switches them on and off together
 * with a touch lock and a one-shot timer. A caller's hide, the timer running out and leaving the
 * scene all end in hide(), so the callback and the unlocking take the same path each time.
 */
#include "core/Loading.h"

#include "core/GlobalFunBoot.h"
#include "core/GlobalFunChannel.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"

namespace core {
namespace {

const engine::Color4B kShade{0, 0, 0, 145};
const engine::Color4B kCaptionColour{255, 228, 43, 255};
constexpr float kCaptionFontSize = 24;
constexpr float kCaptionBelowCentre = 70;

}  // namespace

// The overlay has to be owned by a shared_ptr, because show() calls shared_from_this().
std::shared_ptr<Loading> Loading::create() {
    auto loading = std::make_shared<Loading>();
    loading->build();
    return loading;
}

void Loading::build() {
    const engine::Size size = engine::Director::getInstance().getWinSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};

    shade_ = engine::LayerColor::create(kShade, size.width, size.height);
    addChild(shade_);

    spinner_ = engine::createNodeFromLayout(kSpinnerLayout);
    spinner_->setPosition(centre);
    addChild(spinner_);
    // A layout without a timeline leaves a still spinner.
    if (auto timeline = engine::LayoutLoader::createTimeline(kSpinnerLayout)) {
        spinner_->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }

    caption_ = engine::Label::createWithSystemFont("", "", kCaptionFontSize);
    caption_->setTextColor(kCaptionColour);
    caption_->setAnchorPoint({0.5f, 0.5f});
    // In a window 640 high the centre is at 320 and the caption at 250.
    caption_->setPosition(centre.x, centre.y - kCaptionBelowCentre);
    addChild(caption_);

    setVisible(false);
}

void Loading::setText(const std::string& text) { caption_->setString(text); }

void Loading::show() {
    // Cancels the earlier countdown, so a repeated show gets the full delay instead of ending at
    // the old deadline.
    killTimer();
    // Repeated shows lock the touches only once, which matches the single unlock in hide().
    if (!touchLocked_) {
        no_enable_touch(*this);
        touchLocked_ = true;
    }
    setVisible(true);
    // Replies are slower while a store reviews the build; the longer delay
    // stays for the life of this overlay.
    if (isStoreReview()) delay_ = kReviewDelaySeconds;
    // The timer holds only a weak reference, so it neither keeps a dropped overlay alive nor
    // touches it after it is gone.
    std::weak_ptr<Loading> weak = std::static_pointer_cast<Loading>(shared_from_this());
    timer_ = engine::Director::getInstance().getScheduler().schedule(
        [weak](float) {
            if (auto self = weak.lock()) {
                // The one-shot timer has already fired, so its id is forgotten first and hide()
                // does not try to unschedule it.
                self->timer_.reset();
                self->hide();
            }
        },
        delay_, 0);
}

void Loading::hide() {
    // The callback may drop the screen that owns this overlay, or set
    // another callback; both stay alive until it returns.
    std::shared_ptr<Node> hold = weak_from_this().lock();
    // The overlay is still visible and locked while the callback runs.
    if (callback_) {
        auto callback = callback_;
        callback();
    }
    killTimer();
    enable_touch(*this);
    touchLocked_ = false;
    setVisible(false);
}

// Does nothing when no countdown is running, so show() and hide() call it without checking.
void Loading::killTimer() {
    if (!timer_) return;
    engine::Director::getInstance().getScheduler().unschedule(*timer_);
    timer_.reset();
}

void Loading::onEnter() {
    engine::Layer::onEnter();
    if (logLifecycle_) engine::logText("Loading:onEnter ...... 2017");
}

void Loading::onExit() {
    if (logLifecycle_) engine::logText("Loading:onExit ...... 2017");
    // Runs even if the overlay is hidden, so no countdown or touch lock outlasts the scene.
    hide();
    engine::Layer::onExit();
}

}  // namespace core
