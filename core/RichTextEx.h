#pragma once
// The label for texts that servers configure (noble privileges, marquee
// messages, mail, market and activity texts). They carry a small tag
// markup for colour, size, font, decoration, images, line breaks and a few
// animated words:
//
//     auto label = core::RichTextEx::create({255, 255, 255}, 22);
//     label->setText("<#F00>红色<!>默认 <img 30*30 icon.png> <blink NEW>");
//
// Tags, tried in this order: "#RGB"/"#RRGGBB" colour; "!" reset (default
// colour and size, system font, no decoration); "+n" "-n" "*n" "/n" size
// arithmetic; "n" size; "font name"; "flag NAME args"; "img [W*H ]file";
// "imgurl [W*H ]name-or-URL"; anything else goes to the caller's callback and
// then to defaultCb (the word tags "blink", "rotate", "scale", "copy" and
// "NEWLINE", "INDENT"). A newline breaks the line, a tab indents by twice
// the font size. In tags and text runs the entities of htmlDecode are
// decoded; markup that arrives escaped ("&lt;#F00&gt;") stays text, so text
// that a player typed cannot turn into tags.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace core {

class RichTextEx : public engine::ui::RichText {
  public:
    // The label's own handler for tags the markup does not know: it may
    // give a node to show in the tag's place.
    using TagCallback = std::function<engine::NodePtr(const std::string& tag, RichTextEx& label)>;

    static constexpr const char* kDefaultFont = "fzzyjt.TTF";
    static constexpr float kDefaultFontSize = 24;

    // Everything left out takes its default. The initial text is only kept:
    // nothing shows until setText.
    struct Options {
        engine::Color3B textColor{255, 255, 255};
        std::string text;
        std::string font = kDefaultFont;
        float fontSize = kDefaultFontSize;
        // A name of the decoration table ("BOLD", "OUTLINE", ...); any other: none.
        std::string flag;
        std::string url;
        engine::Color3B outlineColor{255, 255, 255};
        int outlineSize = 2;
        engine::Color3B shadowColor{0, 0, 0};
        engine::Size shadowOffset{2, -2};
        int shadowBlurRadius = 0;
        engine::Color3B glowColor{255, 255, 255};
    };

    static std::shared_ptr<RichTextEx> create();
    static std::shared_ptr<RichTextEx> create(const Options& options);
    // What nearly every caller gives: the colour and the size, some the font.
    static std::shared_ptr<RichTextEx> create(const engine::Color3B& textColor, float fontSize,
                                              const std::string& font = kDefaultFont);
    RichTextEx() = default;
    const char* getDescription() const override { return "RichTextEx"; }

    // Replaces the elements of the previous text with the parsed text. The
    // colour and size start from the defaults; font, decoration, link,
    // outline, shadow and glow carry over from the previous text.
    RichTextEx& setText(const std::string& text, TagCallback callback = {});
    // On: wrap inside the content size the caller sets. Off: one line whose
    // size follows the text.
    RichTextEx& setMultiLineMode(bool on);
    void setDefaultFont(const std::string& font);
    void setDefaultFontColor(const engine::Color3B& color);

    // "&amp;" "&gt;" "&lt;" "&#039;" "&quot;" "&nbsp;", in that order.
    static std::string htmlDecode(const std::string& text);
    // "&" '"' "'" "<" ">", in that order.
    static std::string htmlEncode(const std::string& text);
    // The value of a decoration name; 0 for a name outside the table.
    static uint32_t flagValue(const std::string& name);

    // Appends a node as an element, its lower left corner where the element
    // starts; nothing without a node.
    void addCustomNode(const engine::NodePtr& node);
    // The word tags; nothing for any other tag.
    static engine::NodePtr defaultCb(const std::string& tag, RichTextEx& label);
    // The "imgurl" image: a loaded frame, a file, or a picture fetched by
    // URL into an image widget; nothing otherwise.
    static engine::NodePtr defaultImgCb(RichTextEx& label, const std::string& imageTag);

    // The current style, as the tags have left it.
    const engine::Color3B& getCurrentColor() const { return color_; }
    float getCurrentFontSize() const { return fontSize_; }
    const std::string& getCurrentFont() const { return font_; }
    uint32_t getCurrentFlags() const { return flags_; }
    const std::string& getCurrentUrl() const { return url_; }
    // The text given last (to create or setText).
    const std::string& getLastText() const { return lastText_; }

  private:
    void pushElement(const engine::ui::RichElementPtr& element);
    void pushRun(std::string& run);
    void pushIndent();
    void pushNewLine();
    void handleTag(const std::string& tag);
    bool colourTag(const std::string& tag);
    bool resetTag(const std::string& tag);
    bool sizeArithmeticTag(const std::string& tag);
    bool sizeTag(const std::string& tag);
    bool fontTag(const std::string& tag);
    bool flagTag(const std::string& tag);
    bool imageTag(const std::string& tag);
    bool imageUrlTag(const std::string& tag);
    void otherTag(const std::string& tag);
    void applyFlag(const std::vector<std::string>& words);

    engine::Color3B defaultColor_{255, 255, 255};
    float defaultFontSize_ = kDefaultFontSize;
    engine::Color3B color_{255, 255, 255};
    float fontSize_ = kDefaultFontSize;
    std::string font_ = kDefaultFont;
    uint32_t flags_ = 0;
    std::string url_;
    engine::ui::RichTextEffects effects_;
    std::vector<engine::ui::RichElementPtr> pushed_;
    std::string lastText_;
    TagCallback callback_;
};

}  // namespace core
