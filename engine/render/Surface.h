#pragma once
// Shared ownership of SDL surfaces: loaded images, rasterised text.
#include <SDL.h>

#include <memory>

namespace engine::render {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

// Takes ownership of `s` (may be null).
inline SurfacePtr adoptSurface(SDL_Surface* s) {
    return SurfacePtr(s, [](SDL_Surface* p) {
        if (p != nullptr) {
            SDL_FreeSurface(p);
        }
    });
}

// A transparent 32-bit surface with straight (not premultiplied) alpha.
inline SurfacePtr makeSurface(int w, int h) {
    return adoptSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace engine::render
