// The safe box's password pages: the change with the old password and the
// retrieval by an SMS code to the bound phone. The safe-box password is not
// the login password; every request still carries the login password hash.
#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "common/SmsCountdown.h"
#include "common/mjhall_safeBox.h"
#include "common/redBag_bindPhone.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "engine/Crypto.h"
#include "engine/ui/EditBox.h"
#include "hub/DataTransWeb.h"

namespace common {
namespace {

constexpr int kSafeBoxPurpose = 2;
// Each path names the holder around an input, not the input itself, so the same three constants
// serve whether retrievalInput finds the layout's field or a box added by makeEditBox.
constexpr const char* kCodeHolder = "Node_zhaohuimima/Panel_yanzhengma/Image_srk2_0";
constexpr const char* kNewHolder = "Node_zhaohuimima/Panel_newmima/Image_srk2_0";
constexpr const char* kRepeatHolder = "Node_zhaohuimima/Panel_newmima/Image_srk2_0_0";

// Returns a fresh object for each request, so a caller can add its own fields with set() and move
// the whole into the post without touching another request.
core::SignedApiRequest commonFields() {
    return {{"guid", PhoneWebApi::deviceId()},
            {"password", PhoneWebApi::loginPasswordHash()},
            {"userid", PhoneWebApi::userIdText()}};
}

}  // namespace

// The edit box is looked up first because makeEditBox leaves the layout's field in the holder,
// hidden but still a child; taking "TextField" first would read a field the player cannot type
// into. Gives null when the holder is missing.
engine::NodePtr mjhall_safeBox::retrievalInput(const char* holderPath) const {
    auto holder = at(holderPath);
    if (!holder) return nullptr;
    if (auto box = holder->getChildByName("EditBox")) return box;
    return holder->getChildByName("TextField");
}

// Lays a native box over the layout's field, taking over its size, anchor and position, and names
// it "EditBox", the name retrievalInput looks for. Without a layout field the box takes the
// holder's size and keeps its default place; without a holder nothing is made.
void mjhall_safeBox::makeEditBox(const char* holderPath, int maxLength,
                                 const std::string& placeholder, bool code) {
    auto holder = at(holderPath);
    if (!holder) return;
    auto field = holder->getChildByName("TextField");
    auto box =
        engine::ui::EditBox::create(field ? field->getContentSize() : holder->getContentSize());
    box->setName("EditBox");
    box->setMaxLength(maxLength);
    box->setPlaceHolder(placeholder);
    // The SMS code gets the numeric keypad and stays readable while typed; a new password gets the
    // ordinary one-line keyboard and is masked.
    if (code) {
        box->setInputMode(engine::ui::EditBox::InputMode::PHONE_NUMBER);
        box->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    } else {
        box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
        box->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
    }
    if (field) {
        box->setAnchorPoint(field->getAnchorPoint());
        box->setPosition(field->getPosition());
        field->setVisible(false);
    }
    holder->addChild(box);
}

// The three inputs are compared exactly as typed, so blanks count as characters. The first check
// that fails shows its tip and ends the call before the loading view appears. Only MD5 hashes of
// the two passwords are put into the request.
void mjhall_safeBox::changeSafePwd() {
    const std::string oldPassword =
        PersonalUi::textOf(at("Node_xiugaimima/Image_srk1/changepwd_TextField_1"));
    const std::string newPassword =
        PersonalUi::textOf(at("Node_xiugaimima/Image_srk2/changepwd_TextField_1"));
    const std::string repeat =
        PersonalUi::textOf(at("Node_xiugaimima/Image_srk3/changepwd_TextField_1"));
    if (oldPassword.empty()) return PersonalUi::tip("旧密码不能为空");
    if (newPassword.empty()) return PersonalUi::tip("新密码不能为空");
    if (repeat.empty()) return PersonalUi::tip("确认密码不能为空");
    if (newPassword != repeat) return PersonalUi::tip("新密码和确认密码不一致");

    loading_->show();
    core::SignedApiRequest fields = commonFields();
    fields.set("oldpwd", engine::crypto::md5Hex(oldPassword));
    fields.set("newpwd", engine::crypto::md5Hex(newPassword));
    // The reply may come after the dialog has been removed, so the callback holds it weakly. The
    // new password is captured by value because the input may have changed by then.
    engine::NodeWeak weak = weak_from_this();
    PhoneWebApi::get().post(
        "editbxxpwd", std::move(fields), [weak, newPassword](const core::WebApiReply& reply) {
            auto node = weak.lock();
            // A dialog that is gone leaves a null `self`: the player still gets the server's
            // message, but no widget is touched.
            auto* self = static_cast<mjhall_safeBox*>(node.get());
            if (self) self->loading_->hide();
            PersonalUi::tip(reply.message());
            // Only a password the server took is worth offering
            // on the withdraw page; a refused one would fail there.
            if (!self || !reply.succeeded()) return;
            // The withdraw page's field and m_nPassword are set together, so both hold the plain
            // text of the password now in force.
            PersonalUi::setTextOf(self->at("Node_qcjbi/Image_srk/goldnb_0/quchu_Text_number"),
                                  newPassword);
            self->m_nPassword = newPassword;
        });
}

// The reply itself is not examined: the choice rests on the phone held by UserInfo once the
// request has ended. With an empty phone the binding dialog is added on top and `step` is dropped,
// so the player has to press again after binding. If this dialog is gone by then, neither happens.
void mjhall_safeBox::bindPhone(std::function<void()> step) {
    loading_->setText(kPhoneCheckText);
    loading_->show();
    engine::NodeWeak weak = weak_from_this();
    hub::DataTransWeb::getInstance().requestPhone(
        [weak, step = std::move(step)](const core::WebApiReply&) {
            // The locked pointer keeps the dialog alive until the callback ends, even if `step`
            // removes it from the scene.
            auto node = weak.lock();
            if (!node) return;
            auto& self = static_cast<mjhall_safeBox&>(*node);
            self.loading_->hide();
            if (core::UserInfo::getInstance().phone.empty()) {
                self.addChild(core::CXUiViewBase::create<redBag_bindPhone>());
                return;
            }
            if (step) step();
        });
}

void mjhall_safeBox::showPhonePanel() {
    showCurrentView("Panel_shouji");
    const std::string& phone = core::UserInfo::getInstance().phone;
    // Masks the middle four digits: "12345678901" becomes "123****8901". A phone of another length
    // leaves the label as it was, so substr never runs past the end.
    if (phone.size() == 11)
        PersonalUi::setTextOf(at("Node_zhaohuimima/Panel_yanzhengma/Text_4"),
                              phone.substr(0, 3) + "****" + phone.substr(7));
}

// The caption is the button's own "Text_1" child, passed along with the text kSendCaption. A null
// button simply gives a null caption.
void mjhall_safeBox::sendMsgCode(const std::string& phone,
                                 const std::shared_ptr<engine::ui::Widget>& button) {
    core::SignedApiRequest fields = commonFields();
    fields.set("phone", phone);
    fields.set("sendtype", kSafeBoxPurpose);
    auto caption = button ? button->getChildByName<engine::ui::Text>("Text_1") : nullptr;
    SmsCountdown::send(button, {nullptr, caption, std::string(kSendCaption)}, std::move(fields));
}

// This only has the code checked; the password is set by a later request. A success turns to the
// next page, and a refusal leaves the player here to try again. setNewPassword reads the same code
// input once more, so its text must survive the change of page.
void mjhall_safeBox::checkCode() {
    // The code goes as typed, blanks included, even when empty.
    core::SignedApiRequest fields = commonFields();
    fields.set("code", PersonalUi::textOf(retrievalInput(kCodeHolder)));
    engine::NodeWeak weak = weak_from_this();
    PhoneWebApi::get().post(
        "findbxxpsw2", std::move(fields), [weak](const core::WebApiReply& reply) {
            if (!reply.succeeded()) return PersonalUi::tip(reply.message());
            if (auto node = weak.lock())
                static_cast<mjhall_safeBox&>(*node).showCurrentView("Button_yzmok");
        });
}

// Unlike changeSafePwd, both inputs are trimmed before they are checked, so one made of blanks
// counts as empty and the hash is taken of the trimmed text.
void mjhall_safeBox::setNewPassword() {
    const std::string first = PersonalUi::trim(PersonalUi::textOf(retrievalInput(kNewHolder)));
    const std::string second = PersonalUi::trim(PersonalUi::textOf(retrievalInput(kRepeatHolder)));
    if (first.empty()) return PersonalUi::tip("请输入保险箱新密码");
    if (second.empty()) return PersonalUi::tip("请再次输入保险箱新密码");
    if (first != second) return PersonalUi::tip("两次保险箱密码输入不一致");
    // The length is counted in bytes and both limits are allowed: 8 and 16 pass, 7 and 17 are
    // refused.
    if (first.size() < 8) return PersonalUi::tip("保险箱密码长度应大于8位");
    if (first.size() > 16) return PersonalUi::tip("保险箱密码长度应小于16位");

    core::SignedApiRequest fields = commonFields();
    fields.set("type", 2);
    fields.set("answer1", "");
    fields.set("answer2", "");
    fields.set("code", PersonalUi::trim(PersonalUi::textOf(retrievalInput(kCodeHolder))));
    fields.set("newpsw", engine::crypto::md5Hex(first));
    engine::NodeWeak weak = weak_from_this();
    PhoneWebApi::get().post(
        "setnewbxxpsw", std::move(fields), [weak](const core::WebApiReply& reply) {
            PersonalUi::tip(reply.message());
            if (auto node = weak.lock())
                static_cast<mjhall_safeBox&>(*node).showCurrentView("Button_qcjb");
        });
}

}  // namespace common
