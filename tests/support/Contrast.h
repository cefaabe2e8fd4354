#pragma once
// How well a text reads in a snapshot: the contrast ratio of its colour
// against what lies under it, as screen-reading guides measure it (1 for
// the same colour up to 21 for black on white; 3 is the least for large
// text, 4.5 for body text).
#include "tests/support/Snapshot.h"

namespace engine::ui {
class Text;
}

namespace testkit {

// The ratio of the text's colour to the most common colour inside its box
// (the background between its strokes) in a full-screen snapshot of the
// running scene. 0 when the box lies outside the picture.
double textContrast(const SnapshotImage& image, const engine::ui::Text& text);

// The ratio of two colours.
double contrastRatio(const engine::render::Rgba& a, const engine::render::Rgba& b);

}  // namespace testkit
