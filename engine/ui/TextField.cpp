#include "engine/ui/TextField.h"

namespace engine::ui {

std::shared_ptr<TextField> TextField::create(const std::string& placeholder,
                                             const std::string& font, float fontSize) {
    auto t = std::make_shared<TextField>();
    t->placeholder_ = placeholder;
    t->style_.fontName = font;
    t->style_.fontSize = fontSize;
    return t;
}

TextField::TextField() { setTouchEnabled(true); }

TextField::~TextField() = default;

void TextField::setString(const std::string& text) {
    markPaintDirty();
    text_ = (maxLengthEnabled_ && maxLength_ > 0) ? utf8::prefix(text, maxLength_) : text;
}

size_t TextField::getStringLength() const { return utf8::length(text_); }

std::string TextField::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    if (!password_) return text_;
    std::string masked;
    for (size_t i = 0, n = utf8::length(text_); i < n; ++i) masked += mask_;
    return masked;
}

std::string TextField::getDrawnText() const {
    if (!attached_ || !cursorEnabled_) return getDisplayedText();
    return (text_.empty() ? std::string() : getDisplayedText()) + cursorChar_;
}

void TextField::fire(EventType t) {
    if (eventCallback_) eventCallback_(this, t);
}

void TextField::attachWithIME() {
    markPaintDirty();
    if (attached_) return;
    attached_ = true;
    Director::getInstance().setKeyboardFocus(this, lifeToken());
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    markPaintDirty();
    if (!attached_) return;
    attached_ = false;
    Director::getInstance().clearKeyboardFocus(this);
    fire(EventType::DETACH_WITH_IME);
}

void TextField::keyboardFocusLost() {
    if (!attached_) return;
    attached_ = false;
    fire(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& utf8Text) {
    markPaintDirty();
    // A line break is the return key of a one-line field.
    auto nl = utf8Text.find('\n');
    std::string add = utf8Text.substr(0, nl);
    if (maxLengthEnabled_ && maxLength_ > 0) {
        size_t have = utf8::length(text_);
        add = have >= maxLength_ ? std::string() : utf8::prefix(add, maxLength_ - have);
    }
    if (!add.empty()) {
        text_ += add;
        fire(EventType::INSERT_TEXT);
    }
    if (nl != std::string::npos) detachWithIME();
}

void TextField::deleteBackward() {
    markPaintDirty();
    if (text_.empty()) return;
    utf8::popBack(text_);
    fire(EventType::DELETE_BACKWARD);
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
    bool hit = Widget::onTouchBegan(touch, event);
    if (!hit && attached_) detachWithIME();
    return hit;
}

void TextField::releaseUpEvent() {
    Widget::releaseUpEvent();
    attachWithIME();
}

void TextField::onExit() {
    if (attached_) {
        attached_ = false;
        Director::getInstance().clearKeyboardFocus(this);
    }
    Widget::onExit();
}

const Size& TextField::getContentSize() const {
    if (area_.width > 0 || area_.height > 0) return area_;
    if (!ignoreSize_) return Widget::getContentSize();
    measured_ =
        FontMetrics::instance().measure(getDisplayedText(), style_.fontName, style_.fontSize, 0);
    return measured_;
}

}  // namespace engine::ui
