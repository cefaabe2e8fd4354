#include "engine/ui/RichText.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine::ui {

std::shared_ptr<RichText> RichText::create() { return std::make_shared<RichText>(); }

RichText::RichText() = default;

void RichText::pushBackElement(const RichElementPtr& e) {
    markPaintDirty();
    if (!e) return;
    elements_.push_back(e);
    formatText();
}

void RichText::insertElement(const RichElementPtr& e, size_t index) {
    markPaintDirty();
    if (!e) return;
    elements_.insert(elements_.begin() + static_cast<long>(std::min(index, elements_.size())), e);
    formatText();
}

void RichText::removeElement(size_t index) {
    markPaintDirty();
    if (index >= elements_.size()) return;
    elements_.erase(elements_.begin() + static_cast<long>(index));
    formatText();
}

void RichText::removeElement(const RichElementPtr& e) {
    markPaintDirty();
    auto it = std::find(elements_.begin(), elements_.end(), e);
    if (it == elements_.end()) return;
    elements_.erase(it);
    formatText();
}

void RichText::removeAllElements() {
    markPaintDirty();
    elements_.clear();
    formatText();
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    markPaintDirty();
    Widget::ignoreContentAdaptWithSize(ignore);
    formatText();
}

void RichText::setContentSize(const Size& size) {
    wanted_ = size;
    Widget::setContentSize(size);
    formatText();
}

const Size& RichText::getContentSize() const { return Widget::getContentSize(); }

size_t RichText::getLineCount() const { return lines_; }

namespace {
std::shared_ptr<Label> textFragment(const RichElementText& e, const std::string& text) {
    auto l = Label::createWithTTF(text, e.getFontName(), e.getFontSize());
    l->setAnchorPoint({0, 0});
    // The colour is the text's own; the node colour stays white, since the
    // renderer multiplies the two.
    l->setTextColor(Color4B(e.getColor(), 255));
    l->setOpacity(e.getOpacity());
    const auto& fx = e.getEffects();
    if (e.getFlags() & RichElementText::OUTLINE_FLAG)
        l->enableOutline(Color4B(fx.outlineColor, 255), fx.outlineSize);
    if (e.getFlags() & RichElementText::SHADOW_FLAG) {
        l->enableShadow(Color4B(fx.shadowColor, 255), fx.shadowOffset, fx.shadowBlurRadius);
    }
    if (e.getFlags() & RichElementText::GLOW_FLAG) l->enableGlow(Color4B(fx.glowColor, 255));
    return l;
}
}  // namespace

void RichText::layoutLines(std::vector<std::vector<Fragment>>& lines) {
    markPaintDirty();
    auto& fm = FontMetrics::instance();
    bool wrap = !ignoreSize_ && wanted_.width > 0;
    float maxW = wanted_.width;
    float x = 0;
    lines.emplace_back();
    auto newLine = [&] {
        lines.emplace_back();
        x = 0;
    };
    auto place = [&](Fragment p) {
        if (wrap && x > 0 && x + p.width > maxW) newLine();
        x += p.width;
        lines.back().push_back(std::move(p));
    };
    for (const auto& el : elements_) {
        switch (el->getType()) {
            case RichElement::Type::NEWLINE:
                newLine();
                break;
            case RichElement::Type::TEXT: {
                const auto& e = static_cast<const RichElementText&>(*el);
                std::string rest = e.getText();
                while (true) {
                    auto nl = rest.find('\n');
                    std::string run = rest.substr(0, nl);
                    // Fill what is left of the line, then carry on at the next one.
                    while (!run.empty()) {
                        std::string part = run;
                        if (wrap) {
                            float room = maxW - x;
                            auto chars = utf8::chars(run);
                            std::string fit;
                            for (const auto& c : chars) {
                                if (fm.measureLine(fit + c, e.getFontName(), e.getFontSize())
                                        .width > room)
                                    break;
                                fit += c;
                            }
                            if (fit.empty() && x > 0) {
                                newLine();
                                continue;
                            }
                            if (fit.empty())
                                fit = chars.front();  // one character wider than the line
                            part = fit;
                        }
                        Size s = fm.measureLine(part, e.getFontName(), e.getFontSize());
                        Fragment p{textFragment(e, part), s.width, s.height};
                        x += p.width;
                        lines.back().push_back(std::move(p));
                        run = run.substr(part.size());
                        if (!run.empty()) newLine();
                    }
                    if (nl == std::string::npos) break;
                    newLine();
                    rest = rest.substr(nl + 1);
                }
                break;
            }
            case RichElement::Type::IMAGE: {
                const auto& e = static_cast<const RichElementImage&>(*el);
                bool frame = e.getTextureResType() == TextureResType::PLIST;
                auto sprite = std::make_shared<Sprite>();
                if (frame)
                    sprite->setSpriteFrame(e.getFilePath());
                else
                    sprite->setTexture(e.getFilePath());
                Size own = ImageInfo::pictureSize(e.getFilePath(), frame).value_or(Size());
                Size s{e.getWidth() >= 0 ? e.getWidth() : own.width,
                       e.getHeight() >= 0 ? e.getHeight() : own.height};
                sprite->setContentSize(s);
                sprite->setAnchorPoint({0, 0});
                sprite->setColor(e.getColor());
                sprite->setOpacity(e.getOpacity());
                place({sprite, s.width, s.height});
                break;
            }
            case RichElement::Type::CUSTOM: {
                const auto& e = static_cast<const RichElementCustomNode&>(*el);
                if (!e.getCustomNode()) break;
                Rect box = e.getCustomNode()->getBoundingBox();
                place({e.getCustomNode(), box.size.width, box.size.height});
                break;
            }
        }
    }
}

void RichText::formatText() {
    markPaintDirty();
    for (const auto& r : renderers_) {
        // Custom nodes belong to the caller: detach them without cleanup.
        if (r->getParent() == this) removeRealChild(r, false);
    }
    renderers_.clear();
    std::vector<std::vector<Fragment>> lines;
    layoutLines(lines);
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    lines_ = elements_.empty() ? 0 : lines.size();

    std::vector<float> heights;
    float total = 0, widest = 0, lastHeight = 0;
    for (const auto& line : lines) {
        float h = 0, w = 0;
        for (const auto& p : line) {
            h = std::max(h, p.height);
            w += p.width;
        }
        if (line.empty()) h = lastHeight;  // an empty line is as tall as the one before
        lastHeight = h;
        heights.push_back(h);
        total += h;
        widest = std::max(widest, w);
    }
    if (lines.size() > 1) total += verticalSpace_ * static_cast<float>(lines.size() - 1);

    Size size = ignoreSize_ ? Size(widest, total) : Size(wanted_.width, total);
    Node::setContentSize(size);

    float y = total;
    for (size_t i = 0; i < lines.size(); ++i) {
        y -= heights[i];
        float x = 0;
        for (auto& p : lines[i]) {
            Vec2 ap = p.node->isIgnoreAnchorPointForPosition() ? Vec2()
                                                               : p.node->getAnchorPointInPoints();
            p.node->setPosition(x + ap.x * p.node->getScaleX(), y + ap.y * p.node->getScaleY());
            x += p.width;
            if (p.node->getParent()) p.node->removeFromParentAndCleanup(false);
            addRealChild(p.node, 0, std::nullopt, std::nullopt);
            renderers_.push_back(p.node);
        }
        y -= verticalSpace_;
    }
}

}  // namespace engine::ui
