/*
 * Collects tasks under a mutex and runs them in posting order on the draining thread, outside the
 * lock, so a task may itself post work, which then waits for a later drain.
 */
#include "engine/MainThreadQueue.h"

#include "engine/ErrorBoundary.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue q;
    return q;
}

void MainThreadQueue::post(Task task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    cv_.notify_all();
}

size_t MainThreadQueue::drain() {
    // Runs every frame: with nothing queued it touches no memory, and a
    // batch's buffer is handed back for the next one instead of freed.
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (tasks_.empty()) return 0;
        batch.swap(spare_);
        // The queued tasks move to batch, and tasks_ receives the empty spare buffer that batch
        // just took.
        batch.swap(tasks_);
    }
    for (auto& t : batch) guarded("main-thread task", t);
    const size_t ran = batch.size();
    batch.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    if (batch.capacity() > spare_.capacity()) spare_.swap(batch);
    return ran;
}

size_t MainThreadQueue::waitAndDrain(std::chrono::milliseconds timeout) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is tested before sleeping, so a task posted earlier is not missed.
        cv_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
    }
    return drain();
}

bool MainThreadQueue::drainUntil(const std::function<bool()>& pred,
                                 std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // pred is tested before the clock, so a condition that already holds succeeds even with a zero
    // timeout. A remainder under 1 ms truncates to a zero wait.
    while (!pred()) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        waitAndDrain(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
    }
    return true;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.clear();
}

}  // namespace engine
