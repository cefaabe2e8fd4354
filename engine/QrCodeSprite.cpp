/*
 * Builds a square node whose side is the given size, anchored at its centre, holding the text to
 * encode.
 */
#include "engine/QrCodeSprite.h"

namespace engine {

std::shared_ptr<QrCodeSprite> QrCodeSprite::create(const std::string& url, float size) {
    return std::make_shared<QrCodeSprite>(url, size);
}

QrCodeSprite::QrCodeSprite(std::string url, float size) : url_(std::move(url)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({size, size});
}

}  // namespace engine
