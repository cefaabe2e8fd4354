#pragma once
// Draws the Director's scenes two ways each frame, as the window does (only
// what changed, onto a kept canvas) and whole onto a fresh one, and tells
// where the two pictures differ, to the bit: a change that a node does not
// report shows here as a stale pixel.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Director.h"
#include "engine/render/Canvas.h"
#include "engine/render/DamageRenderer.h"
#include "engine/render/Renderer.h"

namespace testkit {

class RepaintCompare {
  public:
    RepaintCompare(int width = 1136, int height = 640)
        : kept_(engine::render::Canvas::offscreen(width, height)),
          whole_(engine::render::Canvas::offscreen(width, height)),
          damage_(std::make_unique<engine::render::DamageRenderer>(*kept_)) {}

    // Draws the current frame both ways; "" when the pictures agree, else
    // the first differing pixel and the rectangles the frame drew.
    std::string frame() {
        const auto& director = engine::Director::getInstance();
        drew_ = damage_->drawDirector(director);
        if (drew_) ++drawnFrames_;
        whole_->clear({0, 0, 0, 255});
        // Every node visited: the reference uses none of the boxes the
        // kept canvas relies on.
        engine::render::Renderer whole(*whole_);
        whole.setCulling(false);
        whole.drawDirector(director);
        return compare();
    }
    // Runs `n` frames of the Director's loop, comparing each; "" when all
    // agree, else the first difference and the frame it was in.
    std::string frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().mainLoop(1.0 / 60);
            if (std::string diff = frame(); !diff.empty()) {
                return "frame " + std::to_string(i) + ": " + diff;
            }
        }
        return "";
    }
    // Whether the last frame drew anything on the kept canvas.
    bool drew() const { return drew_; }
    // How many frames so far drew anything: a run of frames that drew none
    // compared nothing that changed.
    int drawnFrames() const { return drawnFrames_; }
    const engine::render::DamageRenderer& damage() const { return *damage_; }
    long drawnArea() const {
        long area = 0;
        for (const auto& b : damage_->lastDamage()) area += b.area();
        return area;
    }

  private:
    static int channelDelta(Uint32 a, Uint32 b) {
        int worst = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int d =
                static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
            worst = std::max(worst, d < 0 ? -d : d);
        }
        return worst;
    }
    std::string compare() {
        const auto a = kept_->capture(), b = whole_->capture();
        if (!a || !b || a->w != b->w || a->h != b->h) return "no picture";
        int differing = 0, worst = 0, firstX = -1, firstY = -1;
        Uint32 firstA = 0, firstB = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) +
                                                             static_cast<ptrdiff_t>(y) * a->pitch);
            const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) +
                                                             static_cast<ptrdiff_t>(y) * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                if (ra[x] == rb[x]) continue;
                if (differing++ == 0) {
                    firstX = x, firstY = y, firstA = ra[x], firstB = rb[x];
                }
                worst = std::max(worst, channelDelta(ra[x], rb[x]));
            }
        }
        if (differing == 0) return "";
        std::ostringstream out;
        out << differing << " pixels differ (by up to " << worst << "), the first (" << firstX
            << ", " << firstY << ") kept " << std::hex << firstA << " whole " << firstB << std::dec
            << "; drawn:";
        for (const auto& d : damage_->lastDamage())
            out << " [" << d.x0 << "," << d.y0 << "-" << d.x1 << "," << d.y1 << "]";
        return out.str();
    }

    std::unique_ptr<engine::render::Canvas> kept_, whole_;
    std::unique_ptr<engine::render::DamageRenderer> damage_;
    bool drew_ = false;
    int drawnFrames_ = 0;
};

}  // namespace testkit
