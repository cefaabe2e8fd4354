/*
 * Runs the editing of a text box: focus, typed input, length limit and delegate calls. A released
 * touch opens the keyboard, after which insertText() and deleteBackward() edit text_ and
 * sendReturn() closes the keyboard. editing_ guards against opening or closing twice. The delegate
 * is called after the state has changed, so a hook sees the new state.
 */
#include "engine/ui/EditBox.h"

#include "engine/FontMetrics.h"

namespace engine::ui {

std::shared_ptr<EditBox> EditBox::create(const Size& size, const std::string& background,
                                         TextureResType type) {
    auto e = std::make_shared<EditBox>();
    e->setContentSize(size);
    e->setBackground(background, type);
    return e;
}

EditBox::EditBox() {
    ignoreSize_ = false;
    setTouchEnabled(true);
}

EditBox::~EditBox() = default;

void EditBox::setBackground(const std::string& name, TextureResType type) {
    markPaintDirty();
    background_ = name;
    bgType_ = type;
}

void EditBox::setText(const std::string& text) {
    markPaintDirty();
    text_ = maxLength_ > 0 ? utf8::prefix(text, static_cast<size_t>(maxLength_)) : text;
}

std::string EditBox::getDisplayedText() const {
    // The placeholder is chosen before the mask, so it is shown unmasked in a PASSWORD box too.
    if (text_.empty()) return placeholder_;
    if (inputFlag_ != InputFlag::PASSWORD) return text_;
    return std::string(utf8::length(text_), '*');
}

void EditBox::openKeyboard() {
    markPaintDirty();
    if (editing_) return;
    editing_ = true;
    Director::getInstance().setKeyboardFocus(this, lifeToken());
    if (delegate_.began) delegate_.began(this);
}

void EditBox::closeKeyboard() {
    markPaintDirty();
    if (!editing_) return;
    // Cleared before the focus is dropped: should that lead to keyboardFocusLost(), the nested
    // closeKeyboard() returns at the guard and ended is reported once.
    editing_ = false;
    Director::getInstance().clearKeyboardFocus(this);
    if (delegate_.ended) delegate_.ended(this);
}

void EditBox::changed() {
    markPaintDirty();
    if (delegate_.changed) delegate_.changed(this, text_);
}

void EditBox::insertText(const std::string& utf8Text) {
    markPaintDirty();
    auto nl = utf8Text.find('\n');
    // With no line break, nl is npos and substr takes it all; otherwise only the part before the
    // first break is taken, and the return is sent at the end.
    std::string add = utf8Text.substr(0, nl);
    if (inputMode_ == InputMode::ANY && nl != std::string::npos) {
        // Multi-line boxes keep line breaks.
        add = utf8Text;
        nl = std::string::npos;
    }
    if (maxLength_ > 0) {
        size_t have = utf8::length(text_);
        size_t max = static_cast<size_t>(maxLength_);
        // With a limit of 5 and 3 characters present, wxyz is cut to wx.
        add = have >= max ? std::string() : utf8::prefix(add, max - have);
    }
    if (!add.empty()) {
        text_ += add;
        changed();
    }
    if (nl != std::string::npos) sendReturn();
}

void EditBox::deleteBackward() {
    markPaintDirty();
    if (text_.empty()) return;
    utf8::popBack(text_);
    changed();
}

void EditBox::sendReturn() {
    if (!editing_) return;
    closeKeyboard();
    if (delegate_.returned) delegate_.returned(this);
}

void EditBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    openKeyboard();
}

void EditBox::onExit() {
    // Leaving the scene drops the keyboard without calling into a screen
    // that is going away.
    if (editing_) {
        editing_ = false;
        Director::getInstance().clearKeyboardFocus(this);
    }
    Widget::onExit();
}

}  // namespace engine::ui
