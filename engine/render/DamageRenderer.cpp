/*
 * Chooses for each frame between a full redraw and a partial one. drawDirector compares what the
 * last full redraw remembered with the present state, and any difference leads to drawWhole, which
 * stores the new state and has the nodes' boxes recorded afresh. Otherwise the changed areas are
 * gathered in damage_, merged until none overlap, and the scene is drawn once per remaining box
 * under a clip. The partial path leaves the remembered state alone, so it relies on an earlier
 * full frame.
 */
#include "engine/render/DamageRenderer.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine::render {

namespace {
constexpr Rgba kBlack{0, 0, 0, 255};
}  // namespace

DamageRenderer::DamageRenderer(Canvas& canvas) : canvas_(canvas) {}

bool DamageRenderer::needsWhole(const Director& director) const {
    // transition_ still holds the last full frame's value, so the first frame after a transition
    // is drawn whole too, which then resets it.
    return whole_ || transition_ || director.isInTransition() ||
           director.getRunningScene().get() != scene_ || !(canvas_.view() == view_) ||
           canvas_.width() != width_ || canvas_.height() != height_ || Node::paintEpoch() != epoch_;
}

bool DamageRenderer::drawDirector(const Director& director) {
    drawn_.clear();
    if (needsWhole(director)) {
        drawWhole(director);
        return true;
    }
    const Scene& scene = *scene_;
    damage_.clear();
    // These boxes are already in world units, hence the identity transform. The shared list is
    // emptied once read, or the same areas would be drawn again next frame.
    std::vector<Rect>& left = Node::leftBoxes();
    for (const Rect& box : left) {
        damage_.push_back(canvas_.pixelsOf(
            {box.origin.x, box.origin.y, box.size.width, box.size.height}, Affine()));
    }
    left.clear();
    Renderer(canvas_).measureChanges(scene, damage_);
    damage_.erase(
        std::remove_if(damage_.begin(), damage_.end(), [](const PixelBox& b) { return b.empty(); }),
        damage_.end());
    if (damage_.empty()) {
        return false;
    }
    drawDamage(scene, damage_);
    return true;
}

void DamageRenderer::drawWhole(const Director& director) {
    whole_ = false;
    transition_ = director.isInTransition();
    scene_ = director.getRunningScene().get();
    view_ = canvas_.view();
    width_ = canvas_.width();
    height_ = canvas_.height();
    epoch_ = Node::paintEpoch();
    // A full redraw covers these areas anyway; keeping them would cost a needless partial redraw
    // next frame.
    Node::leftBoxes().clear();
    canvas_.clear(kBlack);
    Renderer renderer(canvas_);
    if (!transition_ && scene_ != nullptr) {
        // Everything kept as drawn, for the frames that follow; the boxes
        // made current on the way let the drawing leave out what is hidden.
        renderer.recordAll(*scene_);
    }
    renderer.drawDirector(director);
    drawn_.push_back({0, 0, width_, height_});
}

void DamageRenderer::drawDamage(const Scene& scene, std::vector<PixelBox>& damage) {
    merge(damage);
    Renderer renderer(canvas_);
    for (const PixelBox& box : damage) {
        canvas_.pushPixelClip(box);
        // Without the clear, translucent nodes would blend over their own earlier pixels.
        canvas_.clearBox(box, kBlack);
        renderer.draw(scene);
        canvas_.popClip();
        drawn_.push_back(box);
    }
}

void DamageRenderer::merge(std::vector<PixelBox>& boxes) {
    // Overlapping boxes become one (each pixel is drawn once), and while
    // there are too many, the two whose union adds the least area join.
    bool joined = true;
    // Each pass joins at most one pair and starts over, because the erase shifts indices and the
    // grown box may now overlap one already checked. Every join removes a box, so the loop ends.
    while (joined) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (boxes[i].overlaps(boxes[j])) {
                    boxes[i] = boxes[i].unite(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
        if (!joined && boxes.size() > kMaxRects) {
            size_t bi = 0, bj = 1;
            long best = -1;
            for (size_t i = 0; i < boxes.size(); ++i) {
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    // No boxes overlap here, so growth is never negative and -1 can mean "none
                    // yet". Two 10x10 boxes side by side with a gap of 5 unite to 25x10, a growth
                    // of 250 - 200 = 50.
                    const long growth =
                        boxes[i].unite(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                    if (best < 0 || growth < best) {
                        best = growth;
                        bi = i;
                        bj = j;
                    }
                }
            }
            boxes[bi] = boxes[bi].unite(boxes[bj]);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
            joined = true;
        }
    }
}

}  // namespace engine::render
