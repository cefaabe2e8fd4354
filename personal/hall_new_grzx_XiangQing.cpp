#include "personal/hall_new_grzx_XiangQing.h"

#include "common/PersonalUi.h"
#include "core/customWidget.h"

namespace personal {

void hall_new_grzx_XiangQing::onCreate() {
    if (auto change = common::PersonalUi::find(Img_Bg, "PanelShow/Btn_ChangeAccount"))
        change->setVisible(false);
    engine::NodeWeak weak = weak_from_this();
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "Btn_Close"),
                        [weak](engine::ui::Widget&) {
                            if (auto self = weak.lock()) self->removeFromParent();
                        });
}

std::optional<std::string> hall_new_grzx_XiangQing::typeText(int type) {
    switch (type) {
        case 11:
            return "brimo绑定";
        case 6:
            return "微信绑定";
        case 14:
            return "支付宝绑定";
        case 13:
            return "微博绑定";
        default:
            return std::nullopt;
    }
}

void hall_new_grzx_XiangQing::setType(int type, const std::optional<std::string>& account) {
    if (auto text = typeText(type))
        common::PersonalUi::setTextOf(
            common::PersonalUi::find(Img_Bg, "PanelShow/Text_TypeContent"), *text);
    if (account)
        common::PersonalUi::setTextOf(common::PersonalUi::find(Img_Bg, "PanelShow/Text_AccountNum"),
                                      *account);
}

}  // namespace personal
