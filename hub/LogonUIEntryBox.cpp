#include "hub/LogonUIEntryBox.h"

namespace hub {
namespace {

const engine::Color4B kBlack{0, 0, 0, 255};

}  // namespace

LogonUIEntryBox LogonUIEntryBox::over(const std::shared_ptr<engine::ui::TextField>& field,
                                      const Options& options, bool phone) {
    LogonUIEntryBox box;
    box.field_ = field;
    if (!field) return box;
    if (!phone) {
        field->setTextColor(kBlack);
        if (options.maxLength > 0) {
            field->setMaxLengthEnabled(true);
            field->setMaxLength(static_cast<size_t>(options.maxLength));
        }
        return box;
    }
    auto edit = engine::ui::EditBox::create(field->getContentSize(), kBackground);
    edit->setAnchorPoint({0, 0.5f});
    const engine::Size size = field->getContentSize();
    const engine::Vec2 anchor = field->getAnchorPoint();
    // The field's left middle, whatever its own anchor.
    edit->setPosition(field->getPositionX() - anchor.x * size.width,
                      field->getPositionY() + (0.5f - anchor.y) * size.height);
    edit->setFontColor(kBlack);
    edit->setPlaceHolder(options.placeholder);
    edit->setPlaceholderFontSize(options.placeholderFontSize);
    if (!options.placeholderFont.empty()) edit->setFontName(options.placeholderFont);
    edit->setInputMode(options.mode);
    edit->setInputFlag(options.flag);
    edit->setMaxLength(options.maxLength);
    if (engine::Node* parent = field->getParent()) parent->addChild(edit);
    field->setVisible(false);
    box.edit_ = edit;
    return box;
}

std::string LogonUIEntryBox::text() const {
    if (edit_) return edit_->getText();
    return field_ ? field_->getString() : std::string();
}

void LogonUIEntryBox::setText(const std::string& text) const {
    if (edit_) {
        edit_->setText(text);
    } else if (field_) {
        field_->setString(text);
    }
}

std::shared_ptr<engine::ui::Widget> LogonUIEntryBox::widget() const {
    if (edit_) return edit_;
    return field_;
}

}  // namespace hub
