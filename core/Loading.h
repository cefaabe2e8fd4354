#pragma once
// The loading overlay: dims the screen, takes every touch and shows a
// spinner and a caption while a reply is awaited. Made hidden, usually once
// per screen, then shown and hidden many times. A reply that never comes
// does not lock the screen for good: the overlay hides itself after its
// delay (10 s; 60 s once it was shown during the store review), running the
// hide callback as a normal hide does.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Scheduler.h"

namespace core {

class Loading : public engine::Layer {
  public:
    static constexpr double kDelaySeconds = 10;
    static constexpr double kReviewDelaySeconds = 60;
    static constexpr const char* kSpinnerLayout = "commonModule/denglu_jiazai.csb";

    static std::shared_ptr<Loading> create();
    Loading() = default;
    const char* getDescription() const override { return "Loading"; }

    void setText(const std::string& text);
    // Shows the overlay, locks the touches below it and (re)starts the auto-hide.
    void show();
    // Runs the hide callback, stops the auto-hide, unlocks and hides. Also
    // when the overlay is not shown (the callback still runs).
    void hide();
    void setDelayTime(double seconds) { delay_ = seconds; }
    double getDelayTime() const { return delay_; }
    // Run first by every hide().
    void setCallBack(std::function<void()> callback) { callback_ = std::move(callback); }
    void killTimer();
    bool hasAutoHide() const { return timer_.has_value(); }
    const std::shared_ptr<engine::Label>& caption() const { return caption_; }

    // The card game's copy of the overlay also logs its enter and exit.
    void setLogLifecycle(bool on) { logLifecycle_ = on; }

    void onEnter() override;
    void onExit() override;

  private:
    void build();

    std::shared_ptr<engine::LayerColor> shade_;
    engine::NodePtr spinner_;
    std::shared_ptr<engine::Label> caption_;
    double delay_ = kDelaySeconds;
    std::optional<engine::Scheduler::TimerId> timer_;
    std::function<void()> callback_;
    bool touchLocked_ = false;
    bool logLifecycle_ = false;
};

}  // namespace core
