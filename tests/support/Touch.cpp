/*
 * Turns a name path into touches on the running scene. The path is resolved node by node, the
 * found node's centre is converted to world coordinates, and the Director is handed the touches at
 * that point. tap() and drag() record a test failure when the path leads nowhere; the find
 * functions just return nullptr.
 */
#include "tests/support/Touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Scene.h"

namespace testkit {
namespace {

engine::NodePtr childNamed(const engine::Node& node, const std::string& name) {
    if (auto direct = node.getChildByName(name)) return direct;
    return node.findChildByName(name);
}

// ADD_FAILURE does not end the test, so callers still have to check for nullptr.
engine::NodePtr widgetOrFail(const std::string& path) {
    engine::NodePtr node = findInRunningScene(path);
    if (!node) ADD_FAILURE() << "no node at \"" << path << "\" in the running scene";
    return node;
}

}  // namespace

engine::NodePtr findByPath(const engine::Node& root, const std::string& path) {
    std::istringstream parts(path);
    std::string name;
    engine::NodePtr current;
    const engine::Node* at = &root;
    while (std::getline(parts, name, '/')) {
        // Empty parts are skipped: "/A//B" means "A/B", and an empty path finds nothing.
        if (name.empty()) continue;
        current = childNamed(*at, name);
        if (!current) return nullptr;
        at = current.get();
    }
    return current;
}

engine::NodePtr findInRunningScene(const std::string& path) {
    const engine::ScenePtr& scene = engine::Director::getInstance().getRunningScene();
    return scene ? findByPath(*scene, path) : nullptr;
}

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

void tapAt(const engine::Vec2& world) { engine::Director::getInstance().injectTap(world); }

bool tap(const std::string& path) {
    engine::NodePtr node = widgetOrFail(path);
    if (!node) return false;
    tapAt(worldCentre(*node));
    return true;
}

void dragBetween(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    engine::Director& director = engine::Director::getInstance();
    director.injectTouch(engine::TouchPhase::BEGAN, from);
    // At least one move is sent, which also keeps the division below from being by zero.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // From x = 0 to x = 100 in 5 steps the moves land on 20, 40, 60, 80 and 100, so the finger
        // has arrived before the release.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        director.injectTouch(engine::TouchPhase::MOVED, from + (to - from) * t);
    }
    director.injectTouch(engine::TouchPhase::ENDED, to);
}

bool drag(const std::string& path, const engine::Vec2& delta, int steps) {
    engine::NodePtr node = widgetOrFail(path);
    if (!node) return false;
    // Measured once, before the press: a widget that follows the finger does not shift the drag's
    // path.
    const engine::Vec2 from = worldCentre(*node);
    dragBetween(from, from + delta, steps);
    return true;
}

}  // namespace testkit
