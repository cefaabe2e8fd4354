#pragma once
// A slider: a bar, a progress bar over it and a ball. A touch on it moves the
// ball to the touch's x and reports the new percent.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Slider : public Widget {
  public:
    enum class EventType {
        ON_PERCENTAGE_CHANGED,
        ON_SLIDEBALL_DOWN,
        ON_SLIDEBALL_UP,
        ON_SLIDEBALL_CANCEL
    };
    using EventCallback = std::function<void(Slider* sender, EventType type)>;

    static std::shared_ptr<Slider> create(const std::string& bar = "", const std::string& ball = "",
                                          TextureResType type = TextureResType::LOCAL);
    Slider();
    const char* getDescription() const override { return "Slider"; }

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name,
                                TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "",
                              TextureResType type = TextureResType::LOCAL);
    const std::string& getBarTexture() const { return bar_; }
    const std::string& getProgressBarTexture() const { return progress_; }
    const std::string& getBallNormalTexture() const { return ballNormal_; }
    const std::string& getBallPressedTexture() const { return ballPressed_; }
    const std::string& getBallDisabledTexture() const { return ballDisabled_; }
    TextureResType getTextureResType() const { return texType_; }

    // Clamped to 0..max percent. Setting it in code reports nothing.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int max);
    int getMaxPercent() const { return maxPercent_; }
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

  private:
    void setPercentFromTouch(const Vec2& world);
    void fire(EventType t);
    std::string bar_, progress_, ballNormal_, ballPressed_, ballDisabled_;
    TextureResType texType_ = TextureResType::LOCAL;
    int percent_ = 0;
    int maxPercent_ = 100;
    EventCallback eventCallback_;
};

}  // namespace engine::ui
