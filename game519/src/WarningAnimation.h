#pragma once
// The low-cards warning of the table: the game folder's "warning.png" holds
// four frames side by side, shown 0.2 s each for ever. The live table and
// the replay table both put it up.
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace game519 {

struct WarningAnimation {
    static constexpr const char* kPicture = "game519/res/warning.png";
    static constexpr int kFrames = 4;
    static constexpr double kFrameSeconds = 0.2;

    // A sprite named `name` playing the frames; with no picture shipped it
    // stays empty.
    static std::shared_ptr<engine::Sprite> create(const std::string& name);
};

}  // namespace game519
