/*
 * Turns JSON layout documents into node trees and timelines. A document is parsed and its
 * top-level keys checked; build() then walks the nodes depth first, looks each type up in the
 * types() table, refuses unknown keys, creates the node, applies the shared properties and adds
 * the children. A ProjectNode leads back into loadFile(), where a stack of open files stops
 * cycles. Timelines take a separate route over the same JSON and build no nodes. Bad data ends the
 * load with a LayoutError that says where the reader stood.
 */
#include "engine/LayoutLoader.h"

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/FontMetrics.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

using nlohmann::json;
using ui::TextureResType;

// Counts the files open at once: with 16 on the stack, one more nested layout is refused.
constexpr size_t MAX_NESTING = 16;
// Bounds the recursion of build(). It is counted per file, since buildDocument() starts each
// document at 0 again; the root is depth 0 and depth 256 is the last one accepted.
constexpr size_t MAX_DEPTH = 256;

// The files being loaded right now, for nested layouts (a file that includes
// itself would never end).
std::vector<std::string>& loadingStack() {
    // One list for the whole process, with no lock here, so layouts have to be loaded from one
    // thread at a time. The entries are paths as layoutPathFor() returns them, compared as plain
    // text.
    static std::vector<std::string> s;
    return s;
}

// Records where the reader stands, so that an error thrown deep inside a typed reader still names
// the right node. build() makes a new one for each node instead of changing its parent's.
struct Context {
    std::string file;
    std::string path;  // node path for messages
    // The noreturn mark lets functions that return a value, such as resType() and choice(), end in
    // fail() with no return after it.
    [[noreturn]] void fail(const std::string& what) const { throw LayoutError(file, path, what); }
};

// --- typed readers: each names the key in its error ---

float number(const Context& c, const json& v, const char* key) {
    // Takes whole and fractional numbers alike, then narrows to float, so very large whole numbers
    // lose precision: 16777217 arrives as 16777216.
    if (!v.is_number()) c.fail(std::string("\"") + key + "\" must be a number");
    return v.get<float>();
}

int integer(const Context& c, const json& v, const char* key) {
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each kind is compared in its own type before the cast. 2147483648 is refused instead of
    // wrapping to a negative int, and 5.0 is refused because it is stored as a floating-point
    // value.
    bool fits = v.is_number_integer();
    if (fits && v.is_number_unsigned())
        fits = v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
    else if (fits)
        fits = v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    if (!fits) c.fail(std::string("\"") + key + "\" must be an integer");
    return static_cast<int>(v.get<int64_t>());
}

bool boolean(const Context& c, const json& v, const char* key) {
    if (!v.is_boolean()) c.fail(std::string("\"") + key + "\" must be true or false");
    return v.get<bool>();
}

std::string text(const Context& c, const json& v, const char* key) {
    if (!v.is_string()) c.fail(std::string("\"") + key + "\" must be a text");
    return v.get<std::string>();
}

// Returns exactly n values or throws. vec2(), size2() and rect4() index the result without a check
// of their own and rely on this, so a list that is too long is an error just like one that is too
// short.
std::vector<float> numbers(const Context& c, const json& v, const char* key, size_t n) {
    if (!v.is_array() || v.size() != n) {
        c.fail(std::string("\"") + key + "\" must be a list of " + std::to_string(n) + " numbers");
    }
    std::vector<float> out;
    for (const auto& x : v) {
        if (!x.is_number())
            c.fail(std::string("\"") + key + "\" must be a list of " + std::to_string(n) +
                   " numbers");
        out.push_back(x.get<float>());
    }
    return out;
}

Vec2 vec2(const Context& c, const json& v, const char* key) {
    auto n = numbers(c, v, key, 2);
    return {n[0], n[1]};
}

Size size2(const Context& c, const json& v, const char* key) {
    auto n = numbers(c, v, key, 2);
    return {n[0], n[1]};
}

Rect rect4(const Context& c, const json& v, const char* key) {
    auto n = numbers(c, v, key, 4);
    return {n[0], n[1], n[2], n[3]};
}

uint8_t byte(const Context& c, const json& v, const char* key) {
    int i = integer(c, v, key);
    // The range is tested on the int, before the cast; otherwise 256 would become 0 without
    // notice.
    if (i < 0 || i > 255) c.fail(std::string("\"") + key + "\" must be 0 to 255");
    return static_cast<uint8_t>(i);
}

Color3B color3(const Context& c, const json& v, const char* key) {
    // The size is checked first because the channels are then read by index. Each channel goes
    // through byte(), so an error inside the list is reported under the key of the whole list.
    if (!v.is_array() || v.size() != 3) c.fail(std::string("\"") + key + "\" must be [r, g, b]");
    return {byte(c, v[0], key), byte(c, v[1], key), byte(c, v[2], key)};
}

Color4B color4(const Context& c, const json& v, const char* key) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        c.fail(std::string("\"") + key + "\" must be [r, g, b] or [r, g, b, a]");
    }
    // Three entries mean an opaque colour: [255, 0, 0] gets alpha 255. The fourth entry is read
    // only when the list has one.
    return {byte(c, v[0], key), byte(c, v[1], key), byte(c, v[2], key),
            v.size() == 4 ? byte(c, v[3], key) : static_cast<uint8_t>(255)};
}

TextureResType resType(const Context& c, const json& node) {
    // One "imageType" covers all the images of a node, so a button cannot mix loose files and
    // sprite frames. Without the key, names are taken as files.
    if (!node.contains("imageType")) return TextureResType::LOCAL;
    std::string t = text(c, node["imageType"], "imageType");
    if (t == "file") return TextureResType::LOCAL;
    if (t == "frame") return TextureResType::PLIST;
    c.fail("\"imageType\" must be \"file\" or \"frame\"");
}

// Maps a word to an enum value through the caller's table. The match is exact, including case. The
// error text is built from the same table, for example "hAlign" must be one of left, center,
// right, so an option added to the table appears in the message by itself.
template <class E>
E choice(const Context& c, const json& v, const char* key,
         const std::vector<std::pair<const char*, E>>& options) {
    std::string s = text(c, v, key);
    for (const auto& [name, value] : options) {
        if (s == name) return value;
    }
    std::string names;
    for (const auto& o : options) names += std::string(names.empty() ? "" : ", ") + o.first;
    c.fail(std::string("\"") + key + "\" must be one of " + names);
}

// --- the node types ---

using Keys = std::set<std::string>;
// The keys build() accepts for every type. A key newly read in applyCommon() has to be listed here
// too, or build() rejects it as unknown before applyCommon() gets to see it.
const Keys COMMON = {"type",    "name",    "tag",    "zOrder",       "position",
                     "anchor",  "size",    "scale",  "rotation",     "visible",
                     "opacity", "color",   "layout", "touchEnabled", "swallowTouches",
                     "enabled", "children"};
// Read by applyPanel(), and also the base of the key set for the scrolling types; a key added to
// one place needs adding to the other.
const Keys PANEL = {
    "backgroundColor", "backgroundEndColor", "backgroundOpacity", "backgroundImage", "imageType",
    "scale9",          "capInsets",          "clipping"};
const Keys SCROLL = {"direction", "innerSize", "bounce", "scrollBar", "itemsMargin", "gravity"};

// One row of the type table. The keys are only those a type adds to COMMON, and make creates the
// node and applies them. For ProjectNode make is null, so build() has to test for that type before
// it calls make.
struct TypeInfo {
    Keys keys;
    std::function<NodePtr(const Context&, const json&)> make;
};

// Takes the Layout base class, so scroll views, lists and pages go through it as well as plain
// panels. A key that is absent leaves the widget's own default in place.
void applyPanel(const Context& c, const json& j, ui::Layout& p) {
    if (j.contains("backgroundColor")) {
        p.setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        p.setBackGroundColor(color3(c, j["backgroundColor"], "backgroundColor"));
    }
    // Has to come after backgroundColor: the gradient starts from the colour set there, and the
    // type moves from SOLID to GRADIENT. With no backgroundColor in the file, the start is the
    // colour the new panel already has.
    if (j.contains("backgroundEndColor")) {
        p.setBackGroundColorType(ui::Layout::BackGroundColorType::GRADIENT);
        p.setBackGroundColor(p.getBackGroundColor(),
                             color3(c, j["backgroundEndColor"], "backgroundEndColor"));
    }
    if (j.contains("backgroundOpacity"))
        p.setBackGroundColorOpacity(byte(c, j["backgroundOpacity"], "backgroundOpacity"));
    if (j.contains("backgroundImage"))
        p.setBackGroundImage(text(c, j["backgroundImage"], "backgroundImage"), resType(c, j));
    if (j.contains("scale9")) p.setBackGroundImageScale9Enabled(boolean(c, j["scale9"], "scale9"));
    if (j.contains("capInsets"))
        p.setBackGroundImageCapInsets(rect4(c, j["capInsets"], "capInsets"));
    if (j.contains("clipping")) p.setClippingEnabled(boolean(c, j["clipping"], "clipping"));
}

void applyScroll(const Context& c, const json& j, ui::ScrollView& s) {
    using D = ui::ScrollView::Direction;
    if (j.contains("direction")) {
        s.setDirection(choice<D>(c, j["direction"], "direction",
                                 {{"none", D::NONE},
                                  {"vertical", D::VERTICAL},
                                  {"horizontal", D::HORIZONTAL},
                                  {"both", D::BOTH}}));
    }
    if (j.contains("bounce")) s.setBounceEnabled(boolean(c, j["bounce"], "bounce"));
    if (j.contains("scrollBar")) s.setScrollBarEnabled(boolean(c, j["scrollBar"], "scrollBar"));
}

// Filled once, on first use, and not changed afterwards, so the iterator that build() holds stays
// valid while nested files look up their own types. A new type needs a row with its extra keys and
// a maker; position, size and the other shared properties are left to applyCommon().
const std::unordered_map<std::string, TypeInfo>& types() {
    static const std::unordered_map<std::string, TypeInfo> t = [] {
        std::unordered_map<std::string, TypeInfo> m;
        m["Node"] = {{}, [](const Context&, const json&) -> NodePtr { return Node::create(); }};
        m["Layer"] = {{}, [](const Context&, const json&) -> NodePtr { return Layer::create(); }};
        // Starts opaque white; the shared "color", "opacity" and "size" keys give it its real look
        // later, in applyCommon().
        m["LayerColor"] = {{}, [](const Context&, const json&) -> NodePtr {
                               return LayerColor::create(Color4B(255, 255, 255, 255));
                           }};
        m["Sprite"] = {{"image", "frame", "flipX", "flipY"},
                       [](const Context& c, const json& j) -> NodePtr {
                           auto s = Sprite::create();
                           if (j.contains("image")) s->setTexture(text(c, j["image"], "image"));
                           // Read after "image", so the frame wins when both keys are present.
                           // When setSpriteFrame() returns false, the same name is used as a
                           // texture instead.
                           if (j.contains("frame")) {
                               std::string f = text(c, j["frame"], "frame");
                               if (!s->setSpriteFrame(f)) s->setTexture(f);
                           }
                           if (j.contains("flipX")) s->setFlippedX(boolean(c, j["flipX"], "flipX"));
                           if (j.contains("flipY")) s->setFlippedY(boolean(c, j["flipY"], "flipY"));
                           return s;
                       }};
        auto panel = [](const Context& c, const json& j) -> NodePtr {
            auto p = ui::Layout::create();
            applyPanel(c, j, *p);
            return p;
        };
        m["Panel"] = {PANEL, panel};
        m["Layout"] = {PANEL, panel};
        m["Button"] = {
            {"normal", "pressed", "disabled", "imageType", "scale9", "capInsets", "title", "font",
             "fontSize", "titleColor", "pressedAction", "zoomScale"},
            [](const Context& c, const json& j) -> NodePtr {
                auto b = ui::Button::create();
                // Gives an empty string for an absent key, because loadTextures() takes all three
                // names at once and a file may give only one of them. A key that is present but
                // not a text still fails.
                auto str = [&](const char* k) {
                    return j.contains(k) ? text(c, j[k], k) : std::string();
                };
                b->loadTextures(str("normal"), str("pressed"), str("disabled"), resType(c, j));
                if (j.contains("scale9")) b->setScale9Enabled(boolean(c, j["scale9"], "scale9"));
                if (j.contains("capInsets")) b->setCapInsets(rect4(c, j["capInsets"], "capInsets"));
                if (j.contains("title")) b->setTitleText(str("title"));
                if (j.contains("font")) b->setTitleFontName(str("font"));
                if (j.contains("fontSize"))
                    b->setTitleFontSize(number(c, j["fontSize"], "fontSize"));
                if (j.contains("titleColor"))
                    b->setTitleColor(color3(c, j["titleColor"], "titleColor"));
                if (j.contains("pressedAction"))
                    b->setPressedActionEnabled(boolean(c, j["pressedAction"], "pressedAction"));
                if (j.contains("zoomScale"))
                    b->setZoomScale(number(c, j["zoomScale"], "zoomScale"));
                return b;
            }};
        m["ImageView"] = {{"image", "imageType", "scale9", "capInsets"},
                          [](const Context& c, const json& j) -> NodePtr {
                              auto v = ui::ImageView::create();
                              // The "imageType" key is read only together with "image"; on its own
                              // it passes the key check and changes nothing.
                              if (j.contains("image"))
                                  v->loadTexture(text(c, j["image"], "image"), resType(c, j));
                              if (j.contains("scale9"))
                                  v->setScale9Enabled(boolean(c, j["scale9"], "scale9"));
                              if (j.contains("capInsets"))
                                  v->setCapInsets(rect4(c, j["capInsets"], "capInsets"));
                              return v;
                          }};
        m["Text"] = {
            {"text", "font", "fontSize", "textColor", "hAlign", "vAlign", "areaSize", "outline",
             "shadow"},
            [](const Context& c, const json& j) -> NodePtr {
                auto t = ui::Text::create();
                if (j.contains("text")) t->setString(text(c, j["text"], "text"));
                if (j.contains("font")) t->setFontName(text(c, j["font"], "font"));
                if (j.contains("fontSize")) t->setFontSize(number(c, j["fontSize"], "fontSize"));
                if (j.contains("textColor"))
                    t->setTextColor(color4(c, j["textColor"], "textColor"));
                if (j.contains("hAlign")) {
                    t->setTextHorizontalAlignment(
                        choice<TextHAlignment>(c, j["hAlign"], "hAlign",
                                               {{"left", TextHAlignment::LEFT},
                                                {"center", TextHAlignment::CENTER},
                                                {"right", TextHAlignment::RIGHT}}));
                }
                if (j.contains("vAlign")) {
                    t->setTextVerticalAlignment(
                        choice<TextVAlignment>(c, j["vAlign"], "vAlign",
                                               {{"top", TextVAlignment::TOP},
                                                {"center", TextVAlignment::CENTER},
                                                {"bottom", TextVAlignment::BOTTOM}}));
                }
                if (j.contains("areaSize")) t->setTextAreaSize(size2(c, j["areaSize"], "areaSize"));
                if (j.contains("outline")) {
                    // Having the key is what turns the outline on, and both parts are optional: {}
                    // gives opaque black of size 1. Errors name the inner key, as in
                    // "outline.size" must be an integer.
                    const json& o = j["outline"];
                    if (!o.is_object()) c.fail("\"outline\" must be an object");
                    t->enableOutline(
                        o.contains("color") ? color4(c, o["color"], "outline.color")
                                            : Color4B(0, 0, 0, 255),
                        o.contains("size") ? integer(c, o["size"], "outline.size") : 1);
                }
                if (j.contains("shadow")) {
                    // Works like the outline: {} gives an opaque black shadow with offset (2, -2)
                    // and blur 0. The offset is read as a list of two numbers, the blur as a whole
                    // number.
                    const json& s = j["shadow"];
                    if (!s.is_object()) c.fail("\"shadow\" must be an object");
                    t->enableShadow(
                        s.contains("color") ? color4(c, s["color"], "shadow.color")
                                            : Color4B(0, 0, 0, 255),
                        s.contains("offset") ? size2(c, s["offset"], "shadow.offset") : Size(2, -2),
                        s.contains("blur") ? integer(c, s["blur"], "shadow.blur") : 0);
                }
                return t;
            }};
        m["TextBMFont"] = {{"text", "fntFile"}, [](const Context& c, const json& j) -> NodePtr {
                               auto t = ui::TextBMFont::create();
                               if (j.contains("text")) t->setString(text(c, j["text"], "text"));
                               if (j.contains("fntFile"))
                                   t->setFntFile(text(c, j["fntFile"], "fntFile"));
                               return t;
                           }};
        m["TextAtlas"] = {
            {"text", "charMap", "itemWidth", "itemHeight", "startChar"},
            [](const Context& c, const json& j) -> NodePtr {
                auto t = ui::TextAtlas::create();
                // All five values go in with one call, so an absent key needs a stand-by value
                // here and cannot simply be left at the widget's default. Item width and height
                // fall back to 0 and the start character to "0".
                t->setProperty(
                    j.contains("text") ? text(c, j["text"], "text") : "",
                    j.contains("charMap") ? text(c, j["charMap"], "charMap") : "",
                    j.contains("itemWidth") ? integer(c, j["itemWidth"], "itemWidth") : 0,
                    j.contains("itemHeight") ? integer(c, j["itemHeight"], "itemHeight") : 0,
                    j.contains("startChar") ? text(c, j["startChar"], "startChar") : "0");
                return t;
            }};
        m["TextField"] = {
            {"placeholder", "text", "font", "fontSize", "textColor", "placeholderColor",
             "maxLength", "password", "passwordChar"},
            [](const Context& c, const json& j) -> NodePtr {
                auto t = ui::TextField::create();
                if (j.contains("placeholder"))
                    t->setPlaceHolder(text(c, j["placeholder"], "placeholder"));
                if (j.contains("font")) t->setFontName(text(c, j["font"], "font"));
                if (j.contains("fontSize")) t->setFontSize(number(c, j["fontSize"], "fontSize"));
                if (j.contains("textColor"))
                    t->setTextColor(color4(c, j["textColor"], "textColor"));
                if (j.contains("placeholderColor"))
                    t->setPlaceHolderColor(color4(c, j["placeholderColor"], "placeholderColor"));
                if (j.contains("maxLength")) {
                    int n = integer(c, j["maxLength"], "maxLength");
                    // Has to come before the cast to size_t, which would turn -1 into an enormous
                    // limit. Zero is allowed and means no limit: 0 switches the limit off, 12
                    // switches it on at 12.
                    if (n < 0) c.fail("\"maxLength\" must not be negative");
                    t->setMaxLengthEnabled(n > 0);
                    t->setMaxLength(static_cast<size_t>(n));
                }
                if (j.contains("password"))
                    t->setPasswordEnabled(boolean(c, j["password"], "password"));
                if (j.contains("passwordChar"))
                    t->setPasswordStyleText(text(c, j["passwordChar"], "passwordChar"));
                // Set last, so that the length limit and the password settings are already in
                // place when the starting text arrives.
                if (j.contains("text")) t->setString(text(c, j["text"], "text"));
                return t;
            }};
        m["CheckBox"] = {{"background", "backgroundSelected", "cross", "backgroundDisabled",
                          "crossDisabled", "imageType", "selected"},
                         [](const Context& c, const json& j) -> NodePtr {
                             auto b = ui::CheckBox::create();
                             auto str = [&](const char* k) {
                                 return j.contains(k) ? text(c, j[k], k) : std::string();
                             };
                             b->loadTextures(str("background"), str("backgroundSelected"),
                                             str("cross"), str("backgroundDisabled"),
                                             str("crossDisabled"), resType(c, j));
                             if (j.contains("selected"))
                                 b->setSelected(boolean(c, j["selected"], "selected"));
                             return b;
                         }};
        m["Slider"] = {{"bar", "progressBar", "ball", "ballPressed", "ballDisabled", "imageType",
                        "percent", "maxPercent"},
                       [](const Context& c, const json& j) -> NodePtr {
                           auto s = ui::Slider::create();
                           auto str = [&](const char* k) {
                               return j.contains(k) ? text(c, j[k], k) : std::string();
                           };
                           // Read once and used for every picture of the slider, so the bar, the
                           // progress bar and the ball come from the same kind of source.
                           auto type = resType(c, j);
                           s->loadBarTexture(str("bar"), type);
                           s->loadProgressBarTexture(str("progressBar"), type);
                           s->loadSlidBallTextures(str("ball"), str("ballPressed"),
                                                   str("ballDisabled"), type);
                           // The maximum goes first: with a maxPercent of 200 and a percent of
                           // 150, the slider already has the larger range when the 150 is set.
                           if (j.contains("maxPercent"))
                               s->setMaxPercent(integer(c, j["maxPercent"], "maxPercent"));
                           if (j.contains("percent"))
                               s->setPercent(integer(c, j["percent"], "percent"));
                           return s;
                       }};
        m["LoadingBar"] = {
            {"image", "imageType", "percent", "direction", "scale9", "capInsets"},
            [](const Context& c, const json& j) -> NodePtr {
                auto b = ui::LoadingBar::create();
                if (j.contains("image"))
                    b->loadTexture(text(c, j["image"], "image"), resType(c, j));
                // Fractions such as 33.5 are accepted here, while the slider's percent has to be a
                // whole number.
                if (j.contains("percent")) b->setPercent(number(c, j["percent"], "percent"));
                if (j.contains("direction")) {
                    using D = ui::LoadingBar::Direction;
                    b->setDirection(choice<D>(c, j["direction"], "direction",
                                              {{"left", D::LEFT}, {"right", D::RIGHT}}));
                }
                if (j.contains("scale9")) b->setScale9Enabled(boolean(c, j["scale9"], "scale9"));
                if (j.contains("capInsets")) b->setCapInsets(rect4(c, j["capInsets"], "capInsets"));
                return b;
            }};
        // The scrolling types accept the panel keys as well, 8 from PANEL and 6 from SCROLL. The
        // copy is needed because PANEL itself must stay as it is for Panel and Layout.
        Keys scrollKeys = PANEL;
        scrollKeys.insert(SCROLL.begin(), SCROLL.end());
        m["ScrollView"] = {scrollKeys, [](const Context& c, const json& j) -> NodePtr {
                               auto s = ui::ScrollView::create();
                               applyPanel(c, j, *s);
                               applyScroll(c, j, *s);
                               return s;
                           }};
        // The part that ListView and PageView share; a page view is passed in through its ListView
        // base. It fills in a widget made by the caller, so each maker still creates its own type.
        auto list = [](const Context& c, const json& j, const std::shared_ptr<ui::ListView>& l) {
            applyPanel(c, j, *l);
            applyScroll(c, j, *l);
            if (j.contains("itemsMargin"))
                l->setItemsMargin(number(c, j["itemsMargin"], "itemsMargin"));
            if (j.contains("gravity")) {
                using G = ui::ListView::Gravity;
                l->setGravity(choice<G>(c, j["gravity"], "gravity",
                                        {{"left", G::LEFT},
                                         {"right", G::RIGHT},
                                         {"center_horizontal", G::CENTER_HORIZONTAL},
                                         {"top", G::TOP},
                                         {"bottom", G::BOTTOM},
                                         {"center_vertical", G::CENTER_VERTICAL}}));
            }
        };
        // The helper is captured by value because it is a local of the function that fills the
        // table, and is gone by the time a maker runs.
        m["ListView"] = {scrollKeys, [list](const Context& c, const json& j) -> NodePtr {
                             auto l = ui::ListView::create();
                             list(c, j, l);
                             return l;
                         }};
        m["PageView"] = {scrollKeys, [list](const Context& c, const json& j) -> NodePtr {
                             auto p = ui::PageView::create();
                             list(c, j, p);
                             return p;
                         }};
        m["ProjectNode"] = {{"file"}, nullptr};  // handled by the builder
        return m;
    }();
    return t;
}

// Declared ahead because the two functions call each other: build() opens a nested file through
// loadFile(), which comes back to build() for that file's root.
NodePtr loadFile(const std::string& name, const std::string& fromFile, const std::string& fromPath);

// Runs after the maker, so the shared keys have the last word. On a ProjectNode it works on the
// root of the nested file: a "position" beside the "file" key replaces the one that root was given
// in its own file, while keys left out keep the nested values.
void applyCommon(const Context& c, const json& j, Node& n) {
    if (j.contains("name")) n.setName(text(c, j["name"], "name"));
    if (j.contains("tag")) {
        // Tags are 64-bit, so integer() with its int range would be too narrow. Only an unsigned
        // value above INT64_MAX has to be refused, as the conversion would make it negative;
        // negative tags are accepted.
        const json& t = j["tag"];
        if (!t.is_number_integer() ||
            (t.is_number_unsigned() && t.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))) {
            c.fail("\"tag\" must be an integer");
        }
        n.setTag(t.get<int64_t>());
    }
    if (j.contains("zOrder")) n.setLocalZOrder(integer(c, j["zOrder"], "zOrder"));
    if (j.contains("anchor")) n.setAnchorPoint(vec2(c, j["anchor"], "anchor"));
    // A text takes its size from its text; "areaSize" makes it wrap.
    if (j.contains("size") && !dynamic_cast<ui::Text*>(&n))
        n.setContentSize(size2(c, j["size"], "size"));
    if (j.contains("position")) n.setPosition(vec2(c, j["position"], "position"));
    if (j.contains("scale")) {
        // A single number scales both axes alike; a pair such as [2, 0.5] sets x and y separately.
        const json& s = j["scale"];
        if (s.is_number())
            n.setScale(s.get<float>());
        else {
            Vec2 v = vec2(c, s, "scale");
            n.setScale(v.x, v.y);
        }
    }
    if (j.contains("rotation")) n.setRotation(number(c, j["rotation"], "rotation"));
    if (j.contains("visible")) n.setVisible(boolean(c, j["visible"], "visible"));
    if (j.contains("opacity")) n.setOpacity(byte(c, j["opacity"], "opacity"));
    if (j.contains("color")) n.setColor(color3(c, j["color"], "color"));
    if (j.contains("layout")) {
        const json& l = j["layout"];
        if (!l.is_object()) c.fail("\"layout\" must be an object");
        // Starts from the struct's own defaults and overwrites only the keys that are present. The
        // chain below both reads and checks the keys, so a new one needs just a branch before the
        // final else, which rejects the rest.
        RelativeLayout rl;
        for (auto it = l.begin(); it != l.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            if (k == "percentX")
                rl.percentX = number(c, v, "layout.percentX");
            else if (k == "percentY")
                rl.percentY = number(c, v, "layout.percentY");
            else if (k == "percentWidth")
                rl.percentWidth = number(c, v, "layout.percentWidth");
            else if (k == "percentHeight")
                rl.percentHeight = number(c, v, "layout.percentHeight");
            else if (k == "left")
                rl.left = number(c, v, "layout.left");
            else if (k == "right")
                rl.right = number(c, v, "layout.right");
            else if (k == "top")
                rl.top = number(c, v, "layout.top");
            else if (k == "bottom")
                rl.bottom = number(c, v, "layout.bottom");
            else if (k == "stretchWidth")
                rl.stretchWidth = boolean(c, v, "layout.stretchWidth");
            else if (k == "stretchHeight")
                rl.stretchHeight = boolean(c, v, "layout.stretchHeight");
            else
                c.fail("unknown layout key \"" + k + "\"");
        }
        n.setRelativeLayout(rl);
    }
    auto* w = dynamic_cast<ui::Widget*>(&n);
    // COMMON lets these three keys through for every type, so the test for a widget has to be made
    // here. On a plain Node or Sprite they are an error instead of being ignored.
    for (const char* k : {"touchEnabled", "swallowTouches", "enabled"}) {
        if (j.contains(k) && !w) c.fail(std::string("\"") + k + "\" applies to widgets only");
    }
    if (w && j.contains("touchEnabled"))
        w->setTouchEnabled(boolean(c, j["touchEnabled"], "touchEnabled"));
    if (w && j.contains("swallowTouches"))
        w->setSwallowTouches(boolean(c, j["swallowTouches"], "swallowTouches"));
    if (w && j.contains("enabled")) w->setEnabled(boolean(c, j["enabled"], "enabled"));
}

// Builds one node with everything below it. The checks on type and keys come before the node is
// created, and the shared properties are set before the children are built. An error anywhere
// below leaves through this call, so the caller gets a whole tree or an exception.
NodePtr build(const Context& parent, const json& j, const std::string& label, size_t depth) {
    // Extends the parent's path by one step: root/menu and the label [2] give root/menu/[2]. The
    // top node's path is just its label.
    Context c{parent.file, parent.path.empty() ? label : parent.path + "/" + label};
    if (depth > MAX_DEPTH) c.fail("nodes nested too deeply");
    if (!j.is_object()) c.fail("a node must be an object");
    if (!j.contains("type")) c.fail("node has no \"type\"");
    std::string type = text(c, j["type"], "type");
    auto it = types().find(type);
    if (it == types().end()) c.fail("unknown node type \"" + type + "\"");
    // A misspelt key such as "postion" stops the load here instead of leaving the node quietly at
    // its default.
    for (auto k = j.begin(); k != j.end(); ++k) {
        if (!COMMON.count(k.key()) && !it->second.keys.count(k.key())) {
            c.fail("unknown key \"" + k.key() + "\" for a " + type);
        }
    }
    NodePtr node;
    if (type == "ProjectNode") {
        if (!j.contains("file")) c.fail("a ProjectNode needs a \"file\"");
        // The nested file reports its own errors under its own name, with paths that start again
        // at its root. The file and path passed here are used when the nested file cannot be
        // opened, includes itself or is nested too deeply.
        node = loadFile(text(c, j["file"], "file"), c.file, c.path);
    } else {
        node = it->second.make(c, j);
    }
    applyCommon(c, j, *node);
    // On a ProjectNode these children are added to the nested root, after the ones from its own
    // file.
    if (j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) c.fail("\"children\" must be a list");
        size_t i = 0;
        for (const auto& k : kids) {
            // The label serves error messages only. The index counts all children, named or not,
            // so a list with a child named "title" and a nameless one gives the labels title and
            // [1]. A "name" that is not a text falls back to the index here and is refused later
            // by applyCommon().
            std::string childLabel = (k.is_object() && k.contains("name") && k["name"].is_string())
                                         ? k["name"].get<std::string>()
                                         : "[" + std::to_string(i) + "]";
            node->addChild(build(c, k, childLabel, depth + 1));
            ++i;
        }
    }
    return node;
}

json parse(const std::string& textIn, const std::string& file) {
    // With exceptions switched off, the parser returns a discarded value for bad input. That is
    // turned into a LayoutError, so callers have one error type to catch and the message names the
    // file.
    json doc = json::parse(textIn, nullptr, false);
    if (doc.is_discarded()) throw LayoutError(file, "", "not valid JSON");
    if (!doc.is_object()) throw LayoutError(file, "", "the file must hold an object");
    return doc;
}

NodePtr buildDocument(const json& doc, const std::string& file) {
    Context c{file, ""};
    // The "timeline" key is let through but not read, since buildTimeline() handles it from the
    // same document; "version" is accepted whatever its value.
    for (auto k = doc.begin(); k != doc.end(); ++k) {
        if (k.key() != "version" && k.key() != "root" && k.key() != "timeline") {
            c.fail("unknown key \"" + k.key() + "\"");
        }
    }
    if (!doc.contains("root")) c.fail("no \"root\" node");
    // Named like a child, with "root" in place of an index. The object test comes first because
    // the lookup needs an object; a root of another kind is still refused, in build().
    std::string label =
        doc["root"].is_object() && doc["root"].contains("name") && doc["root"]["name"].is_string()
            ? doc["root"]["name"].get<std::string>()
            : "root";
    return build(c, doc["root"], label, 0);
}

std::string readLayout(const std::string& name, const std::string& fromFile,
                       const std::string& fromPath) {
    std::string path = LayoutLoader::layoutPathFor(name);
    auto content = ResourceReader::read(path);
    // The error is placed where it can be corrected: for a nested layout at the ProjectNode that
    // asked for it, otherwise at the requested file itself.
    if (!content) {
        if (!fromFile.empty())
            throw LayoutError(fromFile, fromPath, "nested layout " + path + " not found");
        throw LayoutError(path, "", "file not found");
    }
    return *content;
}

// Loads one file, whether asked for directly or by a ProjectNode. The cycle and nesting checks
// come before the read, so a refused file is never opened.
NodePtr loadFile(const std::string& name, const std::string& fromFile,
                 const std::string& fromPath) {
    std::string path = LayoutLoader::layoutPathFor(name);
    auto& stack = loadingStack();
    // If a.json includes b.json and that includes a.json again, the stack holds both when the
    // third load starts, and a.json is found. The same file used twice side by side is fine,
    // because its entry is gone once the first load ends.
    if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
        throw LayoutError(fromFile, fromPath, "layout " + path + " includes itself");
    }
    if (stack.size() >= MAX_NESTING)
        throw LayoutError(fromFile, fromPath, "layouts nested too deeply");
    std::string content = readLayout(name, fromFile, fromPath);
    // Pushed only after the read has succeeded: the guard that removes the entry does not exist
    // yet, so an exception before this point must leave nothing behind.
    stack.push_back(path);
    // Removes the entry on every way out, including a LayoutError from parsing or building. A path
    // left on the stack would make the next load of that file look like a cycle.
    struct Pop {
        ~Pop() { loadingStack().pop_back(); }
    } pop;
    return buildDocument(parse(content, path), path);
}

// --- timelines ---

std::shared_ptr<ActionTimeline> buildTimeline(const json& doc, const std::string& file) {
    auto data = std::make_shared<TimelineData>();
    // A document without a timeline gives an empty one, not a null pointer, so a purely static
    // layout can go through the same calls.
    if (!doc.contains("timeline")) return ActionTimeline::create(data);
    // The context is the same for the whole timeline, so messages read "at timeline" and name the
    // key, but not which track or keyframe it was in.
    Context c{file, "timeline"};
    const json& t = doc["timeline"];
    if (!t.is_object()) c.fail("the timeline must be an object");
    if (t.contains("duration")) data->duration = integer(c, t["duration"], "duration");
    if (t.contains("fps")) {
        data->fps = number(c, t["fps"], "fps");
        // Zero is refused as well as negative rates; without the key, the rate keeps the default
        // of TimelineData.
        if (data->fps <= 0) c.fail("\"fps\" must be above 0");
    }
    if (t.contains("animations")) {
        if (!t["animations"].is_array()) c.fail("\"animations\" must be a list");
        for (const auto& a : t["animations"]) {
            if (!a.is_object() || !a.contains("name") || !a.contains("start") ||
                !a.contains("end")) {
                c.fail("an animation needs \"name\", \"start\" and \"end\"");
            }
            data->animations.push_back({text(c, a["name"], "name"), integer(c, a["start"], "start"),
                                        integer(c, a["end"], "end")});
        }
    }
    if (t.contains("tracks")) {
        if (!t["tracks"].is_array()) c.fail("\"tracks\" must be a list");
        using P = TimelineData::Property;
        for (const auto& tr : t["tracks"]) {
            if (!tr.is_object() || !tr.contains("property") || !tr.contains("frames")) {
                c.fail("a track needs \"property\" and \"frames\"");
            }
            TimelineData::Track track;
            // Kept as text. The node tree is not at hand here, so a path that matches no node is
            // not noticed at this stage.
            if (tr.contains("node")) track.nodePath = text(c, tr["node"], "node");
            track.property = choice<P>(c, tr["property"], "property",
                                       {{"position", P::POSITION},
                                        {"scale", P::SCALE},
                                        {"rotation", P::ROTATION},
                                        {"opacity", P::OPACITY},
                                        {"visible", P::VISIBLE}});
            // How many numbers a list value must hold: two for position and scale, one for the
            // other properties.
            size_t width = (track.property == P::POSITION || track.property == P::SCALE) ? 2 : 1;
            if (!tr["frames"].is_array()) c.fail("\"frames\" must be a list");
            for (const auto& f : tr["frames"]) {
                if (!f.is_object() || !f.contains("frame") || !f.contains("value")) {
                    c.fail("a keyframe needs \"frame\" and \"value\"");
                }
                TimelineData::Keyframe k;
                k.frame = integer(c, f["frame"], "frame");
                const json& v = f["value"];
                // The order of the cases matters. On a visible track true becomes 1 and false 0.
                // The number 1.5 stays {1.5} on a rotation track and becomes {1.5, 1.5} on a scale
                // track. On a position track a lone number falls through to numbers(), which
                // refuses it and asks for a list of two.
                if (v.is_boolean())
                    k.values = {v.get<bool>() ? 1.0f : 0.0f};
                else if (v.is_number() && width == 1)
                    k.values = {v.get<float>()};
                else if (v.is_number() && track.property == P::SCALE)
                    k.values = {v.get<float>(), v.get<float>()};
                else
                    k.values = numbers(c, v, "value", width);
                if (f.contains("tween")) k.tween = boolean(c, f["tween"], "tween");
                // Frames must rise strictly within a track: 0, 10, 10 fails at the third keyframe,
                // since two values for one frame would be ambiguous. The first keyframe has
                // nothing to be compared with, and other tracks are not looked at.
                if (!track.frames.empty() && k.frame <= track.frames.back().frame) {
                    c.fail("keyframes must be in rising frame order");
                }
                track.frames.push_back(std::move(k));
            }
            data->tracks.push_back(std::move(track));
        }
    }
    if (t.contains("events")) {
        if (!t["events"].is_array()) c.fail("\"events\" must be a list");
        // Events stay in the order of the file; unlike keyframes, they may share a frame or come
        // out of order. The node is optional and, as in a track, kept as text.
        for (const auto& e : t["events"]) {
            if (!e.is_object() || !e.contains("frame") || !e.contains("name"))
                c.fail("an event needs \"frame\" and \"name\"");
            data->events.push_back(
                {integer(c, e["frame"], "frame"), text(c, e["name"], "name"),
                 e.contains("node") ? text(c, e["node"], "node") : std::string()});
        }
    }
    return ActionTimeline::create(data);
}

}  // namespace

// The new resolver is installed before the caches are emptied, so what is read again comes through
// it. Nodes that already exist are not rebuilt.
void LayoutLoader::setFileResolver(ResourceReader::Resolver resolver) {
    ResourceReader::setResolver(std::move(resolver));
    // What was read through the old resolver may no longer be right.
    FontMetrics::instance().clear();
    ImageInfo::clearCache();
}

// Lets callers and ProjectNodes go on using names that end in .csb: "ui/menu.csb" becomes
// "ui/menu.json", with the folder kept. Other names come back unchanged, and the match is
// case-sensitive.
std::string LayoutLoader::layoutPathFor(const std::string& name) {
    const std::string ext = ".csb";
    // The length test must stay first: for a name shorter than four characters the subtraction
    // would wrap round, and compare() would throw on the position.
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
        return name.substr(0, name.size() - ext.size()) + ".json";
    }
    return name;
}

NodePtr LayoutLoader::createNode(const std::string& name) { return loadFile(name, "", ""); }

// The file name only labels errors; nothing is read under it, and it is not put on the loading
// stack. ProjectNodes inside the text are still read as files.
NodePtr LayoutLoader::createNodeFromText(const std::string& jsonText, const std::string& fileName) {
    return buildDocument(parse(jsonText, fileName), fileName);
}

// Reads and parses the file anew, independently of createNode(), so asking for both the nodes and
// the timeline reads the layout twice. Nested layouts are not followed: only this document's own
// timeline is used.
std::shared_ptr<ActionTimeline> LayoutLoader::createTimeline(const std::string& name) {
    std::string path = layoutPathFor(name);
    return buildTimeline(parse(readLayout(name, "", ""), path), path);
}

// For text already in memory; as with nodes, the file name appears only in error messages.
std::shared_ptr<ActionTimeline> LayoutLoader::createTimelineFromText(const std::string& jsonText,
                                                                     const std::string& fileName) {
    return buildTimeline(parse(jsonText, fileName), fileName);
}

}  // namespace engine
