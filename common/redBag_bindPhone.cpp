/*
 * Checks a phone number and an SMS code, sends them to the web API to bind the phone to the
 * account, and records the phone in UserInfo on success. onCreate wires the buttons and prepares
 * the loading view that onClickBind shows while its request runs. The send button only asks for a
 * code, so its result reaches this class through what the player types. Replies and the closing
 * animation end later than the press that started them, so both hold the dialog weakly.
 */
#include "common/redBag_bindPhone.h"

#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace common {
namespace {

// Text that is not a number, the empty text included, gives 0; "12" gives 12.
double numberOf(const std::string& text) { return core::Value(text).toNumber().value_or(0); }

}  // namespace

void redBag_bindPhone::onCreate() {
    loading_ = core::Loading::create();
    addChild(loading_);
    auto* self = this;
    if (auto wait = PersonalUi::find(Image_bg, "btn_fasong/waitText")) wait->setVisible(false);
    // The send button is a plain click: no press scaling, no click record.
    if (auto send = PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_fasong")) {
        // The handlers may capture the plain `self` because they hang on widgets inside this
        // dialog. Work that ends later, such as a web reply, needs a weak pointer instead.
        send->addClickEventListener([self](engine::ui::Widget* pressed) {
            auto button =
                std::dynamic_pointer_cast<engine::ui::Widget>(pressed->shared_from_this());
            core::redBag_UIglobal::sendMsgCode(
                self->field("name_bg/phoneNum"), button, pressed->getChildByName("sendText"),
                pressed->getChildByName<engine::ui::Text>("waitText"));
        });
    }
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_submit"),
                        [self](engine::ui::Widget&) { self->onClickBind(); });
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) {
                            // The removal waits for the hiding animation, and the dialog may
                            // already have left the scene by then, hence the weak pointer.
                            engine::NodeWeak weak = self->weak_from_this();
                            core::global_hide(self->Image_bg, [weak] {
                                if (auto node = weak.lock()) node->removeFromParent();
                            });
                        });
    for (const char* path : {"name_bg/phoneNum", "id_bg/verifyCode"})
        PersonalUi::liftWithKeyboard(PersonalUi::find<engine::ui::TextField>(Image_bg, path),
                                     Image_bg, kKeyboardLift);
}

void redBag_bindPhone::onEnter() {
    CXUiViewBase::onEnter();
    core::global_show(Image_bg);
}

std::string redBag_bindPhone::field(const char* path) const {
    return PersonalUi::textOf(PersonalUi::find(Image_bg, path));
}

// The empty checks come before the format checks, so a field left blank gets its own message.
// Nothing is sent until the phone passes as 11 digits and the code as 6.
void redBag_bindPhone::onClickBind() {
    const std::string phone = field("name_bg/phoneNum");
    const std::string code = field("id_bg/verifyCode");
    if (phone.empty()) return PersonalUi::tip("手机号码不能为空");
    if (code.empty()) return PersonalUi::tip("验证码不能为空");
    if (!PersonalUi::isDigits(phone, 11)) return PersonalUi::tip("手机号码格式错误");
    if (!PersonalUi::isDigits(code, 6)) return PersonalUi::tip("验证码格式错误!");

    loading_->setText(kLoadingText);
    loading_->show();
    // The channel text is split into two ids, which go out as numbers, with 0 for a part that
    // cannot be read as one.
    const auto [unionId, siteId] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    core::SignedApiRequest fields{
        {"bxxpwd", ""},
        {"code", code},
        {"gameid", 2},
        {"guid", PhoneWebApi::deviceId()},
        {"password", PhoneWebApi::loginPasswordHash()},
        {"phone", phone},
        {"siteid", numberOf(siteId)},
        {"unionid", numberOf(unionId)},
        {"userid", core::UserInfo::getInstance().getUserID()},
        {"version", PhoneWebApi::versionName()},
    };
    engine::NodeWeak weak = weak_from_this();
    PhoneWebApi::get().post("phonebindnew", std::move(fields),
                            [weak, phone](const core::WebApiReply& reply) {
                                auto node = weak.lock();
                                auto* self = static_cast<redBag_bindPhone*>(node.get());
                                if (self) self->loading_->hide();
                                PersonalUi::tip(reply.message());
                                if (!reply.succeeded()) return;
                                // Stored before the test of `self`: the account is bound even if
                                // the dialog was closed while waiting, and screens such as the
                                // safe box decide by this value.
                                core::UserInfo::getInstance().phone = phone;
                                if (!self) return;
                                // The callback runs while the dialog is still in place, and `node`
                                // keeps the object alive through both the callback and the
                                // removal.
                                if (self->callback_) self->callback_();
                                node->removeFromParent();
                            });
}

}  // namespace common
