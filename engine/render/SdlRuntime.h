#pragma once
// Starts the parts of SDL the renderer needs, once per process, and tells
// whether a window can be opened. Offscreen drawing needs neither a display
// nor SDL's video subsystem: fonts, image decoding and software rendering
// onto a surface work on a headless machine.
#include <string>

namespace engine::render {

class SdlRuntime {
  public:
    // Fonts and image decoders; true when both are ready. Safe to call often.
    static bool ensureGraphics();
    // The video and event subsystems, for a window. False (with the reason
    // logged) when no display is available.
    static bool ensureVideo();
    // A display is there when DISPLAY or WAYLAND_DISPLAY is set, or when the
    // user picked a video driver explicitly with SDL_VIDEODRIVER (the
    // "offscreen" and "dummy" drivers open windows without any display).
    static bool displayAvailable();
    // SDL's last error, for log lines.
    static std::string lastError();
    // Sets the C library's allocator up for picture-sized blocks that come
    // and go (see the source); once per process, before threads start at
    // best (the Director's making calls it).
    static void shapeHeap();

  private:
    static void shapeHeapOnce();
};

}  // namespace engine::render
