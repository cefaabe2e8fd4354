/*
 * Stores the five picture names of a check box, flips its selection when a touch is released on
 * it, and takes its size from the background picture while ignoreSize_ is set.
 */
#include "engine/ui/CheckBox.h"

#include "engine/SpriteFrameCache.h"

namespace engine::ui {

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross,
                                           TextureResType type) {
    auto c = std::make_shared<CheckBox>();
    // Only the background and the cross are given; the selected and disabled names stay empty.
    c->loadTextures(background, "", cross, "", "", type);
    return c;
}

CheckBox::CheckBox() { setTouchEnabled(true); }

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    markPaintDirty();
    background_ = background;
    backgroundSelected_ = backgroundSelected;
    cross_ = cross;
    backgroundDisabled_ = backgroundDisabled;
    crossDisabled_ = crossDisabled;
    texType_ = type;
}

void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    // Flipped before the callback runs, so isSelected() called from inside it agrees with the
    // event type.
    selected_ = !selected_;
    if (eventCallback_)
        eventCallback_(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

const Size& CheckBox::getContentSize() const {
    if (ignoreSize_) {
        if (auto s = ImageInfo::pictureSize(background_, texType_ == TextureResType::PLIST)) {
            adapted_ = *s;
            return adapted_;
        }
    }
    // Reached when the size is fixed or no picture size is found.
    return Widget::getContentSize();
}

}  // namespace engine::ui
