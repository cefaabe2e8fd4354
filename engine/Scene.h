#pragma once
// The root of a tree the Director shows. A scene spans the window's design
// size and is placed by its origin.
#include <memory>

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create();
    Scene();
    const char* getDescription() const override { return "Scene"; }
};
using ScenePtr = std::shared_ptr<Scene>;

}  // namespace engine
