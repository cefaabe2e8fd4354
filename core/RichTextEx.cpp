#include "core/RichTextEx.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "core/NetSprite.h"
#include "core/Value.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace core {

using engine::ui::RichElementCustomNode;
using engine::ui::RichElementImage;
using engine::ui::RichElementNewLine;
using engine::ui::RichElementText;

namespace {

constexpr float kImageSide = 50;
constexpr float kUrlImageSide = 100;
constexpr double kUrlImageDelay = 0.1;

bool isCut(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isCut(s[b])) ++b;
    while (e > b && isCut(s[e - 1])) --e;
    return s.substr(b, e - b);
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The text after `word` and one space or "_", when the tag starts so.
std::optional<std::string> after(const std::string& tag, const std::string& word) {
    if (tag.size() <= word.size() || tag.compare(0, word.size(), word) != 0) return std::nullopt;
    const char sep = tag[word.size()];
    if (sep != ' ' && sep != '_') return std::nullopt;
    return tag.substr(word.size() + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < s.size()) {
        size_t end = s.find(' ', at);
        if (end == std::string::npos) end = s.size();
        if (end > at) out.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

bool isHex(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isxdigit(c)) return false;
    return true;
}

// "#RGB" or "#RRGGBB" (the "#" may be left out); any other form is black.
engine::Color3B parseColour(std::string text) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    if (!isHex(text) || (text.size() != 3 && text.size() != 6)) return {0, 0, 0};
    if (text.size() == 3) text = {text[0], text[0], text[1], text[1], text[2], text[2]};
    auto byte = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    return {byte(0), byte(2), byte(4)};
}

// "W*H"; nothing without a "*" or with a side that is no number.
std::optional<engine::Size> parseSize(const std::string& text) {
    const size_t star = text.find('*');
    if (star == std::string::npos) return std::nullopt;
    auto w = parseNumeral(text.substr(0, star));
    auto h = parseNumeral(text.substr(star + 1));
    if (!w || !h) return std::nullopt;
    return engine::Size(static_cast<float>(*w), static_cast<float>(*h));
}

// The size and the name of an image tag: "[W*H ]name".
std::pair<std::optional<engine::Size>, std::string> sizedName(const std::string& text) {
    const size_t space = text.find(' ');
    if (space == std::string::npos) return {std::nullopt, trim(text)};
    return {parseSize(text.substr(0, space)), trim(text.substr(space + 1))};
}

engine::NodePtr wordLabel(const std::string& word, RichTextEx& label) {
    auto text = label.getCurrentFont().empty()
                    ? engine::Label::createWithSystemFont(word, "", label.getCurrentFontSize())
                    : engine::Label::createWithTTF(word, label.getCurrentFont(),
                                                   label.getCurrentFontSize());
    text->setTextColor(engine::Color4B(label.getCurrentColor(), 255));
    text->setOpacity(255);
    return text;
}

engine::NodePtr indentNode(float fontSize) {
    auto node = engine::Node::create();
    node->setContentSize({fontSize * 2, 1});
    return node;
}

// Loads the fetched picture into the widget a moment after the sprite
// reported it, while both the widget and its label are still there.
NetSprite::Callback loadWhenFetched(std::weak_ptr<engine::ui::ImageView> widget,
                                    std::weak_ptr<engine::Node> label) {
    return [widget, label](const std::string& md5Name, int) {
        engine::Director::getInstance().getScheduler().schedule(
            [widget, label, md5Name](float) {
                auto view = widget.lock();
                auto owner = std::dynamic_pointer_cast<RichTextEx>(label.lock());
                if (!view || !owner) return;
                const std::string file =
                    engine::FileUtils::getInstance().getWritablePath() + md5Name + ".png";
                if (!engine::FileUtils::getInstance().isFileExist(file)) return;
                view->loadTexture(file);
                owner->formatText();
            },
            kUrlImageDelay, 0);
    };
}

}  // namespace

std::shared_ptr<RichTextEx> RichTextEx::create() { return create(Options{}); }

std::shared_ptr<RichTextEx> RichTextEx::create(const engine::Color3B& textColor, float fontSize,
                                               const std::string& font) {
    Options options;
    options.textColor = textColor;
    options.fontSize = fontSize;
    options.font = font;
    return create(options);
}

std::shared_ptr<RichTextEx> RichTextEx::create(const Options& o) {
    auto label = std::make_shared<RichTextEx>();
    label->defaultColor_ = label->color_ = o.textColor;
    label->defaultFontSize_ = label->fontSize_ = o.fontSize;
    label->font_ = o.font;
    label->flags_ = flagValue(o.flag);
    label->url_ = o.url;
    label->effects_.outlineColor = o.outlineColor;
    label->effects_.outlineSize = o.outlineSize;
    label->effects_.shadowColor = o.shadowColor;
    label->effects_.shadowOffset = o.shadowOffset;
    label->effects_.shadowBlurRadius = o.shadowBlurRadius;
    label->effects_.glowColor = o.glowColor;
    label->lastText_ = o.text;
    return label;
}

uint32_t RichTextEx::flagValue(const std::string& name) {
    static const std::array<std::pair<const char*, uint32_t>, 9> table{{
        {"END", 0},
        {"ITALICS", RichElementText::ITALICS_FLAG},
        {"BOLD", RichElementText::BOLD_FLAG},
        {"UNDERLINE", RichElementText::UNDERLINE_FLAG},
        {"STRIKETHROUGH", RichElementText::STRIKETHROUGH_FLAG},
        {"URL", RichElementText::URL_FLAG},
        {"OUTLINE", RichElementText::OUTLINE_FLAG},
        {"SHADOW", RichElementText::SHADOW_FLAG},
        {"GLOW", RichElementText::GLOW_FLAG},
    }};
    for (const auto& [n, v] : table)
        if (name == n) return v;
    return 0;
}

std::string RichTextEx::htmlDecode(const std::string& text) {
    std::string s = text;
    replaceAll(s, "&amp;", "&");
    replaceAll(s, "&gt;", ">");
    replaceAll(s, "&lt;", "<");
    replaceAll(s, "&#039;", "'");
    replaceAll(s, "&quot;", "\"");
    replaceAll(s, "&nbsp;", " ");
    return s;
}

std::string RichTextEx::htmlEncode(const std::string& text) {
    std::string s = text;
    replaceAll(s, "&", "&amp;");
    replaceAll(s, "\"", "&quot;");
    replaceAll(s, "'", "&#039;");
    replaceAll(s, "<", "&lt;");
    replaceAll(s, ">", "&gt;");
    return s;
}

RichTextEx& RichTextEx::setText(const std::string& text, TagCallback callback) {
    lastText_ = text;
    callback_ = std::move(callback);
    color_ = defaultColor_;
    fontSize_ = defaultFontSize_;
    for (const auto& element : pushed_) removeElement(element);
    pushed_.clear();

    // The markers are found in the text as it came: an escaped "&lt;" is a
    // character of the text, never the start of a tag.
    std::string run;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '<') {
            const size_t close = text.find('>', at + 1);
            if (close == std::string::npos) break;  // an open tag drops the rest
            pushRun(run);
            handleTag(trim(htmlDecode(text.substr(at + 1, close - at - 1))));
            at = close + 1;
            continue;
        }
        if (c == '\n') {
            pushRun(run);
            pushNewLine();
        } else if (c == '\t') {
            pushRun(run);
            pushIndent();
        } else {
            run += c;
        }
        ++at;
    }
    pushRun(run);
    return *this;
}

RichTextEx& RichTextEx::setMultiLineMode(bool on) {
    ignoreContentAdaptWithSize(!on);
    return *this;
}

void RichTextEx::setDefaultFont(const std::string& font) { font_ = font; }

void RichTextEx::setDefaultFontColor(const engine::Color3B& color) {
    defaultColor_ = color;
    color_ = color;
}

void RichTextEx::addCustomNode(const engine::NodePtr& node) {
    if (!node) return;
    engine::NodePtr element = node;
    const engine::Vec2 anchor = node->getAnchorPoint();
    if (anchor.x != 0 || anchor.y != 0) {
        // The element's lower left corner is the node's, whatever its anchor.
        const engine::Size size = node->getContentSize();
        element = engine::Node::create();
        element->setContentSize(size);
        node->setPosition(size.width * anchor.x, size.height * anchor.y);
        element->addChild(node);
    }
    pushElement(RichElementCustomNode::create(0, {255, 255, 255}, 255, element));
}

engine::NodePtr RichTextEx::defaultCb(const std::string& tag, RichTextEx& label) {
    auto animated = [&](const char* word) -> std::optional<std::string> {
        auto rest = after(tag, word);
        if (!rest) return std::nullopt;
        return htmlDecode(*rest);
    };
    if (auto word = animated("blink")) {
        if (word->empty()) return nullptr;
        auto node = wordLabel(*word, label);
        node->runAction(engine::RepeatForever::create(engine::Blink::create(10, 10)));
        return node;
    }
    if (auto word = animated("rotate")) {
        if (word->empty()) return nullptr;
        auto node = wordLabel(*word, label);
        node->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1, 5)));
        return node;
    }
    if (auto word = animated("scale")) {
        if (word->empty()) return nullptr;
        auto node = wordLabel(*word, label);
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(1, 0.1f), engine::ScaleTo::create(1, 1.0f))));
        return node;
    }
    if (tag.rfind("NEWLINE", 0) == 0) {
        label.pushNewLine();
        return nullptr;
    }
    if (tag.rfind("INDENT", 0) == 0) return indentNode(label.getCurrentFontSize());
    if (auto word = animated("copy")) {
        if (word->empty()) return nullptr;
        return wordLabel(*word, label);
    }
    return nullptr;
}

engine::NodePtr RichTextEx::defaultImgCb(RichTextEx& label, const std::string& imageTag) {
    const auto parts = words(imageTag);
    if (parts.empty()) return nullptr;
    std::optional<engine::Size> size;
    std::string name = parts[0];
    if (parts.size() > 1) {
        size = parseSize(parts[0]);
        name = parts[1];
    }
    name = trim(name);

    using engine::ui::ImageView;
    std::shared_ptr<ImageView> widget;
    if (engine::SpriteFrameCache::instance().hasSpriteFrame(name)) {
        widget = ImageView::create(name, engine::ui::TextureResType::PLIST);
    } else if (!name.empty() && engine::FileUtils::getInstance().isFileExist(name)) {
        widget = ImageView::create(name);
    } else if (name.find("http") != std::string::npos) {
        widget = ImageView::create();
        auto sprite = NetSprite::create(name, loadWhenFetched(widget, label.weak_from_this()),
                                        kUrlImageSide, kUrlImageSide, true);
        label.addChild(sprite);
    } else {
        return nullptr;
    }
    if (size && size->width > 0 && size->height > 0) widget->setContentSize(*size);
    return widget;
}

// ---- parsing ----

void RichTextEx::pushElement(const engine::ui::RichElementPtr& element) {
    pushed_.push_back(element);
    pushBackElement(element);
}

void RichTextEx::pushRun(std::string& run) {
    if (run.empty()) return;
    // Decoded twice, as the whole text and then the run were decoded before
    // the markers were found in the decoded text.
    const std::string text = htmlDecode(htmlDecode(run));
    run.clear();
    pushElement(
        RichElementText::create(0, color_, 255, text, font_, fontSize_, flags_, url_, effects_));
}

void RichTextEx::pushIndent() { addCustomNode(indentNode(fontSize_)); }

void RichTextEx::pushNewLine() { pushElement(RichElementNewLine::create(0, color_, 255)); }

void RichTextEx::handleTag(const std::string& tag) {
    if (tag.empty()) return;
    if (colourTag(tag) || resetTag(tag) || sizeArithmeticTag(tag) || sizeTag(tag) || fontTag(tag) ||
        flagTag(tag) || imageTag(tag) || imageUrlTag(tag))
        return;
    otherTag(tag);
}

bool RichTextEx::colourTag(const std::string& tag) {
    if (tag[0] != '#') return false;
    const std::string digits = tag.substr(1);
    if ((digits.size() != 3 && digits.size() != 6) || !isHex(digits)) return false;
    color_ = parseColour(digits);
    return true;
}

bool RichTextEx::resetTag(const std::string& tag) {
    if (tag != "!") return false;
    color_ = defaultColor_;
    fontSize_ = defaultFontSize_;
    font_.clear();
    flags_ = 0;
    return true;
}

bool RichTextEx::sizeArithmeticTag(const std::string& tag) {
    const char op = tag[0];
    if (op != '+' && op != '-' && op != '*' && op != '/') return false;
    auto n = parseNumeral(tag.substr(1));
    if (!n) return false;
    const auto by = static_cast<float>(*n);
    switch (op) {
        case '+':
            fontSize_ += by;
            break;
        case '-':
            fontSize_ -= by;
            break;
        case '*':
            fontSize_ *= by;
            break;
        default:
            if (by != 0) fontSize_ /= by;
            break;
    }
    return true;
}

bool RichTextEx::sizeTag(const std::string& tag) {
    auto n = parseNumeral(tag);
    if (!n) return false;
    fontSize_ = static_cast<float>(*n);
    return true;
}

bool RichTextEx::fontTag(const std::string& tag) {
    auto name = after(tag, "font");
    if (!name || name->empty()) return false;
    font_ = *name;
    return true;
}

bool RichTextEx::flagTag(const std::string& tag) {
    auto rest = after(tag, "flag");
    if (!rest) return false;
    applyFlag(words(*rest));
    return true;
}

void RichTextEx::applyFlag(const std::vector<std::string>& w) {
    const std::string name = w.empty() ? "" : w[0];
    auto arg = [&](size_t i) -> const std::string* { return i < w.size() ? &w[i] : nullptr; };
    auto number = [&](size_t i) -> std::optional<int> {
        if (!arg(i)) return std::nullopt;
        auto n = parseNumeral(*arg(i));
        if (!n) return std::nullopt;
        return static_cast<int>(*n);
    };
    flags_ = flagValue(name);
    if (name == "URL") {
        if (arg(1)) url_ = *arg(1);
    } else if (name == "OUTLINE") {
        if (arg(1)) effects_.outlineColor = parseColour(*arg(1));
        if (auto n = number(2)) effects_.outlineSize = *n;
    } else if (name == "SHADOW") {
        if (arg(1)) effects_.shadowColor = parseColour(*arg(1));
        if (arg(2))
            if (auto offset = parseSize(*arg(2))) effects_.shadowOffset = *offset;
        if (auto n = number(3)) effects_.shadowBlurRadius = *n;
    } else if (name == "GLOW") {
        if (arg(1)) effects_.glowColor = parseColour(*arg(1));
    }
}

bool RichTextEx::imageTag(const std::string& tag) {
    auto rest = after(tag, "img");
    if (!rest) return false;
    auto [size, file] = sizedName(*rest);
    const engine::Size shown = size.value_or(engine::Size(kImageSide, kImageSide));
    auto image = RichElementImage::create(0, {255, 255, 255}, 255, file, url_);
    image->setWidth(shown.width);
    image->setHeight(shown.height);
    pushElement(image);
    return true;
}

bool RichTextEx::imageUrlTag(const std::string& tag) {
    auto rest = after(tag, "imgurl");
    if (!rest) return false;
    addCustomNode(defaultImgCb(*this, *rest));
    return true;
}

void RichTextEx::otherTag(const std::string& tag) {
    if (callback_) {
        // A copy: the callback may set a new text on this label.
        TagCallback callback = callback_;
        addCustomNode(callback(tag, *this));
    }
    addCustomNode(defaultCb(tag, *this));
}

}  // namespace core
