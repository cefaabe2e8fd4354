// The in-game task button: its place on the game client, its red point,
// the task centre it opens, and its queue of task notices played one after
// another by the layout's animation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GlobalFunEvents.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "hub/TaskPushButton.h"
#include "tests/hub/web_fixture.h"

namespace hub {
namespace {

// The animation of one notice: 150 frames at 60 per second.
constexpr double kRun = 2.5;

class TaskPushTest : public WebFixture {
  protected:
    // The hall, then a game in front whose client places no button itself.
    void playGame() {
        ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
        hub().enterGame(519, false);
        advance(0.6);
        ASSERT_NE(game(), nullptr);
    }
    engine::NodePtr button() { return game() ? game()->getChildByName("task_push") : nullptr; }
    std::string shownText() {
        return button()->findChildByName<engine::ui::Text>("Text_task")->getString();
    }
    static TaskNotice notice(const std::string& text, int done, int goal) {
        return {text, done * 100.0 / goal, std::to_string(done) + "/" + std::to_string(goal)};
    }
};

TEST_F(TaskPushTest, WithoutAGameNoButtonIsMade) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    const size_t children = engine::Director::getInstance().getRunningScene()->getChildrenCount();
    EXPECT_FALSE(TaskPushButton::initTaskNotifyBtn());
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getChildrenCount(), children);
}

TEST_F(TaskPushTest, TheButtonSitsOnTheGameClientOnce) {
    ASSERT_NO_FATAL_FAILURE(playGame());
    ASSERT_TRUE(TaskPushButton::initTaskNotifyBtn());
    ASSERT_NE(button(), nullptr);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    EXPECT_EQ(button()->getPosition().x, win.width - 45);
    EXPECT_EQ(button()->getPosition().y, win.height / 2 - 110);
    for (const char* child : {"Image_pushbg", "Text_task", "Image_bar", "LoadingBar_1", "Text_2",
                              "Button_task", "task"}) {
        EXPECT_NE(button()->findChildByName(child), nullptr) << child;
    }
    EXPECT_TRUE(TaskPushButton::initTaskNotifyBtn(engine::Vec2{10, 10}));
    size_t buttons = 0;
    for (const auto& child : game()->getChildren()) buttons += child->getName() == "task_push";
    EXPECT_EQ(buttons, 1u);
}

TEST_F(TaskPushTest, NoticesOfOneFramePlayOneAfterAnotherInArrivalOrder) {
    ASSERT_NO_FATAL_FAILURE(playGame());
    ASSERT_TRUE(TaskPushButton::initTaskNotifyBtn());
    TaskPushButton::showTaskPushNotify(notice("赢3局", 1, 5));
    TaskPushButton::showTaskPushNotify(notice("打出炸弹", 2, 4));
    TaskPushButton::showTaskPushNotify(notice("连胜2局", 1, 2));
    auto queue = TaskPushButton::notifyList(*button(), false);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->size(), 3u);
    EXPECT_EQ(shownText(), "赢3局");
    EXPECT_EQ(button()->findChildByName<engine::ui::LoadingBar>("LoadingBar_1")->getPercent(), 20);
    EXPECT_EQ(button()->findChildByName<engine::ui::Text>("Text_2")->getString(), "1/5");

    advance(kRun * 0.5);
    EXPECT_EQ(shownText(), "赢3局");
    EXPECT_TRUE(button()->getChildByName("Image_pushbg")->isVisible());
    advance(kRun);
    EXPECT_EQ(shownText(), "打出炸弹");
    advance(kRun);
    EXPECT_EQ(shownText(), "连胜2局");
    advance(kRun);
    // Idle with the last texts; the next notice starts at once.
    EXPECT_TRUE(queue->empty());
    EXPECT_EQ(button()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownText(), "连胜2局");
    EXPECT_FALSE(button()->getChildByName("Image_pushbg")->isVisible());
    TaskPushButton::showTaskPushNotify(notice("再赢1局", 0, 1));
    EXPECT_EQ(shownText(), "再赢1局");
    EXPECT_EQ(button()->getNumberOfRunningActions(), 1u);
}

TEST_F(TaskPushTest, ANoticeWhileTheHallIsInFrontIsDropped) {
    ASSERT_NO_FATAL_FAILURE(playGame());
    ASSERT_TRUE(TaskPushButton::initTaskNotifyBtn());
    globals().global_nPosWhenQuitFromGame = 1;
    TaskPushButton::showTaskPushNotify(notice("赢3局", 1, 5));
    EXPECT_EQ(TaskPushButton::notifyList(*button(), false), nullptr);
    globals().global_nPosWhenQuitFromGame = 3;
    advance(kRun);
    EXPECT_EQ(shownText(), "");
}

TEST_F(TaskPushTest, TheRedPointFollowsTheTaskFlag) {
    ASSERT_NO_FATAL_FAILURE(playGame());
    ASSERT_TRUE(TaskPushButton::initTaskNotifyBtn());
    engine::NodePtr dot = button()->findChildByName("task");
    EXPECT_FALSE(dot->isVisible());
    user().taskFlag = true;
    core::dispatchEventByName("task");
    EXPECT_TRUE(dot->isVisible());
    user().taskFlag = false;
    core::dispatchEventByName("task");
    EXPECT_FALSE(dot->isVisible());
}

TEST_F(TaskPushTest, TappingTheButtonTwiceOpensOneTaskCentre) {
    class Centre : public engine::Node, public core::redBag_UIglobal::TaskCentre {
      public:
        explicit Centre(int* shown) : shown_(shown) {}
        void show(int, int, int) override { ++*shown_; }

      private:
        int* shown_;
    };
    ASSERT_NO_FATAL_FAILURE(playGame());
    int made = 0;
    int shown = 0;
    core::redBag_UIglobal::hooks().createTaskCentre = [&](auto) {
        ++made;
        return std::make_shared<Centre>(&shown);
    };
    ASSERT_TRUE(TaskPushButton::initTaskNotifyBtn());
    ASSERT_TRUE(tap("task_push/Button_task"));
    ASSERT_TRUE(tap("task_push/Button_task"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shown, 2);
    EXPECT_NE(game()->getChildByName(core::redBag_UIglobal::kTaskCentreName), nullptr);
}

}  // namespace
}  // namespace hub
