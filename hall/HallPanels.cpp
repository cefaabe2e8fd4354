/*
 * Places and slides the hall's panels. savePositions records the resting places, which both
 * IphoneXSRPos and the entering slide of hall_effect work from, so it has to run before them and
 * while the panels still rest. hall_effect stops running moves, lets hall_init_pos measure the
 * panels and put them off the screen, and then starts the new moves.
 */
#include "hall/HallPanels.h"

#include "core/GlobalFunChannel.h"
#include "core/GlobalFunView.h"
#include "engine/Director.h"

namespace hall {
namespace {

engine::NodePtr child(const engine::NodePtr& parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

}  // namespace

void HallPanels::savePositions() {
    if (hall_top) savedX_.top_left = hall_top->getChildByName("hall_top_left")->getPositionX();
    if (hall_bottom_left) savedX_.bottom_left = hall_bottom_left->getPositionX();
    if (hall_bottom_) {
        savedX_.bottom = hall_bottom_->getPositionX();
        if (auto quick = hall_bottom_->getChildByName("btn_quickStart"))
            savedX_.quick = quick->getPositionX();
    }
    if (GamePageView) savedX_.page = GamePageView->getPositionX();
    if (GameScrollView) {
        savedX_.scroll = GameScrollView->getPositionX();
        // The whole point is kept beside savedX_.scroll because the slide reads its own target
        // from here.
        gameScrollView_pos = GameScrollView->getPosition();
    }
}

// Each place is the saved one plus the margin, never the current one plus the margin, so repeated
// calls do not add up. A panel saved at 100 goes to 140 for orientation 1 or none given, and back
// to 100 for any other. Devices that need no adapting are left alone.
void HallPanels::IphoneXSRPos(std::optional<int> orientation) {
    if (!core::DeviceIsAdapter()) return;
    const float margin = orientation.value_or(1) == 1 ? 40 : 0;
    if (hall_top)
        if (auto right = hall_top->getChildByName("hall_top_right"))
            right->setContentSize({engine::Director::getInstance().getVisibleSize().width, 80});
    if (hall_top)
        if (auto left = hall_top->getChildByName("hall_top_left"))
            left->setPositionX(savedX_.top_left + margin);
    if (hall_bottom_) hall_bottom_->setPositionX(savedX_.bottom + margin);
    if (hall_bottom_left) hall_bottom_left->setPositionX(savedX_.bottom_left + margin);
    if (GamePageView) GamePageView->setPositionX(savedX_.page + margin);
    if (GameScrollView) GameScrollView->setPositionX(savedX_.scroll + margin);
    // The button is a child of the bottom bar, so it moves back by what the bar moved forward: bar
    // 0 to 40 and button 600 to 560 still add up to 600.
    if (auto quick = child(hall_bottom_, "btn_quickStart"))
        quick->setPositionX(savedX_.quick - margin);
}

// Also stores the sizes that hall_effect computes its targets from. With a visible height of 720,
// a top bar 100 high goes to 820 and a bottom bar 90 high to -90. GamePageView takes no part in
// the slide.
void HallPanels::hall_init_pos() {
    const auto size = engine::Director::getInstance().getVisibleSize();
    if (hall_top) {
        hallTopHeight_ = hall_top->getContentSize().height;
        hall_top->setPositionY(size.height + hallTopHeight_);
    }
    if (hall_bottom_) {
        hallBottomHeight_ = hall_bottom_->getContentSize().height;
        hall_bottom_->setPositionY(-hallBottomHeight_);
    }
    if (hall_bottom_left) {
        bottomLeftWidth_ = hall_bottom_left->getContentSize().width;
        hall_bottom_left->setPositionX(-bottomLeftWidth_);
    }
    if (GameScrollView) {
        scrollWidth_ = GameScrollView->getContentSize().width;
        GameScrollView->setPositionX(size.width + scrollWidth_ / 2);
    }
}

void HallPanels::hall_effect(const std::string& mode) {
    // Moves still running must end first, or they would go on pulling the panels away from the
    // places set next. Missing panels are null here and skipped.
    for (const engine::NodePtr& panel :
         {engine::NodePtr(hall_top), engine::NodePtr(hall_bottom_),
          engine::NodePtr(hall_bottom_left), engine::NodePtr(GameScrollView)})
        if (panel) panel->stopAllActions();
    hall_init_pos();
    const auto size = engine::Director::getInstance().getVisibleSize();
    const bool enter = mode == "enter";
    const bool adapter = core::DeviceIsAdapter();
    // The top bar rests with its top on the screen's top edge.
    const float topY = size.height - hallTopHeight_;
    if (hall_top)
        core::global_moveTo(hall_top,
                            {hall_top->getPositionX(), enter || adapter ? topY : topY + 100});
    if (hall_bottom_left)
        core::global_moveTo(hall_bottom_left,
                            {enter ? (adapter ? 40.0f : 0.0f) : (adapter ? 167.0f : 0.0f),
                             hall_bottom_left->getPositionY()});
    if (hall_bottom_)
        core::global_moveTo(hall_bottom_,
                            {hall_bottom_->getPositionX(), enter || adapter ? 0.0f : -100.0f});
    // Only x comes from the saved point; y stays as it is, so the tiles slide level.
    if (GameScrollView)
        core::global_moveTo(GameScrollView,
                            {enter ? gameScrollView_pos.x : size.width + scrollWidth_ / 2,
                             GameScrollView->getPositionY()});
}

}  // namespace hall
