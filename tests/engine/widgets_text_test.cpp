// Text sizes measured with the real TrueType font, wrapping in a text area,
// the estimate without a font, and text input widgets.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FontMetrics.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;

namespace {

// Fixture for text measuring and input. FontMetrics is one object for the whole process, and a
// test below points it at a font that does not exist. The default path is therefore put back after
// every test; otherwise later tests would measure with estimates.
class TextTest : public scenetest::SceneTest {
  protected:
    void TearDown() override {
        FontMetrics::instance().setDefaultFontPath(FontMetrics::DEFAULT_FONT);
        SceneTest::TearDown();
    }
};

TEST_F(TextTest, ChineseTextIsMeasuredWithTheRealFont) {
    if (!std::filesystem::exists(FontMetrics::DEFAULT_FONT))
        GTEST_SKIP() << "no CJK font on this machine";
    auto t = ui::Text::create("请输入金额", "", 24);
    // An empty font name stands for the default font, so this makes sure that the sizes below do
    // not come from the estimate.
    ASSERT_TRUE(FontMetrics::instance().hasRealFont("", 24));

    // The same numbers straight from SDL_ttf.
    ASSERT_EQ(TTF_WasInit() > 0, true);
    // A second handle on the same file at the same size gives numbers that do not pass through the
    // engine. SDL_ttf has to be initialised before a font can be opened, hence the check above.
    TTF_Font* f = TTF_OpenFont(FontMetrics::DEFAULT_FONT, 24);
    ASSERT_NE(f, nullptr);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, "请输入金额", &w, &h);
    // The widget's height is compared with the font's line spacing, not with the text height `h`
    // that TTF_SizeUTF8 returns.
    int skip = TTF_FontLineSkip(f);
    TTF_CloseFont(f);

    EXPECT_FLOAT_EQ(t->getContentSize().width, static_cast<float>(w));
    EXPECT_FLOAT_EQ(t->getContentSize().height, static_cast<float>(skip));
    // Characters are counted, not bytes: the five characters take 15 bytes in UTF-8.
    EXPECT_EQ(t->getStringLength(), 5u);
    // A font file that is not there falls back to the default font.
    t->setFontName("fonts/missing.ttf");
    EXPECT_FLOAT_EQ(t->getContentSize().width, static_cast<float>(w));
}

TEST_F(TextTest, TextAreaWrapsAndKeepsItsWidth) {
    auto t = ui::Text::create("一二三四五六七八九十", "", 20);
    float one = t->getAutoRenderSize().height;
    float full = t->getAutoRenderSize().width;
    // Ten characters of equal width fill `full`, so five need 0.5 of it and six 0.6; at 0.55 the
    // break falls after the fifth. The height 0 sets no limit, and the content height grows to two
    // lines.
    t->setTextAreaSize({full * 0.55f, 0});
    EXPECT_EQ(t->getLines(), (std::vector<std::string>{"一二三四五", "六七八九十"}));
    // The width stays that of the area, although the longer line takes just 0.5 of `full`.
    EXPECT_FLOAT_EQ(t->getContentSize().width, full * 0.55f);
    EXPECT_FLOAT_EQ(t->getContentSize().height, 2 * one);
}

// Texts from servers end their lines with "\r\n": one break, no carriage
// return left at the end of a line to be drawn as a missing glyph.
TEST_F(TextTest, CarriageReturnAndLineFeedIsOneLineBreak) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A break at the very end opens one more, empty line, so two breaks give three lines. Two
    // breaks in a row keep the empty line between them.
    const Case cases[] = {
        {"一等奖。\r\n二等奖。\r\n", {"一等奖。", "二等奖。", ""}},
        {"一\n二", {"一", "二"}},
        {"一\r\n\r\n二", {"一", "", "二"}},
    };
    // The widget and the rasterizer's splitLines must agree; if they split differently, the
    // measured size would not fit the drawn text.
    for (const Case& c : cases) {
        EXPECT_EQ(ui::Text::create(c.text, "", 20)->getLines(), c.lines) << c.text;
        EXPECT_EQ(render::splitLines(c.text), c.lines) << c.text;
    }
}

TEST_F(TextTest, WithoutAFontSizesAreEstimated) {
    FontMetrics::instance().setDefaultFontPath("/nonexistent/font.ttf");
    auto t = ui::Text::create("ab中", "", 20);
    EXPECT_FLOAT_EQ(t->getContentSize().width, 40);  // 10 + 10 + 20
    // The estimated line height is 1.2 times the font size: 20 * 1.2 = 24.
    EXPECT_FLOAT_EQ(t->getContentSize().height, 24);
}

TEST_F(TextTest, TextFieldLimitsCharactersMasksPasswordsAndReportsTheKeyboard) {
    auto scene = runScene();
    auto field = ui::TextField::create("手机号", "", 24);
    // Centred on (300, 300), the field covers x 200..400 and y 280..320, so the tap at (10, 10)
    // further down is clearly outside.
    field->setContentSize({200, 40});
    field->setPosition(300, 300);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    std::vector<ui::TextField::EventType> got;
    field->addEventListener([&](ui::TextField*, ui::TextField::EventType t) { got.push_back(t); });
    scene->addChild(field);
    EXPECT_EQ(field->getDisplayedText(), "手机号");

    director().injectTap({300, 300});
    EXPECT_TRUE(field->isAttachedWithIME());
    // Four characters but eight bytes in UTF-8; the limit of 4 counts characters, so all of it is
    // taken.
    director().injectText("中文ab");
    director().injectText("c");  // over the limit: dropped
    EXPECT_EQ(field->getString(), "中文ab");
    // Backspace removes one whole character and frees a place under the limit.
    director().injectBackspace();
    EXPECT_EQ(field->getString(), "中文a");
    field->setPasswordEnabled(true);
    // The mask has one star per character, so three stars for five bytes of text.
    EXPECT_EQ(field->getDisplayedText(), "***");

    director().injectTap({10, 10});  // elsewhere: the keyboard goes
    EXPECT_FALSE(field->isAttachedWithIME());
    using E = ui::TextField::EventType;
    // The dropped "c" leaves no second INSERT_TEXT, and switching the password mode on reports
    // nothing.
    EXPECT_EQ(got, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::DELETE_BACKWARD,
                                   E::DETACH_WITH_IME}));
}

// Three views of the same field are told apart here: getString is the text itself,
// getDisplayedText applies the mask or placeholder, and getDrawnText can add the cursor.
TEST_F(TextTest, TheCursorIsDrawnOnlyWhileOnAndAttached) {
    auto scene = runScene();
    auto field = ui::TextField::create("密码", "", 24);
    field->setContentSize({200, 40});
    field->setPosition(300, 300);
    scene->addChild(field);
    EXPECT_FALSE(field->isCursorEnabled());
    director().injectTap({300, 300});
    EXPECT_EQ(field->getDrawnText(), "密码");  // off by default
    field->setCursorEnabled(true);
    EXPECT_EQ(field->getDrawnText(), "|");  // the placeholder gives way
    director().injectText("ab");
    EXPECT_EQ(field->getDrawnText(), "ab|");
    field->setPasswordEnabled(true);
    EXPECT_EQ(field->getDrawnText(), "**|");
    EXPECT_EQ(field->getString(), "ab");  // never part of the text
    director().injectTap({10, 10});
    // Losing the keyboard takes the cursor away, while the mask stays.
    EXPECT_EQ(field->getDrawnText(), "**");
}

TEST_F(TextTest, EditBoxDelegateHearsBeganChangedEndedReturn) {
    auto scene = runScene();
    auto box = ui::EditBox::create({200, 40}, "input_bg.png");
    box->setPosition(300, 300);
    box->setMaxLength(3);
    box->setInputFlag(ui::EditBox::InputFlag::PASSWORD);
    std::vector<std::string> log;
    // The delegate's callbacks are given by position: began, changed, ended, return. Swapping two
    // of the same signature would compile and mix up the log.
    box->setDelegate(
        {[&](ui::EditBox*) { log.push_back("began"); },
         [&](ui::EditBox*, const std::string& text) { log.push_back("changed:" + text); },
         [&](ui::EditBox*) { log.push_back("ended"); },
         [&](ui::EditBox*) { log.push_back("return"); }});
    scene->addChild(box);
    director().injectTap({300, 300});
    // Text that runs over the limit is cut to what fits: "1234" becomes "123", with one change
    // event. The delegate gets the real text although the box shows stars.
    director().injectText("1234");
    EXPECT_EQ(box->getDisplayedText(), "***");
    // Enter closes the editing itself: "ended" comes before "return", and the keyboard focus is
    // given up.
    director().injectKey(KeyCode::KEY_ENTER, true);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(log, (std::vector<std::string>{"began", "changed:123", "ended", "return"}));
    EXPECT_EQ(director().getKeyboardFocus(), nullptr);
}

}  // namespace
