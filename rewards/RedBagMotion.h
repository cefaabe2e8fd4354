#pragma once
// The motions of the red-envelope hall's small dialogs: the box pops in from
// nothing past full size, and folds away flat, then narrow, before the
// dialog leaves.
#include <functional>

#include "engine/Node.h"

namespace rewards {

class RedBagMotion {
  public:
    // Scale 0, to 1.25 in 0.15 s, to 1 in 0.1 s.
    static void popIn(const engine::NodePtr& box);
    // To (1, 0.01) in 0.1 s, to (0.01, 0.01) in 0.1 s, then `done`.
    static void foldAway(const engine::NodePtr& box, std::function<void()> done);
};

}  // namespace rewards
