/*
 * Checks the form of a real name and an identity card number, sends both to the web API and marks
 * the player as identified when the server accepts them. The constructor picks the layout,
 * onCreate wires the buttons, and onClickVerify runs the two static checks before it posts. The
 * checks look only at the form of the text; whether name and number belong together is left to the
 * server's reply.
 */
#include "common/redBag_verifyID.h"

#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "core/App.h"
#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/ui/TextField.h"

namespace common {
namespace {

bool inRange(char c, char low, char high) { return c >= low && c <= high; }

// An unset flag counts as no; a set one counts only if its value reads as the number 1.
bool tarnEdition() {
    const auto& flag = core::App::get().globals().Global_ENABLE_TARNDDZ;
    return flag && core::Value(*flag).toNumber() == 1.0;
}

}  // namespace

// The layout has to be chosen here because it is already loaded and bound to Image_bg when
// onCreate runs. RESOURCE_FILENAME is a member of each object, so the change affects this dialog
// alone.
redBag_verifyID::redBag_verifyID() {
    isNeedDoLayerOut = true;
    if (tarnEdition()) RESOURCE_FILENAME = kTarnLayout;
}

void redBag_verifyID::onCreate() {
    loading_ = core::Loading::create();
    addChild(loading_);
    auto* self = this;
    const auto& records = core::eventConfig::get();
    core::onCustomTouch(
        PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_submit"),
        [self](engine::ui::Widget&) { self->onClickVerify(); }, true,
        records.record("g_event_verifyID_submit"));
    auto close = PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close");
    core::onCustomTouch(
        close, [self](engine::ui::Widget&) { self->removeFromParent(); }, true,
        records.record("g_event_verifyID_close"));
    // The button is hidden rather than removed, so its handler can be wired above in either case.
    if (close && core::UserInfo::getInstance().IsForceRealVertify == 1) close->setVisible(false);
    for (const char* path : {"name_bg/nameTxt", "id_bg/IDnumTxt"})
        if (auto field = PersonalUi::find<engine::ui::TextField>(Image_bg, path))
            field->setTextColor({0, 0, 0, 255});
}

void redBag_verifyID::onEnter() {
    CXUiViewBase::onEnter();
    core::setEventPage("redBag_verifyID");
}

// Works on bytes: in UTF-8 a Chinese character takes three, all above 127, so a single one is
// enough. A Latin letter, digit or plain space anywhere refuses the name. The loop needs unsigned
// char, since with a signed char those high bytes would be negative and count as ASCII.
bool redBag_verifyID::isCardName(std::string_view name) {
    if (name.size() < 3) return false;
    for (unsigned char c : name)
        if (c <= 127) return false;
    return true;
}

// The length is tested first, so the indexes up to 17 exist. Positions 6 to 9 hold the year: 1985
// and 2003 pass, 1885 fails on its second digit. Month and day are matched digit by digit, not as
// a calendar date, and the last character is not compared with a computed check digit.
bool redBag_verifyID::isCardNumber(std::string_view n) {
    if (n.size() != 18) return false;
    // Both ends are included, so digits(11, 11) tests one character.
    const auto digits = [&n](size_t from, size_t to) {
        for (size_t i = from; i <= to; ++i)
            if (!inRange(n[i], '0', '9')) return false;
        return true;
    };
    return inRange(n[0], '1', '9') && digits(1, 5) && (n[6] == '1' || n[6] == '2') &&
           (n[7] == '0' || n[7] == '9') && digits(8, 9) && (n[10] == '0' || n[10] == '1') &&
           digits(11, 11) && inRange(n[12], '0', '3') && digits(13, 16) &&
           (inRange(n[17], '0', '9') || n[17] == 'x' || n[17] == 'X');
}

void redBag_verifyID::onClickVerify() {
    const std::string name = PersonalUi::textOf(PersonalUi::find(Image_bg, "name_bg/nameTxt"));
    const std::string number = PersonalUi::textOf(PersonalUi::find(Image_bg, "id_bg/IDnumTxt"));
    if (!isCardName(name)) return PersonalUi::tip("姓名格式错误");
    if (!isCardNumber(number)) return PersonalUi::tip("身份证号格式错误");

    loading_->setText("正在处理信息...");
    loading_->show();
    core::SignedApiRequest fields{{"guid", PhoneWebApi::deviceId()},
                                  {"idcard", number},
                                  {"password", PhoneWebApi::loginPasswordHash()},
                                  {"realname", name},
                                  {"userid", core::UserInfo::getInstance().getUserID()}};
    // Held weakly because the dialog may be removed before the reply arrives.
    engine::NodeWeak weak = weak_from_this();
    PhoneWebApi::get().post("certification", std::move(fields),
                            [weak](const core::WebApiReply& reply) {
                                auto node = weak.lock();
                                auto* self = static_cast<redBag_verifyID*>(node.get());
                                if (self) self->loading_->hide();
                                // Set before the test of `self`, so an accepted identity counts
                                // even when the dialog has gone. A refusal leaves the dialog open
                                // for another try.
                                if (reply.succeeded())
                                    core::UserInfo::getInstance().hasIdentified = true;
                                PersonalUi::tip(reply.message());
                                if (!reply.succeeded() || !self) return;
                                // The callback comes before the removal, with `node` keeping the
                                // dialog alive through both.
                                if (self->callback_) self->callback_();
                                node->removeFromParent();
                            });
}

}  // namespace common
