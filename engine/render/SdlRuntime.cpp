#include "engine/render/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Log.h"

namespace engine::render {

namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

}  // namespace

void SdlRuntime::shapeHeap() {
    static const bool shaped = [] {
        shapeHeapOnce();
        return true;
    }();
    (void)shaped;
}

void SdlRuntime::shapeHeapOnce() {
#if defined(__GLIBC__)
    // Pictures, canvases and scaled copies are blocks of megabytes that come
    // and go with screens. The C library's allocator raises the size it maps
    // separately to the largest block freed so far, so after the first freed
    // picture later ones come from the main heap, where the memory a freed
    // one leaves stays with the process (a few megabytes of the peak). A
    // fixed size keeps every picture-sized block in a mapping of its own,
    // returned to the system when the picture goes. The few worker threads
    // (network, web requests) share one heap instead of one each: each would
    // keep its own freed memory. Sizes set from outside are kept.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    auto tuned = [&](const char* variable, const char* tunable) {
        return envSet(variable) ||
               (tunables != nullptr && std::strstr(tunables, tunable) != nullptr);
    };
    constexpr int kOwnMappingFrom = 256 * 1024;
    if (!tuned("MALLOC_MMAP_THRESHOLD_", "mmap_threshold")) {
        mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    }
    if (!tuned("MALLOC_ARENA_MAX", "arena_max")) {
        mallopt(M_ARENA_MAX, 1);
    }
#endif
}

bool SdlRuntime::ensureGraphics() {
    static const bool ready = [] {
        shapeHeap();
        // Always our own reference: the font engine is counted, and others
        // (text measuring) may shut theirs down while our fonts stay open.
        if (TTF_Init() != 0) {
            logLine("render: font engine failed to start: %s", SDL_GetError());
            return false;
        }
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & IMG_INIT_PNG) == 0) {
            logLine("render: PNG decoder failed to start: %s", IMG_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

bool SdlRuntime::displayAvailable() {
    return envSet("SDL_VIDEODRIVER") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
}

bool SdlRuntime::ensureVideo() {
    if (!ensureGraphics()) {
        return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    if (!displayAvailable()) {
        logLine(
            "render: no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER unset); no window");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logLine("render: video failed to start: %s", SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlRuntime::lastError() { return SDL_GetError(); }

}  // namespace engine::render
