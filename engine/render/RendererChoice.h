#pragma once
// Which of SDL's render drivers a window is drawn with: an accelerated one
// when the machine has one that starts, else the software renderer, so a
// machine without a GPU still gets a picture. A driver the user names (SDL's
// SDL_RENDER_DRIVER setting) is tried before all others.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

struct RenderDriver {
    std::string name;
    uint32_t flags = 0;  // SDL_RendererFlags the driver can offer
    bool accelerated() const;
};

// The drivers this SDL offers, in its own order (an index is SDL's index).
std::vector<RenderDriver> renderDrivers();

// The indices of `drivers` to try, best first: the one named `wanted` (any
// case; empty: none), then the accelerated ones, then the rest, each group
// in SDL's order.
std::vector<int> rendererOrder(const std::vector<RenderDriver>& drivers, const std::string& wanted);

// Whether a GL implementation, by its GL_RENDERER string, rasterizes on the
// processor.
bool drawsOnProcessor(const std::string& glRenderer);

// The GL_RENDERER string of the GL context current on this thread ("" when
// none is current).
std::string currentGlRenderer();

}  // namespace engine::render
