#pragma once
// Work finished on worker threads (network, HTTP, unzip) is posted here and
// run on the main thread between frames, each task inside the error boundary.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    static MainThreadQueue& instance();

    // Any thread.
    void post(Task task);
    // Main thread: runs every task queued so far; returns how many ran.
    size_t drain();
    // Main thread: waits up to `timeout` for at least one task, then drains.
    size_t waitAndDrain(std::chrono::milliseconds timeout);
    // Main thread: drains until pred() holds or the timeout passes.
    bool drainUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout);
    size_t pending() const;
    // Drops everything queued (a fresh app in tests).
    void clear();

  private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Task> tasks_;
    std::vector<Task> spare_;  // an emptied batch, kept for its capacity
};

}  // namespace engine
