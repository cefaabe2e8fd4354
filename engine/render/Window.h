#pragma once
// The desktop window: shows the Director's scenes each frame and turns the
// window's mouse and keyboard events into the Director's touches, back key
// and typed text. Opens only where a display is (SdlRuntime); the client
// runs headless without it.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/DamageRenderer.h"
#include "engine/render/RendererChoice.h"

namespace engine {
class Director;
}

namespace engine::render {

class Window {
  public:
    struct Options {
        std::string title = "Game Hall";
        int width = 1136;  // window size in pixels
        int height = 640;
        bool resizable = true;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and gives the Director its frame size. False, with
    // nothing opened, when there is no display or SDL fails.
    bool open(Director& director, const Options& options);
    bool open(Director& director) { return open(director, Options{}); }
    bool isOpen() const { return window_ != nullptr; }
    // Brings the kept frame up to date with the Director's scenes (only
    // where something changed) and shows it. When nothing changed the
    // screen already shows the kept frame: it is shown again only when the
    // window lost its picture (uncovered, resized, shown again).
    void present(const Director& director);
    // The SDL window (null while closed).
    SDL_Window* handle() const { return window_; }
    // Frames shown on the screen since the window opened.
    long framesShown() const { return framesShown_; }
    // Hands the pending window events to the Director. False once the user
    // asked to close the window.
    bool pollEvents(Director& director);
    void close();
    // The canvas of the last frame (pixels can be read back); null while closed.
    Canvas* canvas() { return canvas_.get(); }
    // The render driver drawing the window ("" while closed), and whether it
    // draws on a GPU (see RendererChoice).
    const std::string& rendererName() const { return rendererName_; }
    bool accelerated() const { return accelerated_; }

  private:
    void handle(const SDL_Event& e, Director& director);
    void prepareCanvas(const Director& director);
    bool createRenderer();
    // Creates the renderer of one driver; false, with a line in the log, when it cannot start.
    bool startRenderer(int index, const RenderDriver& driver);
    bool announceRenderer(const RenderDriver& driver);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    void dropFrame();
    // Shows the frame (a texture; null: what was drawn on the window itself),
    // of which the boxes `changed` are new since it was last shown.
    void show(SDL_Texture* frame, const std::vector<PixelBox>& changed);
    static constexpr int kPartialFramesBetweenWhole = 1800;

    std::unique_ptr<Canvas> canvas_;
    // The last frame, drawn again only where it changed; without one (a
    // renderer that cannot draw into a texture) every frame is drawn whole.
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<DamageRenderer> damage_;
    int partialFrames_ = 0;
    // The screen no longer shows the kept frame (or never did).
    bool showAgain_ = true;
    long framesShown_ = 0;
    std::string rendererName_;
    bool accelerated_ = false;
    bool pressed_ = false;
    bool quit_ = false;
};

}  // namespace engine::render
