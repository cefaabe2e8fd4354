#pragma once
// Draws what one node shows by itself (not its children): colour layers,
// panel backgrounds, pictures, texts, bars, check boxes, QR codes, shapes and
// the stand-ins for things that have no pixels here (web views, skeletons,
// missing images).
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageCache.h"
#include "engine/render/QrCode.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
class Label;
class Sprite;
class DrawNode;
class QrCodeSprite;
class SkeletonAnimation;
}  // namespace engine

namespace engine::ui {
class Layout;
class Button;
class ImageView;
class CheckBox;
class Slider;
class LoadingBar;
class Text;
class TextField;
class EditBox;
class TextAtlas;
class TextBMFont;
class WebView;
}  // namespace engine::ui

namespace engine::render {

class WidgetPainter {
  public:
    // Side of the placeholder drawn for a missing picture whose node has no size.
    static constexpr float kPlaceholderSide = 64;

    WidgetPainter(Canvas& canvas, ImageCache& images) : canvas_(canvas), images_(images) {}

    // `tint` carries the node's displayed colour and opacity.
    void paint(const Node& node, const Affine& world, Rgba tint);
    // The labels of the placeholders drawn so far (missing pictures and
    // models without art), in drawing order.
    const std::vector<std::string>& placeholders() const { return placeholders_; }

  private:
    // A picture by name (a file, or a sheet frame for PLIST) over `r`,
    // stretched or as a nine-slice; a placeholder when it is missing.
    // An empty name draws nothing.
    void picture(const std::string& name, ui::TextureResType type, const RectF& r, const Affine& m,
                 Rgba tint, bool scale9 = false, const Rect& caps = {});
    SurfacePtr image(const std::string& name, ui::TextureResType type);
    void placeholder(const std::string& label, const RectF& r, const Affine& m, Rgba tint);

    void layerColor(const Node& node, const Affine& m, Rgba tint);
    void layout(const ui::Layout& panel, const Affine& m, Rgba tint);
    void button(const ui::Button& b, const Affine& m, Rgba tint);
    void imageView(const ui::ImageView& v, const Affine& m, Rgba tint);
    void sprite(const Sprite& s, const Affine& m, Rgba tint);
    void checkBox(const ui::CheckBox& c, const Affine& m, Rgba tint);
    void slider(const ui::Slider& s, const Affine& m, Rgba tint);
    void loadingBar(const ui::LoadingBar& bar, const Affine& m, Rgba tint);
    void text(const ui::Text& t, const Affine& m, Rgba tint);
    void label(const Label& l, const Affine& m, Rgba tint);
    void textField(const ui::TextField& f, const Affine& m, Rgba tint);
    void editBox(const ui::EditBox& e, const Affine& m, Rgba tint);
    void textAtlas(const ui::TextAtlas& a, const Affine& m, Rgba tint);
    void textBMFont(const ui::TextBMFont& t, const Affine& m, Rgba tint);
    void webView(const ui::WebView& w, const Affine& m, Rgba tint);
    void qrCode(const QrCodeSprite& q, const Affine& m, Rgba tint);
    void drawNode(const DrawNode& d, const Affine& m, Rgba tint);
    void skeleton(const SkeletonAnimation& s, const Affine& m, Rgba tint);

    std::vector<std::string> placeholders_;
    Canvas& canvas_;
    ImageCache& images_;
    std::map<std::string, QrCode> qrCodes_;  // by text: encoding once per text
};

}  // namespace engine::render
