#pragma once
// A picture: an image file or a frame of a loaded sheet, or a rectangle of
// either (a cell of an atlas). Its content size is the picture's size when
// known, or the rectangle's size.
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"

namespace engine {

class Sprite : public Node {
  public:
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(const std::string& file);
    // The rectangle `rect` of the image file (pixels, top-left origin).
    static std::shared_ptr<Sprite> create(const std::string& file, const Rect& rect);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    const char* getDescription() const override { return "Sprite"; }

    // A new picture shows whole: the source rectangle goes with the old one.
    void setTexture(const std::string& file);
    // Returns false (and keeps the picture) when no such frame is loaded.
    bool setSpriteFrame(const std::string& frameName);
    // The image file drawn: the file, or the sheet texture of the frame.
    const std::string& getTextureName() const { return texture_; }
    // The frame name, empty for a plain file.
    const std::string& getSpriteFrameName() const { return frame_; }
    // Shows only `rect` of the picture (pixels from its top-left corner; for
    // a frame, of the frame's own picture) and takes its size.
    void setTextureRect(const Rect& rect);
    // The part shown; absent while the whole picture shows.
    const std::optional<Rect>& getTextureRect() const { return rect_; }
    void setFlippedX(bool on) {
        markPaintDirty();
        flippedX_ = on;
    }
    void setFlippedY(bool on) {
        markPaintDirty();
        flippedY_ = on;
    }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

  private:
    std::string texture_;
    std::string frame_;
    std::optional<Rect> rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
