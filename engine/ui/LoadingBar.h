#pragma once
// A progress bar: its picture shows up to the percent, filled from the left
// (or from the right).
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class LoadingBar : public Widget {
  public:
    enum class Direction { LEFT, RIGHT };
    static std::shared_ptr<LoadingBar> create(const std::string& texture = "", float percent = 0,
                                              TextureResType type = TextureResType::LOCAL);
    LoadingBar();
    const char* getDescription() const override { return "LoadingBar"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return texture_; }
    TextureResType getTextureResType() const { return texType_; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) {
        markPaintDirty();
        direction_ = d;
    }
    Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& r) {
        markPaintDirty();
        capInsets_ = r;
    }
    const Rect& getCapInsets() const { return capInsets_; }
    // The shown part of the bar, in node space.
    Rect getFilledRect() const;

    const Size& getContentSize() const override;

  private:
    std::string texture_;
    TextureResType texType_ = TextureResType::LOCAL;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
    bool scale9_ = false;
    Rect capInsets_;
    mutable Size adapted_;
};

}  // namespace engine::ui
