#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/SpriteFrameCache.h"

namespace engine::ui {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& texture, float percent,
                                               TextureResType type) {
    auto b = std::make_shared<LoadingBar>();
    b->loadTexture(texture, type);
    b->setPercent(percent);
    return b;
}

LoadingBar::LoadingBar() = default;

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    markPaintDirty();
    texture_ = name;
    texType_ = type;
}

void LoadingBar::setPercent(float percent) {
    markPaintDirty();
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

Rect LoadingBar::getFilledRect() const {
    const Size& s = getContentSize();
    float w = s.width * percent_ / 100.0f;
    float x = direction_ == Direction::LEFT ? 0 : s.width - w;
    return {x, 0, w, s.height};
}

const Size& LoadingBar::getContentSize() const {
    if (ignoreSize_ && !scale9_) {
        if (auto s = ImageInfo::pictureSize(texture_, texType_ == TextureResType::PLIST)) {
            adapted_ = *s;
            return adapted_;
        }
    }
    return Widget::getContentSize();
}

}  // namespace engine::ui
