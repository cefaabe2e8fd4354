// The screen base: the class's own layout and bindings, construction order,
// the adaptations and the drag detector.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/UiViewBase.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/core/uiview_fixture.h"
#include "tests/support/Touch.h"

namespace uiviewtest {
namespace {

using nlohmann::json;

// Small screen classes, each switching on one feature of the screen base, are built through create
// and then inspected from outside. SetUp writes uiview/parent afresh for each test, and a test
// that needs another layout writes it before creating its screen. The screens keep what their
// hooks and handlers saw in public fields, which the tests read back. Touches reach a screen only
// through the running scene, so the touch tests add it there before injecting anything. The button
// helper makes one layout entry of a fixed 100 x 60 size, ready for the children array of
// writeLayout.
json button(const std::string& name, float x, float y) {
    return {{"type", "Button"}, {"name", name}, {"size", {100, 60}}, {"position", {x, y}}};
}

class ParentScreen : public core::CXUiViewBase {
  public:
    // The .csb name is served by the uiview/parent.json file that SetUp writes; the two paths must
    // stay in step.
    const char* RESOURCE_FILENAME = "uiview/parent.csb";
    // Text_gone has no counterpart in the layout of SetUp, so this entry takes the path of a
    // missing child.
    core::ResourceBinding RESOURCE_BINDING{{"btn_ok", core::bindVar("btn_ok", btn_ok)},
                                           {"Text_gone", core::bindVar("Text_gone", gone)}};
    // Takes the arguments that follow the name in create. The layout is probed here because after
    // create has returned a test could no longer tell which of the two came first.
    void onCreate(int kind) {
        created = kind;
        layoutAtCreate = getResourceNode() != nullptr;
    }
    std::shared_ptr<engine::ui::Button> btn_ok;
    std::shared_ptr<engine::ui::Text> gone;
    int created = 0;
    bool layoutAtCreate = false;
};

// Names no layout of its own, so its parent's is not loaded either.
class ChildScreen : public ParentScreen {};

// Has bindings but no layout file. create has to pass over the bindings here, since
// createResoueceBinding throws when there is no layout node.
class BindingOnlyScreen : public core::CXUiViewBase {
  public:
    core::ResourceBinding RESOURCE_BINDING{{"btn_ok", core::bindVar("btn_ok", btn_ok)}};
    void onCreate() { ran = true; }
    std::shared_ptr<engine::ui::Button> btn_ok;
    bool ran = false;
};

// Its file is written by no test, so create throws while loading it.
class MissingLayoutScreen : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "uiview/none.csb";
};

class FittedScreen : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "uiview/fitted.csb";
    // Set in the constructor so that the flag already holds when create loads the layout.
    FittedScreen() { isNeedDoLayerOut = true; }
};

class TouchedScreen : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "uiview/parent.csb";
    // Both events sit on one widget. If the click entry were wired as well, a tap would leave a
    // third string in phases.
    core::ResourceBinding RESOURCE_BINDING{
        {"btn_ok",
         {"btn_ok",
          nullptr,
          {{"touch", [this](const core::TouchEventInfo& t) { phases.push_back(t.name); }},
           {"click", [this](const core::TouchEventInfo&) { phases.push_back("click"); }}}}}};
    std::vector<std::string> phases;
};

class DragScreen : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "uiview/parent.csb";
    DragScreen() { isOnTouchEable = true; }
};

class ScreenBaseTest : public ViewFixture {
  protected:
    // The base SetUp has to run first: it installs the search path through which the written
    // layout is found, and starts the scene.
    void SetUp() override {
        ViewFixture::SetUp();
        // writeLayout merges its last argument into the top level of the document, so the timeline
        // stands beside root. It turns btn_ok from 0 to 90 over frames 0 to 30, which gives
        // createResourceAction something to run. The macro is needed because a failed ASSERT
        // inside the helper leaves only the helper, not SetUp.
        ASSERT_NO_FATAL_FAILURE(writeLayout(
            "uiview/parent", json::array({button("btn_ok", 400, 300)}),
            {{"timeline",
              {{"duration", 30},
               {"tracks",
                {{{"node", "btn_ok"},
                  {"property", "rotation"},
                  {"frames",
                   {{{"frame", 0}, {"value", 0}}, {{"frame", 30}, {"value", 90}}}}}}}}}}));
    }
};

TEST_F(ScreenBaseTest, ItsOwnLayoutIsLoadedAndBoundBeforeOnCreate) {
    auto screen = core::CXUiViewBase::create<ParentScreen>("shop", 7);
    ASSERT_NE(screen->getResourceNode(), nullptr);
    EXPECT_EQ(screen->getName(), "shop");
    EXPECT_EQ(screen->created, 7);
    EXPECT_TRUE(screen->layoutAtCreate);
    ASSERT_NE(screen->btn_ok, nullptr);
    EXPECT_EQ(screen->getVar("btn_ok"), screen->btn_ok);
    // A child the layout lacks leaves its field empty and construction goes on.
    EXPECT_EQ(screen->gone, nullptr);
    // Backdrop first, hidden; the layout root above it.
    const auto& children = screen->getChildren();
    // Fatal on a wrong count, because the next lines index both children.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], screen->dynamicNode);
    EXPECT_FALSE(screen->dynamicNode->isVisible());
    EXPECT_EQ(children[1], screen->getResourceNode());
}

TEST_F(ScreenBaseTest, AParentsLayoutIsNotLoadedForAClassWithoutItsOwn) {
    // The empty name only fills the first place, so that 3 reaches onCreate.
    auto child = core::CXUiViewBase::create<ChildScreen>("", 3);
    EXPECT_EQ(child->getResourceNode(), nullptr);
    EXPECT_EQ(child->btn_ok, nullptr);
    EXPECT_EQ(child->created, 3);
    // The timeline of the inherited file still plays once a layout is there.
    child->createResoueceNode("uiview/parent.csb");
    // Needs the layout node made just before, as the action runs on that node.
    child->createResourceAction();
    EXPECT_EQ(child->getResourceNode()->getNumberOfRunningActions(), 1u);

    // With no arguments at all, create calls the onCreate that takes none.
    auto bindingOnly = core::CXUiViewBase::create<BindingOnlyScreen>();
    EXPECT_EQ(bindingOnly->getResourceNode(), nullptr);
    EXPECT_EQ(bindingOnly->btn_ok, nullptr);
    EXPECT_TRUE(bindingOnly->ran);
}

TEST_F(ScreenBaseTest, ALayoutThatDoesNotLoadAndABindingWithoutLayoutAreScriptErrors) {
    try {
        core::CXUiViewBase::create<MissingLayoutScreen>();
        // FAIL returns from the test without throwing, so the catch below sees only errors raised
        // by create.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("CXUiViewBase:createResoueceNode()"), std::string::npos) << message;
        EXPECT_NE(message.find("uiview/none.csb"), std::string::npos) << message;
    }
    // ChildScreen ends up without a layout node, which the binding call needs.
    auto screen = core::CXUiViewBase::create<ChildScreen>();
    try {
        // Even an empty binding is refused, so the check for the layout node does not depend on
        // there being entries to bind.
        screen->createResoueceBinding({});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CXUiViewBase:createResoueceBinding() - not load resource node");
    }
}

TEST_F(ScreenBaseTest, OnlyTouchEventsOfABindingAreWired) {
    auto screen = core::CXUiViewBase::create<TouchedScreen>();
    scene->addChild(screen);
    ASSERT_TRUE(tap("btn_ok"));
    // The tap passes no moved phase, and the missing "click" shows that the second entry was
    // ignored.
    EXPECT_EQ(screen->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ScreenBaseTest, TheLayoutIsFittedToTheDisplayWhenAsked) {
    ASSERT_NO_FATAL_FAILURE(writeLayout(
        "uiview/fitted", json::array({{{"type", "Panel"},
                                       {"name", "Panel_Container"},
                                       {"size", {100, 100}},
                                       {"layout", {{"percentX", 0.5}, {"percentY", 0.5}}}}})));
    auto screen = core::CXUiViewBase::create<FittedScreen>();
    // writeLayout gives the root 800 x 600, so reading 1136 x 640 here proves that it was resized.
    const engine::Size& size = screen->getResourceNode()->getContentSize();
    EXPECT_EQ(size.width, 1136);
    EXPECT_EQ(size.height, 640);
    auto container = screen->getResourceNode()->getChildByName("Panel_Container");
    // The percentages are worked out on the fitted size: 0.5 * 1136 = 568 and 0.5 * 640 = 320. On
    // the unfitted root they would give 400 and 300.
    EXPECT_FLOAT_EQ(container->getPositionX(), 568);
    EXPECT_FLOAT_EQ(container->getPositionY(), 320);
    // Art of 1024 x 567 on 1136 x 640: the height decides.
    screen->enableAdaptImageBgFor1024();
    // The width would ask for 1136 / 1024 = 1.109 and the height for 640 / 567 = 1.129; the larger
    // one covers the display both ways. The container's own 100 x 100 plays no part.
    EXPECT_NEAR(container->getScale(), 640.0 / 567.0, 1e-5);
}

TEST_F(ScreenBaseTest, TheBackdropTakesTheTouchesMeantForWhatLiesBelow) {
    auto below = engine::ui::Button::create();
    below->setContentSize({200, 200});
    below->setPosition(568, 320);
    int clicks = 0;
    below->addClickEventListener([&clicks](engine::ui::Widget*) { ++clicks; });
    scene->addChild(below);
    // This screen has no layout, so no widget of its own can take the tap.
    auto screen = core::CXUiViewBase::create<ChildScreen>();
    scene->addChild(screen);
    testkit::tapAt({500, 300});
    EXPECT_EQ(clicks, 1);
    // Until this call the hidden backdrop let the tap through to the button; from here on the
    // count stays at 1.
    screen->enableIphoneXView();
    testkit::tapAt({500, 300});
    EXPECT_EQ(clicks, 1);
}

struct DragCase {
    const char* name;
    std::vector<engine::Vec2> moves;  // from a start at (300, 300)
    bool isMoving;
};

// Lets GoogleTest print the case name in its messages instead of the raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragDetectorTest : public ScreenBaseTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragDetectorTest, ADragIsMeasuredFromTheStartToTheLastMove) {
    auto screen = core::CXUiViewBase::create<DragScreen>();
    scene->addChild(screen);
    engine::Director& director = engine::Director::getInstance();
    director.injectTouch(engine::TouchPhase::BEGAN, {300, 300});
    for (const engine::Vec2& at : GetParam().moves)
        director.injectTouch(engine::TouchPhase::MOVED, at);
    // The release point itself does not count.
    director.injectTouch(engine::TouchPhase::ENDED, {900, 600});
    EXPECT_EQ(screen->getIsMoving(), GetParam().isMoving);
}

// Each axis is compared alone and has to exceed 60: (360, 360) is about 85 away in a straight line
// but 60 on each axis, so it is no drag. 300 to 239 is 61 downwards, so the sign does not matter.
// FarThenBack ends 20 and 10 from the start, and its earlier far point is forgotten.
INSTANTIATE_TEST_SUITE_P(Moves, DragDetectorTest,
                         ::testing::Values(DragCase{"NoMove", {}, false},
                                           DragCase{"Exactly60", {{330, 330}, {360, 360}}, false},
                                           DragCase{"61Across", {{361, 300}}, true},
                                           DragCase{"61Down", {{300, 239}}, true},
                                           DragCase{
                                               "FarThenBack", {{500, 500}, {320, 310}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenBaseTest, ATapAfterADragIsATapAndTheWidgetsStillGetTheirTouches) {
    auto screen = core::CXUiViewBase::create<DragScreen>();
    scene->addChild(screen);
    int clicks = 0;
    screen->getResourceNode()->getChildByName<engine::ui::Button>("btn_ok")->addClickEventListener(
        [&clicks](engine::ui::Widget*) { ++clicks; });
    // The detector is the screen's top child.
    EXPECT_EQ(screen->getChildren().size(), 3u);
    // 200 across is well over the limit, so the flag is set before the tap that has to clear it.
    testkit::dragBetween({100, 100}, {300, 100});
    EXPECT_TRUE(screen->getIsMoving());
    ASSERT_TRUE(tap("btn_ok"));
    EXPECT_FALSE(screen->getIsMoving());
    // The button lies under the detector and still gets its click, so the detector must not
    // swallow touches.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uiviewtest
