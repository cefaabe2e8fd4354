#include "engine/render/Window.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlRuntime.h"

namespace engine::render {

Window::~Window() { close(); }

bool Window::open(Director& director, const Options& options) {
    if (isOpen()) {
        return true;
    }
    if (!SdlRuntime::ensureVideo()) {
        return false;
    }
    const Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_ == nullptr) {
        logLine("render: no window: %s", SDL_GetError());
        return false;
    }
    if (!createRenderer()) {
        logLine("render: no renderer for the window: %s", SDL_GetError());
        close();
        return false;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
    quit_ = false;
    framesShown_ = 0;
    return true;
}

bool Window::createRenderer() {
    const std::vector<RenderDriver> drivers = renderDrivers();
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string wanted = hint != nullptr ? hint : "";
    // A GL driver that draws on the processor is the last resort, unless it
    // was asked for by name.
    std::optional<int> onProcessor;
    for (int index : rendererOrder(drivers, wanted)) {
        const RenderDriver& driver = drivers[static_cast<size_t>(index)];
        if (!startRenderer(index, driver)) continue;
        const bool named = SDL_strcasecmp(driver.name.c_str(), wanted.c_str()) == 0;
        const std::string gl = accelerated_ && !named ? currentGlRenderer() : "";
        if (drawsOnProcessor(gl)) {
            logLine("render: %s draws on the processor here (%s); trying the next driver",
                    driver.name.c_str(), gl.c_str());
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            if (!onProcessor) onProcessor = index;
            // The software renderer's window surface then goes to the
            // display as it is, not through that GL (unless set otherwise).
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            continue;
        }
        return announceRenderer(driver);
    }
    if (onProcessor && startRenderer(*onProcessor, drivers[static_cast<size_t>(*onProcessor)]))
        return announceRenderer(drivers[static_cast<size_t>(*onProcessor)]);
    return false;
}

bool Window::startRenderer(int index, const RenderDriver& driver) {
    // A GPU driver that cannot start here (no GL on this display) is
    // skipped; the software renderer draws on the window's own surface.
    const Uint32 flags = driver.accelerated() ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC
                                              : SDL_RENDERER_SOFTWARE;
    renderer_ = SDL_CreateRenderer(window_, index, flags);
    if (renderer_ == nullptr) {
        logLine("render: %s did not start: %s", driver.name.c_str(), SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    accelerated_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    return true;
}

bool Window::announceRenderer(const RenderDriver& driver) {
    rendererName_ = driver.name;
    logLine("render: the window is drawn by %s (%s)", rendererName_.c_str(),
            accelerated_ ? "accelerated" : "software");
    return true;
}

void Window::prepareCanvas(const Director& director) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
        dropFrame();
        frame_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (frame_ != nullptr && SDL_SetRenderTarget(renderer_, frame_) != 0) {
            SDL_DestroyTexture(frame_);
            frame_ = nullptr;
        }
        canvas_ = Canvas::onRenderer(renderer_, w, h);
        if (!canvas_) {
            dropFrame();
            return;
        }
        damage_ = std::make_unique<DamageRenderer>(*canvas_);
    }
    // The design area lies on the frame where the Director's policy puts it.
    const Rect vp = director.getViewport();
    const Size frame = director.getFrameSize();
    const float px = frame.width > 0 ? w / frame.width : 1,
                py = frame.height > 0 ? h / frame.height : 1;
    canvas_->setView(Affine::translation(0, static_cast<float>(h)) * Affine::scaling(px, -py) *
                     Affine::translation(vp.origin.x, vp.origin.y) *
                     Affine::scaling(director.getScaleX(), director.getScaleY()));
}

void Window::present(const Director& director) {
    if (!isOpen()) {
        return;
    }
    prepareCanvas(director);
    if (!canvas_) {
        return;
    }
    if (frame_ == nullptr) {
        canvas_->clear({0, 0, 0, 255});
        Renderer(*canvas_).drawDirector(director);
        show(nullptr, {});
        canvas_->endFrame();
        ImageCache::shared().endFrame();
        return;
    }
    // Textures a partial frame did not draw may still be on screen, so only
    // a whole frame forgets the unused ones; one comes now and then so that
    // texts drawn once (a clock's seconds) do not pile up.
    if (partialFrames_ >= kPartialFramesBetweenWhole) {
        damage_->invalidate();
    }
    damage_->drawDirector(director);
    const std::vector<PixelBox>& drawn = damage_->lastDamage();
    const bool whole =
        drawn.size() == 1 && drawn[0] == PixelBox{0, 0, canvas_->width(), canvas_->height()};
    partialFrames_ = whole ? 0 : partialFrames_ + (drawn.empty() ? 0 : 1);
    // A still screen costs no copy and no swap: under a GL driver without a
    // GPU each would be a full-window draw on the processor, every frame.
    if (!drawn.empty() || showAgain_) show(frame_, drawn);
    if (whole) {
        canvas_->endFrame();
        ImageCache::shared().endFrame();
    }
}

void Window::show(SDL_Texture* frame, const std::vector<PixelBox>& changed) {
    if (frame != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The software renderer draws on the window's own surface, which
        // keeps the last frame: only what changed is copied onto it. A GPU's
        // back buffer holds nothing defined after a swap and takes it whole.
        if (accelerated_ || showAgain_) {
            SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
        } else {
            for (const PixelBox& box : changed) {
                const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
                SDL_RenderCopy(renderer_, frame, &rect, &rect);
            }
        }
    }
    SDL_RenderPresent(renderer_);
    // The canvas goes on drawing into, and reading from, the kept frame.
    if (frame != nullptr) SDL_SetRenderTarget(renderer_, frame);
    showAgain_ = false;
    ++framesShown_;
}

void Window::dropFrame() {
    damage_.reset();
    canvas_.reset();
    if (frame_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    partialFrames_ = 0;
    showAgain_ = true;
}

bool Window::pollEvents(Director& director) {
    if (!isOpen()) {
        return false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        handle(e, director);
    }
    return !quit_;
}

void Window::handle(const SDL_Event& e, Director& director) {
    auto toWorld = [&](int x, int y) {
        return director.frameToWorld({static_cast<float>(x), static_cast<float>(y)});
    };
    // Touches and keys run client code; an error there must not end the loop.
    auto deliver = [](const std::function<void()>& fn) { guarded("window event", fn); };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                director.setFrameSize(static_cast<float>(e.window.data1),
                                      static_cast<float>(e.window.data2));
                showAgain_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                // The system lost the window's picture: the kept frame goes up again.
                showAgain_ = true;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            // The kept frame's texture lost its pixels: the next frame draws whole.
            if (damage_) damage_->invalidate();
            showAgain_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                deliver([&] {
                    director.injectTouch(TouchPhase::BEGAN, toWorld(e.button.x, e.button.y));
                });
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed_) {
                deliver([&] {
                    director.injectTouch(TouchPhase::MOVED, toWorld(e.motion.x, e.motion.y));
                });
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_RIGHT) {
                const Vec2 at = toWorld(e.button.x, e.button.y);
                deliver([&] {
                    director.getEventDispatcher().dispatchCustomEvent(EVENT_MOUSE_RIGHT_UP, at);
                });
            }
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                deliver([&] {
                    director.injectTouch(TouchPhase::ENDED, toWorld(e.button.x, e.button.y));
                });
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // Holding the key repeats nothing: one press is one back.
                if (!down || e.key.repeat == 0) {
                    deliver([&] { director.injectKey(KeyCode::KEY_BACK, down); });
                }
            } else if (key == SDLK_MENU) {
                deliver([&] { director.injectKey(KeyCode::KEY_MENU, down); });
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                deliver([&] { director.injectKey(KeyCode::KEY_ENTER, down); });
            } else if (key == SDLK_BACKSPACE && down) {
                deliver([&] { director.injectBackspace(); });
            }
            break;
        }
        case SDL_TEXTINPUT:
            deliver([&] { director.injectText(e.text.text); });
            break;
        default:
            break;
    }
}

void Window::close() {
    dropFrame();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    rendererName_.clear();
    accelerated_ = false;
    pressed_ = false;
}

}  // namespace engine::render
