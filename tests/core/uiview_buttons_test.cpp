// Buttons of the screen base: the text styles and the tab switch, and the
// common button touch onCustomTouch with its press scale and click report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/core/uiview_fixture.h"
#include "tests/support/Touch.h"

namespace uiviewtest {
namespace {

// Button helpers are called directly on hand-made buttons, with no screen object involved. The
// style and tab tests only read back label colours and widget state, while the touch tests put a
// button into the running scene and inject the phases of a touch one by one. The report test boots
// the whole app on the Android host instead, so that calls crossing the bridge can be counted.
// Labels are found by the name Text_1, and colourOf and shadowOf dereference the result unchecked,
// so they need buttons built by labelledButton.
std::shared_ptr<engine::ui::Button> labelledButton(const std::string& name) {
    auto button = engine::ui::Button::create();
    button->setName(name);
    button->setContentSize({120, 60});
    auto label = engine::ui::Text::create("tab");
    label->setName("Text_1");
    button->addChild(label);
    return button;
}

engine::Color4B colourOf(const engine::ui::Button& button) {
    return button.getChildByName<engine::ui::Text>("Text_1")->getTextColor();
}

engine::Color4B shadowOf(const engine::ui::Button& button) {
    return button.getChildByName<engine::ui::Text>("Text_1")->getStyle().shadowColor;
}

// Both style names are passed to the helper in each case; enabled decides which of them the
// expected text and shadow colours belong to.
struct StyleCase {
    const char* name;
    bool enabled;
    const char* normal;
    const char* disabled;
    engine::Color4B text;
    engine::Color4B shadow;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class ButtonStyleTest : public ViewFixture, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ButtonStyleTest, TheLabelTakesTheStyleOfTheButtonsState) {
    const StyleCase& c = GetParam();
    auto button = labelledButton("b");
    // Has to come before the colour call, which picks the style from the state the button has at
    // that moment.
    button->setEnabled(c.enabled);
    core::CXUiViewBase::onTouchChangeColor(button, c.normal, c.disabled);
    EXPECT_EQ(colourOf(*button), c.text);
    EXPECT_EQ(shadowOf(*button), c.shadow);
    const auto& style = button->getChildByName<engine::ui::Text>("Text_1")->getStyle();
    EXPECT_TRUE(style.shadow);
    // The offset is the same for all four styles; only the colours differ.
    EXPECT_EQ(style.shadowOffset.width, 1);
    EXPECT_EQ(style.shadowOffset.height, -1);
}

// Each pair of names runs once enabled and once disabled, so picking the wrong name of a pair
// shows up as a wrong colour.
INSTANTIATE_TEST_SUITE_P(
    Styles, ButtonStyleTest,
    ::testing::Values(
        StyleCase{"EnabledBlue", true, "blue", "yellow", {49, 123, 191, 255}, {0, 246, 255, 255}},
        StyleCase{
            "DisabledYellow", false, "blue", "yellow", {173, 104, 1, 255}, {255, 240, 147, 255}},
        StyleCase{"EnabledGreen", true, "green", "gray", {1, 144, 20, 255}, {201, 255, 113, 255}},
        StyleCase{
            "DisabledGray", false, "green", "gray", {123, 123, 123, 255}, {214, 214, 214, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewFixture, ATabSwitchSelectsByNameAndBuildsEachPageOnce) {
    std::vector<core::TabEntry> tabs;
    int built = 0;
    for (const char* name : {"tab_a", "tab_b", "tab_c"}) {
        core::TabEntry tab;
        tab.btn = labelledButton(name);
        tab.node = engine::Node::create();
        // The factory counts its calls, so a page built too early or a second time changes the
        // total.
        tab.create = [&built] {
            ++built;
            return engine::Node::create();
        };
        tabs.push_back(tab);
    }
    // Another widget of the same name stands for the pressed tab.
    auto pressed = labelledButton("tab_b");
    // The second round presses a tab that is already selected and has its page, which must change
    // nothing and build nothing.
    for (int round = 0; round < 2; ++round) {
        core::CXUiViewBase::onTouchOneSeleted(pressed, tabs);
        for (size_t i = 0; i < tabs.size(); ++i) {
            const bool selected = i == 1;
            SCOPED_TRACE(tabs[i].btn->getName());
            // The selected tab is disabled, so it cannot be pressed again, and its label takes the
            // disabled style.
            EXPECT_EQ(tabs[i].btn->isEnabled(), !selected);
            EXPECT_EQ(tabs[i].node->isVisible(), selected);
            // The selected tab shows the text colour of the DisabledYellow case above, the others
            // that of EnabledBlue. The cast is valid because each tab's button came from
            // labelledButton.
            EXPECT_EQ(
                colourOf(static_cast<engine::ui::Button&>(*tabs[i].btn)),
                selected ? engine::Color4B(173, 104, 1, 255) : engine::Color4B(49, 123, 191, 255));
        }
    }
    // One call in two rounds: the page is made on the first selection and reused on the second.
    EXPECT_EQ(built, 1);
    ASSERT_NE(tabs[1].createNode, nullptr);
    // The built page hangs under the tab's own node, so showing or hiding that node carries the
    // page with it.
    EXPECT_EQ(tabs[1].createNode->getParent(), tabs[1].node.get());
    // A tab that was never selected has no page yet.
    EXPECT_EQ(tabs[0].createNode, nullptr);
}

class CustomTouchTest : public ViewFixture {
  protected:
    // Stands in the middle of the 1136 x 640 display. layoutScale plays the part of a scale set by
    // the layout, to tell absolute press scales from relative ones.
    std::shared_ptr<engine::ui::Button> addButton(float layoutScale = 1) {
        auto button = engine::ui::Button::create();
        button->setName("btn");
        button->setContentSize({200, 100});
        button->setPosition(568, 320);
        button->setScale(layoutScale);
        scene->addChild(button);
        return button;
    }
    engine::Director& director() { return engine::Director::getInstance(); }
};

TEST_F(CustomTouchTest, APressShrinksTheWidgetAndAReleaseOnItCallsAtScaleOne) {
    // The layout shows it larger; the press scales are absolute.
    auto button = addButton(1.2f);
    std::vector<float> scalesAtCall;
    core::onCustomTouch(button,
                        [&](engine::ui::Widget& w) { scalesAtCall.push_back(w.getScale()); });
    director().injectTouch(engine::TouchPhase::BEGAN, {568, 320});
    // A scale relative to the layout would give 1.2 * 0.9 = 1.08 here.
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    director().injectTouch(engine::TouchPhase::MOVED, {570, 322});
    // Moving within the button brings it to 1.0 and not back to the 1.2 it started with.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    director().injectTouch(engine::TouchPhase::ENDED, {570, 322});
    // The single element proves two things: the callback ran once, and the scale was 1 at that
    // time.
    EXPECT_EQ(scalesAtCall, std::vector<float>{1.0f});
}

TEST_F(CustomTouchTest, AReleaseOffTheWidgetCallsNothingAndWithoutScalingTheScaleStays) {
    auto button = addButton(1.2f);
    int calls = 0;
    core::onCustomTouch(
        button, [&](engine::ui::Widget&) { ++calls; }, false);
    director().injectTouch(engine::TouchPhase::BEGAN, {568, 320});
    EXPECT_FLOAT_EQ(button->getScale(), 1.2f);
    // At scale 1.2 the button covers 240 x 120 around (568, 320), so (100, 100) is clearly off it.
    director().injectTouch(engine::TouchPhase::MOVED, {100, 100});
    director().injectTouch(engine::TouchPhase::ENDED, {100, 100});
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(button->getScale(), 1.2f);
    // The same button still answers a proper tap, so the zero above came from the release point
    // and not from a missing handler.
    ASSERT_TRUE(tap("btn"));
    EXPECT_EQ(calls, 1);
}

TEST_F(CustomTouchTest, ACallbackMayCloseTheScreenOfItsButton) {
    auto panel = engine::ui::Layout::create();
    scene->addChild(panel);
    auto button = engine::ui::Button::create();
    button->setName("btn");
    button->setContentSize({200, 100});
    button->setPosition(568, 320);
    panel->addChild(button);
    // Drops the test's own reference, which leaves the panel as the button's owner.
    button.reset();
    int calls = 0;
    core::onCustomTouch(panel->getChildByName<engine::ui::Button>("btn"),
                        [&](engine::ui::Widget& w) {
                            // Counted first, since removing the panel can destroy the button and
                            // with it this closure.
                            ++calls;
                            w.getParent()->removeFromParent();
                        });
    // Now the scene holds the panel, so the removal inside the callback can free panel and button
    // while the touch is still being handled. onCustomTouch must not depend on anyone else keeping
    // the widget alive.
    panel.reset();
    ASSERT_TRUE(tap("btn"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scene->getChildren().empty());
}

// The click record goes through the real bridge to the Android host.
class CustomTouchReportTest : public testkit::AppFixture {};

TEST_F(CustomTouchReportTest, AReleaseOnTheWidgetReportsItsClickRecordAfterTheCallback) {
    // The platform has to be chosen before boot.
    bootConfig.os = "android";
    ASSERT_TRUE(boot());
    advance(kFrame);
    auto button = engine::ui::Button::create();
    button->setName("btn_report");
    button->setContentSize({200, 100});
    button->setPosition(568, 320);
    const engine::ScenePtr& running = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    // The high order puts the button above what the booted app shows, so that the tap lands on it.
    running->addChild(button, 5000);
    const core::EventRecord record{"H10001-7", "点击商城"};
    // 99 is a value no correct run yields, so a callback that never ran cannot pass for one that
    // saw zero reports.
    size_t reportsAtCall = 99;
    // Counts one method only, because the app may make other bridge calls of its own.
    auto reports = [this] {
        size_t n = 0;
        for (const host::BridgeCall& call : host().bridgeCalls())
            if (call.method == "eventReport_hall") ++n;
        return n;
    };
    core::onCustomTouch(
        button, [&](engine::ui::Widget&) { reportsAtCall = reports(); }, true, &record);
    ASSERT_TRUE(tap("btn_report"));
    // Nothing had been reported while the callback ran, yet one report is there after the tap,
    // which fixes the order.
    EXPECT_EQ(reportsAtCall, 0u);
    ASSERT_EQ(reports(), 1u);
    host::BridgeCall call;
    for (const host::BridgeCall& c : host().bridgeCalls())
        if (c.method == "eventReport_hall") call = c;
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(call.args[1].toText(), "H10001-7");
    EXPECT_NE(call.args[2].toText().find("点击商城"), std::string::npos);

    // A release off the button reports nothing.
    engine::Director& director = engine::Director::getInstance();
    director.injectTouch(engine::TouchPhase::BEGAN, {568, 320});
    director.injectTouch(engine::TouchPhase::MOVED, {10, 10});
    director.injectTouch(engine::TouchPhase::ENDED, {10, 10});
    // The count is a running total, so 1 is still the report of the tap above.
    EXPECT_EQ(reports(), 1u);
}

}  // namespace
}  // namespace uiviewtest
