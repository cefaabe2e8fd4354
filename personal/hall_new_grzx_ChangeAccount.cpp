/*
 * Lets the player enter a new account name and password, checks them locally and passes them on to
 * the bridge. onCreate puts real edit boxes in place of the layout's three text fields, and the
 * other methods read or clear those boxes. The limits are split: the boxes cap the length, while
 * check tests the minimum and that both passwords agree.
 */
#include "personal/hall_new_grzx_ChangeAccount.h"

#include "bridge/UserCenterRequests.h"
#include "common/PersonalUi.h"
#include "core/customWidget.h"
#include "hub/DataTrans.h"

namespace personal {
namespace {

// Characters, not bytes: UTF-8 continuation bytes do not start one.
size_t characters(const std::string& text) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx are not counted: two Chinese characters and two digits take 3 + 3
    // + 1 + 1 = 8 bytes but count as 4.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::shared_ptr<engine::ui::EditBox> hall_new_grzx_ChangeAccount::replace(
    const char* placeholder, const char* hint, engine::ui::EditBox::InputMode mode, bool masked,
    int longest) {
    auto field = common::PersonalUi::find(Img_Bg, std::string("PanelShow/") + placeholder);
    if (!field) return nullptr;
    // The field stays in the layout, hidden, as the source of the box's size, anchor and position.
    // The box joins the same parent, so that position means the same place.
    field->setVisible(false);
    auto box = engine::ui::EditBox::create(field->getContentSize(), "commonModule/blank.png");
    box->setName(placeholder);
    box->setAnchorPoint(field->getAnchorPoint());
    box->setPosition(field->getPosition());
    box->setInputMode(mode);
    if (masked) box->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
    box->setMaxLength(longest);
    box->setPlaceHolder(hint);
    if (auto parent = field->getParent()) parent->addChild(box);
    return box;
}

void hall_new_grzx_ChangeAccount::onCreate() {
    using Mode = engine::ui::EditBox::InputMode;
    m_edit_Accounts = replace("TextField_1", "输入账号4-16位", Mode::NUMERIC, false, 16);
    m_edit_Password_1 = replace("TextField_2", "输入密码6-20位", Mode::SINGLE_LINE, true, 20);
    m_edit_Password_2 = replace("TextField_3", "再次输入密码6-20位", Mode::SINGLE_LINE, true, 20);
    auto* self = this;
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "PanelShow/Btn_Sure"),
                        [self](engine::ui::Widget&) { self->onSure(); });
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "PanelShow/Btn_Reset"),
                        [self](engine::ui::Widget&) { self->onReset(); });
    engine::NodeWeak weak = weak_from_this();
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Img_Bg, "PanelShow/Btn_Close"),
                        [weak](engine::ui::Widget&) {
                            if (auto node = weak.lock()) node->removeFromParent();
                        });
}

std::optional<std::string> hall_new_grzx_ChangeAccount::check(const std::string& account,
                                                              const std::string& first,
                                                              const std::string& second) {
    if (characters(account) < 4) return "账号长度不够";
    if (characters(first) < 6) return "密码长度不够";
    // The second password needs no length test of its own: it must equal the first, which has
    // already passed. The first failed test decides the message.
    if (first != second) return "两次密码输入不一致";
    return std::nullopt;
}

void hall_new_grzx_ChangeAccount::onSure() {
    const std::string account = common::PersonalUi::textOf(m_edit_Accounts);
    const std::string first = common::PersonalUi::textOf(m_edit_Password_1);
    if (auto failed = check(account, first, common::PersonalUi::textOf(m_edit_Password_2)))
        return hub::DataTrans::getInstance().onTipToast(*failed);
    // Reached only when check found nothing wrong, so both entries are equal and sending one is
    // enough.
    bridge::postChangeAccont(account, first);
}

void hall_new_grzx_ChangeAccount::onReset() {
    // A box is null when its field was not found in the layout, and it is then skipped.
    for (const auto& box : {m_edit_Accounts, m_edit_Password_1, m_edit_Password_2})
        if (box) box->setText("");
}

}  // namespace personal
