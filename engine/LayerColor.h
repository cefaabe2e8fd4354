#pragma once
// A layer filled with one colour; its alpha is the node's opacity.
#include <memory>

#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // Without a size the layer takes the window's design size.
    static std::shared_ptr<LayerColor> create(const Color4B& color);
    static std::shared_ptr<LayerColor> create(const Color4B& color, float width, float height);
    explicit LayerColor(const Color4B& color);
    const char* getDescription() const override { return "LayerColor"; }
    Color4B getFillColor() const { return {getColor(), getOpacity()}; }
};

}  // namespace engine
