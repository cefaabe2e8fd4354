/*
 * Holds one picture name and gives the picture's size as the widget's size until a size is set or
 * scale-9 is turned on.
 */
#include "engine/ui/ImageView.h"

#include "engine/SpriteFrameCache.h"

namespace engine::ui {

std::shared_ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    auto v = std::make_shared<ImageView>();
    if (!name.empty()) v->loadTexture(name, type);
    return v;
}

ImageView::ImageView() = default;

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    markPaintDirty();
    texture_ = name;
    texType_ = type;
}

void ImageView::setScale9Enabled(bool on) {
    scale9_ = on;
    // A nine-slice is drawn at the size it is given.
    if (on && ignoreSize_) {
        // Read before ignoreSize_ is cleared, as getContentSize() then stops looking at the
        // picture. A 64 by 32 picture leaves the size fixed at 64 by 32, and turning scale-9 off
        // does not undo that.
        Size s = getContentSize();
        ignoreSize_ = false;
        Widget::setContentSize(s);
    }
}

void ImageView::setContentSize(const Size& size) {
    ignoreSize_ = false;
    Widget::setContentSize(size);
}

const Size& ImageView::getContentSize() const {
    if (ignoreSize_) {
        if (auto s = ImageInfo::pictureSize(texture_, texType_ == TextureResType::PLIST)) {
            adapted_ = *s;
            return adapted_;
        }
    }
    return Widget::getContentSize();
}

}  // namespace engine::ui
