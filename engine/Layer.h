#pragma once
// A full-window node placed by its origin; the base of screens and overlays.
#include <memory>

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static std::shared_ptr<Layer> create();
    Layer();
    const char* getDescription() const override { return "Layer"; }
};

}  // namespace engine
