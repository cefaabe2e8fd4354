// The layout loader: a screen's ".csb" name is read as our JSON layout,
// children are found by name, bad files fail with a message that names the
// file and the node, and timelines play on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ActionTimeline.h"
#include "engine/LayoutLoader.h"
#include "engine/ResourceReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;

namespace {

// Reads layouts from a test data folder and checks the node tree, the error texts and the
// animation that come out of them. The fixture gives LayoutLoader a resolver that looks each path
// up under DATA and records it, so a test can see which names were requested. Trees are then
// searched by name, resized, tapped or animated, with the director stepped by hand so that time
// moves only when a test says so. Broken files run through one table of expected messages.
const std::filesystem::path DATA = HALL_ENGINE_TEST_DATA;
const char* const LOGIN = "hall_new/login/hall_new_login.csb";

class LayoutTest : public scenetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        LayoutLoader::setFileResolver([this](const std::string& path) {
            asked.push_back(path);
            return ResourceReader::readPlainFile((DATA / path).string());
        });
    }
    void TearDown() override {
        // The resolver captures this fixture, so it has to be taken out before the fixture goes
        // away.
        LayoutLoader::setFileResolver(nullptr);
        SceneTest::TearDown();
    }
    // Paths in the order the loader asked for them; the screen's own file comes before those
    // nested in it.
    std::vector<std::string> asked;
};

TEST_F(LayoutTest, NestedPanelsButtonsAndChineseTextLoadAndBindByName) {
    NodePtr root = createNodeFromLayout(LOGIN);
    EXPECT_EQ(asked.front(), "hall_new/login/hall_new_login.json");
    EXPECT_EQ(root->getName(), "LoginRoot");
    EXPECT_EQ(root->getContentSize(), Size(1136, 640));

    auto container = root->getChildByName<ui::Layout>("Panel_Container");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getBackGroundColor(), Color3B(20, 40, 60));
    EXPECT_EQ(container->getBackGroundColorOpacity(), 200);
    EXPECT_EQ(root->getChildByName("Panel_login"), nullptr)
        << "binding looks at direct children only";

    // findChildByName() searches the whole tree, where getChildByName() stops at direct children.
    auto panel = root->findChildByName<ui::Layout>("Panel_login");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClippingEnabled());
    auto title = panel->getChildByName<ui::Text>("Text_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "账号登录");
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getTextColor(), Color4B(255, 228, 43, 255));
    EXPECT_TRUE(title->getStyle().outline);
    auto account = panel->getChildByName<ui::TextField>("TextField_account");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->getPlaceHolder(), "请输入手机号");
    EXPECT_TRUE(account->isMaxLengthEnabled());
    EXPECT_EQ(account->getMaxLength(), 11u);
    EXPECT_TRUE(panel->getChildByName<ui::TextField>("TextField_password")->isPasswordEnabled());

    auto login = panel->getChildByName<ui::Button>("btn_login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->getTag(), 1001);
    EXPECT_EQ(login->getTitleText(), "登录");
    EXPECT_EQ(login->getPressedTextureName(), "hall_new/login/btn_login_press.png");
    // A button can carry ordinary child nodes beside its own title text.
    EXPECT_NE(login->getChildByName<ui::Text>("Text_1"), nullptr);

    auto other = container->getChildByName<ui::Button>("btn_other");
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(other->getOpacity(), 128);
    EXPECT_EQ(other->getTextureResType(), ui::TextureResType::PLIST);
    EXPECT_FALSE(other->isSwallowTouches());

    // A nested layout file takes the place and name its parent file gives it.
    auto nested = container->getChildByName("node_other");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getPosition(), Vec2(900, 100));
    // This bar is defined in the nested file, so finding it shows that the file's children were
    // attached.
    EXPECT_FLOAT_EQ(nested->getChildByName<ui::LoadingBar>("LoadingBar_1")->getPercent(), 40);

    // The loaded buttons take touches.
    auto scene = runScene();
    scene->addChild(root);
    int clicks = 0;
    login->addClickEventListener([&](ui::Widget*) { ++clicks; });
    // The point is given in the button's own coordinates and converted, so the tap lands on it
    // wherever its parent panels are placed.
    director().injectTap(login->convertToWorldSpace({100, 30}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutTest, RelativeLayoutFollowsANewRootSize) {
    NodePtr root = createNodeFromLayout(LOGIN);
    // Widens the root from 1136 to 1336 and keeps the height. The children are checked after
    // doLayout() has worked out their places anew.
    root->setContentSize({1336, 640});
    ui::Helper::doLayout(root.get());
    auto panel = root->findChildByName("Panel_login");
    EXPECT_EQ(root->getChildByName("Panel_Container")->getContentSize(), Size(1336, 640));
    // 20 from the right and 40 from the top of the widened container.
    EXPECT_EQ(panel->getPosition(), Vec2(916, 300));
}

struct BadFile {
    const char* file;
    // Searched for as a part of the error text, so what() may say more around it.
    const char* message;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.file; }

class BadLayoutTest : public LayoutTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadLayoutTest, FailsWithAMessageNamingTheFileAndNode) {
    try {
        createNodeFromLayout(GetParam().file);
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test by itself.
        FAIL() << "no error";
    } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Tests are named by index because the file names hold dots and slashes, which GoogleTest does not
// allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLayoutTest,
    ::testing::Values(
        BadFile{"broken_json.csb", "layout broken_json.json: not valid JSON"},
        BadFile{
            "unknown_type.csb",
            "layout unknown_type.json at top/Panel_1/mystery: unknown node type \"FancyWidget\""},
        BadFile{"bad_value.csb",
                "layout bad_value.json at top/btn_x: \"position\" must be a list of 2 numbers"},
        BadFile{"self_include.csb", "layout self_include.json includes itself"},
        BadFile{"missing/screen.csb", "layout missing/screen.json: file not found"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(LayoutTest, TimelinePlaysNamedAnimationOnTheVirtualClock) {
    NodePtr root = createNodeFromLayout(LOGIN);
    auto scene = runScene();
    scene->addChild(root);
    auto timeline = LayoutLoader::createTimeline(LOGIN);
    root->runAction(timeline);
    auto button = root->findChildByName("btn_login");
    auto other = root->findChildByName("btn_other");
    auto image = root->findChildByName("Image_bg");
    int lastFrames = 0;
    std::vector<std::string> events;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    timeline->setFrameEventCallFunc([&](const std::string& e, int frame, Node* n) {
        // Packs name, frame and node into one string, such as "peak@30:btn_login", so that a
        // single comparison covers all three.
        events.push_back(e + "@" + std::to_string(frame) + ":" + (n ? n->getName() : "?"));
    });

    // The first frame is applied at once: the values below are checked before the clock has moved.
    timeline->playTimeline("pulse", false);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(image->getOpacity(), 0);
    // 0.25 seconds at 60 frames a second is 15 frames, half of "pulse", so the scale is half way
    // from 1.0 to 1.3, at 1.15.
    director().mainLoop(0.25);  // frame 15
    EXPECT_FLOAT_EQ(button->getScale(), 1.15f);
    EXPECT_TRUE(other->isVisible());
    // The opacity rises by 4 a frame: 0 at the start, 60 at frame 15 and 240 at frame 60, as
    // checked further down.
    EXPECT_EQ(image->getOpacity(), 60);
    director().mainLoop(0.25);  // frame 30, the end of "pulse"
    EXPECT_FLOAT_EQ(button->getScale(), 1.3f);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"peak@30:btn_login"}));
    // Time that passes after the end of a run without looping must not move the timeline beyond
    // frame 30.
    director().mainLoop(0.5);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 30);

    timeline->playTimeline("pulse", true);
    director().mainLoop(0.75);  // 45 frames: once round and 15 into the next
    EXPECT_FLOAT_EQ(button->getScale(), 1.15f);
    // One more than before: the looped run has passed its end once, and the idle half second added
    // nothing.
    EXPECT_EQ(lastFrames, 2);
    EXPECT_TRUE(timeline->isPlaying());

    // Frame 60 lies outside "pulse", so jumping is not bound to the animation played last.
    timeline->gotoFrameAndPause(60);
    EXPECT_EQ(image->getOpacity(), 240);
    // An unknown name is expected to leave the timeline stopped, without an exception, even though
    // looping was asked for.
    timeline->playTimeline("no_such_animation", true);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(LayoutTest, LayoutFromTextUsesTheGivenNameInErrors) {
    EXPECT_NO_THROW(LayoutLoader::createNodeFromText(
        R"({"root": {"type": "Sprite", "image": "x.png"}})", "inline.json"));
    try {
        // "yes" is a string where a boolean is required, and must be refused rather than
        // converted.
        LayoutLoader::createNodeFromText(R"({"root": {"type": "Node", "visible": "yes"}})",
                                         "inline.json");
        FAIL();
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.file(), "inline.json");
        // The node has no name of its own, so the path falls back to "root"; in the table of bad
        // files it starts with "top".
        EXPECT_EQ(e.nodePath(), "root");
        EXPECT_NE(std::string(e.what()).find("\"visible\" must be true or false"),
                  std::string::npos);
    }
}

}  // namespace
