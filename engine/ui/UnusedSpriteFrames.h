#pragma once
// Drops from the sprite-frame cache every frame that no node of the
// Director's scenes shows (a sprite's frame, a widget's picture names), so
// that a screen about to restart over new resources keeps only what is on
// screen until it goes.
#include <cstddef>

namespace engine::ui {

// Returns how many frames went.
size_t removeUnusedSpriteFrames();

}  // namespace engine::ui
