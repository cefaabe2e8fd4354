#pragma once
// The task button of a running game (the game's child "task_push"), which
// queues the progress notices of the player's tasks while he plays.
#include <string>

namespace hall {

class TaskPushTarget {
  public:
    static constexpr const char* kName = "task_push";

    // One progress notice.
    struct Notice {
        std::string Text_task;     // the task's content
        double Percent_task = 0;   // current goal / goal * 100
        std::string Textbar_task;  // current goal "/" goal
    };

    virtual ~TaskPushTarget() = default;
    virtual void showTaskPushNotify(const Notice& notice) = 0;
};

}  // namespace hall
