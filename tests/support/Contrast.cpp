/*
 * Measures how well a text stands out from what is really drawn behind it in a snapshot. The
 * text's box is mapped from world coordinates to image pixels, and the commonest colour inside is
 * taken for the background. That colour and the text's own colour are then turned into luminances
 * and compared. The result holds only while the glyphs cover less of the box than their background
 * does.
 */
#include "tests/support/Contrast.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/ui/Text.h"

namespace testkit {
namespace {

double channel(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const engine::render::Rgba& c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

}  // namespace

// The order of the arguments doesn't matter. Equal colours give 1, black on white (1 + 0.05) / (0
// + 0.05) = 21.
double contrastRatio(const engine::render::Rgba& a, const engine::render::Rgba& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double textContrast(const SnapshotImage& image, const engine::ui::Text& text) {
    const engine::Size s = text.getContentSize();
    const engine::Vec2 a = text.convertToWorldSpace({0, 0});
    const engine::Vec2 b = text.convertToWorldSpace({s.width, s.height});
    const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x)));
    const int x1 = std::min(image.width(), static_cast<int>(std::max(a.x, b.x)));
    const int y0 = std::max(0, image.height() - static_cast<int>(std::max(a.y, b.y)));
    const int y1 = std::min(image.height(), image.height() - static_cast<int>(std::min(a.y, b.y)));
    // A box outside the image gives 0, below any real ratio, so a minimum check fails.
    if (x0 >= x1 || y0 >= y1) return 0;
    // Colours counted in buckets of 8 per channel, so the soft edges of a
    // drawn picture fall in with its fill.
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::render::Rgba p = image.pixel(x, y);
            ++counts[{p.r / 8, p.g / 8, p.b / 8}];
        }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& l, const auto& r) { return l.second < r.second; });
    const auto [r, g, bl] = most->first;
    // The middle of the bucket: 255 / 8 is 31, which gives 252.
    const engine::render::Rgba background{static_cast<uint8_t>(r * 8 + 4),
                                          static_cast<uint8_t>(g * 8 + 4),
                                          static_cast<uint8_t>(bl * 8 + 4), 255};
    const engine::Color4B c = text.getTextColor();
    return contrastRatio({c.r, c.g, c.b, 255}, background);
}

}  // namespace testkit
