#pragma once
// TipView, the nothing-to-beat notice: a strip with "没有牌大过上家" that
// fades in over 0.5 s, stays 1 s and fades out over 0.5 s.
#include <memory>

#include "engine/Node.h"

namespace game519 {

class TipView : public engine::Node {
  public:
    static constexpr const char* kText = "没有牌大过上家";

    static std::shared_ptr<TipView> create();
    TipView();

    void showTipview();
};

}  // namespace game519
