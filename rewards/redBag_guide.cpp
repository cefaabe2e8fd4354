/*
 * Hides the mode panels at creation, reveals one by its number, and runs the pop-in and fold-away
 * motions around the dialog's life.
 */
#include "rewards/redBag_guide.h"

#include "common/RewardsUi.h"
#include "core/customWidget.h"
#include "rewards/RedBagMotion.h"

namespace rewards {
namespace {

// The order is the mode numbering: setShowMode reads entry mode - 1, so mode 2 shows Panel_crazy.
constexpr const char* kPanels[] = {"Panel_all", "Panel_crazy", "Panel_normal", "Panel_normal2"};

}  // namespace

void redBag_guide::onCreate() {
    for (const char* panel : kPanels) common::RewardsUi::setVisible(Image_bg, panel, false);
    auto* self = this;
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) { self->removeFromParent(); });
}

void redBag_guide::onEnter() {
    CXUiViewBase::onEnter();
    show();
}

void redBag_guide::setShowMode(int mode) {
    if (mode < 1 || mode > 4) return;
    common::RewardsUi::setVisible(Image_bg, kPanels[mode - 1], true);
}

void redBag_guide::show() {
    setVisible(true);
    RedBagMotion::popIn(Image_bg);
}

void redBag_guide::hide() {
    // The fold's callback holds a weak reference, so it does nothing if the dialog is gone by
    // then.
    engine::NodeWeak weak = weak_from_this();
    RedBagMotion::foldAway(Image_bg, [weak] {
        if (auto self = weak.lock()) self->removeFromParent();
    });
}

}  // namespace rewards
