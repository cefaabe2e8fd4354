// The app fixture as the subsystems' tests use it: a booted client whose
// widgets are reached by name path, on a clock that only the test moves.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/core/boot_fixture.h"
#include "tests/support/Touch.h"

namespace boottest {
namespace {

class Fixture : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        factories.DataTrans = nullptr;  // the stand-in hub opens an empty scene
        ASSERT_TRUE(boot());
        advance(1.0 / 60);
        scene = engine::Director::getInstance().getRunningScene();
        ASSERT_NE(scene, nullptr);
    }
    // A button of 100 x 40 at (x, y) inside a panel moved by (200, 100).
    std::shared_ptr<engine::ui::Button> addButton(const std::string& name, float x, float y) {
        auto panel = engine::ui::Layout::create();
        panel->setName("Panel");
        panel->setPosition(200, 100);
        panel->setContentSize({600, 400});
        auto button = engine::ui::Button::create();
        button->setName(name);
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({100, 40});
        button->setPosition(x, y);
        button->setTouchEnabled(true);
        panel->addChild(button);
        scene->addChild(panel);
        return button;
    }
    engine::ScenePtr scene;
};

TEST_F(Fixture, TapFindsTheWidgetByItsPathAndHitsItsCentre) {
    auto button = addButton("btn_login", 50, 60);
    int clicks = 0;
    button->addClickEventListener([&](engine::ui::Widget*) { ++clicks; });
    EXPECT_TRUE(tap("Panel/btn_login"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(testkit::findInRunningScene("btn_login"));  // any depth
    EXPECT_FALSE(testkit::findInRunningScene("Panel/btn_missing"));
}

TEST_F(Fixture, AdvanceRunsTimersOnTheVirtualClockOnly) {
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 0.3, "poll");
    advance(0.29);
    EXPECT_EQ(fired, 0);
    advance(0.02);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace boottest
