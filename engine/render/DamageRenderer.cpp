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
    return whole_ || transition_ || director.isInTransition() ||
           director.getRunningScene().get() != scene_ || !(canvas_.view() == view_) ||
           canvas_.width() != width_ || canvas_.height() != height_ ||
           Node::paintEpoch() != epoch_;
}

bool DamageRenderer::drawDirector(const Director& director) {
    drawn_.clear();
    if (needsWhole(director)) {
        drawWhole(director);
        return true;
    }
    const Scene& scene = *scene_;
    damage_.clear();
    std::vector<PixelBox>& left = Node::leftBoxes();
    damage_.insert(damage_.end(), left.begin(), left.end());
    left.clear();
    Renderer(canvas_).measureChanges(scene, damage_, false);
    damage_.erase(std::remove_if(damage_.begin(), damage_.end(),
                                 [](const PixelBox& b) { return b.empty(); }),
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
    Node::leftBoxes().clear();
    canvas_.clear(kBlack);
    Renderer renderer(canvas_);
    renderer.drawDirector(director);
    if (!transition_ && scene_ != nullptr) {
        // Every box recorded afresh, for the frames that follow.
        std::vector<PixelBox> none;
        renderer.measureChanges(*scene_, none, true);
    }
    drawn_.push_back({0, 0, width_, height_});
}

void DamageRenderer::drawDamage(const Scene& scene, std::vector<PixelBox>& damage) {
    merge(damage);
    Renderer renderer(canvas_);
    for (const PixelBox& box : damage) {
        canvas_.pushPixelClip(box);
        canvas_.clearBox(box, kBlack);
        renderer.drawWithin(scene);
        canvas_.popClip();
        drawn_.push_back(box);
    }
}

void DamageRenderer::merge(std::vector<PixelBox>& boxes) {
    // Overlapping boxes become one (each pixel is drawn once), and while
    // there are too many, the two whose union adds the least area join.
    bool joined = true;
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
