#pragma once
// Shows its children only where its stencil node covers (or, inverted, where
// it does not). The stencil is not a child: it is drawn only as the mask.
#include <memory>

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
  public:
    static std::shared_ptr<ClippingNode> create(const NodePtr& stencil = nullptr);
    const char* getDescription() const override { return "ClippingNode"; }
    void setStencil(const NodePtr& stencil) {
        markPaintDirty();
        stencil_ = stencil;
    }
    const NodePtr& getStencil() const { return stencil_; }
    // Pixels of the stencil with alpha above this count (1: every drawn pixel).
    void setAlphaThreshold(float t) {
        markPaintDirty();
        alphaThreshold_ = t;
    }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool on) {
        markPaintDirty();
        inverted_ = on;
    }
    bool isInverted() const { return inverted_; }
    // Whether a world point lies where the children show: inside the
    // stencil's bounding box (outside it when inverted).
    bool stencilContains(const Vec2& world) const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  private:
    NodePtr stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
