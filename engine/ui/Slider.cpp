#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

std::shared_ptr<Slider> Slider::create(const std::string& bar, const std::string& ball,
                                       TextureResType type) {
    auto s = std::make_shared<Slider>();
    s->loadBarTexture(bar, type);
    s->loadSlidBallTextures(ball, "", "", type);
    return s;
}

Slider::Slider() { setTouchEnabled(true); }

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    markPaintDirty();
    bar_ = name;
    texType_ = type;
}
void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    markPaintDirty();
    progress_ = name;
    texType_ = type;
}
void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    markPaintDirty();
    ballNormal_ = normal;
    ballPressed_ = pressed;
    ballDisabled_ = disabled;
    texType_ = type;
}

void Slider::setPercent(int percent) {
    markPaintDirty();
    percent_ = std::clamp(percent, 0, maxPercent_);
}

void Slider::setMaxPercent(int max) {
    markPaintDirty();
    maxPercent_ = std::max(0, max);
    percent_ = std::min(percent_, maxPercent_);
}

void Slider::fire(EventType t) {
    if (eventCallback_) eventCallback_(this, t);
}

void Slider::setPercentFromTouch(const Vec2& world) {
    markPaintDirty();
    float w = getContentSize().width;
    if (w <= 0) return;
    float x = convertToNodeSpace(world).x;
    setPercent(static_cast<int>(std::lround(x / w * maxPercent_)));
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    bool hit = Widget::onTouchBegan(touch, event);
    if (hit) {
        setPercentFromTouch(touch->getLocation());
        fire(EventType::ON_SLIDEBALL_DOWN);
    }
    return hit;
}

void Slider::onTouchMoved(Touch* touch, Event*) {
    touchMoved_ = touch->getLocation();
    setPercentFromTouch(touchMoved_);
    fire(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    fire(EventType::ON_PERCENTAGE_CHANGED);
    fire(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    fire(EventType::ON_SLIDEBALL_CANCEL);
}

}  // namespace engine::ui
