#pragma once
// The task button the hub puts on a running game's screen: it opens the
// task centre, carries a red point while a task reward waits, and plays the
// task-progress notices the task server pushes during play, one after
// another, each by one run of its layout's animation.
//
// The button is the layout "commonModule/task_push.csb" added to the game
// client as the child "task_push". Its notices wait in a queue kept on the
// node (notifyList); the first entry is the notice on screen or about to be
// shown. Each queued notice raises "TASK_PSUH_NOTIFY", which only the button
// hears. A game client that makes its own button receives notices the same
// way when its button is a child "task_push" that listens for that event and
// reads the same queue.
//
//     hub::TaskPushButton::initTaskNotifyBtn();
//     hub::TaskPushButton::showTaskPushNotify({"赢3局", 60, "3/5"});
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/ActionTimeline.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace hub {

// One task-progress notice, as the hall controller makes it.
struct TaskNotice {
    std::string Text_task;     // the task's description
    double Percent_task = 0;   // 0 to 100
    std::string Textbar_task;  // current count, "/", goal
};

class TaskPushButton {
  public:
    using NotifyList = std::deque<TaskNotice>;

    static constexpr const char* kLayout = "commonModule/task_push.csb";
    static constexpr const char* kName = "task_push";
    static constexpr const char* kEvent = "TASK_PSUH_NOTIFY";
    static constexpr int kTimelineTag = 1001;

    // Creates the button on the running game client at the position (by
    // default 45 left of the screen's right edge and 110 below its vertical
    // centre); false when no game client runs. A client that already holds
    // a "task_push" keeps it.
    static bool initTaskNotifyBtn(std::optional<engine::Vec2> position = std::nullopt);
    // Queues the notice on the running game's button and raises the event;
    // dropped unless a game is in front and its client has a "task_push".
    static void showTaskPushNotify(const TaskNotice& notice);

    // The queue kept on a button node; created when `create` is set and the
    // node has none. Nothing when the node's user data holds something else.
    static std::shared_ptr<NotifyList> notifyList(engine::Node& button, bool create);

  private:
    static void wire(const engine::NodePtr& button, const engine::NodePtr& game);
    static void onNotify(engine::Node& button);
    static void onLastFrame(const engine::NodeWeak& button);
    static void play(engine::Node& button, const std::shared_ptr<engine::ActionTimeline>& timeline);
    static void write(engine::Node& button, const TaskNotice& notice);
    static std::shared_ptr<engine::ActionTimeline> timelineOf(engine::Node& button);
};

}  // namespace hub
