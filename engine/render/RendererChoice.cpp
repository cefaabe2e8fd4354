/*
 * Lists SDL's render drivers and ranks them for opening a window, and tells from the current GL
 * context whether drawing ends up on the processor. The index of an entry in the list is SDL's own
 * driver index, and the ranking hands back those indices, so list and order belong together.
 */
#include "engine/render/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::render {

namespace {

// The sizes are compared first because std::equal walks `b` for as long as `a` lasts.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// A driver that reports both flags counts as software.
bool RenderDriver::accelerated() const {
    return (flags & SDL_RENDERER_ACCELERATED) != 0 && (flags & SDL_RENDERER_SOFTWARE) == 0;
}

std::vector<RenderDriver> renderDrivers() {
    std::vector<RenderDriver> out;
    // SDL reports failure as a negative count; the loop then never runs and the list is empty.
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0) {
            out.push_back({info.name != nullptr ? info.name : "", info.flags});
        } else {
            out.push_back({"", 0});  // keeps SDL's indices; tried last
        }
    }
    return out;
}

std::vector<int> rendererOrder(const std::vector<RenderDriver>& drivers,
                               const std::string& wanted) {
    // Three passes build three disjoint groups, so no index appears twice. With an accelerated
    // driver at 0 and "software" at 1, wanting "Software" gives 1, 0 and wanting nothing gives 0,
    // 1.
    std::vector<int> order;
    const int n = static_cast<int>(drivers.size());
    auto named = [&](int i) { return !wanted.empty() && sameName(drivers[i].name, wanted); };
    for (int i = 0; i < n; ++i) {
        if (named(i)) order.push_back(i);
    }
    for (int i = 0; i < n; ++i) {
        if (!named(i) && drivers[i].accelerated()) order.push_back(i);
    }
    for (int i = 0; i < n; ++i) {
        if (!named(i) && !drivers[i].accelerated() && !drivers[i].name.empty()) order.push_back(i);
    }
    return order;
}

bool drawsOnProcessor(const std::string& glRenderer) {
    std::string name = glRenderer;
    // The needles below are lower case, so the name must be too before the search.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's software rasterizers, by the names they report.
    static constexpr std::array<const char*, 4> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                             "software rasterizer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](const char* soft) { return name.find(soft) != std::string::npos; });
}

std::string currentGlRenderer() {
    if (SDL_GL_GetCurrentContext() == nullptr) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
    // Looked up at run time through SDL, after the context check above, since glGetString needs a
    // current context.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return "";
    const unsigned char* name = getString(kGlRenderer);
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace engine::render
