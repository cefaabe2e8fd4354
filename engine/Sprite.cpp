/*
 * Builds sprites from an image file, a part of one or a cached frame, keeping the content size in
 * step with the picture. The setters that change the picture drop the source rectangle, so
 * setTextureRect() must come after them.
 */
#include "engine/Sprite.h"

#include "engine/SpriteFrameCache.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto s = create(file);
    s->setTextureRect(rect);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = std::make_shared<Sprite>();
    // An unknown frame still gives a sprite, one with a name but no texture.
    if (!s->setSpriteFrame(frameName)) s->frame_ = frameName;  // kept for the error trail
    return s;
}

void Sprite::setTexture(const std::string& file) {
    markPaintDirty();
    texture_ = file;
    frame_.clear();
    rect_.reset();
    // When the file's size is not known, the former content size stays.
    if (auto size = ImageInfo::fileSize(file)) setContentSize(*size);
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    markPaintDirty();
    const SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!f) return false;
    frame_ = frameName;
    // Name, texture and size are copied, so the sprite does not depend on the cache entry
    // afterwards.
    texture_ = f->textureName;
    rect_.reset();
    setContentSize(f->originalSize);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    markPaintDirty();
    rect_ = rect;
    setContentSize(rect.size);
}

}  // namespace engine
