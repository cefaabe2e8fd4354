#pragma once
// Touches for tests: find a widget by its name path in the running scene
// and press, release or drag it at its world centre, the way a finger would
// reach it through the Director's touch dispatch.
//
// A name path is names joined by "/" ("LogonLayer/Panel/btn_login"). Each
// name is looked for first among the children of the node before it, then
// anywhere below it.
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace testkit {

engine::NodePtr findByPath(const engine::Node& root, const std::string& path);
// In the Director's running scene; nullptr when there is none.
engine::NodePtr findInRunningScene(const std::string& path);
// The centre of the node's content rectangle, in world coordinates.
engine::Vec2 worldCentre(const engine::Node& node);

// A press and release at the widget's centre. A missing widget fails the
// test (and returns false).
bool tap(const std::string& path);
void tapAt(const engine::Vec2& world);
// A press at the widget's centre, `steps` moves to centre + delta, a release.
bool drag(const std::string& path, const engine::Vec2& delta, int steps = 5);
void dragBetween(const engine::Vec2& from, const engine::Vec2& to, int steps = 5);

}  // namespace testkit
