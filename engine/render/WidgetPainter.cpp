/*
 * Turns one node into canvas calls: paint finds the node's type and hands it to the matching
 * method, which reads the widget's state and draws in the node's own space, with the world
 * transform and the tint passed along. Most pictures go through picture, which looks the image up,
 * draws it plain or as a nine-slice, and shows a labelled placeholder when it cannot be found.
 * Children are not visited here. The painter keeps two things between calls, the placeholder
 * labels and the encoded QR codes. The same methods run while the canvas is only measuring, so a
 * new side effect has to check for that, as placeholder does.
 */
#include "engine/render/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/DrawNode.h"
#include "engine/FontMetrics.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/QrCodeSprite.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WebView.h"

namespace engine::render {

namespace {

constexpr Rgba kOpaqueWhite{255, 255, 255, 255};

// A node's own space starts at (0, 0) in its bottom-left corner with y upward, so its box is just
// its size.
RectF box(const Size& s) { return {0, 0, s.width, s.height}; }

Rgba rgba(const Color4B& c) { return {c.r, c.g, c.b, c.a}; }

// Colours without an alpha of their own become opaque; the node's opacity comes in later through
// the tint.
Rgba rgba(const Color3B& c, uint8_t a = 255) { return {c.r, c.g, c.b, a}; }

// A nine-slice's caps from the editor's centre rectangle; an empty one means
// the middle third each way.
Insets insetsFrom(const Rect& centre, const SDL_Surface& image) {
    const float w = static_cast<float>(image.w), h = static_cast<float>(image.h);
    Rect c = centre;
    if (c.size.empty()) {
        // For a 30 x 60 image this is the rectangle (10, 20, 10, 20), which leaves caps of 10 at
        // the sides and 20 at top and bottom.
        c = Rect(w / 3, h / 3, w / 3, h / 3);
    }
    return {c.origin.x, c.origin.y, w - c.getMaxX(), h - c.getMaxY()};
}

// Translates the widgets' text style into the renderer's. The shadow offset keeps its upward y
// here; the rasterizer turns it into image rows.
TextStyle styleFrom(const engine::TextStyle& s) {
    TextStyle out;
    out.font = s.fontName;
    out.size = static_cast<int>(std::lround(s.fontSize));
    out.color = rgba(s.textColor);
    // Both the flag and a positive width are needed; otherwise the default width of 0 stays and no
    // outline is made.
    if (s.outline && s.outlineSize > 0) {
        out.outline = s.outlineSize;
        out.outlineColor = rgba(s.outlineColor);
    }
    out.shadow = s.shadow;
    out.shadowColor = rgba(s.shadowColor);
    out.shadowOffset = {s.shadowOffset.width, s.shadowOffset.height};
    out.hAlign = s.hAlign == TextHAlignment::CENTER  ? HAlign::Center
                 : s.hAlign == TextHAlignment::RIGHT ? HAlign::Right
                                                     : HAlign::Left;
    out.vAlign = s.vAlign == TextVAlignment::CENTER   ? VAlign::Center
                 : s.vAlign == TextVAlignment::BOTTOM ? VAlign::Bottom
                                                      : VAlign::Top;
    // The line distance the widgets measured with, so wrapped text fills its box exactly.
    out.lineHeight = FontMetrics::instance().lineHeight(s.fontName, s.fontSize);
    return out;
}

// Zooms about the centre of a box (a pressed button).
Affine zoomed(const Affine& m, const RectF& r, float zoom) {
    if (zoom == 1) {
        return m;
    }
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    // Read from the right: the centre moves to the origin, the scale is applied, and the centre
    // moves back, so the middle of the box stays where it was.
    return m * Affine::translation(cx, cy) * Affine::scaling(zoom, zoom) *
           Affine::translation(-cx, -cy);
}

// What a sprite's source rectangle `want` (pixels, top-left origin) takes of
// an image: the part inside the image as `src`, and where that part lies in
// the sprite's box (y upward) as `dst`. False when none of it is inside.
bool sourceArea(const Rect& want, const SDL_Surface& image, const RectF& box, SDL_Rect& src,
                RectF& dst) {
    // An empty rectangle shows nothing, and its size is a divisor further down.
    if (want.size.width <= 0 || want.size.height <= 0) {
        return false;
    }
    const float x0 = std::max(want.getMinX(), 0.f);
    const float y0 = std::max(want.getMinY(), 0.f);
    const float x1 = std::min(want.getMaxX(), static_cast<float>(image.w));
    const float y1 = std::min(want.getMaxY(), static_cast<float>(image.h));
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    src = {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
           static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
    // A sliver thinner than half a pixel rounds to nothing.
    if (src.w <= 0 || src.h <= 0) {
        return false;
    }
    // The scale comes from the whole wanted rectangle, not the part inside, so a rectangle
    // reaching over the edge leaves a gap instead of stretching. Wanting (-10, 0, 20, 20) of a 100
    // x 100 image in a 40 x 40 box takes the source (0, 0, 10, 20) and places it at (20, 0) with
    // size 20 x 40. Vertically the gap is measured from the wanted bottom edge, since image rows
    // run down and the box runs up.
    const float sx = box.w / want.size.width, sy = box.h / want.size.height;
    dst = {box.x + (x0 - want.getMinX()) * sx, box.y + (want.getMaxY() - y1) * sy, (x1 - x0) * sx,
           (y1 - y0) * sy};
    return true;
}

// The address without query and fragment: those may carry one-time codes,
// and the screen is captured and shared as a picture.
std::string shownUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

// The first cast that succeeds ends the call, so a node is painted by at most one method. A new
// type has to stand before any of its base classes in this chain, or the base's method takes it.
void WidgetPainter::paint(const Node& node, const Affine& world, Rgba tint) {
    // Most derived types first: a list view is a layout, a layer colour is a layer.
    if (auto* p = dynamic_cast<const LayerColor*>(&node)) return layerColor(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::Layout*>(&node)) return layout(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::Button*>(&node)) return button(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::ImageView*>(&node)) return imageView(*p, world, tint);
    if (auto* p = dynamic_cast<const Sprite*>(&node)) return sprite(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::CheckBox*>(&node)) return checkBox(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::Slider*>(&node)) return slider(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::LoadingBar*>(&node)) return loadingBar(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::Text*>(&node)) return text(*p, world, tint);
    if (auto* p = dynamic_cast<const Label*>(&node)) return label(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::TextField*>(&node)) return textField(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::EditBox*>(&node)) return editBox(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::TextAtlas*>(&node)) return textAtlas(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::TextBMFont*>(&node)) return textBMFont(*p, world, tint);
    if (auto* p = dynamic_cast<const ui::WebView*>(&node)) return webView(*p, world, tint);
    if (auto* p = dynamic_cast<const QrCodeSprite*>(&node)) return qrCode(*p, world, tint);
    if (auto* p = dynamic_cast<const DrawNode*>(&node)) return drawNode(*p, world, tint);
    if (auto* p = dynamic_cast<const SkeletonAnimation*>(&node)) return skeleton(*p, world, tint);
    // Plain nodes, layers, scenes and containers show only their children.
}

// LOCAL names go straight to the plain file lookup; PLIST names try the sprite frames first. Null
// when nothing is found, and the callers decide what to show instead.
SurfacePtr WidgetPainter::image(const std::string& name, ui::TextureResType type) {
    if (type == ui::TextureResType::PLIST) {
        // Layouts name frames by their file name too; fall back to a plain file.
        if (SurfacePtr f = images_.frame(name)) {
            return f;
        }
    }
    return images_.get(name);
}

void WidgetPainter::placeholder(const std::string& label, const RectF& r, const Affine& m,
                                Rgba tint) {
    // A measure only asks where it would go.
    if (!canvas_.measuring()) placeholders_.push_back(label);
    // A node without a size would give an invisible placeholder, so it gets a fixed square centred
    // on its origin.
    RectF area = r;
    if (area.empty()) {
        area = {-kPlaceholderSide / 2, -kPlaceholderSide / 2, kPlaceholderSide, kPlaceholderSide};
    }
    canvas_.drawPlaceholder(label, area, m, tint.a / 255.f);
}

// An empty name means that the widget has no such picture and draws nothing, while a name that
// finds no image draws a placeholder. Callers can therefore pass optional textures without
// checking them. `caps` matters only with `scale9`.
void WidgetPainter::picture(const std::string& name, ui::TextureResType type, const RectF& r,
                            const Affine& m, Rgba tint, bool scale9, const Rect& caps) {
    if (name.empty()) {
        return;
    }
    SurfacePtr img = image(name, type);
    if (!img) {
        placeholder(name, r, m, tint);
    } else if (scale9) {
        canvas_.drawNineSlice(img, insetsFrom(caps, *img), r, m, tint);
    } else {
        canvas_.drawImage(img, r, m, tint);
    }
}

// Takes a plain Node because only the size is needed.
void WidgetPainter::layerColor(const Node& node, const Affine& m, Rgba tint) {
    // The fill is the node's own colour and opacity, which the tint already carries.
    canvas_.fillRect(box(node.getContentSize()), m, tint);
}

void WidgetPainter::layout(const ui::Layout& panel, const Affine& m, Rgba tint) {
    const RectF r = box(panel.getContentSize());
    // The panel's colour opacity applies to the fill alone, on top of the node's: a tint alpha of
    // 200 with opacity 127 gives 200 * 127 / 255 = 99. The background picture below uses the
    // unchanged tint.
    const Rgba shade{tint.r, tint.g, tint.b,
                     static_cast<uint8_t>(tint.a * panel.getBackGroundColorOpacity() / 255)};
    switch (panel.getBackGroundColorType()) {
        case ui::Layout::BackGroundColorType::SOLID:
            canvas_.fillRect(r, m, modulate(rgba(panel.getBackGroundColor()), shade));
            break;
        case ui::Layout::BackGroundColorType::GRADIENT:
            canvas_.fillGradient(r, m, modulate(rgba(panel.getBackGroundColor()), shade),
                                 modulate(rgba(panel.getBackGroundEndColor()), shade));
            break;
        case ui::Layout::BackGroundColorType::NONE:
            break;
    }
    // Drawn after the colour so that it lies over it, and drawn even when the colour type is NONE.
    picture(panel.getBackGroundImageName(), panel.getBackGroundImageResType(), r, m, tint,
            panel.isBackGroundImageScale9Enabled(), panel.getBackGroundImageCapInsets());
}

void WidgetPainter::button(const ui::Button& b, const Affine& m, Rgba tint) {
    const RectF r = box(b.getContentSize());
    // The zoom goes into the transform only; the box keeps its size, and a placeholder for a
    // missing texture zooms the same way.
    picture(b.getCurrentTextureName(), b.getTextureResType(), r, zoomed(m, r, b.getRendererScale()),
            tint, b.isScale9Enabled(), b.getCapInsets());
}

void WidgetPainter::imageView(const ui::ImageView& v, const Affine& m, Rgba tint) {
    picture(v.getTextureName(), v.getTextureResType(), box(v.getContentSize()), m, tint,
            v.isScale9Enabled(), v.getCapInsets());
}

void WidgetPainter::sprite(const Sprite& s, const Affine& m, Rgba tint) {
    const RectF r = box(s.getContentSize());
    // Flips mirror the picture inside its own box.
    const Affine flip = Affine::translation(s.isFlippedX() ? r.w : 0, s.isFlippedY() ? r.h : 0) *
                        Affine::scaling(s.isFlippedX() ? -1.f : 1.f, s.isFlippedY() ? -1.f : 1.f);
    // A frame name wins over a texture name. With neither, the sprite is empty on purpose and gets
    // no placeholder.
    const std::string& frame = s.getSpriteFrameName();
    if (frame.empty() && s.getTextureName().empty()) {
        return;
    }
    // A frame is looked up among the frames only, without the fallback to a plain file that
    // image() has.
    SurfacePtr img =
        frame.empty() ? image(s.getTextureName(), ui::TextureResType::LOCAL) : images_.frame(frame);
    if (!img) {
        placeholder(frame.empty() ? s.getTextureName() : frame, r, m, tint);
        return;
    }
    // With a texture rectangle only that part is shown, and nothing at all when it lies wholly
    // outside the image. The flip is applied after the part is placed in the box, so any gap is
    // mirrored too.
    if (const auto& want = s.getTextureRect()) {
        SDL_Rect src;
        RectF dst;
        if (sourceArea(*want, *img, r, src, dst)) {
            canvas_.drawImage(img, dst, m * flip, tint, &src);
        }
        return;
    }
    canvas_.drawImage(img, r, m * flip, tint);
}

// Draws the background for the current state and then, if the box is selected, the cross over it
// in the same box.
void WidgetPainter::checkBox(const ui::CheckBox& c, const Affine& m, Rgba tint) {
    const RectF r = box(c.getContentSize());
    // picture draws nothing for an empty name, so a state without a texture of its own has to
    // borrow the normal one to stay visible.
    auto pick = [](const std::string& wanted, const std::string& fallback) -> const std::string& {
        return wanted.empty() ? fallback : wanted;
    };
    const bool off = !c.isEnabled();
    // Disabled is tested before highlighted, so a disabled box never shows its pressed look.
    const std::string& back = off ? pick(c.getBackgroundDisabledTexture(), c.getBackgroundTexture())
                              : c.isHighlighted()
                                  ? pick(c.getBackgroundSelectedTexture(), c.getBackgroundTexture())
                                  : c.getBackgroundTexture();
    picture(back, c.getTextureResType(), r, m, tint);
    if (c.isSelected()) {
        picture(off ? pick(c.getCrossDisabledTexture(), c.getCrossTexture()) : c.getCrossTexture(),
                c.getTextureResType(), r, m, tint);
    }
}

// Layers the bar, its filled part and the ball, in that order. All three go by `part`, the share
// of the maximum between 0 and 1.
void WidgetPainter::slider(const ui::Slider& s, const Affine& m, Rgba tint) {
    const RectF r = box(s.getContentSize());
    // A maximum of 0 puts the slider at its left end instead of dividing by zero; the float
    // conversion prevents an integer division.
    const float part =
        s.getMaxPercent() > 0 ? std::clamp(float(s.getPercent()) / s.getMaxPercent(), 0.f, 1.f) : 0;
    picture(s.getBarTexture(), s.getTextureResType(), r, m, tint);
    if (!s.getProgressBarTexture().empty() && part > 0) {
        const RectF filled{r.x, r.y, r.w * part, r.h};
        if (SurfacePtr img = image(s.getProgressBarTexture(), s.getTextureResType())) {
            // The picture is cut at the same share as the bar, so it is uncovered rather than
            // squeezed: at 30 of 100, a 150-pixel picture gives its first 45 pixels to a bar 200
            // wide, filled to 60. At least one pixel is taken, as a tiny share could round to an
            // empty source.
            const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(img->w * part))),
                               img->h};
            canvas_.drawImage(img, filled, m, tint, &src);
        } else {
            placeholder(s.getProgressBarTexture(), filled, m, tint);
        }
    }
    // A state whose texture is missing falls through to the next test and in the end to the normal
    // ball.
    const std::string& ball =
        !s.isEnabled() && !s.getBallDisabledTexture().empty()     ? s.getBallDisabledTexture()
        : s.isHighlighted() && !s.getBallPressedTexture().empty() ? s.getBallPressedTexture()
                                                                  : s.getBallNormalTexture();
    if (ball.empty()) {
        return;
    }
    SurfacePtr img = image(ball, s.getTextureResType());
    // The ball has the size of its picture, whatever the bar's height; without a picture it is a
    // square as high as the bar.
    const float bw = img ? static_cast<float>(img->w) : r.h,
                bh = img ? static_cast<float>(img->h) : r.h;
    // The ball's centre sits on the end of the filled part, so it hangs over the bar by half its
    // width at 0 and at the maximum. A ball 30 high on a bar 10 high starts at y = -10.
    const RectF at{r.w * part - bw / 2, (r.h - bh) / 2, bw, bh};
    if (img) {
        canvas_.drawImage(img, at, m, tint);
    } else {
        placeholder(ball, at, m, tint);
    }
}

// The bar itself says which part is filled, so this works for either filling direction. Nothing is
// drawn without a texture or while the filled part is empty.
void WidgetPainter::loadingBar(const ui::LoadingBar& bar, const Affine& m, Rgba tint) {
    const RectF r = box(bar.getContentSize());
    const Rect f = bar.getFilledRect();
    const RectF filled{f.origin.x, f.origin.y, f.size.width, f.size.height};
    if (bar.getTextureName().empty() || filled.empty()) {
        return;
    }
    SurfacePtr img = image(bar.getTextureName(), bar.getTextureResType());
    if (!img) {
        // The outline shows the whole bar, the wash how far it is filled.
        placeholder(bar.getTextureName(), r, m, tint);
        canvas_.fillRect(filled, m, {255, 0, 255, static_cast<uint8_t>(tint.a / 3)});
    } else if (bar.isScale9Enabled()) {
        // A nine-slice is laid out anew in the filled part, keeping its caps, instead of being cut
        // off like the plain picture below.
        canvas_.drawNineSlice(img, insetsFrom(bar.getCapInsets(), *img), filled, m, tint);
    } else if (r.w > 0) {
        // The shown part of the bar is the same part of its picture.
        const float x0 = (filled.x - r.x) / r.w, x1 = (filled.x + filled.w - r.x) / r.w;
        // A bar 200 wide filled from 100 to 200 gives the shares 0.5 and 1, so an 80-pixel picture
        // shows its columns from 40 on, 40 wide. Rounding both edges and subtracting keeps the
        // right edge exact.
        const int sx = static_cast<int>(std::lround(x0 * img->w));
        const SDL_Rect src{sx, 0, std::max(1, static_cast<int>(std::lround(x1 * img->w)) - sx),
                           img->h};
        canvas_.drawImage(img, filled, m, tint, &src);
    }
}

void WidgetPainter::text(const ui::Text& t, const Affine& m, Rgba tint) {
    // The widget supplies its lines already split, and the style carries its line distance, so the
    // drawing follows the widget's own layout.
    canvas_.drawText(t.getLines(), styleFrom(t.getStyle()), box(t.getContentSize()), m, tint);
}

void WidgetPainter::label(const Label& l, const Affine& m, Rgba tint) {
    canvas_.drawText(l.getLines(), styleFrom(l.getStyle()), box(l.getContentSize()), m, tint);
}

void WidgetPainter::textField(const ui::TextField& f, const Affine& m, Rgba tint) {
    TextStyle style = styleFrom(f.getStyle());
    const std::string drawn = f.getDrawnText();
    // The placeholder colour is used only while nothing is entered and the text drawn is just the
    // displayed one; otherwise the style's own colour stays.
    if (f.getString().empty() && drawn == f.getDisplayedText()) {
        style.color = rgba(f.getPlaceHolderColor());
    }
    canvas_.drawText(drawn, style, box(f.getContentSize()), m, tint);
}

// Draws the background, then one text area centred vertically. An empty box switches font, size
// and colour to the placeholder's.
void WidgetPainter::editBox(const ui::EditBox& e, const Affine& m, Rgba tint) {
    const RectF r = box(e.getContentSize());
    picture(e.getBackground(), e.getBackgroundResType(), r, m, tint);
    const bool empty = e.getText().empty();
    TextStyle style;
    // Only the font name falls back to the box's own font; placeholder size and colour are taken
    // as they are.
    style.font =
        empty && !e.getPlaceholderFontName().empty() ? e.getPlaceholderFontName() : e.getFontName();
    style.size =
        static_cast<int>(std::lround(empty ? e.getPlaceholderFontSize() : e.getFontSize()));
    style.color = rgba(empty ? e.getPlaceholderFontColor() : e.getFontColor());
    style.vAlign = VAlign::Center;
    // A little room at the left edge, and nothing outside the box.
    constexpr float pad = 4;
    // The clip has to be popped again before returning, or it would go on cutting whatever is
    // drawn next. The background is drawn before it and is not clipped by it.
    canvas_.pushClip(r, m);
    canvas_.drawText(e.getDisplayedText(), style, {r.x + pad, r.y, r.w - 2 * pad, r.h}, m, tint);
    canvas_.popClip();
}

// Draws each byte of the string as one cell of a glyph picture whose cells follow the character
// codes, row by row, beginning with the start character.
void WidgetPainter::textAtlas(const ui::TextAtlas& a, const Affine& m, Rgba tint) {
    const std::string& s = a.getString();
    SurfacePtr img = image(a.getCharMapFile(), ui::TextureResType::LOCAL);
    const int iw = a.getItemWidth(), ih = a.getItemHeight();
    if (!img || iw <= 0 || ih <= 0 || a.getStartChar().empty()) {
        // Without its glyph picture the value still shows, in the default font.
        TextStyle style;
        style.size = std::max(10, ih);
        canvas_.drawText(s, style, box(a.getContentSize()), m, tint);
        return;
    }
    // With start character "0" and cells 10 wide in a 100-pixel picture there are 10 columns: "5"
    // has index 5 and is cut at x = 50 in row 0, while ":" has index 10 and begins row 1.
    const int columns = std::max(1, img->w / iw);
    // Read as unsigned, here and for the string, so that bytes above 127 do not turn negative.
    const int start = static_cast<unsigned char>(a.getStartChar()[0]);
    for (size_t i = 0; i < s.size(); ++i) {
        const int index = static_cast<unsigned char>(s[i]) - start;
        // A character before the start has no cell. It is skipped but still takes up its width,
        // since the position below depends on i alone.
        if (index < 0) {
            continue;
        }
        const SDL_Rect src{(index % columns) * iw, (index / columns) * ih, iw, ih};
        // Characters past the last full row of the picture are left out in the same way.
        if (src.y + ih <= img->h) {
            canvas_.drawImage(img, {float(i) * iw, 0, float(iw), float(ih)}, m, tint, &src);
        }
    }
}

void WidgetPainter::textBMFont(const ui::TextBMFont& t, const Affine& m, Rgba tint) {
    // Bitmap fonts are measured with the default font, so they are drawn with it too.
    canvas_.drawText(t.getString(), TextStyle{}, box(t.getContentSize()), m, tint);
}

// Stands in for the page with a framed panel that names what would be shown: the address when
// there is one, otherwise the base address of the HTML given. Only the tint's alpha is used, so
// the node's colour does not change the panel.
void WidgetPainter::webView(const ui::WebView& w, const Affine& m, Rgba tint) {
    const RectF r = box(w.getContentSize());
    if (r.empty()) {
        return;
    }
    canvas_.fillRect(r, m, {40, 40, 48, static_cast<uint8_t>(tint.a * 200 / 255)});
    canvas_.strokeRect(r, m, {160, 160, 176, tint.a}, 2);
    std::string label = "WebView";
    if (!w.getUrl().empty()) {
        label += "\n" + shownUrl(w.getUrl());
    } else if (!w.getHtml().empty()) {
        label += "\nHTML " + shownUrl(w.getBaseUrl());
    }
    TextStyle style;
    style.size = 18;
    style.color = {220, 220, 230, 255};
    const float pad = 8;
    canvas_.pushClip(r, m);
    // The wrapping must use the same font and size as the style above, the default font at 18, or
    // the lines would not fit. The width is held at 0 or more for panels narrower than the two
    // margins.
    canvas_.drawText(FontMetrics::instance().wrap(label, "", 18, std::max(0.f, r.w - 2 * pad)),
                     style, {r.x + pad, r.y, r.w - 2 * pad, r.h - pad}, m, {255, 255, 255, tint.a});
    canvas_.popClip();
}

// Encoding happens once for each address and the result is kept, so repeated frames only look it
// up.
void WidgetPainter::qrCode(const QrCodeSprite& q, const Affine& m, Rgba tint) {
    auto it = qrCodes_.find(q.getUrl());
    if (it == qrCodes_.end()) {
        it = qrCodes_.emplace(q.getUrl(), QrCode::encode(q.getUrl())).first;
    }
    // Black stays black under any tint colour and takes only its opacity; the white part follows
    // the colour too.
    canvas_.drawQrCode(it->second, box(q.getContentSize()), m, modulate({0, 0, 0, 255}, tint),
                       modulate(kOpaqueWhite, tint));
}

void WidgetPainter::drawNode(const DrawNode& d, const Affine& m, Rgba tint) {
    // Shapes are filled in the order they are listed, so later ones cover earlier ones. Their
    // points stay in the node's space, and the canvas applies the transform.
    for (const auto& shape : d.getShapes()) {
        std::vector<PointF> points;
        points.reserve(shape.points.size());
        for (const auto& p : shape.points) {
            points.push_back({p.x, p.y});
        }
        canvas_.fillPolygon(points, m, modulate(rgba(shape.fill), tint));
    }
}

// Shows a skeleton as a placeholder labelled with its file's stem and the animation playing on
// track 0: "hero.json" playing "run" becomes "hero run". With no animation the stem stands alone.
void WidgetPainter::skeleton(const SkeletonAnimation& s, const Affine& m, Rgba tint) {
    std::string label = std::filesystem::path(s.getJsonFile()).stem().string();
    if (const std::string playing = s.getCurrentAnimationName(0); !playing.empty()) {
        label += " " + playing;
    }
    // A skeleton without a content size gets the fixed square around its origin from placeholder.
    placeholder(label, box(s.getContentSize()), m, tint);
}

}  // namespace engine::render
