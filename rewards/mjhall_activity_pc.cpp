#include "rewards/mjhall_activity_pc.h"

#include "common/RewardsUi.h"
#include "core/GlobalFunView.h"
#include "core/customWidget.h"

namespace rewards {

void mjhall_activity_pc::onCreate() {
    auto* self = this;
    core::onCustomTouch(common::RewardsUi::widget(ImgBg, "BtnClose"),
                        [self](engine::ui::Widget&) { self->hide(); });
}

void mjhall_activity_pc::show() {
    setVisible(true);
    core::global_show(ImgBg);
}

void mjhall_activity_pc::hide() {
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(ImgBg, [weak] {
        if (auto node = weak.lock()) node->setVisible(false);
    });
}

std::shared_ptr<mjhall_activity_pc> mjhall_activity_pc::showOn(const engine::NodePtr& parent,
                                                               const std::string& childName) {
    if (!parent) return nullptr;
    auto placeholder =
        std::dynamic_pointer_cast<mjhall_activity_pc>(parent->getChildByName(childName));
    if (placeholder) {
        placeholder->show();
        return placeholder;
    }
    placeholder = core::CXUiViewBase::create<mjhall_activity_pc>();
    placeholder->setName(childName);
    parent->addChild(placeholder);
    return placeholder;
}

}  // namespace rewards
