/*
 * Measures and wraps UTF-8 text with SDL_ttf faces, falling back to estimates when no face opens.
 * A font name goes through resolve() to a key, and font() maps that key to one shared face which
 * it sets to the requested size. lineHeight() and measureLine() remember their results by font
 * name and rounded size; wrap() and measure() are built on them. The first font() call starts the
 * library, and clear() shuts it down and drops the caches. Nothing here locks, so calls must not
 * overlap between threads.
 */
#include "engine/FontMetrics.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ResourceReader.h"

namespace engine {

namespace utf8 {
// The high bits of the lead byte give the length: 0xE4 >> 4 is 0xE, so that character has 3 bytes.
// The result is never 0, so the loops below always advance. It can exceed the bytes left in a
// cut-off string, which is why the slicing callers clamp it.
static size_t charLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte counts as one character
}

// Steps from lead byte to lead byte. A cut-off last character still counts as one, so the result
// agrees with chars().size().
size_t length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += charLen(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

std::vector<std::string> chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = std::min(charLen(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Returns the whole string when n exceeds its character count.
std::string prefix(const std::string& s, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < s.size(); ++k) {
        i += std::min(charLen(static_cast<unsigned char>(s[i])), s.size() - i);
    }
    return s.substr(0, i);
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte, then cuts there. With one ASCII
// letter followed by a 3-byte character, i goes from 3 to 1 and the letter remains.
void popBack(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}
}  // namespace utf8

FontMetrics& FontMetrics::instance() {
    static FontMetrics m;
    return m;
}

FontMetrics::~FontMetrics() { clear(); }

// Faces are closed first: one opened from memory reads bytes_ in place, and TTF_Quit must come
// after its fonts are closed. The new generation tells holders of a font pointer that it has
// expired. Resetting ttfFailed_ lets the next font() call try TTF_Init again.
void FontMetrics::clear() {
    for (auto& [key, face] : faces_) {
        if (face.font) TTF_CloseFont(face.font);
    }
    faces_.clear();
    ++generation_;
    widths_.clear();
    lineHeights_.clear();
    resolved_.clear();
    bytes_.clear();
    files_.clear();
    if (ttfReady_) {
        TTF_Quit();
        ttfReady_ = false;
    }
    ttfFailed_ = false;
}

// Names already resolved, and widths already measured, may rest on the old default, so everything
// is dropped before the path changes.
void FontMetrics::setDefaultFontPath(const std::string& path) {
    clear();
    defaultPath_ = path;
}

namespace {

// Bytes read into memory, seen through a view that lives with them.
std::shared_ptr<const std::string_view> held(std::string data) {
    struct Held {
        std::string data;
        std::string_view view;
    };
    auto h = std::make_shared<Held>();
    h->data = std::move(data);
    // The view is taken only after the move: a short string keeps its characters inside the
    // object, so an earlier view would point at the wrong place.
    h->view = h->data;
    // The returned pointer addresses the view but shares ownership of the whole Held, so the bytes
    // live as long as any copy of it.
    return {h, &h->view};
}

// Whether the path names a regular file that can be read.
bool readableFile(const std::string& path) {
    struct stat st {};
    // An empty file is refused as well, which sends resolve() on to the resource reader.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
           ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

// Compares contents, not names. On a match the pointer already held is returned, and the new copy
// is freed once its last owner lets go.
std::shared_ptr<const std::string_view> FontMetrics::keep(
    std::shared_ptr<const std::string_view> data) {
    // Two names can lead to one file (a font file named by a layout that is
    // also the default): its bytes are held once.
    for (const auto& [key, bytes] : bytes_) {
        if (bytes && *bytes == *data) return bytes;
    }
    return data;
}

// The reference points into resolved_, whose map nodes do not move, so it holds until clear(). An
// empty key is remembered too, so each name is looked up only once.
const std::string& FontMetrics::resolve(const std::string& fontName) {
    auto r = resolved_.find(fontName);
    if (r != resolved_.end()) return r->second;
    std::string key;
    // A named font file wins; system font names ("Arial", "") and missing
    // files fall back to the default font.
    if (!fontName.empty()) {
        if (auto data = ResourceReader::read(fontName)) {
            key = "file:" + fontName;
            bytes_[key] = keep(held(std::move(*data)));
        }
    }
    if (key.empty()) {
        key = "default:" + defaultPath_;
        // Many names share the default key; its source is looked for only while neither map has
        // it.
        if (!bytes_.count(key) && !files_.count(key)) {
            if (readableFile(defaultPath_)) {
                files_[key] = defaultPath_;
            } else {
                auto read = ResourceReader::read(defaultPath_);
                if (read) {
                    bytes_[key] = keep(held(std::move(*read)));
                } else {
                    logLine("font: default font %s not found; text sizes are estimated",
                            defaultPath_.c_str());
                    key.clear();
                }
            }
        }
    }
    return resolved_.emplace(fontName, key).first->second;
}

// Leaves faces_ untouched, so font() can store the result as the shared face and openOwnFace() can
// give it away. A key without a source yields a null font.
FontMetrics::OwnFace FontMetrics::open(const std::string& key, int pointSize) {
    OwnFace face;
    SDL_RWops* rw = nullptr;
    if (auto f = files_.find(key); f != files_.end()) {
        rw = SDL_RWFromFile(f->second.c_str(), "rb");
    } else if (auto b = bytes_.find(key); b != bytes_.end() && b->second && !b->second->empty()) {
        face.bytes = b->second;
        rw = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
    }
    // The 1 makes SDL_ttf own rw and close it with the font, or at once if opening fails.
    face.font = rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
    if (!face.font) face.bytes.reset();
    return face;
}

// Calling font() first starts the library and proves that the name opens at this size. It also
// sets the shared face to that size.
FontMetrics::OwnFace FontMetrics::openOwnFace(const std::string& fontName, int pointSize) {
    if (!font(fontName, static_cast<float>(pointSize))) return {};
    return open(resolve(fontName), std::max(1, pointSize));
}

TTF_Font* FontMetrics::font(const std::string& fontName, float fontSize) {
    if (ttfFailed_) return nullptr;
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            ttfFailed_ = true;
            logLine("font: TTF_Init failed: %s", TTF_GetError());
            return nullptr;
        }
        ttfReady_ = true;
    }
    const std::string& key = resolve(fontName);
    if (key.empty()) return nullptr;
    // Sizes are whole points of at least 1: 23.5 becomes 24, and 0.3 rounds to 0 and is raised to
    // 1.
    const int pt = std::max(1, static_cast<int>(std::lround(fontSize)));
    // A face that fails to open stays in the map with a null font, so later calls return null
    // without opening or logging again.
    auto [it, fresh] = faces_.try_emplace(key);
    Face& face = it->second;
    if (fresh) {
        // A face from bytes reads them in place; they live in bytes_ until clear().
        face.font = open(key, pt).font;
        face.size = pt;
        if (!face.font) logLine("font: cannot open %s: %s", key.c_str(), TTF_GetError());
        return face.font;
    }
    TTF_Font* font = face.at(pt);
    if (face.font && !font)
        logLine("font: %s cannot be set to %d pt: %s", key.c_str(), pt, TTF_GetError());
    return font;
}

// Size is updated only after SDL_ttf accepts the change, so a refused size is tried again next
// time.
TTF_Font* FontMetrics::Face::at(int pt) {
    if (font == nullptr || size == pt) return font;
    // The same metrics and glyphs as a face opened at that size.
    if (TTF_SetFontSize(font, pt) != 0) return nullptr;
    size = pt;
    return font;
}

bool FontMetrics::hasRealFont(const std::string& fontName, float fontSize) {
    return font(fontName, fontSize) != nullptr;
}

// One-byte characters count half the font size, longer ones the full size: one ASCII letter and
// one Chinese character at 24 give 12 + 24 = 36.
float FontMetrics::estimateWidth(const std::string& s, float fontSize) const {
    float w = 0;
    for (const auto& c : utf8::chars(s)) w += (c.size() == 1 ? 0.5f : 1.0f) * fontSize;
    return w;
}

float FontMetrics::lineHeight(const std::string& fontName, float fontSize) {
    // Remembered: the face is set to another size for each size asked for,
    // and layout asks for the line heights of every label's size each frame.
    const int pt = std::max(1, static_cast<int>(std::lround(fontSize)));
    auto key = std::make_pair(fontName, pt);
    if (auto it = lineHeights_.find(key); it != lineHeights_.end()) return it->second;
    // Used when no face opens: 24 * 1.2 is 28.8, rounded up to 29.
    float h = std::ceil(fontSize * 1.2f);
    if (TTF_Font* f = font(fontName, fontSize)) h = static_cast<float>(TTF_FontLineSkip(f));
    if (lineHeights_.size() > 4096) lineHeights_.clear();  // a bound, not an eviction policy
    lineHeights_.emplace(std::move(key), h);
    return h;
}

Size FontMetrics::measureLine(const std::string& s, const std::string& fontName, float fontSize) {
    float h = lineHeight(fontName, fontSize);
    // An empty line has no width but keeps its height, so blank lines take up room.
    if (s.empty()) return {0, h};
    int pt = std::max(1, static_cast<int>(std::lround(fontSize)));
    auto key = std::make_tuple(s, fontName, pt);
    if (auto it = widths_.find(key); it != widths_.end()) return {it->second, h};
    // The estimate stands if no face opens or SDL_ttf cannot size the text.
    float w = estimateWidth(s, fontSize);
    if (TTF_Font* f = font(fontName, fontSize)) {
        int tw = 0, th = 0;
        if (TTF_SizeUTF8(f, s.c_str(), &tw, &th) == 0) w = static_cast<float>(tw);
    }
    if (widths_.size() > 20000) widths_.clear();  // a bound, not an eviction policy
    widths_.emplace(std::move(key), w);
    return {w, h};
}

// Text after the last "\n" is a paragraph too, even when empty: "" gives one empty line and "a\n"
// gives two lines.
std::vector<std::string> FontMetrics::wrap(const std::string& text, const std::string& fontName,
                                           float fontSize, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // "\r\n" is one line break: its carriage return is no character.
        if (nl != std::string::npos && !para.empty() && para.back() == '\r') para.pop_back();
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            // Grow the line character by character; on overflow break at the
            // last space of the line, else before the character.
            std::string line;
            for (const auto& ch : utf8::chars(para)) {
                std::string candidate = line + ch;
                // The first character of a line is accepted unmeasured, so a maxWidth narrower
                // than one character still makes progress, one character per line.
                if (!line.empty() && measureLine(candidate, fontName, fontSize).width > maxWidth) {
                    size_t sp = line.rfind(' ');
                    // A space at index 0 is no break point, as it would yield an empty line. If
                    // the overflowing character is itself a space, the whole line already ends at
                    // a word. When "ab cd" overflows at "d", sp is 2: "ab" is pushed and "cd"
                    // carries on.
                    if (sp != std::string::npos && sp > 0 && ch != " ") {
                        lines.push_back(line.substr(0, sp));
                        line = line.substr(sp + 1) + ch;
                    } else {
                        lines.push_back(line);
                        line = ch == " " ? "" : ch;
                    }
                } else {
                    line = candidate;
                }
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Wrapping has usually put these widths in the cache already, so measuring the lines again is
// cheap. The height is at least one line, even for empty text.
Size FontMetrics::measure(const std::string& text, const std::string& fontName, float fontSize,
                          float maxWidth) {
    auto lines = wrap(text, fontName, fontSize, maxWidth);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, measureLine(l, fontName, fontSize).width);
    return {w, lineHeight(fontName, fontSize) * static_cast<float>(lines.size())};
}

}  // namespace engine
