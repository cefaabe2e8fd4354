#pragma once
// The host-notice poll: while it runs, every 0.3 s the text the host's logon
// view holds goes to the global "onresult". The hall controller starts it
// when it enters the running scene and stops it when it leaves, so notices
// are fetched only while the hall scene runs; the running timer is kept in
// the hall controller's timerReceiveResultCallBack.
//
// Owned by DataTrans (openTimerReceiveResult, closeTimerReceiveResult).
#include <memory>
#include <optional>

#include "engine/Scheduler.h"

namespace hub {

class SceneStack;

class NoticePoll {
  public:
    explicit NoticePoll(const SceneStack& scenes) : scenes_(scenes) {}
    ~NoticePoll();
    NoticePoll(const NoticePoll&) = delete;
    NoticePoll& operator=(const NoticePoll&) = delete;

    // Nothing unless both the logon layer and the hall controller exist,
    // and nothing while the poll already runs.
    void open();
    void close();
    bool running() const { return timer_.has_value(); }

  private:
    void poll();

    const SceneStack& scenes_;
    std::optional<engine::Scheduler::TimerId> timer_;
    // The timer ends with the poll.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace hub
