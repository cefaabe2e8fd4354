/*
 * Keeps a button's picture names, title label and size, and works out which picture and zoom apply
 * now. The state is not stored: getState() derives it from the bright_ and highlighted_ flags, and
 * the current picture follows from that. The size may come from the normal picture or the title,
 * so changing the normal picture, the title text or the size ends in placeTitle(), which moves the
 * label to the new middle.
 */
#include "engine/ui/Button.h"

#include "engine/SpriteFrameCache.h"

namespace engine::ui {

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::Button() { setTouchEnabled(true); }

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    markPaintDirty();
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    texType_ = type;
    placeTitle();
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    markPaintDirty();
    normal_ = name;
    texType_ = type;
    placeTitle();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    markPaintDirty();
    pressed_ = name;
    texType_ = type;
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    markPaintDirty();
    disabled_ = name;
    texType_ = type;
}

Button::State Button::getState() const {
    // Tested first, so a button that is not bright reports DISABLED even while highlighted.
    if (!bright_) return State::DISABLED;
    if (highlighted_) return State::PRESSED;
    return State::NORMAL;
}

const std::string& Button::getCurrentTextureName() const {
    switch (getState()) {
        case State::DISABLED:
            return disabled_.empty() ? normal_ : disabled_;
        case State::PRESSED:
            return pressed_.empty() ? normal_ : pressed_;
        case State::NORMAL:
            break;
    }
    return normal_;
}

float Button::getRendererScale() const {
    // With the default zoomScale_ of 0.1 a pressed button gives 1.1; one that is not bright stays
    // at 1.
    return (pressedAction_ && highlighted_ && bright_) ? 1.0f + zoomScale_ : 1.0f;
}

std::shared_ptr<Label> Button::getTitleRenderer() {
    if (!title_) {
        title_ = Label::create();
        addRealChild(title_, 1, std::nullopt, std::nullopt);
        // title_ must be set by now, as placeTitle() returns early without it.
        placeTitle();
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    markPaintDirty();
    getTitleRenderer()->setString(text);
    // The label may have a new size, and without a normal picture that size can be the button's
    // own, so the middle moves.
    placeTitle();
}
std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }
void Button::setTitleFontName(const std::string& font) {
    markPaintDirty();
    auto t = getTitleRenderer();
    t->setSystemFontName(font);
}
std::string Button::getTitleFontName() const {
    return title_ ? title_->getFontName() : std::string();
}
void Button::setTitleFontSize(float size) {
    markPaintDirty();
    getTitleRenderer()->setSystemFontSize(size);
}
float Button::getTitleFontSize() const { return title_ ? title_->getFontSize() : 0.0f; }
void Button::setTitleColor(const Color3B& c) {
    markPaintDirty();
    getTitleRenderer()->setTextColor(Color4B(c, 255));
}
Color3B Button::getTitleColor() const { return title_ ? title_->getTextColor().rgb() : Color3B(); }

void Button::placeTitle() {
    markPaintDirty();
    if (!title_) return;
    const Size& s = getContentSize();
    title_->setPosition(s.width / 2, s.height / 2);
}

void Button::setContentSize(const Size& size) {
    // Cleared first, so that getContentSize() inside placeTitle() gives the size set here and not
    // the picture's.
    ignoreSize_ = false;
    Widget::setContentSize(size);
    placeTitle();
}

const Size& Button::getContentSize() const {
    // A size set by hand, or scale-9, wins; next comes the normal picture, then the title when no
    // normal picture is named, and last the stored size. adapted_ is a member because a reference
    // is returned, and a later call may overwrite it.
    if (!ignoreSize_ || scale9_) return Widget::getContentSize();
    if (auto s = ImageInfo::pictureSize(normal_, texType_ == TextureResType::PLIST)) {
        adapted_ = *s;
        return adapted_;
    }
    if (title_ && normal_.empty()) {
        adapted_ = title_->getContentSize();
        return adapted_;
    }
    return Widget::getContentSize();
}

}  // namespace engine::ui
