#include "personal/hall_new_grzx_Tip.h"

#include "common/PersonalUi.h"
#include "core/customWidget.h"
#include "personal/hall_new_grzx_ChangeAccount.h"

namespace personal {

void hall_new_grzx_Tip::onCreate() {
    engine::NodeWeak weak = weak_from_this();
    auto close = [weak](engine::ui::Widget&) {
        if (auto self = weak.lock()) self->removeFromParent();
    };
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "Btn_No"), close);
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "Btn_Close"), close);
    core::onCustomTouch(
        common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "Btn_Yes"),
        [weak](engine::ui::Widget&) {
            auto self = weak.lock();
            if (!self) return;
            if (auto parent = self->getParent())
                parent->addChild(core::CXUiViewBase::create<hall_new_grzx_ChangeAccount>());
            self->removeFromParent();
        });
}

}  // namespace personal
