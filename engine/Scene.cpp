/*
 * Makes a node as large as the Director's window size, which is read once during construction.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
}

}  // namespace engine
