#pragma once
// Pictures of node trees for tests: render a tree to a PNG that a person can
// open after the run, and check regions of a picture (a colour at a point,
// a region that is not blank, so that text or an outline was really drawn).
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Paint.h"
#include "engine/render/Surface.h"

namespace engine {
class Node;
}

namespace testkit {

// Where snapshots go: $HALL_SNAPSHOT_DIR, else "snapshots/" beside the test
// program in the build folder. Created when missing.
std::string snapshotDir();

// Renders `node` (and what it holds) into snapshotDir()/<name>.png and
// returns that path; "" when rendering or writing failed.
std::string snapshot(const engine::Node& node, const std::string& name, int width = 1136,
                     int height = 640);
// The labels of the placeholders (missing pictures, models without art) the
// last snapshot drew; a screen that shows all its art draws none.
const std::vector<std::string>& placeholdersOfLastSnapshot();

// A picture read back for checks. Coordinates are image pixels, (0, 0) at
// the top-left; a point of the engine's world at (x, y) is the pixel
// (x, height - 1 - y) of a full-screen snapshot.
class SnapshotImage {
  public:
    static SnapshotImage load(const std::string& pngPath);
    static SnapshotImage of(engine::render::Canvas& canvas);

    bool valid() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    engine::render::Rgba pixel(int x, int y) const;
    // How many different colours the rectangle holds (clipped to the image).
    size_t distinctColours(int x, int y, int w, int h) const;
    // More than one colour: something was drawn there.
    bool hasDetail(int x, int y, int w, int h) const { return distinctColours(x, y, w, h) > 1; }
    // How many pixels of the rectangle are within `tolerance` of `color` on
    // each of red, green and blue (snapshots are opaque).
    size_t countNear(int x, int y, int w, int h, engine::render::Rgba color,
                     int tolerance = 0) const;

  private:
    explicit SnapshotImage(engine::render::SurfacePtr s) : surface_(std::move(s)) {}
    SDL_Rect clip(int x, int y, int w, int h) const;

    engine::render::SurfacePtr surface_;
};

}  // namespace testkit
