// The desktop host's connection bar over the running scene: shown with its
// text while the connection is not up, gone when it is, and moved along
// to a new running scene.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "host/ConnectionBar.h"

namespace {

using host::ConnectionBar;
using host::ConnectionStatus;
using Kind = ConnectionStatus::Kind;

// Checks the connection bar by handing it statuses and looking at what hangs on the running scene.
// Each test owns a ConnectionBar and calls update() with the director and a status; barOnScene()
// and barText() then find the bar by its name on whichever scene is running. The director is a
// shared instance, so TearDown destroys it to give the next test a new one.
class ConnectionBarTest : public ::testing::Test {
  protected:
    void SetUp() override { director().runWithScene(engine::Scene::create()); }
    void TearDown() override { engine::Director::destroyInstance(); }
    static engine::Director& director() { return engine::Director::getInstance(); }
    static engine::NodePtr barOnScene() {
        const auto& scene = director().getRunningScene();
        return scene ? scene->getChildByName(ConnectionBar::kName) : nullptr;
    }
    static std::string barText() {
        auto bar = barOnScene();
        // No bar gives the empty text and a bar without its label gives "?", so a failed
        // comparison shows which of the two it was.
        if (!bar) return "";
        auto label = std::dynamic_pointer_cast<engine::Label>(bar->getChildByName("text"));
        return label ? label->getString() : "?";
    }
};

TEST_F(ConnectionBarTest, FollowsTheStatus) {
    ConnectionBar bar;
    // Runs a frame first, so that the scene given in SetUp is the running one when the bar looks
    // for it.
    director().mainLoop(0);
    // A default status means the connection is up: no bar is made here, and the same status takes
    // an existing bar away at the end.
    bar.update(director(), {});
    EXPECT_EQ(barOnScene(), nullptr);
    bar.update(director(), {Kind::Reconnecting, 2, 5, ""});
    EXPECT_EQ(barText(), "网络连接已断开，正在重新连接（2/5）");
    bar.update(director(), {Kind::Lost, 0, 0, ""});
    EXPECT_EQ(barText(), ConnectionBar::kLost);
    // The reason handed in with the status is appended to the fixed login-failed prefix.
    bar.update(director(), {Kind::LoginFailed, 0, 0, "服务器证书不可信"});
    EXPECT_EQ(barText(), "登录失败：服务器证书不可信");
    bar.update(director(), {});
    EXPECT_EQ(barOnScene(), nullptr);
}

TEST_F(ConnectionBarTest, MovesToANewRunningScene) {
    ConnectionBar bar;
    director().mainLoop(0);
    bar.update(director(), {Kind::Lost, 0, 0, ""});
    ASSERT_NE(barOnScene(), nullptr);
    director().replaceScene(engine::Scene::create());
    director().mainLoop(0);
    // The status is the same as before and only the scene differs, so the bar must not skip an
    // update just because the status is unchanged.
    bar.update(director(), {Kind::Lost, 0, 0, ""});
    EXPECT_EQ(barText(), ConnectionBar::kLost);
}

}  // namespace
