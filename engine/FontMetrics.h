#pragma once
// Measures text with a real TrueType font through SDL2_ttf; works without a
// display. Font names are resolved in this order: a font file found through
// the resource reader, else the default font file. When no font can be
// opened the size is estimated (half the font size per ASCII character, the
// full size per other character), so headless layout still works.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

struct _TTF_Font;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// What a label or text widget draws with; recorded for the renderer.
struct TextStyle {
    std::string fontName;  // a font file ("fonts/x.ttf") or a system font name
    float fontSize = 24;
    Color4B textColor{255, 255, 255, 255};
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    bool outline = false;
    Color4B outlineColor{0, 0, 0, 255};
    int outlineSize = 0;
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 255};
    Size shadowOffset{2, -2};
    int shadowBlur = 0;
    bool glow = false;
    Color4B glowColor{255, 255, 255, 255};
};

class FontMetrics {
  public:
    static FontMetrics& instance();
    ~FontMetrics();

    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    void setDefaultFontPath(const std::string& path);
    const std::string& defaultFontPath() const { return defaultPath_; }

    // One line, no wrapping.
    Size measureLine(const std::string& utf8, const std::string& fontName, float fontSize);
    // Height of one line of the font.
    float lineHeight(const std::string& fontName, float fontSize);
    // Breaks the text into lines no wider than maxWidth (0: only at "\n").
    // Breaks at the last space of a line when there is one, else between
    // characters (Chinese text has no spaces).
    std::vector<std::string> wrap(const std::string& utf8, const std::string& fontName,
                                  float fontSize, float maxWidth);
    // The size of the wrapped text: widest line by lines times line height.
    Size measure(const std::string& utf8, const std::string& fontName, float fontSize,
                 float maxWidth);
    // Whether measuring uses a real font (false: estimates).
    bool hasRealFont(const std::string& fontName, float fontSize);
    // A face of its own for the font a name resolves to (for the renderer's
    // outlined text), opened as measuring opens its face; null when none
    // opens. The caller closes it, and keeps `bytes` (empty for a font read
    // from its file) for as long as the face is open: they outlive clear().
    struct OwnFace {
        _TTF_Font* font = nullptr;
        std::shared_ptr<const std::string_view> bytes;
    };
    OwnFace openOwnFace(const std::string& fontName, int pointSize);
    // The open font measuring uses for a name, set to the point size (null
    // when none opens). Each font file is open once, as one face that is
    // set to the size asked for (an open CJK face costs about 200 KB): the
    // font is at that size until the next call for the same file, so use it
    // at once. The renderer draws plain text with it too. Valid until
    // clear(), which changes generation().
    _TTF_Font* openFont(const std::string& fontName, int pointSize) {
        return font(fontName, static_cast<float>(pointSize));
    }
    unsigned generation() const { return generation_; }
    void clear();

    // An open face and the point size it is set to: one face serves every
    // size of its file (an open CJK face costs about 200 KB).
    struct Face {
        _TTF_Font* font = nullptr;  // null: it did not open (reported once)
        int size = 0;
        // The face set to `pt` (null when it did not open or cannot be set).
        _TTF_Font* at(int pt);
    };

  private:
    FontMetrics() = default;
    _TTF_Font* font(const std::string& fontName, float fontSize);
    float estimateWidth(const std::string& utf8, float fontSize) const;

    std::string defaultPath_ = DEFAULT_FONT;
    bool ttfReady_ = false;
    bool ttfFailed_ = false;
    unsigned generation_ = 0;
    // The key a font name resolves to (empty: no font), its source noted in
    // bytes_ or files_.
    const std::string& resolve(const std::string& fontName);
    // A new face for a resolved key, and the bytes it reads from (if any).
    OwnFace open(const std::string& key, int pointSize);
    std::shared_ptr<const std::string_view> keep(std::shared_ptr<const std::string_view> data);
    std::map<std::string, std::shared_ptr<const std::string_view>>
        bytes_;  // resolved name -> bytes
    // Fonts read from their file as the font engine asks, resolved name ->
    // path: only the tables it keeps take memory, not the pages of a
    // multi-megabyte CJK file it touched.
    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> resolved_;  // font name -> key in bytes_
    std::map<std::string, Face> faces_;            // key in bytes_ -> its one open face
    // Widths already measured: layout asks for the same texts again and again.
    std::map<std::tuple<std::string, std::string, int>, float> widths_;
    std::map<std::pair<std::string, int>, float> lineHeights_;  // (font name, pt size)
};

// UTF-8 helpers shared by the text widgets.
namespace utf8 {
// Number of characters (code points).
size_t length(const std::string& s);
// Splits into characters.
std::vector<std::string> chars(const std::string& s);
// The first n characters.
std::string prefix(const std::string& s, size_t n);
// Removes the last character.
void popBack(std::string& s);
}  // namespace utf8

}  // namespace engine
