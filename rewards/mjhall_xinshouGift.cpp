/*
 * Runs the new-player notice: it shows the account id from the server's reply, copies it, and
 * stores whether the notice may appear again. The id is kept nowhere but in its text label, which
 * refreshData writes and wechatId reads back. Closing hands control to the close callback first
 * and removes the node once the hide animation has ended.
 */
#include "rewards/mjhall_xinshouGift.h"

#include "common/RewardsUi.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "hub/DataTrans.h"

namespace rewards {

void mjhall_xinshouGift::onCreate() {
    auto* self = this;
    const auto& records = core::eventConfig::get();
    core::onCustomTouch(
        common::RewardsUi::widget(Image_bg, "btn_close"),
        [self](engine::ui::Widget&) { self->onClose(); }, true,
        records.record("g_event_newUserGift_close"));
    core::onCustomTouch(
        common::RewardsUi::widget(Image_bg, "btn_copy"),
        [self](engine::ui::Widget&) { self->onCopy(); }, true,
        records.record("g_event_newUserGift_copy"));
    if (auto box = common::RewardsUi::find<engine::ui::CheckBox>(Image_bg, "CheckBox")) {
        box->addEventListener([](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
            const bool ticked = type == engine::ui::CheckBox::EventType::SELECTED;
            auto& store = engine::UserDefault::getInstance();
            // The stored value is the opposite of the tick: a ticked box saves false under the
            // pop-out key, and clearing it saves true.
            store.setBoolForKey(kPopOutKey, !ticked);
            common::RewardsUi::report(ticked ? "g_event_newUserGift_checkBox_selected"
                                             : "g_event_newUserGift_checkBox_unselected");
            store.flush();
        });
    }
}

void mjhall_xinshouGift::onEnter() {
    CXUiViewBase::onEnter();
    show();
}

void mjhall_xinshouGift::refreshData(const nlohmann::json& reply) {
    // A reply that is no object or lacks the field leaves the label unchanged.
    if (!reply.is_object() || !reply.contains("Wechat")) return;
    const auto& wechat = reply["Wechat"];
    // An id sent as a number is written as its JSON text, so 12345 becomes "12345" where a plain
    // string read would throw.
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Text_weixinnumb"),
                               wechat.is_string() ? wechat.get<std::string>() : wechat.dump());
}

void mjhall_xinshouGift::show() {
    core::global_show(Image_bg);
    core::setEventPage("mjhall_xinshouGift");
}

std::string mjhall_xinshouGift::wechatId() const {
    return common::RewardsUi::textOf(common::RewardsUi::find(Image_bg, "Text_weixinnumb"));
}

void mjhall_xinshouGift::onCopy() {
    common::RewardsUi::copyToPasteBoard(wechatId());
    common::RewardsUi::tip(kCopied);
}

void mjhall_xinshouGift::onClose() {
    // A second tap during the pop-out would run the chain's next step twice.
    if (closing_) return;
    closing_ = true;
    core::setEventPage("mjhall_landScape");
    // The callback is moved out before it runs, so the dialog no longer holds on to what it
    // captured.
    if (auto fn = std::move(closeCallback_)) fn();
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        // The locked pointer keeps the node alive until this callback ends, past its removal from
        // the parent.
        auto node = weak.lock();
        auto* self = static_cast<mjhall_xinshouGift*>(node.get());
        if (!self) return;
        // The id goes to the clipboard once more, pressed or not.
        common::RewardsUi::copyToPasteBoard(self->wechatId());
        node->removeFromParent();
    });
}

}  // namespace rewards
