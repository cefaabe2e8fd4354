#pragma once
// The confirmation before a chest is opened: the question and two buttons;
// the sure button runs the registered step and both close the tip.
#include <functional>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"

namespace rewards {

class TreasureTipLayer : public core::CXUiViewBase {
  public:
    TreasureTipLayer() { isNeedDoLayerOut = true; }
    void onCreate();
    void registerFunc(std::function<void()> step) { step_ = std::move(step); }
    void setTipText(const std::string& text);

    std::shared_ptr<engine::Node> tipBg;

  private:
    void close();
    std::function<void()> step_;
};

}  // namespace rewards
