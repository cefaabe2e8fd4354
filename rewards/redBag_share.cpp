/*
 * Wires the buttons of the share dialog and sends both kinds of share through one gated request,
 * whose answer goes on to the web data layer.
 */
#include "rewards/redBag_share.h"

#include "common/RewardsUi.h"
#include "core/customWidget.h"
#include "hub/DataTransWeb.h"
#include "rewards/RequestGate.h"

namespace rewards {
namespace {

constexpr const char* kShareGate = "share";

}  // namespace

void redBag_share::onCreate() {
    auto* self = this;
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) { self->removeFromParent(); });
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "wx_share"),
                        [self](engine::ui::Widget&) { self->onWxShare(); });
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "friend_share"),
                        [self](engine::ui::Widget&) { self->onFriendShare(); });
}

void redBag_share::onWxShare() { share(0, false); }

void redBag_share::onFriendShare() { share(1, true); }

void redBag_share::share(int shareType, bool onlyLink) {
    // Both share buttons use the same gate key, so a WeChat share still under way also holds back
    // a friend share.
    if (!RequestGate::pass(*this, kShareGate)) return;
    engine::NodeWeak weak = weak_from_this();
    // The callback keeps only a weak reference, so a pending request does not keep a closed dialog
    // alive. The gate is released only if the dialog still exists, but the answer is handed on in
    // either case.
    hub::DataTransWeb::getInstance().GetWXShare(
        shareType, onlyLink, std::nullopt, [weak](const engine::HttpResponse& response) {
            if (auto self = weak.lock()) RequestGate::release(*self, kShareGate);
            hub::DataTransWeb::getInstance().callbackWXShare(response);
        });
}

}  // namespace rewards
