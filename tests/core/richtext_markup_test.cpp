// The markup of RichTextEx, read back as the elements the label pushed into
// the engine's rich-text widget.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/RichTextEx.h"
#include "engine/Label.h"
#include "tests/core/uiglobal_fixture.h"

namespace {

using core::RichTextEx;
using engine::ui::RichElement;
using engine::ui::RichElementCustomNode;
using engine::ui::RichElementImage;
using engine::ui::RichElementText;

// Six digits and the terminator take 7 of the 8 bytes as long as each channel is a byte. {168, 87,
// 16} gives "A85710".
std::string hex(const engine::Color3B& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

// %g drops trailing zeros, so 24.0f reads "24" and the expected strings need no decimals.
std::string number(float n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", n);
    return buf;
}

// The node a custom element shows: the wrapped node when it was wrapped.
engine::NodePtr shown(const RichElementCustomNode& e) {
    // A wrapper is recognised by its description "Node" together with exactly one child. An empty
    // plain node, such as the spacer made for a tab, fails the child test and is returned as it
    // is.
    const auto& node = e.getCustomNode();
    if (node->getDescription() == std::string("Node") && node->getChildrenCount() == 1)
        return node->getChildren()[0];
    return node;
}

// Turns an element into one line that the tables can compare. Flags and link are appended only
// when set, so an expected string without them also asserts that the element has neither. Each
// static_cast relies on the type just switched on.
std::string describe(const RichElement& element) {
    switch (element.getType()) {
        case RichElement::Type::TEXT: {
            const auto& e = static_cast<const RichElementText&>(element);
            std::string s = "T " + e.getText() + " #" + hex(e.getColor()) + " " +
                            number(e.getFontSize()) + " " + e.getFontName();
            if (e.getFlags() != 0) s += " f" + std::to_string(e.getFlags());
            if (!e.getUrl().empty()) s += " " + e.getUrl();
            return s;
        }
        case RichElement::Type::IMAGE: {
            const auto& e = static_cast<const RichElementImage&>(element);
            std::string s =
                "I " + e.getFilePath() + " " + number(e.getWidth()) + "x" + number(e.getHeight());
            if (!e.getUrl().empty()) s += " " + e.getUrl();
            return s;
        }
        case RichElement::Type::NEWLINE:
            return "NL";
        case RichElement::Type::CUSTOM: {
            const auto& e = static_cast<const RichElementCustomNode&>(element);
            auto node = shown(e);
            // The size comes from the outer node, which is what the element holds, while the
            // description comes from the node inside it.
            const auto size = e.getCustomNode()->getContentSize();
            std::string s = std::string("C ") + node->getDescription();
            if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
                s += " " + label->getString() + " #" + hex(label->getTextColor().rgb());
            return s + " " + number(size.width) + "x" + number(size.height);
        }
    }
    return "?";
}

// Keeps the order of the elements, so comparing with a whole list checks their number and sequence
// too.
std::vector<std::string> describe(const RichTextEx& label) {
    std::vector<std::string> out;
    for (const auto& e : label.getElements()) out.push_back(describe(*e));
    return out;
}

class RichTextMarkupTest : public uitest::UiFixture {
  protected:
    std::shared_ptr<RichTextEx> label = RichTextEx::create();
};

// One markup string and the lines describe() must give for it, in order. The style, entity and
// flag tables share this type.
struct MarkupCase {
    const char* markup;
    std::vector<std::string> elements;
};

// Colours, sizes, fonts and resets, with the app font "fzzyjt.TTF" at 24 in
// white as the defaults.
const MarkupCase kStyleCases[] = {
    {"<22><#A85710><NEWLINE>1.a", {"NL", "T 1.a #A85710 22 fzzyjt.TTF"}},
    {"<#F00>x<!>y", {"T x #FF0000 24 fzzyjt.TTF", "T y #FFFFFF 24 "}},
    {"<#A85>z", {"T z #AA8855 24 fzzyjt.TTF"}},
    {"<20><+4>a<*2>b</3>c",
     {"T a #FFFFFF 24 fzzyjt.TTF", "T b #FFFFFF 48 fzzyjt.TTF", "T c #FFFFFF 16 fzzyjt.TTF"}},
    {"<30><-6>a</0>b", {"T a #FFFFFF 24 fzzyjt.TTF", "T b #FFFFFF 24 fzzyjt.TTF"}},
    {"< 18 >a", {"T a #FFFFFF 18 fzzyjt.TTF"}},
    {"<font_hall.ttf>a</font>b<font other.ttf>c",
     {"T a #FFFFFF 24 hall.ttf", "T b #FFFFFF 24 hall.ttf", "T c #FFFFFF 24 other.ttf"}},
    // Neither a colour nor a size: ignored.
    {"<#12345>a<#GGG>b<>c",
     {"T a #FFFFFF 24 fzzyjt.TTF", "T b #FFFFFF 24 fzzyjt.TTF", "T c #FFFFFF 24 fzzyjt.TTF"}},
    // An open tag drops the rest.
    {"a<b", {"T a #FFFFFF 24 fzzyjt.TTF"}},
    {"a<#F00", {"T a #FFFFFF 24 fzzyjt.TTF"}},
    {"x\ny", {"T x #FFFFFF 24 fzzyjt.TTF", "NL", "T y #FFFFFF 24 fzzyjt.TTF"}},
    {"\tword", {"C Node 48x1", "T word #FFFFFF 24 fzzyjt.TTF"}},
    {"<10>\t<INDENT>", {"C Node 20x1", "C Node 20x1"}},
    {"a<NEWLINE_2>b", {"T a #FFFFFF 24 fzzyjt.TTF", "NL", "T b #FFFFFF 24 fzzyjt.TTF"}},
};

// Size tags work on the current size: <20><+4> gives 24, <*2> then gives 48 and </3> gives 16,
// while </0> leaves the size alone. Three-digit colours double each digit, so #A85 becomes
// #AA8855. After <!> the colour and size are the defaults again but the font name is empty, hence
// the trailing space in "T y #FFFFFF 24 ".
TEST_F(RichTextMarkupTest, TagsChangeTheStyleOfWhatFollows) {
    for (const auto& c : kStyleCases) {
        // Names the markup in a failure message, since all cases share the same expectation line.
        SCOPED_TRACE(c.markup);
        // Font and decoration outlast a text: each case on a fresh label.
        label = RichTextEx::create();
        label->setText(c.markup);
        EXPECT_EQ(describe(*label), c.elements);
    }
}

// Escaped markup is text: a server (or a player's nickname inside a
// server text) cannot make tags out of entities.
const MarkupCase kEntityCases[] = {
    {"&lt;#FF0000&gt;red", {"T <#FF0000>red #FFFFFF 24 fzzyjt.TTF"}},
    {"&lt;imgurl http://x/a.png&gt;", {"T <imgurl http://x/a.png> #FFFFFF 24 fzzyjt.TTF"}},
    {"Tom &amp; Jerry&nbsp;&quot;2&quot; &#039;x&#039;",
     {"T Tom & Jerry \"2\" 'x' #FFFFFF 24 fzzyjt.TTF"}},
    {"<copy &lt;b&gt;>", {"C Label <b> #FFFFFF 0x0"}},
};

// Tags are recognised before entities are decoded, so a decoded "<" can't open one. The copy case
// shows that a tag's argument is decoded as well: its word comes out as "<b>".
TEST_F(RichTextMarkupTest, EscapedMarkupStaysText) {
    for (const auto& c : kEntityCases) {
        SCOPED_TRACE(c.markup);
        // Font and decoration outlast a text: each case on a fresh label.
        label = RichTextEx::create();
        label->setText(c.markup);
        // A changeable copy, because the loop below cuts a label's entry at its last space and
        // appends a fixed size. "C Label <b> #FFFFFF 31x28" would become "C Label <b> #FFFFFF
        // 0x0".
        auto elements = describe(*label);
        // Label sizes depend on the font: compare without them.
        for (auto& e : elements)
            if (e.rfind("C Label", 0) == 0) e = e.substr(0, e.rfind(' ')) + " 0x0";
        EXPECT_EQ(elements, c.elements);
    }
}

const MarkupCase kFlagCases[] = {
    {"<flag_BOLD>a<flag END>b", {"T a #FFFFFF 24 fzzyjt.TTF f2", "T b #FFFFFF 24 fzzyjt.TTF"}},
    {"<flag ITALICS>a<flag_UNDERLINE>b<flag STRIKETHROUGH>c",
     {"T a #FFFFFF 24 fzzyjt.TTF f1", "T b #FFFFFF 24 fzzyjt.TTF f4",
      "T c #FFFFFF 24 fzzyjt.TTF f8"}},
    {"<flag URL http://hall/act>a<flag URL>b",
     {"T a #FFFFFF 24 fzzyjt.TTF f16 http://hall/act",
      "T b #FFFFFF 24 fzzyjt.TTF f16 http://hall/act"}},
    {"<flag WOBBLE>a", {"T a #FFFFFF 24 fzzyjt.TTF"}},
    {"<flag_GLOW #0F0>a", {"T a #FFFFFF 24 fzzyjt.TTF f128"}},
};

// The number after "f" is the flag value, with one bit for each decoration. A new flag tag
// replaces the previous one: ITALICS followed by UNDERLINE gives f4, not f5. A URL flag without an
// address keeps the earlier link, END clears the flag, and an unknown name leaves the text
// undecorated.
TEST_F(RichTextMarkupTest, FlagTagsSetOneDecorationAtATime) {
    for (const auto& c : kFlagCases) {
        SCOPED_TRACE(c.markup);
        // Font and decoration outlast a text: each case on a fresh label.
        label = RichTextEx::create();
        label->setText(c.markup);
        EXPECT_EQ(describe(*label), c.elements);
    }
}

TEST_F(RichTextMarkupTest, FlagArgumentsSetTheEffectsAndMissingOnesKeepThem) {
    label->setText("<flag OUTLINE #F00 3>a<flag SHADOW #00F 4*-4 5>b<flag SHADOW #1234 7>c");
    const auto& els = label->getElements();
    // Stops the test here on a wrong count, as the lines below index the elements directly.
    ASSERT_EQ(els.size(), 3u);
    // Each text element carries the effects in force when it was pushed, so the later SHADOW tags
    // don't alter what is read for the first one.
    const auto& a = static_cast<const RichElementText&>(*els[0]).getEffects();
    EXPECT_EQ(a.outlineColor, engine::Color3B(255, 0, 0));
    EXPECT_EQ(a.outlineSize, 3);
    const auto& b = static_cast<const RichElementText&>(*els[1]).getEffects();
    EXPECT_EQ(b.shadowColor, engine::Color3B(0, 0, 255));
    EXPECT_FLOAT_EQ(b.shadowOffset.width, 4);
    EXPECT_FLOAT_EQ(b.shadowOffset.height, -4);
    EXPECT_EQ(b.shadowBlurRadius, 5);
    // A colour of another length is black; an offset without "*" keeps the
    // current one, and so does a missing blur radius.
    const auto& c = static_cast<const RichElementText&>(*els[2]).getEffects();
    EXPECT_EQ(c.shadowColor, engine::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(c.shadowOffset.width, 4);
    EXPECT_EQ(c.shadowBlurRadius, 5);
    // The outline size set by the first tag survives two shadow tags: a flag tag changes the
    // settings of its own effect and leaves the others.
    EXPECT_EQ(c.outlineSize, 3);
}

TEST_F(RichTextMarkupTest, CreateOptionsAreTheDefaults) {
    RichTextEx::Options options;
    options.textColor = {10, 20, 30};
    options.text = "<#F00>kept";
    options.fontSize = 30;
    options.flag = "OUTLINE";
    options.outlineSize = 4;
    auto custom = RichTextEx::create(options);
    // The initial text is only kept.
    EXPECT_TRUE(custom->getElements().empty());
    EXPECT_EQ(custom->getLastText(), "<#F00>kept");
    custom->setText("a<!>b");
    // The colour {10, 20, 30} reads 0A141E in hex, and f32 is the OUTLINE flag from the options.
    // After <!> the second text returns to the colour and size of the options, not to white at 24,
    // and loses the flag and the font name.
    EXPECT_EQ(describe(*custom),
              (std::vector<std::string>{"T a #0A141E 30 fzzyjt.TTF f32", "T b #0A141E 30 "}));
    EXPECT_EQ(
        static_cast<const RichElementText&>(*custom->getElements()[0]).getEffects().outlineSize, 4);
    // A flag name that isn't known counts as no flag, and the label is still created.
    options.flag = "SPARKLE";
    EXPECT_EQ(RichTextEx::create(options)->getCurrentFlags(), 0u);
    auto usual = RichTextEx::create({1, 2, 3}, 20);
    usual->setText("u");
    EXPECT_EQ(describe(*usual), std::vector<std::string>{"T u #010203 20 fzzyjt.TTF"});
}

TEST_F(RichTextMarkupTest, ImageTagsTakeASizeAndTheLink) {
    // Only a size written with "*" is used. In <img 30 a b.png> the lone 30 is skipped, the size
    // stays at the default 50x50, and the rest is the file name with its space. The link set by
    // the URL flag passes to the image that follows it.
    label->setText(
        "<img 30*30 icon.png><img icon.png><img 30 a b.png><flag URL http://l><img_x.png>");
    EXPECT_EQ(describe(*label),
              (std::vector<std::string>{"I icon.png 30x30", "I icon.png 50x50", "I a b.png 50x50",
                                        "I x.png 50x50 http://l"}));
}

TEST_F(RichTextMarkupTest, WordTagsMakeLabelsInTheCurrentStyle) {
    label->setText("<#00F><30><blink NEW><blink><copy_hi><rotate R><scale S><bogus tag>");
    const auto& els = label->getElements();
    // Four labels from six word-like tags: a blink without a word and an unknown tag without a
    // callback add nothing. <copy_hi> shows that an underscore separates name and word as a space
    // does.
    ASSERT_EQ(els.size(), 4u);
    std::vector<std::string> words;
    for (const auto& e : els) {
        auto node = shown(static_cast<const RichElementCustomNode&>(*e));
        auto word = std::dynamic_pointer_cast<engine::Label>(node);
        ASSERT_TRUE(word);
        words.push_back(word->getString());
        EXPECT_EQ(word->getTextColor(), engine::Color4B(0, 0, 255, 255));
        EXPECT_FLOAT_EQ(word->getFontSize(), 30);
        // Wrapped so that the element's corner is the label's corner.
        EXPECT_EQ(e->getType(), RichElement::Type::CUSTOM);
        EXPECT_NE(static_cast<const RichElementCustomNode&>(*e).getCustomNode(), node);
    }
    EXPECT_EQ(words, (std::vector<std::string>{"NEW", "hi", "R", "S"}));
}

TEST_F(RichTextMarkupTest, AnimatedWordsMoveForEver) {
    scene->addChild(label);
    label->setText("<blink B><rotate R><scale S>");
    // Looks through the wrapper to the word itself, since it is the word that is animated.
    auto word = [&](size_t i) {
        return shown(static_cast<const RichElementCustomNode&>(*label->getElements()[i]));
    };
    auto blink = word(0), rotate = word(1), scale = word(2);
    int blinks = 0;
    bool wasVisible = blink->isVisible();
    // 585 frames of 1/60 s make 9.75 s, which stops short of the end of the ten-second round, so a
    // blink from the next round can't be counted.
    for (int frame = 0; frame < 585; ++frame) {
        advance(1.0 / 60);
        // Counts changes from visible to hidden, so a blink that stays hidden for several frames
        // counts once.
        if (wasVisible && !blink->isVisible()) ++blinks;
        wasVisible = blink->isVisible();
        // Frame numbers start at 0, so after frame 59 sixty steps have passed. The rotation has
        // reached 50 degrees, and the scale is at the bottom of its swing; it is back at 1 after
        // two seconds.
        if (frame == 59) {  // one second
            EXPECT_NEAR(rotate->getRotation(), 50, 0.5);
            EXPECT_NEAR(scale->getScale(), 0.1, 0.01);
        }
        if (frame == 119) {
            EXPECT_NEAR(scale->getScale(), 1.0, 0.01);
        }
    }
    // One blink a second, ten in the round of ten seconds.
    EXPECT_EQ(blinks, 10);
    // Adds the missing 1.25 s to reach 11 s, past the ten-second round. At 50 degrees a second the
    // angle must be 550, so it keeps adding up rather than starting again from 0.
    advance(11 - 585.0 / 60);
    EXPECT_NEAR(rotate->getRotation(), 550, 1);
}

TEST_F(RichTextMarkupTest, UnknownTagsGoToTheCallbackThenToTheWordTags) {
    std::vector<std::string> asked;
    auto marker = engine::Node::create();
    marker->setContentSize({12, 8});
    // The callback receives the tag's whole text without the brackets. A node it returns becomes
    // the element; null passes the tag on to the word tags, so "copy c" is asked about and still
    // becomes a label.
    label->setText("<hero 7>x<copy c>", [&](const std::string& tag, RichTextEx& owner) {
        asked.push_back(tag);
        EXPECT_EQ(&owner, label.get());
        return tag == "hero 7" ? marker : nullptr;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"hero 7", "copy c"}));
    const auto elements = describe(*label);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0], "C Node 12x8");
    EXPECT_EQ(elements[1], "T x #FFFFFF 24 fzzyjt.TTF");
    // Compares the beginning only, because the label's size at the end of the line depends on the
    // font.
    EXPECT_EQ(elements[2].rfind("C Label c", 0), 0u);
}

TEST_F(RichTextMarkupTest, ASecondTextReplacesTheFirstAndKeepsItsFont) {
    // The second text starts with the default colour and size again, but the font and the BOLD
    // flag carry over. The old text and image elements are removed.
    label->setText("<font_a.ttf><#F00><30><flag BOLD>one<img i.png>");
    // An element of the caller's own stays.
    auto own = engine::ui::RichElementNewLine::create(0, {255, 255, 255}, 255);
    // Pushed straight into the widget and not through setText, so the label doesn't count it among
    // the elements to replace. It ends up first once the others are gone.
    label->pushBackElement(own);
    label->setText("two");
    ASSERT_EQ(label->getElements().size(), 2u);
    EXPECT_EQ(label->getElements()[0], own);
    EXPECT_EQ(describe(*label->getElements()[1]), "T two #FFFFFF 24 a.ttf f2");
    EXPECT_EQ(label->getLastText(), "two");
}

TEST_F(RichTextMarkupTest, DefaultFontAndColourApplyToLaterTexts) {
    // Both defaults are set before the text, as they are used while it is parsed. <!> brings back
    // the default colour {1, 2, 3}, but not the default font: the name is empty after it.
    label->setDefaultFont("b.ttf");
    label->setDefaultFontColor({1, 2, 3});
    label->setText("x<#FFF>y<!>z");
    EXPECT_EQ(describe(*label),
              (std::vector<std::string>{"T x #010203 24 b.ttf", "T y #FFFFFF 24 b.ttf",
                                        "T z #010203 24 "}));
}

TEST_F(RichTextMarkupTest, CustomNodesSitByTheirLowerLeftCorner) {
    auto centred = engine::Node::create();
    centred->setContentSize({40, 20});
    centred->setAnchorPoint({0.5f, 0.5f});
    auto cornered = engine::Node::create();
    cornered->setContentSize({10, 10});
    // The centred node gets a wrapper of its own size and is placed at half of it, (20, 10) for
    // 40x20, so that its lower-left corner lies on the wrapper's origin. The second node is used
    // directly, without a wrapper. Null adds no element, which is why three calls give two.
    label->addCustomNode(centred);
    label->addCustomNode(cornered);
    label->addCustomNode(nullptr);
    const auto& els = label->getElements();
    ASSERT_EQ(els.size(), 2u);
    const auto& wrapper = static_cast<const RichElementCustomNode&>(*els[0]).getCustomNode();
    EXPECT_NE(wrapper, centred);
    EXPECT_EQ(centred->getParent(), wrapper.get());
    EXPECT_FLOAT_EQ(wrapper->getContentSize().width, 40);
    EXPECT_FLOAT_EQ(centred->getPositionX(), 20);
    EXPECT_FLOAT_EQ(centred->getPositionY(), 10);
    EXPECT_EQ(static_cast<const RichElementCustomNode&>(*els[1]).getCustomNode(), cornered);
}

TEST_F(RichTextMarkupTest, MultiLineModeWrapsInsideTheGivenWidth) {
    const std::string text = "一段需要折行显示的比较长的文字";
    label->setText(text);
    EXPECT_EQ(label->getLineCount(), 1u);
    // Measured while the text is still on one line; the wrapping width below is derived from it.
    const float oneLine = label->getContentSize().width;
    label->setMultiLineMode(true).setContentSize({oneLine / 3, 0});
    // A third of the width needs at least three lines, and possibly more, since a line may break
    // before it is full.
    EXPECT_GE(label->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, oneLine / 3);
    label->setMultiLineMode(false);
    EXPECT_EQ(label->getLineCount(), 1u);
    // Leaving the mode drops the given width: the label takes its measured one-line width again.
    EXPECT_FLOAT_EQ(label->getContentSize().width, oneLine);
}

struct EntityCase {
    const char* in;
    const char* out;
};

TEST(RichTextEntities, DecodeAndEncodeInTheirOrder) {
    // &amp; is decoded before &lt;, so "&amp;lt;" first becomes "&lt;" and then "<". The &amp;
    // step makes a single pass, which is why "&amp;amp;" stops at "&amp;".
    const EntityCase decode[] = {
        {"&amp;lt;", "<"},
        {"&lt;b&gt; &quot;q&quot; &#039;a&#039;&nbsp;x", "<b> \"q\" 'a' x"},
        {"&amp;amp;", "&amp;"},
        {"plain", "plain"},
    };
    for (const auto& c : decode) EXPECT_EQ(RichTextEx::htmlDecode(c.in), c.out) << c.in;
    // The ampersands of the entities being written are not escaped again: "<" gives "&lt;", not
    // "&amp;lt;".
    EXPECT_EQ(RichTextEx::htmlEncode("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&#039;");
    EXPECT_EQ(RichTextEx::htmlDecode(RichTextEx::htmlEncode("<#F00>&amp;")), "<#F00>&amp;");
}

}  // namespace
