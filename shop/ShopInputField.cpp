/*
 * Hides from the forms which kind of input holds the text. The constructor settles it once: the
 * layout's field, a new edit box, or neither, and then the plain string text_ serves. text,
 * setText and node test for the box first, then the field, so all three agree on the holder.
 */
#include "shop/ShopInputField.h"

#include "core/App.h"

namespace shop {

ShopInputField::ShopInputField(const engine::NodePtr& frame,
                               const std::shared_ptr<engine::ui::TextField>& field,
                               const Style& style) {
    // Without a frame there is no size or place for an edit box, so the field, if there is one, is
    // used on other platforms too.
    if (core::App::get().globals().isWindows() || !frame) {
        field_ = field;
        if (field_ && style.maxLength >= 0) {
            field_->setMaxLengthEnabled(true);
            field_->setMaxLength(static_cast<size_t>(style.maxLength));
        }
        return;
    }
    if (field) field->setVisible(false);
    const bool frameIsField = frame == field;
    box_ = engine::ui::EditBox::create(frame->getContentSize(), "commonModule/blank.png");
    box_->setFontSize(style.fontSize);
    box_->setFontColor({40, 40, 40, 255});
    box_->setPlaceHolder(style.placeholder);
    box_->setPlaceholderFontSize(24);
    box_->setMaxLength(style.maxLength);
    box_->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    box_->setInputMode(style.phoneKeyboard ? engine::ui::EditBox::InputMode::PHONE_NUMBER
                                           : engine::ui::EditBox::InputMode::SINGLE_LINE);
    // The box must be a sibling here, since a child of the hidden field would be hidden with it.
    // It also takes over the field's name, and the field is renamed so that a lookup by that name
    // finds the box.
    if (frameIsField && frame->getParent()) {
        // The field is its own frame: the box takes its size and place.
        box_->setAnchorPoint(frame->getAnchorPoint());
        box_->setPosition(frame->getPosition());
        box_->setName(frame->getName());
        frame->getParent()->addChild(box_);
        frame->setName(frame->getName() + "_field");
    } else {
        box_->setAnchorPoint({0.5f, 0.5f});
        // Centred in the frame: one of 300 by 40 puts the box at 150, 20.
        box_->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
        frame->addChild(box_);
    }
}

std::string ShopInputField::text() const {
    if (box_) return box_->getText();
    if (field_) return field_->getString();
    return text_;
}

void ShopInputField::setText(const std::string& text) {
    if (box_)
        box_->setText(text);
    else if (field_)
        field_->setString(text);
    else
        text_ = text;
}

// Null when there is neither box nor field.
engine::NodePtr ShopInputField::node() const {
    if (box_) return box_;
    return field_;
}

std::string ShopInputField::trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // For " a b " first is 1 and the last non-blank is at 3, so 3 characters remain: "a b". Blanks
    // inside stay.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace shop
